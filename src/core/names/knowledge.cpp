// Judges single words by the dictionaries' word table and the name data, both made at build
// time; a word's parts judge a hyphenated word, known parts a compound, one changed letter a
// misspelling.
#include "knowledge.h"

#include "lexicon.h"
#include "namedata.h"
#include "unicode.h"

#include <array>

namespace tessaro::names {
namespace {

std::u32string decode(std::string_view s)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size())
        out += decodeUtf8(s, i);
    return out;
}

std::string encode(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s)
        appendUtf8(out, c);
    return out;
}

// One letter left out, added, changed or two swapped give an ordinary word of the same kind:
// "Fahrad", "Schokolde", "Turnhale". Only for long words, where names rarely come so close.
bool oneLetterFromWord(std::string_view lower)
{
    static constexpr std::u32string_view kLetters = U"abcdefghijklmnopqrstuvwxyzäöüß";
    const std::u32string w = decode(lower);
    if (w.size() < 7)
        return false;
    std::u32string t;
    auto hit = [&](const std::u32string& candidate) {
        const WordInfo info = lookupWord(encode(candidate));
        return info.word && info.noun;
    };
    for (std::size_t i = 0; i < w.size(); ++i) {
        t = w;
        t.erase(i, 1);
        if (hit(t))
            return true;
        if (i + 1 < w.size() && w[i] != w[i + 1]) {
            t = w;
            std::swap(t[i], t[i + 1]);
            if (hit(t))
                return true;
        }
    }
    for (std::size_t i = 0; i <= w.size(); ++i) {
        for (char32_t c : kLetters) {
            if (i < w.size() && w[i] != c) {
                t = w;
                t[i] = c;
                if (hit(t))
                    return true;
            }
            t = w;
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(i), c);
            if (hit(t))
                return true;
        }
    }
    return false;
}

// A compound with a part that the dictionary keeps as a proper noun because its plural is an
// "s" ("Team", "Pizza"): "Organisationsteam", "Pizzaschachteln".
bool loanCompound(std::string_view lower)
{
    auto part = [](std::string_view p) {
        const WordInfo info = lookupWord(p);
        return info.word || (info.proper && !info.person) || info.part;
    };
    static constexpr std::string_view kLinks[] = {"", "s", "es", "n", "en"};
    for (std::size_t i = 3; i + 3 <= lower.size(); ++i) {
        if ((static_cast<unsigned char>(lower[i]) & 0xC0) == 0x80)
            continue;
        const std::string_view rest = lower.substr(i);
        if (!part(rest))
            continue;
        for (std::string_view link : kLinks) {
            if (i < link.size() + 3 || lower.substr(i - link.size(), link.size()) != link)
                continue;
            if (part(lower.substr(0, i - link.size())))
                return true;
        }
    }
    return false;
}

// A long noun at the end, after a part the dictionary does not know as such: "Nikolaikirche",
// "Vogelweiderstraße", "Hyperinflation", "Sauerstoffbläschen". Surnames end in short nouns
// ("-mann", "-bauer") or in names, which do not count.
bool endsInLongNoun(std::string_view lower)
{
    constexpr std::size_t kMinHead = 3, kMinTail = 6;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < lower.size(); ++i)
        letters += (static_cast<unsigned char>(lower[i]) & 0xC0) != 0x80;
    std::size_t head = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if ((static_cast<unsigned char>(lower[i]) & 0xC0) == 0x80)
            continue;
        if (head >= kMinHead && letters - head >= kMinTail) {
            const std::string_view tail = lower.substr(i);
            const WordInfo info = lookupWord(tail);
            const NameInfo name = lookupName(tail);
            // ("Bläschen" is a proper noun to the dictionary: its plural is the same word.)
            if (((info.word && info.noun) || info.proper) && !info.person && !name.first && !name.last)
                return true;
        }
        ++head;
    }
    return false;
}

// The last part, of four letters or more after three or more, is a surname: "Hofbauer",
// "Steinmann", "Kornmeier" (not "Fußball", "Schokoriegel").
bool endsInSurname(std::string_view lower)
{
    std::size_t head = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if ((static_cast<unsigned char>(lower[i]) & 0xC0) == 0x80)
            continue;
        if (head >= 3 && lower.size() - i >= 4 && lookupName(lower.substr(i)).last)
            return true;
        ++head;
    }
    return false;
}

Knowledge judgeSimple(std::string_view lower)
{
    Knowledge k;
    const WordInfo info = lookupWord(lower);
    const NameInfo name = lookupName(lower);
    k.first = name.first;
    k.female = name.female;
    k.male = name.male;
    k.last = name.last;
    k.word = info.word;
    k.noun = info.word && info.noun;
    k.smallWord = info.word && info.lower;
    const EnglishInfo english = lookupEnglish(lower);
    k.english = english.word;
    k.englishProper = english.capitalOnly;
    k.dictPerson = info.person;
    // "Fußballtraining" is made of words; "Schoko" begins them ("Schokoriegel"). Short words
    // split too easily ("War-same").
    if (!k.word && !k.name() && ((lower.size() >= 7 && (isCompound(lower) || loanCompound(lower))) || info.part)) {
        k.word = true;
        k.noun = true;
        k.surnameCompound = !info.part && endsInSurname(lower);
    }
    if (!k.word && !k.name() && endsInLongNoun(lower)) {
        k.word = true;
        k.noun = true;
    }
    // "Lüneburger", "Wiener": a place's adjective.
    if (!k.word && !k.name() && lower.size() > 4 && lower.ends_with("er") &&
        lookupWord(lower.substr(0, lower.size() - 2)).proper)
        k.proper = true;
    // "Monday", "English", "Germany": proper nouns of English that are no names.
    k.proper = k.proper || ((info.proper || english.capitalOnly || english.country) && !k.name() && !k.word);
    k.englishProper = k.englishProper && !k.proper;
    k.dictProper = info.proper;
    k.thing = info.proper && !info.person;
    return k;
}

}  // namespace

const Knowledge& Lexicon::of(const std::string& lower)
{
    if (auto it = cache_.find(lower); it != cache_.end())
        return it->second;
    return cache_.emplace(lower, judge(lower)).first->second;
}

Knowledge Lexicon::judge(std::string_view lower) const
{
    if (lower.find('-') == std::string_view::npos) {
        Knowledge k = judgeSimple(lower);
        if (k.unknown())
            k.nearWord = oneLetterFromWord(lower);
        return k;
    }
    // "Lena-Marie" and "Meier-Schulze" are names; "Goethe-Gymnasium", "E-Mail" and
    // "Uran-Gehalt" are words, because one of their parts is an ordinary word.
    Knowledge whole = judgeSimple(lower);
    if (whole.word)
        return whole;
    Knowledge k;
    bool allFirst = true, anyName = false, anyOrdinary = false, anyProper = false;
    std::size_t from = 0;
    while (from <= lower.size()) {
        std::size_t dash = lower.find('-', from);
        if (dash == std::string_view::npos)
            dash = lower.size();
        const std::string_view part = lower.substr(from, dash - from);
        from = dash + 1;
        if (part.empty())
            continue;
        const Knowledge p = judgeSimple(part);
        allFirst = allFirst && (p.first || p.proper);
        anyName = anyName || p.name();
        anyProper = anyProper || p.proper;
        anyOrdinary = anyOrdinary || ((p.word || p.english) && !p.name()) || part.size() == 1;
    }
    if (anyOrdinary || (anyProper && !anyName)) {
        k.word = anyOrdinary;
        k.noun = anyOrdinary;
        k.proper = !anyOrdinary;
        return k;
    }
    // Parts that are names or proper nouns of the dictionary ("Kai-Uwe"): a name.
    k.first = anyName && allFirst;
    k.last = anyName && !allFirst;
    return k;
}

}  // namespace tessaro::names
