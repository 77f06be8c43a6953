// Person names for the name finder: first names and surnames of the families found in German,
// Austrian and Swiss classrooms, from the person data of @faker-js/faker (namegen.py), Greek
// and Cyrillic names in Latin letters by the Duden transcription and the passport schemes.
#pragma once

#include <string_view>

namespace tessaro::names {

struct NameInfo {
    bool first = false;    // a first name in some locale ("zeynep", "anh")
    bool last = false;     // a surname in some locale ("yılmaz", "kowalczyk")
    bool alsoWord = false; // also an ordinary German word form (lookupWord's word): "rosa", "fischer"
    bool female = false;   // a girl's or woman's first name in some locale ("jasmin")
    bool male = false;     // a boy's or man's first name in some locale ("leon"); both for "kim"
};

// Keys are lower-case NFC UTF-8 (lowerNfc in unicode.h), one word of a name each.
NameInfo lookupName(std::string_view lowerNfc);

}  // namespace tessaro::names
