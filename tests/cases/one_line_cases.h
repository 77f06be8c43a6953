// How a text pasted into a one-line field (topic, task, the lists' fields) arrives: one
// table for the rule and for the tests of every window, which paste each text into the
// real field. UTF-8 throughout.
#pragma once

#include <array>
#include <string_view>

namespace tessaro::cases {

struct OneLineCase {
    std::string_view name;
    std::string_view pasted;   // as it comes from the clipboard
    std::string_view arrives;  // as the field holds it, and the prompt carries it
};

inline constexpr std::array<OneLineCase, 10> kOneLineTexts = {{
    {"worksheet lines with CR LF",
     "Erörtere, ob Schüler\r\nihre Handys im Unterricht\r\nnutzen dürfen.",
     "Erörtere, ob Schüler ihre Handys im Unterricht nutzen dürfen."},
    {"break at the end", "Ende\r\n", "Ende "},
    {"lone LF and lone CR", "eins\nzwei\rdrei", "eins zwei drei"},
    {"CR before CR LF, empty lines", "a\r\r\nb\r\n\r\nc", "a  b  c"},
    {"line and paragraph separators", "eins\xE2\x80\xA8zwei\xE2\x80\xA9" "drei", "eins zwei drei"},
    {"blanks, tabs and quotes kept", "  \t„Gedichtanalyse“ \"Der Panther\"  ",
     "  \t„Gedichtanalyse“ \"Der Panther\"  "},
    {"no-break space, emoji, accents", "10\u00A0km \U0001F600 Cafe\u0301",
     "10\u00A0km \U0001F600 Cafe\u0301"},
    {"only breaks", "\r\n\n\r", "   "},
    {"truncated separator stays", "a\xE2\x80", "a\xE2\x80"},
    {"empty", "", ""},
}};

}  // namespace tessaro::cases
