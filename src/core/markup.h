// What the generators that build the front-ends from the window's table share: a core text
// written into XML or HTML (the characters with a meaning in markup become their entities),
// and writing their output.
#pragma once

#include <fstream>
#include <iostream>
#include <sstream>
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

// Writes text to path unless it holds it already, so that nothing built from it is built
// again for nothing; says so on the error stream, in the tool's name, when it cannot.
inline bool writeGenerated(std::string_view tool, const char* path, const std::string& text)
{
    {
        std::ifstream old(path, std::ios::binary);
        std::ostringstream previous;
        previous << old.rdbuf();
        if (old && previous.str() == text)
            return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::cerr << tool << ": " << path << " lässt sich nicht schreiben\n";
    return static_cast<bool>(out);
}

}  // namespace tessaro
