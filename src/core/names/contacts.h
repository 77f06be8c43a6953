// Contact details in a student text: e-mail addresses (also written "(at)", "[at]" or " at "),
// phone numbers as written in Germany, Austria and Switzerland, and user names ("@lena_2012").
// Dates, times, scores and lists of numbers are none of these.
#pragma once

#include "names.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::names {

struct Contact {
    std::size_t begin = 0;
    std::size_t end = 0;
    DetailKind kind = DetailKind::Email;
    std::string key;  // the same address or number, however it is written
};

// Where the sender of a chat line copied from a messenger begins: after the line's blanks and
// a time stamp ("[18:02]", "[Mo 19:42]", "18:02 -"), if any. `line` is where the line begins.
std::size_t chatSender(std::string_view text, std::size_t line);

// The name of a platform or of a field for a user name, in small letters ("discord",
// "benutzername"): before a colon a label, and never a person.
bool platformName(std::string_view lower);

// Every contact detail of the text, sorted by place and never overlapping.
std::vector<Contact> findContacts(std::string_view text);

}  // namespace tessaro::names
