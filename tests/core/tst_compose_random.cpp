// Random inputs against the properties every prompt has, whatever was typed:
// its own 13 line breaks, the fixed opening, and the student text at the end, unchanged.
#include "prompt.h"

#include <QtTest>

#include <random>
#include <string_view>

namespace {

// Pieces the generator strings together: breaks, umlauts, emoji, no-break space,
// the initial texts in other case or among other words.
const std::string_view kPieces[] = {
    "\r\n", "\n", "\r", "ä", "Ö", "ß", "\xF0\x9F\x98\x80", "\xC2\xA0", " ", "\t", "\"",
    "\xE2\x80\x9E", "Fach", "fach", "FACH", "Klasse", "klasse", "Thema eingeben",
    "thema eingeben", "Aufgabenstellung eingeben", " eingeben", "Es folgt nun", "x", "Wort",
};

// Counts CR LF pairs only. The search goes on behind both bytes of a pair, so "\r\r\n\n" counts as
// one.
std::size_t countBreaks(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

}  // namespace

class TestComposeRandom : public QObject {
    Q_OBJECT

private slots:
    void propertiesHoldForRandomInput();
};

void TestComposeRandom::propertiesHoldForRandomInput()
{
    // Set TESSARO_SEED to the seed from a failure message to get the same inputs again. A value
    // that is not a number reads as 0.
    const unsigned seed = qEnvironmentVariableIsSet("TESSARO_SEED")
                              ? qEnvironmentVariableIntValue("TESSARO_SEED")
                              : 20261215u;
    std::mt19937 random(seed);
    // Strings together up to six pieces, possibly none. For a one-line field a piece with a break
    // is dropped and not drawn again, so such a text may be shorter.
    const auto text = [&](bool singleLine) {
        std::string result;
        for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
            const std::string_view piece =
                kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
            // Single-line edits and lists hold no line breaks.
            if (!singleLine || piece.find_first_of("\r\n") == std::string_view::npos)
                result += piece;
        }
        return result;
    };
    // Takes the generator by reference, as text does, so all draws come from one sequence; a copy
    // would repeat itself.
    const auto flag = [&] { return std::bernoulli_distribution(0.5)(random); };

    const std::string opening = "Bitte gib Feedback zu folgendem Schülertext ";
    const std::string closing = "Es folgt nun der zu bewertende Text: ";

    // Lives through all 5000 rounds, while fresh is new in each; the last check compares the two,
    // so anything left from an earlier round shows.
    tessaro::PhraseSlots reused;
    for (int round = 0; round < 5000; ++round) {
        tessaro::PromptInput in;
        // The order of these draws decides what a seed produces; changing it makes old seeds give
        // other inputs.
        in.subject = text(true);
        in.grade = text(true);
        in.topic = text(true);
        in.task = text(true);
        in.studentText = text(false);
        in.subjectCorrectness = flag();
        in.spelling = flag();
        in.structure = flag();
        in.errorMarking = flag();
        in.improvements = flag();

        tessaro::PhraseSlots fresh;
        const std::string prompt = fresh.compose(in);
        const auto context = [&] {
            return QStringLiteral("Seed %1, Runde %2").arg(seed).arg(round).toUtf8();
        };

        QVERIFY2(prompt.starts_with(opening), context().constData());
        QVERIFY2(prompt.ends_with(closing + in.studentText), context().constData());
        // The sum holds because the closing words end in a blank: an LF at the start of the
        // student text cannot pair with a CR before it. Pieces "\r" and "\n" that meet inside the
        // text count on both sides.
        QVERIFY2(countBreaks(prompt) == 13 + countBreaks(in.studentText), context().constData());
        QVERIFY2(reused.compose(in) == prompt, context().constData());
    }
}

QTEST_APPLESS_MAIN(TestComposeRandom)
#include "tst_compose_random.moc"
