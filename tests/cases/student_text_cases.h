// How a pasted student text arrives in the prompt: one table for the line-break rule
// and for the tests of every front-end, which paste each text into the real control.
// UTF-8 throughout.
#pragma once

#include <array>
#include <string_view>

namespace tessaro::cases {

struct StudentTextCase {
    std::string_view name;
    std::string_view pasted;   // as it comes from the clipboard
    std::string_view arrives;  // as it stands after "Es folgt nun der zu bewertende Text: "
};

inline constexpr std::array<StudentTextCase, 9> kStudentTexts = {{
    {"paragraphs with CR LF",
     "Erster Absatz über Äpfel.\r\n\r\nZweiter Absatz, Öl und Größe.\r\nEnde",
     "Erster Absatz über Äpfel.\r\n\r\nZweiter Absatz, Öl und Größe.\r\nEnde"},
    {"lines with LF or CR", "eins\nzwei\rdrei\n", "eins\r\nzwei\r\ndrei\r\n"},
    {"CR before CR LF", "a\r\r\nb", "a\r\n\r\nb"},
    {"paragraph separator breaks, line separator stays",
     "eins\xE2\x80\xA9zwei\xE2\x80\xA8" "drei", "eins\r\nzwei\xE2\x80\xA8" "drei"},
    {"blanks, tabs and quotes kept", "  \t„Zitat“ \"x\"  \r\n   ", "  \t„Zitat“ \"x\"  \r\n   "},
    {"no-break space, soft hyphen, emoji",
     "10\u00A0km Straßen\u00ADbahn \U0001F600 Ende", "10\u00A0km Straßen\u00ADbahn \U0001F600 Ende"},
    {"combining accents and right-to-left text", "Cafe\u0301 \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627",
     "Cafe\u0301 \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"},
    {"markup stays text", "<b>fett</b> **stark** &amp;", "<b>fett</b> **stark** &amp;"},
    {"empty", "", ""},
}};

}  // namespace tessaro::cases
