// Unicode for the name finder: UTF-8, letters, capitals, marks, simple lower case and NFC,
// from tables generated out of Debian's unicode-data (unicodegen.py).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro::names {

// The code point at s[i], advancing i past it; a byte that starts no valid UTF-8 sequence
// (or an overlong, surrogate or too large one) gives U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view s, std::size_t& i);
void appendUtf8(std::string& out, char32_t c);

bool isLetter(char32_t c);  // general category L*
bool isMark(char32_t c);    // general category M* (combining marks)
bool isUpper(char32_t c);   // Lu or Lt
char32_t toLower(char32_t c);  // the simple lower-case mapping of UnicodeData.txt

// Canonical decomposition, canonical ordering, canonical composition (NFC).
std::string toNfc(std::string_view utf8);
// NFC of the simple lower-case mapping of every character: the key of the name tables.
std::string lowerNfc(std::string_view utf8);

}  // namespace tessaro::names
