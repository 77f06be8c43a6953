// Looks names up in the table that namegen.py generates.
#include "namedata.h"

#include "automaton.h"
#include "name_table.h"

namespace tessaro::names {

NameInfo lookupName(std::string_view key)
{
    // The value bits of a key (namegen.py).
    enum : unsigned { kFirst = 1, kLast = 2, kAlsoWord = 4, kFemale = 8, kMale = 16 };
    const unsigned v = automaton::lookup(tables::kNames, key);
    return {(v & kFirst) != 0, (v & kLast) != 0, (v & kAlsoWord) != 0, (v & kFemale) != 0, (v & kMale) != 0};
}

}  // namespace tessaro::names
