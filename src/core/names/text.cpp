// Splits a student text into words for the name finder, over the Unicode tables made from
// Unicode's own data, and keeps each word's bytes so that exactly they can be replaced.
#include "text.h"

#include "unicode.h"

namespace tessaro::names {
namespace {

// Marks count, so that a letter written as base plus combining mark does not split its word.
bool isWordLetter(char32_t c)
{
    return isLetter(c) || isMark(c);
}

// Opening quotation marks and dashes of a list item: what stands there starts a sentence.
bool opensSentence(char32_t c)
{
    switch (c) {
    case '.': case '!': case '?': case ':': case ';': case '\n': case '\r':
    // Quotation marks count whether they open or close: in "Ja" sagte sie, with Ja in quotes, both
    // "Ja" and "sagte" are marked as sentence starts.
    case '"': case 0x201E: case 0x201C: case 0x00AB: case 0x00BB: case 0x2039: case 0x203A:
    case 0x2022: case 0x2026:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A single pass in which sentenceStart and lineStart are raised by what stands between words and
// stay up until the next word takes and clears them.
std::vector<Word> splitWords(std::string_view text)
{
    std::vector<Word> words;
    words.reserve(text.size() / 7);
    bool sentenceStart = true;
    bool lineStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Setting bit 0x20 folds capitals onto small letters, so one range test covers both. ASCII
        // letters and all bytes from 0x80 on go to the decoder below.
        if (b < 0x80 && !((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) {
            // Blanks, digits and punctuation, the most of what is no letter, quickly.
            if (b == '\n' || b == '\r')
                lineStart = true;
            // A digit takes the sentence start for itself: in "3 Hunde" the noun is not at the
            // start. In "1. Lena" the full stop raises the flag again.
            if (opensSentence(b))
                sentenceStart = true;
            else if (b >= '0' && b <= '9')
                sentenceStart = false;
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t first = decodeUtf8(text, i);
        // decodeUtf8 has already moved i on, so the loop advances even over malformed bytes.
        if (!isLetter(first)) {
            if (opensSentence(first))
                sentenceStart = true;
            continue;
        }
        Word w;
        w.begin = start;
        w.sentenceStart = sentenceStart;
        w.lineStart = lineStart;
        std::size_t letters = 0, uppers = 0;
        bool firstUpper = false;
        bool atPartStart = true;
        std::size_t pos = start;
        while (pos < text.size()) {
            std::size_t next = pos;
            const char32_t c = decodeUtf8(text, next);
            if (isWordLetter(c)) {
                if (isLetter(c)) {
                    const bool up = isUpper(c);
                    // In "WhatsApp" the second capital sets innerCapital; in "Lena-Marie" the M
                    // opens a part and does not.
                    if (letters == 0)
                        firstUpper = up;
                    else if (up && !atPartStart)
                        w.innerCapital = true;
                    ++letters;
                    uppers += up ? 1 : 0;
                    atPartStart = false;
                }
                pos = next;
                continue;
            }
            // A hyphen joins only if a letter follows at once, so "Haus- und" gives "Haus" without
            // its hyphen. The look-ahead uses its own position, and the letter is read again in
            // the next round.
            if (c == '-' && next < text.size()) {
                std::size_t after = next;
                if (isLetter(decodeUtf8(text, after))) {
                    w.hyphenated = true;
                    atPartStart = true;
                    pos = next;
                    continue;
                }
            }
            break;
        }
        w.end = pos;
        // Only the bytes touching the word are looked at. "@Lena" becomes Lower despite its
        // capital, while an "@" after the word has no effect.
        const bool identifier = (start > 0 && text[start - 1] == '_') || (pos < text.size() && text[pos] == '_') ||
                                (start > 0 && text[start - 1] == '@');
        if (identifier) {
            w.wordCase = Case::Lower;
        } else if (letters >= 2 && uppers == letters) {
            w.wordCase = Case::AllCaps;
            w.innerCapital = false;
        } else if (firstUpper) {
            w.wordCase = Case::Capitalised;
        }
        // The canonical form may differ in length from the original, so begin and end must never
        // be applied to it.
        w.lower = lowerNfc(text.substr(start, pos - start));
        words.push_back(std::move(w));
        sentenceStart = false;
        lineStart = false;
        i = pos;
    }
    return words;
}

bool blankBetween(std::string_view text, const Word& a, const Word& b)
{
    for (std::size_t i = a.end; i < b.begin; ++i)
        if (text[i] != ' ' && text[i] != '\t')
            return false;
    // Words that touch count as blank-separated; a pair given in the wrong order yields false.
    return a.end < b.begin || a.end == b.begin;
}

// Expects a to stand before b. Only the outer blanks go, so " , " gives ",". The result is a view
// into text and lives no longer than it.
std::string_view gapBetween(std::string_view text, const Word& a, const Word& b)
{
    std::size_t from = a.end, to = b.begin;
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.substr(from, to - from);
}

}  // namespace tessaro::names
