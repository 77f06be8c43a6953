// Finding and replacing names, e-mail addresses and phone numbers: the shared table of cases,
// the dialog's line, replacing only what is ticked, and the set of realistic student texts
// with every personal detail marked, whose figures (found, missed, wrongly flagged) it prints.
#include "name_cases.h"
#include "names.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <random>
#include <string>
#include <vector>

namespace {

// One tick per finding at the same index, as the finder proposed them. replacePersonalDetails
// takes its ticks in this form.
std::vector<bool> ticksOf(const tessaro::PersonalDetails& details)
{
    std::vector<bool> ticks;
    for (const auto& f : details.findings)
        ticks.push_back(f.ticked);
    return ticks;
}

// Occurrences in order, apart, inside the text, each for a finding that exists, and every
// finding with at least one place.
void checkShape(const tessaro::PersonalDetails& details, std::size_t textSize)
{
    std::vector<bool> placed(details.findings.size(), false);
    std::size_t end = 0;
    for (const auto& o : details.occurrences) {
        // Two places may touch, since begin may equal the end of the one before, but they may not
        // overlap.
        QVERIFY(o.begin >= end);
        QVERIFY(o.begin < o.end && o.end <= textSize);
        // keep counts the bytes at the end of a place that stay in the text, so at least one byte
        // must be left to replace.
        QVERIFY(o.keep < o.end - o.begin);
        // This has to come before the write to placed: a failing QVERIFY returns at once, so a bad
        // index is never used.
        QVERIFY(o.finding < details.findings.size());
        placed[o.finding] = true;
        end = o.end;
    }
    for (bool p : placed)
        QVERIFY(p);
}

// A marked student text: [[…]] a personal detail the rules cover, {{…}} a person the text is
// about or a public figure (finding them or not is both right), <<…>> a personal detail that
// the rules do not cover (a name written in small letters), counted apart.
struct MarkedText {
    // text is the body without its marks, and the spans are byte offsets into it, not into the
    // file, with end exclusive. mark holds the opening bracket: [, { or <.
    std::string topic, task, text;
    struct Span {
        std::size_t begin, end;
        char mark;
    };
    std::vector<Span> spans;
};

// Splits the file at the first line of three hyphens into header and body, then copies the body
// without its marks. The file must have that line, and each opening mark its closing one; marks do
// not nest.
MarkedText parseMarked(const std::string& file)
{
    MarkedText m;
    std::size_t bodyStart = file.find("\n---\n");
    std::string head = file.substr(0, bodyStart);
    std::size_t pos = 0;
    while (pos < head.size()) {
        std::size_t nl = head.find('\n', pos);
        // The header ends before the line break of the separator, so its last line has none of its
        // own and runs to the end.
        if (nl == std::string::npos)
            nl = head.size();
        const std::string line = head.substr(pos, nl - pos);
        // rfind from position 0 tests only the start of the line. 7 and 9 are the lengths of the
        // two labels with their blank; other header lines are ignored.
        if (line.rfind("Thema: ", 0) == 0)
            m.topic = line.substr(7);
        else if (line.rfind("Aufgabe: ", 0) == 0)
            m.task = line.substr(9);
        pos = nl + 1;
    }
    // 5 is the length of the separator with both of its line breaks.
    const std::string body = file.substr(bodyStart + 5);
    for (std::size_t i = 0; i < body.size();) {
        const std::string two = body.substr(i, 2);
        const char open = two == "[[" ? '[' : two == "{{" ? '{' : two == "<<" ? '<' : 0;
        if (open) {
            const std::string close = open == '[' ? "]]" : open == '{' ? "}}" : ">>";
            const std::size_t stop = body.find(close, i + 2);
            // Taken before the copy, so it is the offset in the cleaned text. "Hallo [[Lena]]!"
            // has its mark at 6 and its close at 12, which gives the span 6 to 10, and reading
            // goes on at 14 with the exclamation mark.
            const std::size_t begin = m.text.size();
            m.text += body.substr(i + 2, stop - i - 2);
            m.spans.push_back({begin, m.text.size(), open});
            i = stop + 2;
        } else {
            m.text += body[i++];
        }
    }
    return m;
}

}  // namespace

class TestNames : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void onlyTickedAreReplaced();
    void dialogLine();
    void texts();
    void pieces();
    void studentTexts();
};

void TestNames::table_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<QByteArray>("findings");
    QTest::addColumn<QByteArray>("replaced");
    // The length is passed along because a string_view need not end in a zero byte.
    auto bytes = [](std::string_view s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); };
    for (const auto& c : tessaro::cases::kNameCases)
        QTest::addRow("%s", std::string(c.name).c_str())
            << bytes(c.text) << bytes(c.topic) << bytes(c.task) << bytes(c.findings) << bytes(c.replaced);
}

void TestNames::table()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, topic);
    QFETCH(QByteArray, task);
    QFETCH(QByteArray, findings);
    QFETCH(QByteArray, replaced);
    const auto details = tessaro::findPersonalDetails(text.toStdString(), topic.toStdString(), task.toStdString());
    // Builds one line per finding and compares them as one text, so a changed order, tick,
    // placeholder or number of findings fails the row. A row that expects no findings has an empty
    // text here.
    std::string lines;
    for (const auto& f : details.findings)
        lines += (f.ticked ? "[x] " : "[ ] ") + tessaro::findingLine(f) + "\n";
    QCOMPARE(QByteArray::fromStdString(lines), findings);
    checkShape(details, static_cast<std::size_t>(text.size()));
    QCOMPARE(QByteArray::fromStdString(tessaro::replacePersonalDetails(text.toStdString(), details, ticksOf(details))),
             replaced);
    // Nothing ticked, nothing changed.
    QCOMPARE(QByteArray::fromStdString(tessaro::replacePersonalDetails(
                 text.toStdString(), details, std::vector<bool>(details.findings.size(), false))),
             text);
}

void TestNames::onlyTickedAreReplaced()
{
    const std::string text = "Lena Schmidt rief Tim an: 0171 2345678. Später rief Lena wieder an.";
    const auto details = tessaro::findPersonalDetails(text, "", "");
    // The findings are Lena Schmidt, Tim and the telephone number, in this order; the ticks below
    // refer to it. The later Lena is no finding of its own but a second place of the first one.
    QCOMPARE(details.findings.size(), std::size_t{3});
    QCOMPARE(tessaro::replacePersonalDetails(text, details, {true, false, true}),
             std::string("[Name 1] rief Tim an: [Telefon]. Später rief [Name 1] wieder an."));
    // Tim keeps number 2 although Name 1 is not replaced: the numbers belong to the findings, not
    // to the ticks.
    QCOMPARE(tessaro::replacePersonalDetails(text, details, {false, true, false}),
             std::string("Lena Schmidt rief [Name 2] an: 0171 2345678. Später rief Lena wieder an."));
    // Fewer ticks than findings: the rest stays.
    QCOMPARE(tessaro::replacePersonalDetails(text, details, {true}),
             std::string("[Name 1] rief Tim an: 0171 2345678. Später rief [Name 1] wieder an."));
    // Places that do not fit the text (it changed meanwhile) are left alone.
    tessaro::PersonalDetails stale = details;
    stale.occurrences.push_back({text.size() - 2, text.size() + 10, 0, 0});
    QCOMPARE(tessaro::replacePersonalDetails(text, stale, {false, false, false}), text);
}

void TestNames::dialogLine()
{
    // Only the text and the placeholder are set, as the line is made of these two; table() puts
    // the tick in front itself.
    tessaro::Finding f;
    f.text = "Lena Schmidt";
    f.placeholder = "[Name 1]";
    QCOMPARE(QString::fromStdString(tessaro::findingLine(f)), QString::fromUtf8("Lena Schmidt \u2192 [Name 1]"));
}

void TestNames::texts()
{
    QCOMPARE(QString::fromUtf8(tessaro::kReplaceNamesButton.data(), qsizetype(tessaro::kReplaceNamesButton.size())),
             QString::fromUtf8("Namen ersetzen \u2026"));
    // The message when nothing is found ends with the dialog's reminder.
    QVERIFY(tessaro::kReplaceNamesNothingFound.ends_with(tessaro::kReplaceNamesReminder));
}

// Texts glued from the pieces the rules look at (labels, titles, particles, contacts, broken
// UTF-8): whatever comes out keeps its shape, and replacing keeps what lies between the places.
void TestNames::pieces()
{
    // "\xC3" and "\xA4" are the two halves of ä, so the glued text may hold the whole letter or
    // either half alone; "\xE2\x80" is a three-byte character cut short.
    const char* const parts[] = {"Lena", "Schmidt", " ", "\n", "Name:", "Frau", "Herr", "von", "der", "@",
                                 "+", "0", "171", "/", "-", "(", ")", ".", ",", "s", "\u2019", "\xC3",
                                 "\xA4", "\xE2\x80", "Kai", "am", "Ayşe", "LENA", "x@y.de", "Anna-", "-Lena",
                                 "Dr.", "Familie", "Vorname :", "'", "Mark", "10", "Can", "you"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated. Changing the
    // list of parts changes all of them.
    std::mt19937 random(21);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Draws 0 to 29 pieces, so the empty text is among the cases.
        for (unsigned i = random() % 30; i > 0; --i)
            text += parts[random() % std::size(parts)];
        // Every third round has Lena in the topic, so the finder runs both with and without a name
        // there.
        const auto details = tessaro::findPersonalDetails(text, round % 3 ? "" : "Lena", "");
        std::size_t end = 0;
        for (const auto& o : details.occurrences) {
            // These are the rules of checkShape, written out here so that a failure prints the
            // text and ends the test.
            QVERIFY2(o.begin >= end && o.begin < o.end && o.end <= text.size(), text.c_str());
            QVERIFY2(o.keep < o.end - o.begin && o.finding < details.findings.size(), text.c_str());
            end = o.end;
        }
        const std::string replaced =
            tessaro::replacePersonalDetails(text, details, std::vector<bool>(details.findings.size(), true));
        // The size must follow from the places alone. A place from 0 to 5 with keep 1 and the
        // placeholder [Name 1] removes 4 bytes and adds 8. As the places are apart and inside the
        // text, removed cannot exceed its size.
        std::size_t removed = 0, added = 0;
        for (const auto& o : details.occurrences) {
            removed += o.end - o.keep - o.begin;
            added += details.findings[o.finding].placeholder.size();
        }
        QCOMPARE(replaced.size(), text.size() - removed + added);
    }
}

void TestNames::studentTexts()
{
    const QDir dir(QStringLiteral(TESSARO_NAME_TEXTS_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // Guards against a wrong or nearly empty folder, with which the figures below would mean
    // little.
    QVERIFY(files.size() >= 15);
    int totalMarked = 0, totalFound = 0, totalMissed = 0, totalWrong = 0, totalUncovered = 0;
    qInfo("%-34s %6s %6s %6s %6s %6s", "Text", "Angaben", "gefunden", "verfehlt", "falsch", "ungedeckt");
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const MarkedText m = parseMarked(file.readAll().toStdString());
        const auto details = tessaro::findPersonalDetails(m.text, m.topic, m.task);
        checkShape(details, m.text.size());
        // The bytes that "Ersetzen" replaces with the dialog's ticks.
        std::vector<bool> replacedByte(m.text.size(), false);
        // Only ticked findings count, and the kept end of a place is left out, because those bytes
        // stay in the text.
        for (const auto& o : details.occurrences)
            if (details.findings[o.finding].ticked)
                for (std::size_t b = o.begin; b < o.end - o.keep; ++b)
                    replacedByte[b] = true;
        int marked = 0, found = 0, uncovered = 0;
        for (const auto& s : m.spans) {
            // Such a span is neither found nor missed, but it still counts as marked further down,
            // so a place on it is not wrongly flagged.
            if (s.mark == '{')
                continue;
            // A detail is found only if each of its bytes is replaced: if only Lena goes from a
            // marked Lena Schmidt, it is missed.
            bool all = true;
            for (std::size_t b = s.begin; b < s.end; ++b)
                all = all && replacedByte[b];
            // Counts only those that stay in the text, apart from the missed ones, so they cannot
            // fail the test.
            if (s.mark == '<') {
                uncovered += all ? 0 : 1;
                continue;
            }
            ++marked;
            if (all)
                ++found;
            else
                qInfo("  %s: verfehlt \"%s\"", qPrintable(name), m.text.substr(s.begin, s.end - s.begin).c_str());
        }
        // Every place found outside the marked ones is a wrongly flagged word.
        int wrong = 0;
        // Looks at every place, ticked or not, so a wrong proposal counts even if the dialog would
        // leave it unticked.
        for (const auto& o : details.occurrences) {
            bool inside = false;
            // Sharing one byte with a mark of any kind is enough; merely touching it is not, as
            // both ends are exclusive.
            for (const auto& s : m.spans)
                inside = inside || (o.begin < s.end && s.begin < o.end);
            if (!inside) {
                ++wrong;
                qInfo("  %s: falsch \"%s\"", qPrintable(name), m.text.substr(o.begin, o.end - o.begin).c_str());
            }
        }
        qInfo("%-34s %6d %6d %6d %6d %6d", qPrintable(name), marked, found, marked - found, wrong, uncovered);
        totalMarked += marked;
        totalFound += found;
        totalMissed += marked - found;
        totalWrong += wrong;
        totalUncovered += uncovered;
    }
    qInfo("%-34s %6d %6d %6d %6d %6d", "Summe", totalMarked, totalFound, totalMissed, totalWrong, totalUncovered);
    // Checked after the summary is printed, so the figures are there even when the test fails. No
    // missed detail is allowed, while wrong ones are limited over the whole set, so a single text
    // may have several.
    QCOMPARE(totalMissed, 0);
    QVERIFY2(totalWrong <= files.size(), "more than one wrongly flagged word per text on average");
}

QTEST_APPLESS_MAIN(TestNames)
#include "tst_names.moc"
