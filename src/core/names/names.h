// Finding names, e-mail addresses, phone numbers and user names in a student text, and putting numbered
// placeholders in their place, so that the text can leave the teacher's machine without them.
// Plain standard C++ over UTF-8; nothing found is kept beyond the objects handed back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

enum class DetailKind { Name, Email, Phone, Handle };

// One line of the dialog: a person (all the forms in which the text names them), or one
// e-mail address, one phone number or one user name.
struct Finding {
    DetailKind kind = DetailKind::Name;
    std::string text;         // the fullest form, as it first stands: "Lena Schmidt"
    std::string placeholder;  // "[Name 1]", "[E-Mail]", "[Telefon]", "[Benutzername]"
    bool ticked = true;       // false for people who also stand in the topic or the task
};

// One place in the text to be replaced, in bytes of the UTF-8 text; `keep` bytes at its end
// stay after the placeholder (the "s" of "Lenas").
struct Occurrence {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t keep = 0;
    std::size_t finding = 0;  // index into PersonalDetails::findings
};

struct PersonalDetails {
    std::vector<Finding> findings;        // in order of first appearance
    std::vector<Occurrence> occurrences;  // sorted by begin, never overlapping
};

// Everything that the rules find in the student text; names that also stand in the topic or
// the task are found but not ticked.
PersonalDetails findPersonalDetails(std::string_view text, std::string_view topic,
                                    std::string_view task);

// The text with every occurrence of a ticked finding replaced by its placeholder;
// ticked[i] belongs to findings[i].
std::string replacePersonalDetails(std::string_view text, const PersonalDetails& details,
                                   const std::vector<bool>& ticked);

// The dialog's line for a finding: "Lena Schmidt → [Name 1]".
std::string findingLine(const Finding& finding);

}  // namespace tessaro
