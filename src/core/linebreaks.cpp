// One line-break rule for every window: CR LF, LF, CR and U+2029 end a line.
#include "linebreaks.h"

namespace tessaro {

std::string withCrLfBreaks(std::string_view text)
{
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "\r\n";
        } else if (c == '\n') {
            result += "\r\n";
        } else if (text.compare(i, kParagraphSeparator.size(), kParagraphSeparator) == 0) {
            i += kParagraphSeparator.size() - 1;
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace tessaro
