// UTF-8, character classes, lower case and NFC over the tables that unicodegen.py writes.
#include "unicode.h"

#include "unicode_tables.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tessaro::names {
namespace {

using namespace tables;

// Returned by decodeUtf8 for malformed input.
constexpr char32_t kReplacement = 0xFFFD;

// Hangul syllables compose and decompose by arithmetic (Unicode, chapter 3.12).
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
// kTCount includes the case of no trailing consonant, so there are 21 * 28 = 588 syllables for
// each leading consonant and 19 * 588 = 11172 in all.
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28, kNCount = kVCount * kTCount,
                   kSCount = kLCount * kNCount;

// The value of the range (start in the high 24 bits, value in the low 8) that holds c.
template <std::size_t N>
unsigned rangeValue(const std::uint32_t (&ranges)[N], char32_t c)
{
    // The low byte 0xFF puts the probe at or after any entry starting at c, so the entry before
    // upper_bound's result is the range holding c. With an entry 0x4102 and c = 0x41, the probe
    // 0x41FF lands behind it and the value is 2. The table must be in ascending order.
    const std::uint32_t probe = (static_cast<std::uint32_t>(c) << 8) | 0xFF;
    const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), probe);
    return it == std::begin(ranges) ? 0 : (*(it - 1) & 0xFF);
}

// These numbers must agree with the low bytes in kCategoryRanges. A capital has only kUpper, which
// is why isLetter tests for both.
enum Category : unsigned { kOther = 0, kLetter = 1, kUpper = 2, kMark = 3 };

unsigned category(char32_t c)
{
    // The bound also keeps the shift in rangeValue from losing high bits.
    return c > 0x10FFFF ? kOther : rangeValue(kCategoryRanges, c);
}

unsigned combiningClass(char32_t c)
{
    // No character below U+0300 has a combining class other than 0, which spares most Latin text
    // the search.
    if (c < 0x300)
        return 0;
    return c > 0x10FFFF ? 0 : rangeValue(kCombiningClassRanges, c);
}

// Appends the full canonical decomposition by recursion, since a table entry may itself decompose:
// U+01D6 gives U+00FC and U+0304, and U+00FC in turn gives u and U+0308.
void decompose(char32_t c, std::u32string& out)
{
    if (c >= kSBase && c < kSBase + kSCount) {
        const char32_t s = c - kSBase;
        // U+AC01 has s = 1 and gives U+1100, U+1161 and U+11A8. A remainder of 0 means no trailing
        // consonant, so nothing is added for it.
        out += kLBase + s / kNCount;
        out += kVBase + (s % kNCount) / kTCount;
        if (s % kTCount != 0)
            out += kTBase + s % kTCount;
        return;
    }
    // Nothing below U+00C0 has a canonical decomposition.
    if (c >= 0xC0) {
        const auto* it = std::lower_bound(std::begin(kDecomposedFrom), std::end(kDecomposedFrom), c);
        if (it != std::end(kDecomposedFrom) && *it == c) {
            const std::size_t k = static_cast<std::size_t>(it - std::begin(kDecomposedFrom));
            decompose(kDecomposedTo[2 * k], out);
            // A zero in the second slot marks a character that decomposes to a single other one.
            if (kDecomposedTo[2 * k + 1] != 0)
                decompose(kDecomposedTo[2 * k + 1], out);
            return;
        }
    }
    out += c;
}

// The primary composite of a and b, or 0.
char32_t compose(char32_t a, char32_t b)
{
    // U+1112 and U+1161 give 0xAC00 + (18 * 21 + 0) * 28 = U+D558.
    if (a >= kLBase && a < kLBase + kLCount && b >= kVBase && b < kVBase + kVCount)
        return kSBase + ((a - kLBase) * kVCount + (b - kVBase)) * kTCount;
    // Only a syllable still without a trailing consonant, a multiple of 28 from the base, can take
    // one: U+D558 and U+11AB give U+D55C.
    if (a >= kSBase && a < kSBase + kSCount && (a - kSBase) % kTCount == 0 && b > kTBase &&
        b < kTBase + kTCount)
        return a + (b - kTBase);
    // Both characters are packed into one number, a in the high half, so a single binary search
    // over the sorted pairs finds them.
    const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    const auto* it = std::lower_bound(std::begin(kComposedPair), std::end(kComposedPair), key);
    if (it != std::end(kComposedPair) && *it == key)
        return kComposedTo[it - std::begin(kComposedPair)];
    return 0;
}

// NFC of the code points in text, each mapped by map first.
template <typename Map>
std::string normalize(std::string_view text, Map map)
{
    // Mapping comes before decomposition, so toLower sees each character as it stands in the text.
    // The loop has no step of its own because decodeUtf8 advances i.
    std::u32string chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        decompose(map(decodeUtf8(text, i)), chars);
    // Canonical ordering: marks between two starters sorted stably by their combining class.
    for (std::size_t i = 0; i < chars.size();) {
        if (combiningClass(chars[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < chars.size() && combiningClass(chars[end]) != 0)
            ++end;
        // The order of marks with equal class is significant, hence the stable sort. After an s,
        // U+0307 (230) and U+0323 (220) change places.
        if (end - i > 1)
            std::stable_sort(chars.begin() + static_cast<std::ptrdiff_t>(i),
                             chars.begin() + static_cast<std::ptrdiff_t>(end),
                             [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        i = end;
    }
    // Canonical composition: each character joins the last starter unless a character between
    // them blocks it (same or higher combining class, or a starter).
    std::size_t starter = std::u32string::npos;
    unsigned lastClass = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const unsigned cc = combiningClass(c);
        if (starter != std::u32string::npos) {
            // A character right behind its starter is never blocked, which lets Hangul vowels
            // join. After "a" and U+0327 (202), which have no composite, U+0308 (230) still
            // reaches the a and makes U+00E4. A starter behind a kept mark has class 0 and is
            // always blocked.
            const bool blocked = kept > starter + 1 && (lastClass == 0 || lastClass >= cc);
            if (!blocked) {
                if (const char32_t composite = compose(chars[starter], c)) {
                    // The composite takes the starter's place and c vanishes; lastClass stays as
                    // it was, because c no longer stands in between.
                    chars[starter] = composite;
                    continue;
                }
            }
        }
        if (cc == 0) {
            starter = kept;
        }
        lastClass = cc;
        // The result is written over the input. kept never exceeds i, so no unread character is
        // overwritten.
        chars[kept++] = c;
    }
    chars.resize(kept);
    std::string out;
    out.reserve(text.size());
    for (char32_t c : chars)
        appendUtf8(out, c);
    return out;
}

}  // namespace

// Needs i < s.size(). It always advances i by at least one; on malformed input by exactly one, so
// that decoding picks up again at the next byte and callers' loops end.
char32_t decodeUtf8(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // counts as malformed.
    const auto cont = [&](std::size_t k) { return i + k < s.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    char32_t c = 0;
    std::size_t length = 0;
    // The smallest value that needs this length. It rejects overlong forms: C0 80 would decode to
    // 0, below 0x80.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        length = 2;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        length = 3;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        length = 4;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!cont(k)) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 BC gives (0x03 << 6) | 0x3C = 0xFC.
        c = (c << 6) | (byte(k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

// The counterpart of decodeUtf8, for code points up to 0x10FFFF: U+0308 becomes 0xC0 | 0x0C and
// 0x80 | 0x08, that is CC 88.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isLetter(char32_t c)
{
    const unsigned k = category(c);
    return k == kLetter || k == kUpper;
}

bool isMark(char32_t c)
{
    return category(c) == kMark;
}

bool isUpper(char32_t c)
{
    return category(c) == kUpper;
}

// Maps one character to one character through two parallel tables, the first sorted; a character
// without an entry comes back unchanged.
char32_t toLower(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    const auto* it = std::lower_bound(std::begin(kLowerFrom), std::end(kLowerFrom), c);
    if (it != std::end(kLowerFrom) && *it == c)
        return kLowerTo[it - std::begin(kLowerFrom)];
    return c;
}

std::string toNfc(std::string_view utf8)
{
    // Pure ASCII is already in NFC, so it can be copied as it is.
    if (std::all_of(utf8.begin(), utf8.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return std::string(utf8);
    return normalize(utf8, [](char32_t c) { return c; });
}

std::string lowerNfc(std::string_view utf8)
{
    // For ASCII, lower case is all there is to do. Other text takes the long way, where a
    // precomposed and a decomposed spelling of the same name end up as equal bytes and can be
    // compared directly.
    if (std::all_of(utf8.begin(), utf8.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        std::string out(utf8);
        for (char& b : out)
            if (b >= 'A' && b <= 'Z')
                b = static_cast<char>(b + 32);
        return out;
    }
    return normalize(utf8, toLower);
}

}  // namespace tessaro::names
