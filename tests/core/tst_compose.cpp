// Whole prompts for the cases that matter, compared line by line so that a
// failure names the line that differs.
#include "prompt.h"

#include <QtTest>

#include <map>

namespace {

using Lines = QList<QByteArray>;

// The prompt of an untouched window with an empty student text, one entry per line.
const Lines kInitialLines = {
    "Bitte gib Feedback zu folgendem Schülertext ",
    "",
    "",
    "Bewertungskriterien ",
    "Bitte beurteile den Text anhand folgender Kriterien: ",
    "",
    "",
    "",
    "",
    "Bitte gib das Feedback im folgenden Format ",
    "",
    "",
    "",
    "Es folgt nun der zu bewertende Text: ",
};

const QByteArray kSpelling =
    "Rechtschreibung und Grammatik: Gibt es grammatikalische oder orthografische Fehler?";
const QByteArray kMarking =
    "Markierung: Markiere die Fehler lediglich fett ohne Verbesserungen vorzuschlagen. Gib also "
    "lediglich genau diesen Text zurück, jedoch unter Markierung der Fehler.";

// The initial prompt with some lines (numbered from 1) replaced and more lines added at the end.
Lines expected(const std::map<int, QByteArray>& changed, const Lines& more = {})
{
    // Works on a copy, so kInitialLines stays the same for every row that starts from it.
    Lines lines = kInitialLines;
    // The keys count from 1 as in the failure message, so {14, ...} replaces lines[13], the line
    // with the student text. A key must lie between 1 and 14; the list does not grow here.
    for (const auto& [number, text] : changed)
        lines[number - 1] = text;
    // Lines beyond the fourteenth come only from line breaks in the student text, so they go after
    // the replaced ones.
    lines.append(more);
    return lines;
}

// One bit per check box, so a row can carry any combination in a single int: Spelling |
// ErrorMarking is 10, and 31 sets all five.
enum Flag { SubjectCorrectness = 1, Spelling = 2, Structure = 4, ErrorMarking = 8, Improvements = 16 };

// Builds the input from a row's columns. Each flag is tested by its bit, and any nonzero result
// becomes true: with flags 10, 10 & 8 gives 8, so errorMarking is set.
tessaro::PromptInput input(const QByteArray& subject, const QByteArray& grade,
                           const QByteArray& topic, const QByteArray& task,
                           const QByteArray& student, int flags)
{
    tessaro::PromptInput in;
    in.subject = subject.toStdString();
    in.grade = grade.toStdString();
    in.topic = topic.toStdString();
    in.task = task.toStdString();
    in.studentText = student.toStdString();
    in.subjectCorrectness = flags & SubjectCorrectness;
    in.spelling = flags & Spelling;
    in.structure = flags & Structure;
    in.errorMarking = flags & ErrorMarking;
    in.improvements = flags & Improvements;
    return in;
}

// The prompt's lines: split at CR LF only, so a lone CR or LF stays inside its line.
Lines splitLines(const QByteArray& text)
{
    Lines lines;
    qsizetype from = 0;
    // Each round takes the text up to the next CR LF and goes on behind it: "a\r\nb" gives "a" at
    // 0, then from is 3. For "\r\r\n" the first CR stays in the line, because only the second one
    // has its LF.
    for (qsizetype at = text.indexOf("\r\n"); at >= 0; at = text.indexOf("\r\n", from)) {
        lines.append(text.mid(from, at - from));
        from = at + 2;
    }
    // The rest is added even when it is empty, so n breaks always give n + 1 lines. A prompt that
    // ends in CR LF has an empty last line, and the expected lists must name it.
    lines.append(text.mid(from));
    return lines;
}

// Control characters made visible for a failure message.
QString visible(QByteArray text)
{
    // The text is taken by value because replace() changes it in place; the caller still compares
    // the real bytes.
    return QString::fromUtf8(text.replace('\r', "\\r").replace('\n', "\\n").replace('\t', "\\t"));
}

// The same values as the row "untouched window": the four initial texts, no student text and no
// box ticked.
tessaro::PromptInput initialInput()
{
    return input("Fach", "Klasse", "Thema eingeben", "Aufgabenstellung eingeben", "", 0);
}

}  // namespace

// Qt Test calls prompt_data() first and then prompt() once for each row. The other two slots work
// on PhraseSlots directly, for what a single prompt cannot show: the separate pieces, and reuse of
// one object.
class TestCompose : public QObject {
    Q_OBJECT

private slots:
    void prompt_data();
    void prompt();
    void slotsHoldThePieces();
    void nothingLeaksIntoTheNextPrompt();
};

void TestCompose::prompt_data()
{
    QTest::addColumn<QByteArray>("subject");
    QTest::addColumn<QByteArray>("grade");
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<QByteArray>("student");
    QTest::addColumn<int>("flags");
    // The column names and types must match the QFETCH lines in prompt(), and each row must stream
    // its values in this order.
    QTest::addColumn<Lines>("lines");

    // Typed as QByteArray because the columns check the type: Qt Test would turn a bare string
    // literal into a QString. For the same reason the rows write int(Spelling) instead of the
    // enumerator.
    const QByteArray fach = "Fach", klasse = "Klasse", thema = "Thema eingeben",
                     aufgabe = "Aufgabenstellung eingeben";

    QTest::addRow("untouched window") << fach << klasse << thema << aufgabe << QByteArray() << 0
                                      << kInitialLines;
    QTest::addRow("everything filled in")
        << QByteArray("Deutsch") << QByteArray("7. Klasse") << QByteArray("Gedichtanalyse")
        << QByteArray("Analysiere das Gedicht.") << QByteArray("Mein Text.") << 31
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext zum Thema \xE2\x80\x9E Gedichtanalyse\" "
                         "im Fach \"Deutsch\". Berücksichtige dabei, dass der Schüler in folgender "
                         "Klasse ist: 7. Klasse"},
                     {3, "Die Aufgabenstellung lautete: Analysiere das Gedicht."},
                     {6, "Verwendung der korrekten Fachsprache und fachliche Richtigkeit"},
                     {7, kSpelling},
                     {8, "Dem logischen Aufbau und der Struktur"},
                     {11, kMarking},
                     {12, "Schlage anschließend begründete Verbesserungen des Textes vor."},
                     {14, "Es folgt nun der zu bewertende Text: Mein Text."}});
    // Only the exact text "Fach" counts as nothing chosen, so a change to a comparison that
    // ignores case would fail here.
    QTest::addRow("subject in lower case is a subject")
        << QByteArray("fach") << klasse << thema << aufgabe << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext im Fach \"fach\". "}});
    QTest::addRow("grade in lower case is a grade")
        << fach << QByteArray("klasse") << thema << aufgabe << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext Berücksichtige dabei, dass "
                         "der Schüler in folgender Klasse ist: klasse"}});
    // Empty is not the initial text for these two, so their phrases appear around nothing: im Fach
    // "". For topic and task, empty does suppress the phrase, as a later row shows.
    QTest::addRow("emptied subject and grade are not the initial texts")
        << QByteArray() << QByteArray() << thema << aufgabe << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext im Fach \"\". Berücksichtige "
                         "dabei, dass der Schüler in folgender Klasse ist: "}});
    QTest::addRow("subject with a trailing blank is a subject")
        << QByteArray("Fach ") << klasse << thema << aufgabe << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext im Fach \"Fach \". "}});
    QTest::addRow("emptied topic and task give no phrase")
        << fach << klasse << QByteArray() << QByteArray() << QByteArray() << 0 << kInitialLines;
    // The whole field is compared with the initial text, not searched for it; otherwise a real
    // topic containing those words would be lost.
    QTest::addRow("initial texts among other words are used")
        << fach << klasse << QByteArray("Thema eingeben: Herbst")
        << QByteArray("Bitte Aufgabenstellung eingeben") << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext zum Thema \xE2\x80\x9E Thema "
                         "eingeben: Herbst\" "},
                     {3, "Die Aufgabenstellung lautete: Bitte Aufgabenstellung eingeben"}});
    QTest::addRow("initial topic in other case is a topic")
        << fach << klasse << QByteArray("thema eingeben") << QByteArray("AUFGABENSTELLUNG EINGEBEN")
        << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext zum Thema \xE2\x80\x9E thema "
                         "eingeben\" "},
                     {3, "Die Aufgabenstellung lautete: AUFGABENSTELLUNG EINGEBEN"}});
    // Nothing is trimmed. Of the three blanks after the opening quote one belongs to the phrase
    // and two were typed, and a task of one blank still gives its sentence, which then ends in two
    // blanks.
    QTest::addRow("blanks and quotes kept as typed")
        << QByteArray(" Größe ") << QByteArray("Q - Phase ") << QByteArray("  \"Öl\"  ")
        << QByteArray(" ") << QByteArray() << 0
        << expected({{1, "Bitte gib Feedback zu folgendem Schülertext zum Thema \xE2\x80\x9E   \"Öl\"  \" "
                         "im Fach \" Größe \". Berücksichtige dabei, dass der Schüler in "
                         "folgender Klasse ist: Q - Phase "},
                     {3, "Die Aufgabenstellung lautete:  "}});
    QTest::addRow("only spelling") << fach << klasse << thema << aufgabe << QByteArray()
                                   << int(Spelling) << expected({{7, kSpelling}});
    QTest::addRow("only error marking") << fach << klasse << thema << aufgabe << QByteArray()
                                        << int(ErrorMarking) << expected({{11, kMarking}});
    // The two options fill lines of their own, so together they give just what each gives alone.
    QTest::addRow("spelling and error marking")
        << fach << klasse << thema << aufgabe << QByteArray() << int(Spelling | ErrorMarking)
        << expected({{7, kSpelling}, {11, kMarking}});
    QTest::addRow("only structure") << fach << klasse << thema << aufgabe << QByteArray()
                                    << int(Structure)
                                    << expected({{8, "Dem logischen Aufbau und der Struktur"}});
    QTest::addRow("only improvements")
        << fach << klasse << thema << aufgabe << QByteArray() << int(Improvements)
        << expected({{12, "Schlage anschließend begründete Verbesserungen des Textes vor."}});
    QTest::addRow("student text keeps its lines")
        << fach << klasse << thema << aufgabe
        << QByteArray("Erster Absatz.\r\nNoch eine Zeile.  \r\n\r\n\r\nZweiter Absatz über Äpfel.\r\n")
        << 0
        << expected({{14, "Es folgt nun der zu bewertende Text: Erster Absatz."}},
                    {"Noch eine Zeile.  ", "", "", "Zweiter Absatz über Äpfel.", ""});
    QTest::addRow("student text is not normalised")
        << fach << klasse << thema << aufgabe
        << QByteArray("a\nb\rc\tä\xC2\xA0\xF0\x9F\x98\x80 \"x\" ") << 0
        << expected({{14, "Es folgt nun der zu bewertende Text: a\nb\rc\tä\xC2\xA0\xF0\x9F\x98\x80 \"x\" "}});
}

void TestCompose::prompt()
{
    QFETCH(QByteArray, subject);
    QFETCH(QByteArray, grade);
    QFETCH(QByteArray, topic);
    QFETCH(QByteArray, task);
    QFETCH(QByteArray, student);
    QFETCH(int, flags);
    QFETCH(Lines, lines);

    tessaro::PhraseSlots phrases;
    const QByteArray prompt =
        QByteArray::fromStdString(phrases.compose(input(subject, grade, topic, task, student, flags)));
    // The result is returned and also kept in PROMPT; both must be the same bytes.
    QCOMPARE(QByteArray::fromStdString(phrases.PROMPT), prompt);

    const Lines actual = splitLines(prompt);
    // Runs to the end of the longer list, so missing and surplus lines are found too. The
    // placeholders stand in for the side that has run out.
    for (qsizetype i = 0; i < qMax(actual.size(), lines.size()); ++i) {
        const QByteArray got = i < actual.size() ? actual[i] : QByteArray("<fehlt>");
        const QByteArray want = i < lines.size() ? lines[i] : QByteArray("<zu viel>");
        // QFAIL leaves the function, so only the first differing line is reported. The two texts
        // go into one arg() call, so a %1 or %2 inside a prompt line is not taken for a
        // placeholder.
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("Zeile %1:\n   ist: %2\n  soll: %3")
                                 .arg(i + 1)
                                 .arg(visible(got), visible(want))));
    }
}

void TestCompose::slotsHoldThePieces()
{
    tessaro::PhraseSlots phrases;
    // Flag value 2 is Spelling alone, so of the five option slots just RECHTSCHREIBUNG may be
    // filled.
    phrases.compose(input("Deutsch", "Q - Phase", "Lyrik", "Interpretiere.", "Text\r\nZwei", 2));
    QCOMPARE(phrases.FACHWAHL, "Deutsch");
    QCOMPARE(phrases.KLASSEWAHL, "Q - Phase");
    QCOMPARE(phrases.FACH, "im Fach \"Deutsch\". ");
    QCOMPARE(phrases.KLASSE, "Berücksichtige dabei, dass der Schüler in folgender Klasse ist: Q - Phase");
    QCOMPARE(phrases.THEMA, "zum Thema \xE2\x80\x9E Lyrik\" ");
    QCOMPARE(phrases.AUFGABE, "Die Aufgabenstellung lautete: Interpretiere.");
    QCOMPARE(phrases.STEXT, "Text\r\nZwei");
    QVERIFY(phrases.FACHSPRACHE.empty());
    QVERIFY(!phrases.RECHTSCHREIBUNG.empty());
    QVERIFY(phrases.STRUKTUR.empty() && phrases.MARKIERUNG.empty() && phrases.VERBESSERUNG.empty());

    // Empties the twelve slots listed below. PROMPT is left out of the list because it has to
    // survive the call.
    phrases.clearPhrases();
    for (const std::string* slot :
         {&phrases.FACHWAHL, &phrases.KLASSEWAHL, &phrases.FACH, &phrases.KLASSE, &phrases.THEMA,
          &phrases.AUFGABE, &phrases.STEXT, &phrases.FACHSPRACHE, &phrases.RECHTSCHREIBUNG,
          &phrases.STRUKTUR, &phrases.MARKIERUNG, &phrases.VERBESSERUNG})
        QVERIFY(slot->empty());
    QVERIFY2(!phrases.PROMPT.empty(), "the last prompt stays until the next composition");
}

void TestCompose::nothingLeaksIntoTheNextPrompt()
{
    // A new object gives the reference, since it has no earlier input that could show through.
    tessaro::PhraseSlots fresh;
    const std::string initial = fresh.compose(initialInput());

    tessaro::PhraseSlots used;
    // Fills every slot first, so a phrase that is only set when needed, and never reset, would
    // turn up in the next prompt.
    used.compose(input("Chemie", "9. Klasse", "Säuren", "Erkläre.", "Alter Text", 31));
    QCOMPARE(used.compose(initialInput()), initial);
    // Once more with the same input: a slot that is appended to instead of replaced would grow
    // here.
    QCOMPARE(used.compose(initialInput()), initial);
}

QTEST_APPLESS_MAIN(TestCompose)
#include "tst_compose.moc"
