// The rule for line breaks in a student text: whatever a pasted text uses to end its lines,
// the prompt carries CR LF.
#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// The text with each line break written as CR LF: CR LF stays, and a lone LF, a lone CR
// and the paragraph separator U+2029 become CR LF. Everything else, the line separator
// U+2028 included, is kept as it is. Text and result are UTF-8.
std::string withCrLfBreaks(std::string_view text);

}  // namespace tessaro
