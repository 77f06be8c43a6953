// The name finder's generated tables: German word forms and their kinds, compounds, person
// names (with Greek and Cyrillic names in Latin letters), and the Unicode functions that make
// the tables' keys (UTF-8, letters, lower case, NFC).
#include "names/lexicon.h"
#include "names/namedata.h"
#include "names/unicode.h"

#include <QProcess>
#include <QtTest>

#include <string>

using namespace tessaro::names;

namespace {

// Encodes the code points one after another with appendUtf8. The lower-case and round-trip tests
// pass a temporary one-character u32string; it lives until the end of the full expression, so the
// view stays valid during the call.
std::string utf8Of(std::u32string_view chars)
{
    std::string out;
    for (char32_t c : chars)
        appendUtf8(out, c);
    return out;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name without the suffix, which then runs once per
// row; nfcConformance and utf8RoundTrip have no table and run once.
class TestLexicon : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void compounds_data();
    void compounds();
    void names_data();
    void names();
    void nfc_data();
    void nfc();
    void nfcConformance();
    void lowerCase_data();
    void lowerCase();
    void categories_data();
    void categories();
    void invalidUtf8_data();
    void invalidUtf8();
    void utf8RoundTrip();
};

// Keys are looked up as the finder makes them: lowerNfc of the text's spelling.
void TestLexicon::words_data()
{
    // QFETCH finds a column by its name and type, so both must agree with words(). In the rows
    // below, word is true exactly where noun or lower is, and proper is true only where word is
    // false; a new row should state all four flags.
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("noun");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("proper");
    // Inflected forms made by the affix rules.
    QTest::addRow("plural noun") << "Tomaten" << true << true << false << false;
    QTest::addRow("plural -n") << "Blumen" << true << true << false << false;
    QTest::addRow("dative plural, umlaut stem") << "Äpfeln" << true << true << false << false;
    QTest::addRow("umlaut plural by affix") << "Häuser" << true << true << false << false;
    QTest::addRow("verb form") << "läuft" << true << false << true << false;
    QTest::addRow("comparative, inflected") << "schöneren" << true << false << true << false;
    QTest::addRow("adjective") << "schöne" << true << false << true << false;
    QTest::addRow("verb and its noun") << "Reiten" << true << true << true << false;
    // A plus U+0308 composes to Ä before the lookup, so this spelling must reach the same key,
    // äpfeln, as the composed one above and give the same flags.
    QTest::addRow("decomposed umlaut") << QString::fromUtf8("A\u0308pfeln") << true << true << false << false;
    // Proper nouns: only the genitive in the affix data.
    QTest::addRow("city") << "Berlin" << false << false << false << true;
    QTest::addRow("first name") << "Anna" << false << false << false << true;
    QTest::addRow("surname") << "Schiller" << false << false << false << true;
    QTest::addRow("genitive of a name") << "Annas" << false << false << false << true;
    // Common nouns that look like names but carry plural classes or compound parts.
    QTest::addRow("job, also a surname") << "Fischer" << true << true << false << false;
    QTest::addRow("genitive-only noun used in compounds") << "Training" << true << true << false << false;
    QTest::addRow("adjective, also a first name") << "rosa" << true << false << true << false;
    // ONLYINCOMPOUND: "berliner" in small letters only inside compounds; the noun stands alone.
    QTest::addRow("small form only in compounds") << "berliner" << true << true << false << false;
    // NEEDAFFIX and FORBIDDENWORD stems are no words.
    QTest::addRow("stem that needs an affix") << "abisolier" << false << false << false << false;
    QTest::addRow("forbidden spelling") << "Abendmal" << false << false << false << false;
    // Unknown to the word table only: names_data() expects the same spelling as a surname, because
    // the two lookups answer separately.
    QTest::addRow("unknown") << "Kowalczyk" << false << false << false << false;
    // The empty key must give four false flags.
    QTest::addRow("empty") << "" << false << false << false << false;
}

// QCOMPARE leaves the function at the first mismatch, so a row with several wrong flags reports
// only the first of them.
void TestLexicon::words()
{
    QFETCH(QString, spelling);
    // The key is in small letters, so the case of the text is gone here: Rosa and rosa ask for the
    // same entry. Whether a word is written with a capital can only be read from the flags noun
    // and lower.
    const WordInfo info = lookupWord(lowerNfc(spelling.toStdString()));
    QFETCH(bool, word);
    QFETCH(bool, noun);
    QFETCH(bool, lower);
    QFETCH(bool, proper);
    QCOMPARE(info.word, word);
    QCOMPARE(info.noun, noun);
    QCOMPARE(info.lower, lower);
    QCOMPARE(info.proper, proper);
}

void TestLexicon::compounds_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<bool>("compound");
    // The parts are klasse + n, fahrt + s and geld, so a linking letter may follow more than one
    // part of the same word.
    QTest::addRow("three parts, linking n and s") << "Klassenfahrtsgeld" << true;
    QTest::addRow("three parts, no linking") << "Fußballtraining" << true;
    QTest::addRow("linking n") << "Schokoladenkuchen" << true;
    // lowerNfc turns this into tomatensuppe before isCompound sees it, so capitals neither help
    // nor hinder the split.
    QTest::addRow("capital in the text") << "TOMATENSUPPE" << true;
    // A word of the table that stands whole is not reported as a compound, so a caller who wants
    // both has to ask lookupWord as well.
    QTest::addRow("one word") << "Tomaten" << false;
    QTest::addRow("surname") << "Kowalczyk" << false;
    QTest::addRow("first name") << "Habiba" << false;
    QTest::addRow("short first name") << "Awet" << false;
    // A proper noun is no part of a compound of ordinary words.
    QTest::addRow("city and word") << "Berlinreise" << false;
    QTest::addRow("name and word") << "Annakuchen" << false;
    QTest::addRow("empty") << "" << false;
}

// isCompound gets the same kind of key as the lookups; a spelling with capitals or decomposed
// marks must pass through lowerNfc first.
void TestLexicon::compounds()
{
    QFETCH(QString, spelling);
    QFETCH(bool, compound);
    QCOMPARE(isCompound(lowerNfc(spelling.toStdString())), compound);
}

// alsoWord belongs to names only. It is true for Rosa and Fischer, whose keys words_data() expects
// as words, but false for Tomaten, which is a word and no name.
void TestLexicon::names_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("alsoWord");
    QTest::addRow("Turkish first name") << "Zeynep" << true << false << false;
    // The dotless i is its own small letter (see lowerCase_data), so the key keeps it and differs
    // from a key spelt with a plain i.
    QTest::addRow("Turkish dotless i") << QString::fromUtf8("Yılmaz") << true << true << false;
    QTest::addRow("Turkish cedilla and breve") << QString::fromUtf8("Çağla") << true << false << false;
    QTest::addRow("Polish surname") << "Kowalczyk" << false << true << false;
    QTest::addRow("first name and colour") << "Rosa" << true << true << true;
    QTest::addRow("surname and job") << "Fischer" << false << true << true;
    QTest::addRow("German surname") << "Schmidt" << false << true << false;
    QTest::addRow("word of a Vietnamese first name") << QString::fromUtf8("Vũ") << true << true << false;
    // The two transliterations of one surname, with w and with v, have different keys, and each
    // must be found by itself.
    QTest::addRow("Russian surname, Duden") << "Iwanow" << false << true << false;
    QTest::addRow("Russian surname, passport") << "Ivanov" << false << true << false;
    QTest::addRow("Russian first name, Duden") << "Sergej" << true << false << false;
    QTest::addRow("Ukrainian first name, passport") << "Oleksandr" << true << false << false;
    QTest::addRow("Greek first name") << "Georgios" << true << false << false;
    QTest::addRow("Greek surname") << "Papadopoulos" << false << true << false;
    // Cedilla and breve compose with their letters, which leads to the key of the composed
    // spelling above.
    QTest::addRow("decomposed") << QString::fromUtf8("C\u0327ag\u0306la") << true << false << false;
    QTest::addRow("ordinary word") << "Tomaten" << false << false << false;
    QTest::addRow("empty") << "" << false << false << false;
}

void TestLexicon::names()
{
    QFETCH(QString, spelling);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(bool, alsoWord);
    const NameInfo info = lookupName(lowerNfc(spelling.toStdString()));
    QCOMPARE(info.first, first);
    QCOMPARE(info.last, last);
    QCOMPARE(info.alsoWord, alsoWord);
}

// nfc() compares each expected value with toNfc and toNfc with Qt, so a new row has to hold for
// both.
void TestLexicon::nfc_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("nfc");
    QTest::addRow("diaeresis") << QString::fromUtf8("Zoe\u0308") << QString::fromUtf8("Zo\u00EB");
    QTest::addRow("diaeresis inside") << QString::fromUtf8("Anai\u0308s") << QString::fromUtf8("Ana\u00EFs");
    QTest::addRow("cedilla and breve") << QString::fromUtf8("C\u0327ag\u0306la") << QString::fromUtf8("\u00C7a\u011Fla");
    QTest::addRow("composed stays") << QString::fromUtf8("\u00C7a\u011Fla") << QString::fromUtf8("\u00C7a\u011Fla");
    QTest::addRow("Hangul LV") << QString::fromUtf8("\u1100\u1161") << QString::fromUtf8("\uAC00");
    // Hangul syllables are composed by arithmetic: U+AC00 + ((L - U+1100) * 21 + (V - U+1161)) *
    // 28 + (T - U+11A7). Here L and V add 0 and T adds 1, which gives U+AC01.
    QTest::addRow("Hangul LVT") << QString::fromUtf8("\u1100\u1161\u11A8") << QString::fromUtf8("\uAC01");
    // A syllable that is already composed but has no final consonant must still take the one that
    // follows.
    QTest::addRow("Hangul LV and T") << QString::fromUtf8("\uAC00\u11A8") << QString::fromUtf8("\uAC01");
    // Dot below (220) before dot above (230); the first composes with the letter.
    QTest::addRow("two marks reordered") << QString::fromUtf8("a\u0307\u0323") << QString::fromUtf8("\u1EA1\u0307");
    // The marks are sorted by class as in the row before, but q composes with neither, so only
    // their order changes.
    QTest::addRow("two marks, no composite") << QString::fromUtf8("q\u0307\u0323") << QString::fromUtf8("q\u0323\u0307");
    // A mark of the same class blocks the second from the letter.
    QTest::addRow("blocked mark") << QString::fromUtf8("a\u0301\u0308") << QString::fromUtf8("\u00E1\u0308");
    QTest::addRow("Vietnamese two marks") << QString::fromUtf8("Vu\u0303") << QString::fromUtf8("V\u0169");
    // Composition goes on with its own result: e and U+0302 give U+00EA, and that with U+0301
    // gives U+1EBF.
    QTest::addRow("Vietnamese stacked") << QString::fromUtf8("e\u0302\u0301") << QString::fromUtf8("\u1EBF");
    // Composition exclusions and singletons.
    QTest::addRow("excluded stays decomposed") << QString::fromUtf8("\u0915\u093C") << QString::fromUtf8("\u0915\u093C");
    // The decomposition of U+0958 is excluded from composition, so even input that came as one
    // character leaves as two.
    QTest::addRow("excluded decomposes") << QString::fromUtf8("\u0958") << QString::fromUtf8("\u0915\u093C");
    QTest::addRow("singleton Angstrom") << QString::fromUtf8("\u212B") << QString::fromUtf8("\u00C5");
    QTest::addRow("singleton Ohm") << QString::fromUtf8("\u2126") << QString::fromUtf8("\u03A9");
    // A mark at the start has no letter before it, and it must not join the one after it.
    QTest::addRow("leading mark") << QString::fromUtf8("\u0308a") << QString::fromUtf8("\u0308a");
    QTest::addRow("ascii") << "Lena" << "Lena";
}

void TestLexicon::nfc()
{
    QFETCH(QString, input);
    QFETCH(QString, nfc);
    const std::string got = toNfc(input.toStdString());
    QCOMPARE(QString::fromStdString(got), nfc);
    // Qt's own NFC as a second opinion.
    QCOMPARE(QString::fromStdString(got), input.normalized(QString::NormalizationForm_C));
}

// Every line of Unicode's own normalisation test: NFC of each of the five columns (c1 to c5)
// is c2 for the first three and c4 for the others.
void TestLexicon::nfcConformance()
{
    // The test data is stored compressed and unpacked by the bzcat program, which must be on the
    // path; without it the test fails and is not skipped.
    QProcess bzcat;
    bzcat.start("bzcat", {TESSARO_NORMALIZATION_TEST});
    QVERIFY2(bzcat.waitForFinished(60000) && bzcat.exitCode() == 0, "bzcat " TESSARO_NORMALIZATION_TEST " failed");
    // Turns one column of hexadecimal code points separated by blanks into UTF-8: "0044 0307"
    // becomes the bytes 44 CC 87.
    const auto field = [](const QByteArray& hex) {
        std::string out;
        for (const QByteArray& cp : hex.trimmed().split(' '))
            appendUtf8(out, char32_t(cp.toUInt(nullptr, 16)));
        return out;
    };
    int lines = 0;
    for (const QByteArray& line : bzcat.readAllStandardOutput().split('\n')) {
        // Blank lines, comments and the headings that start with @ hold no columns and would break
        // the access to columns.at(k) below.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('@'))
            continue;
        const QList<QByteArray> columns = line.split(';');
        // All five columns are read before the first comparison, because c2 and c4 are the
        // expected values for the others. The index counts from 0, so c[1] is c2 and c[3] is c4.
        std::string c[5];
        for (int k = 0; k < 5; ++k)
            c[k] = field(columns.at(k));
        for (int k = 0; k < 5; ++k)
            if (toNfc(c[k]) != (k < 3 ? c[1] : c[3]))
                QFAIL(qPrintable(QString("NFC of column %1 wrong: %2").arg(k + 1).arg(QString::fromUtf8(line))));
        ++lines;
    }
    // Without this floor an empty or truncated output would pass, since the loop would have
    // compared little or nothing.
    QVERIFY(lines > 10000);
}

void TestLexicon::lowerCase_data()
{
    QTest::addColumn<uint>("capital");
    QTest::addColumn<uint>("small");
    QTest::addRow("C cedilla") << 0xC7u << 0xE7u;
    QTest::addRow("G breve") << 0x11Eu << 0x11Fu;
    // The simple mapping gives one character for one; the full mapping would add a combining dot
    // U+0307 after the i.
    QTest::addRow("dotted I, simple mapping") << 0x130u << 0x69u;
    QTest::addRow("L stroke") << 0x141u << 0x142u;
    QTest::addRow("D stroke") << 0x110u << 0x111u;
    // One-way: the small sharp s is the target here, and the next row shows that it stays as it
    // is.
    QTest::addRow("capital sharp s") << 0x1E9Eu << 0xDFu;
    QTest::addRow("sharp s stays") << 0xDFu << 0xDFu;
    QTest::addRow("dotless i stays") << 0x131u << 0x131u;
    QTest::addRow("Greek sigma") << 0x3A3u << 0x3C3u;
    QTest::addRow("Greek omega") << 0x3A9u << 0x3C9u;
    QTest::addRow("Greek alpha with tonos") << 0x386u << 0x3ACu;
    QTest::addRow("Cyrillic zhe") << 0x416u << 0x436u;
    QTest::addRow("Cyrillic io") << 0x401u << 0x451u;
    QTest::addRow("Ukrainian yi") << 0x407u << 0x457u;
    // The title-case letter is neither the capital nor the small form, yet it has a small form of
    // its own. categories_data() expects isUpper to be true for it.
    QTest::addRow("title-case dz") << 0x1C5u << 0x1C6u;
    QTest::addRow("ASCII") << uint('Q') << uint('q');
    QTest::addRow("digit") << uint('7') << uint('7');
    // This code point takes four bytes in UTF-8 and two units in UTF-16, so it shows that the
    // mapping is not limited to 16 bits.
    QTest::addRow("Deseret, outside the BMP") << 0x10400u << 0x10428u;
}

void TestLexicon::lowerCase()
{
    QFETCH(uint, capital);
    QFETCH(uint, small);
    QCOMPARE(uint(toLower(char32_t(capital))), small);
    // lowerNfc of the one character agrees.
    QCOMPARE(lowerNfc(utf8Of(std::u32string(1, char32_t(capital)))), toNfc(utf8Of(std::u32string(1, char32_t(small)))));
}

void TestLexicon::categories_data()
{
    // The uint column holds the code point, which categories() casts to char32_t. No row is both
    // letter and mark, and upper is true only for letters.
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("upper");
    QTest::addRow("a") << uint('a') << true << false << false;
    QTest::addRow("Z") << uint('Z') << true << false << true;
    QTest::addRow("dotless i") << 0x131u << true << false << false;
    QTest::addRow("sharp s") << 0xDFu << true << false << false;
    QTest::addRow("A umlaut") << 0xC4u << true << false << true;
    QTest::addRow("title-case Dz") << 0x1C5u << true << false << true;
    QTest::addRow("Arabic beh") << 0x628u << true << false << false;
    QTest::addRow("Arabic ain") << 0x639u << true << false << false;
    QTest::addRow("Ethiopic syllable") << 0x1200u << true << false << false;
    // Unicode's data file gives such blocks only by their first and last character, so one from
    // the middle shows that the range was filled in.
    QTest::addRow("CJK ideograph in a range") << 0x4E2Du << true << false << false;
    QTest::addRow("Hangul syllable in a range") << 0xAC01u << true << false << false;
    QTest::addRow("modifier letter") << 0x2BCu << true << false << false;
    QTest::addRow("combining diaeresis") << 0x308u << false << true << false;
    QTest::addRow("Arabic fatha") << 0x64Eu << false << true << false;
    // Marks that take up space of their own count as marks too, not only those drawn over or under
    // a letter.
    QTest::addRow("Devanagari vowel sign, spacing") << 0x93Eu << false << true << false;
    QTest::addRow("digit") << uint('4') << false << false << false;
    QTest::addRow("Arabic-Indic digit") << 0x663u << false << false << false;
    QTest::addRow("full stop") << uint('.') << false << false << false;
    QTest::addRow("hyphen") << uint('-') << false << false << false;
    // U+2019 is punctuation, while the similar-looking modifier letter U+02BC above is a letter.
    QTest::addRow("apostrophe") << 0x2019u << false << false << false;
    QTest::addRow("euro") << 0x20ACu << false << false << false;
    // U+00D7 lies in the middle of the accented Latin capitals, so a plain range check over them
    // would get it wrong.
    QTest::addRow("multiplication sign") << 0xD7u << false << false << false;
    // One past the last code point, U+10FFFF: each of the three functions must answer false for
    // it.
    QTest::addRow("beyond Unicode") << 0x110000u << false << false << false;
}

void TestLexicon::categories()
{
    QFETCH(uint, c);
    QFETCH(bool, letter);
    QFETCH(bool, mark);
    QFETCH(bool, upper);
    QCOMPARE(isLetter(char32_t(c)), letter);
    QCOMPARE(isMark(char32_t(c)), mark);
    QCOMPARE(isUpper(char32_t(c)), upper);
}

// Every invalid row expects U+FFFD and an advance of one byte, whatever length the lead byte
// announces. Decoding thus always moves on, and an intact character after the broken byte is not
// swallowed.
void TestLexicon::invalidUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("first");
    QTest::addColumn<int>("advance");
    QTest::addRow("ASCII") << QByteArray("A") << uint('A') << 1;
    QTest::addRow("two bytes") << QByteArray("\xC3\xA4") << 0xE4u << 2;
    QTest::addRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << 0x1F600u << 4;
    // The literal is split because a hexadecimal escape takes in all hex digits that follow:
    // "\x80a" would be read as one escape.
    QTest::addRow("lone continuation") << QByteArray("\x80" "a") << 0xFFFDu << 1;
    QTest::addRow("cut short") << QByteArray("\xE2\x82" "a") << 0xFFFDu << 1;
    QTest::addRow("lead at the end") << QByteArray("\xC3") << 0xFFFDu << 1;
    // The bits of C0 AF would give U+002F, a slash, which has a one-byte form; the longer form
    // must be refused.
    QTest::addRow("overlong") << QByteArray("\xC0\xAF") << 0xFFFDu << 1;
    // The bits of ED A0 80 would give U+D800, a surrogate, which is no character in UTF-8.
    QTest::addRow("surrogate") << QByteArray("\xED\xA0\x80") << 0xFFFDu << 1;
    // The bits of F4 90 80 80 would give 0x110000, one past the last code point.
    QTest::addRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0xFFFDu << 1;
    QTest::addRow("invalid lead") << QByteArray("\xFF" "a") << 0xFFFDu << 1;
}

void TestLexicon::invalidUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, first);
    QFETCH(int, advance);
    // decodeUtf8 reads at i and moves it on past what it consumed, so i has to be compared after
    // the call.
    std::size_t i = 0;
    QCOMPARE(uint(decodeUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size())), i)), first);
    QCOMPARE(int(i), advance);
}

void TestLexicon::utf8RoundTrip()
{
    // The values are the lowest and highest for each length in UTF-8: one byte up to 0x7F, two up
    // to 0x7FF, three up to 0xFFFF, four up to 0x10FFFF.
    for (char32_t c : {char32_t(0), char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFF),
                       char32_t(0x10000), char32_t(0x10FFFF)}) {
        const std::string bytes = utf8Of(std::u32string(1, c));
        // Qt decodes the bytes first, so an error made alike in appendUtf8 and decodeUtf8 cannot
        // cancel itself out.
        QCOMPARE(QString::fromStdString(bytes).toUcs4().value(0), uint(c));
        std::size_t i = 0;
        QCOMPARE(uint(decodeUtf8(bytes, i)), uint(c));
        QCOMPARE(i, bytes.size());
    }
}

// This main() creates no application object and runs no event loop, which is why nfcConformance
// waits for its process with a blocking call.
QTEST_APPLESS_MAIN(TestLexicon)
#include "tst_lexicon.moc"
