// The line-break rules for pasted text: CR LF, LF, CR, U+2028 and U+2029 end a line.
#include "linebreaks.h"

namespace tessaro {
namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";       // U+2028
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029

// The text with each line break written as replacement. CR LF counts as one break; the
// line separator U+2028 counts only if lineSeparatorBreaks.
std::string replaceBreaks(std::string_view text, std::string_view replacement,
                          bool lineSeparatorBreaks)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += replacement;
        } else if (c == '\n') {
            result += replacement;
        } else if (text.compare(i, kParagraphSeparator.size(), kParagraphSeparator) == 0 ||
                   (lineSeparatorBreaks &&
                    text.compare(i, kLineSeparator.size(), kLineSeparator) == 0)) {
            i += kParagraphSeparator.size() - 1;
            result += replacement;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string withCrLfBreaks(std::string_view text)
{
    return replaceBreaks(text, "\r\n", false);
}

std::string asOneLine(std::string_view text)
{
    return replaceBreaks(text, " ", true);
}

}  // namespace tessaro
