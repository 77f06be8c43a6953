// The rules for line breaks in pasted text: a student text keeps its lines, each ended by
// CR LF in the prompt; a one-line field (topic, task, the lists) takes a pasted text of
// several lines as one line.
#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// The text with each line break written as CR LF: CR LF stays, and a lone LF, a lone CR
// and the paragraph separator U+2029 become CR LF. Everything else, the line separator
// U+2028 included, is kept as it is. Text and result are UTF-8.
std::string withCrLfBreaks(std::string_view text);

// The text as one line: each line break (CR LF, a lone LF, a lone CR, U+2028, U+2029)
// becomes exactly one space, and nothing else changes ("Ende\r\n" gives "Ende ").
// Text and result are UTF-8.
std::string asOneLine(std::string_view text);

}  // namespace tessaro
