// The name finder's view of a student text: its words, each with its place in bytes, how it
// is written, its lower-case canonical (NFC) form, and where it stands in its sentence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::names {

enum class Case {
    Lower,        // "lena", "haus"
    Capitalised,  // "Lena", "Lena-Marie", "McDonald"
    AllCaps,      // "LENA", "NSDAP"
};

struct Word {
    std::size_t begin = 0;  // bytes in the text, exactly as it stands there
    std::size_t end = 0;
    Case wordCase = Case::Lower;
    bool innerCapital = false;   // a capital after the first letter of a part: "WhatsApp", "iPhone"
    bool hyphenated = false;     // "Lena-Marie", "Goethe-Gymnasium"
    bool sentenceStart = false;  // the first word of the text, a sentence, a line or a quotation
    bool lineStart = false;      // the first word of its line
    std::string lower;           // lower case, canonical composition: "zoë" also for "Zoe\u0308"
};

// The words of the text: letters and combining marks, with single hyphens between letters.
// A word never reaches into an identifier ("lena_schmidt", "GTK_CAN_DEFAULT"): such words are
// given as lower case, so that no rule applies to them.
std::vector<Word> splitWords(std::string_view text);

// Only blanks (no line break, no punctuation) stand between the two words.
bool blankBetween(std::string_view text, const Word& a, const Word& b);

// What stands between two words, without blanks: "", ",", ".", ":", "\n" (a line break).
std::string_view gapBetween(std::string_view text, const Word& a, const Word& b);

}  // namespace tessaro::names
