// The people a student text names: each person with every place where the text names them,
// in any form (full name, first name, surname, "Frau" or "Herr" and surname, genitive).
#pragma once

#include "contacts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::names {

// One place in the text that names a person; `keep` bytes at its end are no part of the name
// (the "s" of "Lenas").
struct Mention {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t keep = 0;
    std::vector<std::string> firsts;  // lower-case canonical forms
    std::vector<std::string> lasts;
    std::size_t wordCount = 0;
    bool sure = false;  // told by its place (a title, a label, a greeting …) or by a full name
};

struct Person {
    std::vector<std::string> firsts;
    std::vector<std::string> lasts;
    std::vector<Mention> mentions;  // in the student text; none for people only of the topic
    std::string fullest;            // the fullest form, as it first stands in the text
    std::size_t fullestWords = 0;
    bool inTopic = false;  // named in the topic or the task
    bool sure = false;
    bool small = false;    // named in small letters somewhere ("lena")
};

// The people of the text, in no particular order; people named in the topic or the task are
// among them, marked, with the places where the text names them too. Words inside the
// contact details are no names.
std::vector<Person> findPeople(std::string_view text, const std::vector<Contact>& contacts,
                               std::string_view topic, std::string_view task);

}  // namespace tessaro::names
