// German word knowledge for the name finder: which small-letter word forms German has (from
// the igerman98 Hunspell dictionaries, inflected forms included), how they are spelled, which
// are proper nouns, and which words are compounds of ordinary words. Tables generated at build
// time by wordgen.py.
#pragma once

#include <string_view>

namespace tessaro::names {

struct WordInfo {
    bool word = false;   // an ordinary German word form (not a proper noun): "tomaten", "schöne", "läuft"
    bool noun = false;   // some spelling of this form in the dictionary starts with a capital (a noun)
    bool lower = false;  // some spelling of this form is all small letters (verb, adjective, particle …)
    bool proper = false; // a proper noun in the dictionary (person or place): "anna", "berlin", "schiller"
    bool part = false;   // a part that the dictionary lets begin or continue compounds: "schoko", "klassen"
    bool person = false; // a proper noun that the dictionary treats as a person's name: "huber", "sepp"
};

// Keys are lower-case NFC UTF-8 (lowerNfc in unicode.h).
WordInfo lookupWord(std::string_view lowerNfc);

// Made of two or more known ordinary words, with the German linking elements (s, es, n, en, er,
// e) between them: "klassenfahrtsgeld", "fußballtraining", "schokoladenkuchen". The parts are
// the dictionary's own compound parts (COMPOUNDBEGIN/MIDDLE/END forms such as "klassen",
// "fahrt", "geld"), or ordinary word forms of three letters or more; no part is a proper noun.
bool isCompound(std::string_view lowerNfc);

// What the English word list (Debian's wamerican-small) says of a word: a word it writes in
// small letters ("can", "will", "hill"), or one it writes only with a capital ("monday",
// "english"). Keys as above.
struct EnglishInfo {
    bool word = false;
    bool capitalOnly = false;
    bool country = false;  // a country's English name: "Germany"
};
EnglishInfo lookupEnglish(std::string_view lowerNfc);

}  // namespace tessaro::names
