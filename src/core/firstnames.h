// The built-in list of first names (firstnames.txt), looked up by the name finder.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaro {

enum class FirstNameKind { None, Name, AlsoAWord };

// How a word written with a capital first letter and small letters after it ("Lena", "Ayşe")
// stands in the list; "AlsoAWord" for names that are also ordinary words ("Kai", "Rosa").
FirstNameKind firstNameKind(std::string_view titleCased);

// How many names the list holds.
std::size_t firstNameCount();

}  // namespace tessaro
