// The line-break rules for pasted text: CR LF, LF, CR, U+2028 and U+2029 end a line.
#include "linebreaks.h"

namespace tessaro {
namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";       // U+2028
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029

// The text with each line break written as replacement. CR LF counts as one break; the
// line separator U+2028 counts only if lineSeparatorBreaks. The text between breaks is copied
// in one piece, so long texts take little more than a copy.
std::string replaceBreaks(std::string_view text, std::string_view replacement,
                          bool lineSeparatorBreaks)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Every break starts with CR, LF or the first byte of U+2028 and U+2029.
        if (c != '\r' && c != '\n' && c != kParagraphSeparator[0])
            continue;
        std::size_t length = 0;
        if (c == '\r')
            length = i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        else if (c == '\n')
            length = 1;
        else if (text.compare(i, kParagraphSeparator.size(), kParagraphSeparator) == 0 ||
                 (lineSeparatorBreaks &&
                  text.compare(i, kLineSeparator.size(), kLineSeparator) == 0))
            length = kParagraphSeparator.size();
        if (length == 0)
            continue;
        result.append(text, copied, i - copied);
        result.append(replacement);
        i += length - 1;
        copied = i + 1;
    }
    result.append(text, copied);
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
