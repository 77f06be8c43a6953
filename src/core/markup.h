// A core text written into XML or HTML by the generators that build the front-ends from the
// window's table: the characters with a meaning in markup become their entities.
#pragma once

#include <string>
#include <string_view>

namespace tessaro {

inline std::string markupEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace tessaro
