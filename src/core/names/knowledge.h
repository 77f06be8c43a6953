// What the name finder knows of a single word, from the German dictionaries and the name data:
// whether it is an ordinary word, a first name, a surname, a place, or none of these.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tessaro::names {

struct Knowledge {
    bool first = false;      // a first name in the name data
    bool female = false;     // ... given to girls
    bool male = false;       // ... given to boys
    bool last = false;       // a surname in the name data
    bool word = false;       // an ordinary German word form, or a compound of such words
    bool surnameCompound = false;  // ... only as a compound, whose last part is a surname: "Hofbauer"
    bool noun = false;       // ... written with a capital (a noun)
    bool smallWord = false;  // ... written in small letters (verb, adjective, particle …)
    bool proper = false;     // a proper noun of the dictionary that is no known name: a place, mostly
    bool dictProper = false; // a proper noun of the dictionary, known name or not ("Anna", "Paris")
    bool nearWord = false;   // unknown, but one letter away from a long ordinary word: a misspelling
    bool english = false;    // an English word (English is taught, and quoted)
    bool englishProper = false;  // an English word written with a capital: "German", "Monday"
    bool dictPerson = false; // a proper noun the dictionary treats as a person's name: "Huber", "Uwe"
    bool thing = false;      // a proper noun the dictionary treats as a place or a thing: "Cola", "Kai"

    bool name() const { return first || last || dictPerson; }
    // A name and nothing else: "Lena", "Kowalczyk".
    bool pureName() const { return name() && !word && !english && !englishProper && !thing; }
    // Neither a word, nor a name, nor a place: "Habiba", "Awet", a brand, a misspelling.
    bool unknown() const { return !name() && !word && !proper && !english && !englishProper; }
};

// Looks words up once per text: the same word comes back many times.
class Lexicon {
public:
    // `lower` is the word's lower-case canonical form; hyphenated words are judged by parts.
    const Knowledge& of(const std::string& lower);

private:
    Knowledge judge(std::string_view lower) const;
    std::unordered_map<std::string, Knowledge> cache_;
};

}  // namespace tessaro::names
