// Looks words up in the German word table that wordgen.py generates, and splits compounds.
#include "lexicon.h"

#include "automaton.h"
#include "english_table.h"
#include "person_table.h"
#include "word_table.h"

#include <array>

namespace tessaro::names {
namespace {

// The value bits of a key (wordgen.py).
enum : unsigned { kWord = 1, kNoun = 2, kLower = 4, kProper = 8, kBegin = 16, kMiddle = 32, kEnd = 64 };

// Linking elements between the parts of compounds (wordgen.py's LINKS).
constexpr std::string_view kLinks[] = {"", "s", "es", "n", "en", "er", "e"};

bool continuationByte(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

}  // namespace

WordInfo lookupWord(std::string_view key)
{
    const unsigned v = automaton::lookup(tables::kWords, key);
    return {(v & kWord) != 0, (v & kNoun) != 0, (v & kLower) != 0, (v & kProper) != 0,
            (v & (kBegin | kMiddle)) != 0,
            (v & kProper) != 0 && automaton::lookup(tables::kDictionaryPersons, key) != 0};
}

EnglishInfo lookupEnglish(std::string_view key)
{
    const unsigned v = automaton::lookup(tables::kEnglish, key);
    return {.word = (v & 1) != 0, .capitalOnly = (v & 2) != 0 && !(v & 1), .country = (v & 4) != 0};
}

// Kept in step with is_compound in wordgen.py, which uses it to tell proper nouns apart.
bool isCompound(std::string_view key)
{
    constexpr std::size_t kMaxBytes = 255;
    const std::size_t n = key.size();
    if (n < 4 || n > kMaxBytes)
        return false;
    std::array<bool, kMaxBytes + 1> starts{};
    starts[0] = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (!starts[i])
            continue;
        const unsigned role = i == 0 ? kBegin : kMiddle;
        automaton::Walker walker(tables::kWords);
        std::size_t letters = 0;
        for (std::size_t j = i + 1; j <= n; ++j) {
            if (!walker.step(static_cast<unsigned char>(key[j - 1])))
                break;
            if (j < n && continuationByte(key[j]))
                continue;
            ++letters;
            const unsigned v = walker.value();
            if (v == 0 || letters < 2)
                continue;
            if (j == n) {
                if (i > 0 && ((v & kEnd) || ((v & kWord) && letters >= 3)))
                    return true;
                continue;
            }
            if (v & role)
                starts[j] = true;
            if ((v & kWord) && letters >= 3)
                for (std::string_view link : kLinks)
                    if (key.substr(j).starts_with(link) && j + link.size() < n)
                        starts[j + link.size()] = true;
        }
    }
    return false;
}

}  // namespace tessaro::names
