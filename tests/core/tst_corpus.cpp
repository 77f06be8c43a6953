// The name finder measured on annotated student texts that were written without sight of its
// rules (tests/cases/names/corpus, format in FORMAT.md there): how many personal details
// "Ersetzen" replaces with the dialog's default ticks, by kind, how many other words it
// replaces, and whether people of the topic or the task stay ticked off. The texts are read
// once as written and once with every accent decomposed, as a Mac or a PDF gives them.
// Six sets, each by three writers of its own: tune/, on which the rules were made;
// heldout/ to heldout5/, each written by fresh writers after the rules were frozen (commits
// 6fed434, 0cfe7a9, 12012ff, 19de3d8 and 63d4d03) and scored once then; the rules made since
// have seen them.
#include "names.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The goals, on the whole corpus: printed with the figures.
constexpr double kGoalReplaced = 0.98;      // of all personal details
constexpr double kGoalPerCategory = 0.95;   // of each kind below
constexpr double kGoalWrongPerText = 0.10;  // other words replaced

// What the finder reaches today on the whole corpus of 198 texts (all details 95.6 %, the
// weakest kind, user names, 91.7 %, 1.62 other words per text, 20 mentions of people of the
// topic ticked): a change that does worse fails.
constexpr double kFloorReplaced = 0.955;
constexpr double kFloorPerCategory = 0.90;
constexpr double kCeilingWrongPerText = 1.62;
constexpr int kCeilingTopicTicked = 20;

struct Mark {
    std::size_t begin = 0, end = 0;
    std::string kind;  // "v", "n", "vn", "mail", "tel-de", …, "thema", "public"
    bool foreign = false;
};

struct Annotated {
    QString file;
    std::string topic, task, text;
    std::vector<Mark> marks;
};

// Splits a body into the pupil's text and the marks in it, each segment normalised as asked.
Annotated parse(const QString& file, const QByteArray& bytes, bool decompose)
{
    auto norm = [decompose](const std::string& s) {
        if (!decompose)
            return s;
        return QString::fromUtf8(s).normalized(QString::NormalizationForm_D).toStdString();
    };
    Annotated a;
    a.file = file;
    const std::string all = bytes.toStdString();
    const std::size_t split = all.find("\n---\n");
    const std::string head = all.substr(0, split);
    std::size_t pos = 0;
    while (pos < head.size()) {
        std::size_t nl = head.find('\n', pos);
        if (nl == std::string::npos)
            nl = head.size();
        const std::string line = head.substr(pos, nl - pos);
        if (line.rfind("Thema: ", 0) == 0)
            a.topic = norm(line.substr(7));
        else if (line.rfind("Aufgabe: ", 0) == 0)
            a.task = norm(line.substr(9));
        pos = nl + 1;
    }
    const std::string body = split == std::string::npos ? std::string() : all.substr(split + 5);
    std::size_t i = 0;
    while (i < body.size()) {
        const std::size_t open = body.find("[[", i);
        if (open == std::string::npos) {
            a.text += norm(body.substr(i));
            break;
        }
        a.text += norm(body.substr(i, open - i));
        const std::size_t colon = body.find(':', open);
        const std::size_t close = body.find("]]", colon);
        Mark m;
        m.kind = body.substr(open + 2, colon - open - 2);
        if (m.kind.size() > 2 && m.kind.ends_with("+h")) {
            m.foreign = true;
            m.kind.resize(m.kind.size() - 2);
        }
        m.begin = a.text.size();
        a.text += norm(body.substr(colon + 1, close - colon - 1));
        m.end = a.text.size();
        a.marks.push_back(m);
        i = close + 2;
    }
    return a;
}

bool isPrivate(const std::string& kind)
{
    return kind != "thema" && kind != "public";
}

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The word right before a place, in lower case.
std::string wordBefore(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '.'))
        --end;
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] != ' ' && text[begin - 1] != '\n' && text[begin - 1] != '(' &&
           text[begin - 1] != ',' && text[begin - 1] != '"')
        --begin;
    return lowerAscii(text.substr(begin, end - begin));
}

struct Tally {
    int details = 0, replaced = 0;
};

struct Score {
    std::map<std::string, Tally> byCategory;
    Tally all;
    int texts = 0, wrong = 0, topicTicked = 0;
    std::vector<std::string> misses, wrongs, topics;

    void add(const std::string& category, bool replaced)
    {
        byCategory[category].details += 1;
        byCategory[category].replaced += replaced ? 1 : 0;
    }
};

// Scores one text: each personal detail in its categories, other words replaced, people of
// the topic ticked. `decomposed` counts only the category of decomposed accents.
void score(const Annotated& a, bool decomposed, Score& s)
{
    const auto details = tessaro::findPersonalDetails(a.text, a.topic, a.task);
    std::vector<bool> replaced(a.text.size(), false);
    for (const auto& o : details.occurrences)
        if (details.findings[o.finding].ticked)
            for (std::size_t b = o.begin; b < o.end - o.keep; ++b)
                replaced[b] = true;
    static const std::set<std::string> articles = {"der", "die", "den", "dem", "des"};
    static const std::set<std::string> titles = {
        "frau", "herr", "herrn", "dr", "prof", "professor", "professorin", "mag", "magister", "magistra",
        "pfarrer", "pfarrerin", "trainer", "trainerin", "mr", "mrs", "ms", "miss", "fr", "hr", "doktor"};
    const std::string name = a.file.toStdString();
    for (const Mark& m : a.marks) {
        bool all = true;
        for (std::size_t b = m.begin; b < m.end; ++b)
            all = all && replaced[b];
        const std::string written = a.text.substr(m.begin, m.end - m.begin);
        if (m.kind == "thema") {
            bool any = false;
            for (std::size_t b = m.begin; b < m.end; ++b)
                any = any || replaced[b];
            if (any && !decomposed) {
                ++s.topicTicked;
                s.topics.push_back(name + ": " + written);
            }
            continue;
        }
        if (!isPrivate(m.kind))
            continue;
        if (decomposed) {
            bool accents = false;
            for (unsigned char c : written)
                accents = accents || c >= 0x80;
            if (accents) {
                s.add("zerlegte Akzente", all);
                if (!all)
                    s.misses.push_back(name + " (zerlegt): " + written);
            }
            continue;
        }
        s.all.details += 1;
        s.all.replaced += all ? 1 : 0;
        if (!all)
            s.misses.push_back(name + ": " + m.kind + (m.foreign ? "+h" : "") + " \"" + written + "\"");
        if (m.kind == "v")
            s.add("Vorname", all);
        else if (m.kind == "n")
            s.add("Nachname allein", all);
        else if (m.kind == "vn")
            s.add("voller Name", all);
        else if (m.kind == "mail")
            s.add("E-Mail", all);
        else if (m.kind.rfind("tel", 0) == 0)
            s.add("Telefon " + m.kind.substr(4), all);
        else if (m.kind == "handle")
            s.add("Benutzername", all);
        if (m.foreign)
            s.add("nicht deutscher Herkunft", all);
        const bool name = m.kind == "v" || m.kind == "n" || m.kind == "vn";
        if (name && !written.empty() && written[0] >= 'a' && written[0] <= 'z')
            s.add("Kleinschreibung", all);
        if (name) {
            const std::string before = wordBefore(a.text, m.begin);
            if (articles.count(before))
                s.add("nach Artikel", all);
            if (titles.count(before))
                s.add("Frau/Herr/Titel", all);
        }
    }
    if (decomposed)
        return;
    ++s.texts;
    // Places replaced outside every mark.
    for (const auto& o : details.occurrences) {
        if (!details.findings[o.finding].ticked)
            continue;
        bool inside = false;
        for (const Mark& m : a.marks)
            inside = inside || (o.begin < m.end && m.begin < o.end);
        if (!inside) {
            ++s.wrong;
            // The sentence around it, for the report.
            std::size_t from = a.text.rfind('\n', o.begin);
            from = from == std::string::npos ? 0 : from + 1;
            std::size_t to = a.text.find('\n', o.end);
            to = to == std::string::npos ? a.text.size() : to;
            if (o.begin - from > 60)
                from = o.begin - 60;
            if (to - o.end > 60)
                to = o.end + 60;
            while (from > 0 && (static_cast<unsigned char>(a.text[from]) & 0xC0) == 0x80)
                --from;
            while (to < a.text.size() && (static_cast<unsigned char>(a.text[to]) & 0xC0) == 0x80)
                ++to;
            s.wrongs.push_back(name + ": \"" + a.text.substr(o.begin, o.end - o.begin) + "\" in \"…" +
                               a.text.substr(from, to - from) + "…\"");
        }
    }
}

double rate(const Tally& t)
{
    return t.details ? static_cast<double>(t.replaced) / t.details : 1.0;
}

void report(const char* title, const Score& s)
{
    qInfo("== %s: %d Texte ==", title, s.texts);
    qInfo("  %-28s %5d von %5d  %6.1f %%", "alle Angaben", s.all.replaced, s.all.details, 100 * rate(s.all));
    for (const auto& [category, t] : s.byCategory)
        qInfo("  %-28s %5d von %5d  %6.1f %%", category.c_str(), t.replaced, t.details, 100 * rate(t));
    qInfo("  falsch ersetzt: %d (%.2f je Text); Personen aus Thema/Aufgabe angehakt: %d", s.wrong,
          s.texts ? static_cast<double>(s.wrong) / s.texts : 0.0, s.topicTicked);
    for (const auto& m : s.misses)
        qInfo("  verfehlt: %s", m.c_str());
    for (const auto& w : s.wrongs)
        qInfo("  falsch: %s", w.c_str());
    for (const auto& t : s.topics)
        qInfo("  angehakt: %s", t.c_str());
}

}  // namespace

class TestCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus();
};

void TestCorpus::corpus()
{
    Score whole;
    for (const char* half : {"tune", "heldout", "heldout2", "heldout3", "heldout4", "heldout5"}) {
        const QDir dir(QStringLiteral(TESSARO_CORPUS_DIR "/") + QLatin1String(half));
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        Score part;
        for (const QString& file : files) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const Annotated plain = parse(file, bytes, false);
            // Every text is well-formed: its marks lie inside it, and it names someone.
            QVERIFY2(!plain.marks.empty(), qPrintable(file));
            for (const Mark& m : plain.marks)
                QVERIFY2(m.begin < m.end && m.end <= plain.text.size(), qPrintable(file));
            for (Score* s : {&part, &whole}) {
                score(plain, false, *s);
                score(parse(file, bytes, true), true, *s);
            }
        }
        report(half, part);
    }
    report("alle", whole);
    bool goals = rate(whole.all) >= kGoalReplaced && whole.wrong <= kGoalWrongPerText * whole.texts &&
                 whole.topicTicked == 0;
    for (const auto& [category, t] : whole.byCategory)
        goals = goals && rate(t) >= kGoalPerCategory;
    qInfo("Ziele (%.0f %% aller Angaben, %.0f %% je Art, %.2f falsch je Text, niemand aus Thema/Aufgabe "
          "angehakt): %s",
          100 * kGoalReplaced, 100 * kGoalPerCategory, kGoalWrongPerText, goals ? "erreicht" : "nicht erreicht");
    QVERIFY(whole.texts >= 60);
    QVERIFY2(rate(whole.all) >= kFloorReplaced, "fewer personal details replaced than before");
    for (const auto& [category, t] : whole.byCategory)
        QVERIFY2(rate(t) >= kFloorPerCategory, category.c_str());
    QVERIFY2(whole.wrong <= kCeilingWrongPerText * whole.texts, "more words wrongly replaced than before");
    QVERIFY2(whole.topicTicked <= kCeilingTopicTicked, "more people of the topic ticked than before");
}

QTEST_APPLESS_MAIN(TestCorpus)
#include "tst_corpus.moc"
