// The finder's entry points: gathers the contact details and the people of a text into the
// dialog's findings, one numbered placeholder per person, and replaces the ticked ones.
#include "names.h"

#include "contacts.h"
#include "people.h"
#include "text.h"
#include "texts.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace tessaro {
namespace {

// The words of the topic or the task, also without a genitive "s": "Schillers Balladen".
void collectWords(std::string_view s, std::unordered_set<std::string>& into)
{
    for (const names::Word& w : names::splitWords(s)) {
        into.insert(w.lower);
        // The full form stays in the set, as the s may belong to the word itself: "schillers" puts
        // in both "schillers" and "schiller". Words of three bytes or fewer, such as "das", are
        // never shortened.
        if (w.lower.size() > 3 && w.lower.back() == 's')
            into.insert(w.lower.substr(0, w.lower.size() - 1));
        // The parts go in singly too: "goethe-gymnasium" adds "goethe" and "gymnasium". The last
        // part has no dash behind it, so the end of the word stands in for one, and from then
        // passes the size and ends the loop. Parts are not stripped of an "s".
        if (w.hyphenated) {
            std::size_t from = 0;
            while (from <= w.lower.size()) {
                std::size_t dash = w.lower.find('-', from);
                if (dash == std::string::npos)
                    dash = w.lower.size();
                into.insert(w.lower.substr(from, dash - from));
                from = dash + 1;
            }
        }
    }
}

// A name yields an empty view, because its placeholder carries a number that findPersonalDetails
// can give only once the order of the findings is known.
std::string_view placeholderOf(DetailKind kind)
{
    switch (kind) {
    case DetailKind::Email:
        return kEmailPlaceholder;
    case DetailKind::Phone:
        return kPhonePlaceholder;
    case DetailKind::Handle:
        return kHandlePlaceholder;
    case DetailKind::Name:
        break;
    }
    return {};
}

}  // namespace

// Works in stages that build on each other: people and contacts become pending findings, these are
// sorted by first place and flattened into one list of occurrences, overlaps are dropped, and
// findings left without a place are removed. Occurrences refer to findings by index, so each
// change to the findings must be followed by a remapping.
PersonalDetails findPersonalDetails(std::string_view text, std::string_view topic, std::string_view task)
{
    const std::vector<names::Contact> contacts = names::findContacts(text);
    std::vector<names::Person> people = names::findPeople(text, contacts, topic, task);

    std::unordered_set<std::string> aboutWords;
    collectWords(topic, aboutWords);
    collectWords(task, aboutWords);

    // One finding per person, address, number and user name, in order of first appearance.
    struct Pending {
        std::size_t first;
        Finding finding;
        std::vector<Occurrence> places;
    };
    std::vector<Pending> pending;
    for (names::Person& person : people) {
        // Someone named only in the topic or the task has no place in the text, so there is
        // nothing to replace.
        if (person.mentions.empty())
            continue;
        // SIZE_MAX lets the first mention win the std::min below, whatever its position.
        Pending p{SIZE_MAX, {}, {}};
        p.finding.kind = DetailKind::Name;
        p.finding.text = person.fullest;
        // The people a text is about: found in the topic or the task, or their surname (or,
        // without one, their first name) stands there.
        bool about = person.inTopic;
        // First names count only if no surname is known. With the topic word "lena", a "Lena
        // Schmidt" is not matched here, but a person known just as "Lena" is. Both sides are
        // lower-case canonical forms, so plain equality is enough.
        for (const auto& n : person.lasts.empty() ? person.firsts : person.lasts)
            about = about || aboutWords.count(n);
        p.finding.ticked = !about;
        for (const names::Mention& m : person.mentions) {
            p.first = std::min(p.first, m.begin);
            p.places.push_back({m.begin, m.end, m.keep, 0});
        }
        pending.push_back(std::move(p));
    }
    std::unordered_map<std::string, std::size_t> contactIndex;
    for (const names::Contact& c : contacts) {
        // The kind is part of the key, so equal keys of different kinds remain separate findings.
        const std::string key = std::to_string(static_cast<int>(c.kind)) + c.key;
        auto it = contactIndex.find(key);
        if (it == contactIndex.end()) {
            // Later contacts with the same key do not lower first, so the order of first
            // appearance relies on contacts arriving in text order. The wording shown is likewise
            // that of the first one.
            Pending p{c.begin, {}, {}};
            p.finding.kind = c.kind;
            p.finding.text = std::string(text.substr(c.begin, c.end - c.begin));
            p.finding.placeholder = std::string(placeholderOf(c.kind));
            // The size before push_back is the index the new entry will get. An index survives the
            // vector's reallocation, where a pointer would not; after the sort below these indexes
            // no longer hold.
            it = contactIndex.emplace(key, pending.size()).first;
            pending.push_back(std::move(p));
        }
        pending[it->second].places.push_back({c.begin, c.end, 0, 0});
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.first < b.first; });

    PersonalDetails details;
    int nameNumber = 0;
    for (Pending& p : pending) {
        if (p.finding.kind == DetailKind::Name)
            p.finding.placeholder = std::string(kNamePlaceholderStart) + std::to_string(++nameNumber) +
                                    std::string(kNamePlaceholderEnd);
        const std::size_t index = details.findings.size();
        for (Occurrence& o : p.places) {
            o.finding = index;
            details.occurrences.push_back(o);
        }
        details.findings.push_back(std::move(p.finding));
    }
    // Both the overlap pass below and replacePersonalDetails walk forward through the text and
    // need this order.
    std::sort(details.occurrences.begin(), details.occurrences.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.begin < b.begin; });
    // Places never overlap: where they would, the earlier one stands.
    std::size_t end = 0;
    // Only a kept place moves end. Of [0,12), [5,8) and [12,15) the second goes, since 5 < 12, and
    // the third stays, as touching is no overlap.
    std::erase_if(details.occurrences, [&end](const Occurrence& o) {
        if (o.begin < end)
            return true;
        end = o.end;
        return false;
    });
    // A finding whose every place gave way to another is no line of the dialog.
    std::vector<std::size_t> newIndex(details.findings.size(), SIZE_MAX);
    // Here 0 merely marks a finding that still has a place; the real index is set in the next
    // loop.
    for (const Occurrence& o : details.occurrences)
        newIndex[o.finding] = 0;
    std::vector<Finding> kept;
    int renumber = 0;
    // Closes the gaps in both indexes and name numbers: if the second of three people is dropped,
    // newIndex becomes 0, SIZE_MAX, 1 and the third person gets number 2.
    for (std::size_t i = 0; i < details.findings.size(); ++i) {
        if (newIndex[i] == SIZE_MAX)
            continue;
        newIndex[i] = kept.size();
        Finding f = std::move(details.findings[i]);
        if (f.kind == DetailKind::Name)
            f.placeholder = std::string(kNamePlaceholderStart) + std::to_string(++renumber) +
                            std::string(kNamePlaceholderEnd);
        kept.push_back(std::move(f));
    }
    for (Occurrence& o : details.occurrences)
        o.finding = newIndex[o.finding];
    details.findings = std::move(kept);
    return details;
}

// Expects ticked to run parallel to details.findings, and the byte positions to belong to this
// very text.
std::string replacePersonalDetails(std::string_view text, const PersonalDetails& details,
                                   const std::vector<bool>& ticked)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (const Occurrence& o : details.occurrences) {
        // A skipped occurrence leaves pos alone, so its original wording is copied along with the
        // next stretch. The range checks also keep every substr below within the text; a finding
        // beyond the end of ticked counts as not ticked.
        if (o.finding >= details.findings.size() || o.finding >= ticked.size() || !ticked[o.finding] ||
            o.begin < pos || o.end > text.size() || o.begin >= o.end || o.keep > o.end - o.begin)
            continue;
        out.append(text.substr(pos, o.begin - pos));
        out += details.findings[o.finding].placeholder;
        // For "Lenas" at bytes 10 to 15 with keep 1, the placeholder is followed by byte 14, the
        // "s", and copying resumes at 15.
        out.append(text.substr(o.end - o.keep, o.keep));
        pos = o.end;
    }
    out.append(text.substr(pos));
    return out;
}

std::string findingLine(const Finding& finding)
{
    return finding.text + " \u2192 " + finding.placeholder;
}

}  // namespace tessaro
