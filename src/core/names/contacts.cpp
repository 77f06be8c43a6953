// Finds e-mail addresses, phone numbers and user names in a student text, in the forms pupils
// write them, and tells them from dates, times, scores and lists of numbers.
#include "contacts.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace tessaro::names {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiAlnum(char c)
{
    return isDigit(c) || isAsciiLetter(c);
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool isEmailLocal(char c)
{
    return isAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[at + i]) != word[i])
            return false;
    return true;
}

// The ways "@" and "." are spelled out to fool address collectors.
constexpr std::array<std::string_view, 9> kAtForms = {"(at)", "[at]", "{at}", "(ät)", "[ät]", "(a)", " at ",
                                                      " ät ", "@"};
constexpr std::array<std::string_view, 8> kDotForms = {"(dot)", "[dot]", "{dot}", "(punkt)", "[punkt]",
                                                       " dot ", " punkt ", "."};

// One of the forms at `at` (blanks around a bracketed form included): its length, or 0.
template <std::size_t N>
std::size_t formAt(std::string_view text, std::size_t at, const std::array<std::string_view, N>& forms)
{
    std::size_t pos = at;
    while (pos < text.size() && text[pos] == ' ' && pos - at < 2)
        ++pos;
    for (std::string_view form : forms) {
        const bool bracketed = form.front() == '(' || form.front() == '[' || form.front() == '{';
        const std::size_t from = bracketed ? pos : at;
        if (startsWithNoCase(text, from, form)) {
            std::size_t end = from + form.size();
            if (bracketed)
                while (end < text.size() && text[end] == ' ' && end - (from + form.size()) < 2)
                    ++end;
            return end - at;
        }
    }
    return 0;
}

// An "@" or a "." in any of their forms.
std::size_t atFormAt(std::string_view text, std::size_t at)
{
    return formAt(text, at, kAtForms);
}

std::size_t dotFormAt(std::string_view text, std::size_t at)
{
    return formAt(text, at, kDotForms);
}

// A domain after the "@": labels of letters, digits and hyphens joined by dots in any form,
// the last one two to six letters. Gives the domain's end and its plain spelling.
bool readDomain(std::string_view text, std::size_t from, std::size_t& end, std::string& plain)
{
    std::size_t pos = from;
    std::size_t labels = 0;
    std::string lastLabel;
    while (true) {
        const std::size_t start = pos;
        while (pos < text.size() && (isAsciiAlnum(text[pos]) || text[pos] == '-'))
            ++pos;
        if (pos == start)
            break;
        lastLabel.assign(text.substr(start, pos - start));
        for (char c : lastLabel)
            plain += lowerAscii(c);
        ++labels;
        end = pos;
        const std::size_t dot = dotFormAt(text, pos);
        if (dot == 0 || pos + dot >= text.size() || !isAsciiAlnum(text[pos + dot]))
            break;
        plain += '.';
        pos += dot;
    }
    if (labels < 2 || lastLabel.size() < 2 || lastLabel.size() > 6)
        return false;
    if (!std::all_of(lastLabel.begin(), lastLabel.end(), isAsciiLetter))
        return false;
    return true;
}

void findEmails(std::string_view text, std::vector<Contact>& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // A local part: letters, digits and . _ % + -, not starting inside another word.
        if (!isAsciiAlnum(text[i]) || (i > 0 && isEmailLocal(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t localEnd = i;
        while (localEnd < text.size() && isEmailLocal(text[localEnd]))
            ++localEnd;
        while (localEnd > i && (text[localEnd - 1] == '.' || text[localEnd - 1] == '-'))
            --localEnd;
        const std::size_t at = atFormAt(text, localEnd);
        std::size_t end = 0;
        std::string domain;
        if (at == 0 || !readDomain(text, localEnd + at, end, domain)) {
            i = std::max(localEnd, i + 1);
            continue;
        }
        // "write me at lena.s@web.de": the address is the one with the "@".
        if (end < text.size() && (text[end] == '@' || text[end] == '_')) {
            i = std::max(localEnd, i + 1);
            continue;
        }
        Contact c{i, end, DetailKind::Email, {}};
        for (char ch : text.substr(i, localEnd - i))
            c.key += lowerAscii(ch);
        c.key += '@';
        c.key += domain;
        out.push_back(std::move(c));
        i = end;
    }
}

// 12.03.2025, 12/03/2025, 12-03-2025, 3-4-26 and 2025-03-12: never a phone number.
bool looksLikeDate(std::string_view s)
{
    std::array<std::size_t, 4> groups{};
    std::array<char, 3> separators{};
    std::size_t count = 0, len = 0;
    for (char c : s) {
        if (isDigit(c)) {
            ++len;
            continue;
        }
        if (count >= 2 || len == 0)
            return false;
        separators[count] = c;
        groups[count++] = len;
        len = 0;
    }
    if (count != 2 || len == 0 || separators[0] != separators[1])
        return false;
    groups[2] = len;
    const bool dayFirst = groups[0] <= 2 && groups[1] <= 2 && (groups[2] == 2 || groups[2] == 4);
    const bool yearFirst = groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2;
    return dayFirst || yearFirst;
}

// "+49 171 2345678", "0171/2345678", "030 1234567", "0221-123 45 67", "+41 44 123 45 67",
// "+49 (0)171 …": a leading "+" or "0" and seven to fifteen digits with short separators.
void findPhones(std::string_view text, std::vector<Contact>& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool plus = c == '+' && i + 1 < text.size() && isDigit(text[i + 1]) && text[i + 1] != '0';
        const bool zero = c == '0' && i + 1 < text.size() && isDigit(text[i + 1]);
        const bool paren = c == '(' && i + 2 < text.size() && text[i + 1] == '0' && isDigit(text[i + 2]);
        if (!(plus || zero || paren) ||
            (i > 0 && (isAsciiAlnum(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ',' ||
                       text[i - 1] == '+' || text[i - 1] == '/' || text[i - 1] == '-' || text[i - 1] == ':'))) {
            ++i;
            continue;
        }
        std::size_t pos = i + (plus || paren ? 1 : 0);
        std::size_t end = pos;
        std::string digits = plus ? "+" : "";
        bool stop = false;
        while (pos < text.size() && !stop) {
            if (isDigit(text[pos])) {
                digits += text[pos++];
                end = pos;
                continue;
            }
            // Up to three separator characters between two digits: " / ", ") ", " (0)".
            std::size_t sep = pos;
            while (sep < text.size() && sep - pos < 3 &&
                   (text[sep] == ' ' || text[sep] == '/' || text[sep] == '-' || text[sep] == '(' ||
                    text[sep] == ')'))
                ++sep;
            if (sep > pos && sep < text.size() && isDigit(text[sep]))
                pos = sep;
            else
                stop = true;
        }
        const std::size_t count = digits.size() - (plus ? 1 : 0);
        // (A colon before a digit goes on with a time or a ratio; one before a blank ends the
        // number: "+49 157 36284019: bin gleich da", a chat's writer without a saved name.)
        const bool wordAfter = end < text.size() &&
                               (isAsciiAlnum(text[end]) ||
                                ((text[end] == '.' || text[end] == ',' || text[end] == ':') && end + 1 < text.size() &&
                                 isDigit(text[end + 1])));
        const std::string_view written = text.substr(i, end - i);
        // "0 1 2 3 5 8 13": a list of numbers starts with a lone digit.
        const bool list = !plus && !paren && end > i + 1 && !isDigit(text[i + 1]);
        const bool loneZero = zero && i + 1 < text.size() && !isDigit(text[i + 1]);
        if (count >= 7 && count <= 17 && !wordAfter && !list && !loneZero && !looksLikeDate(written)) {
            out.push_back({i, end, DetailKind::Phone, digits});
            i = end;
        } else {
            i = std::max(end, i + 1);
        }
    }
}

// "@lena_2012", "@Mia.K": a user name, where no e-mail address's local part stands before the "@".
void findHandles(std::string_view text, std::vector<Contact>& out)
{
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('@', from);
        if (at == std::string_view::npos)
            return;
        from = at + 1;
        if (at > 0 && isEmailLocal(text[at - 1]))
            continue;
        std::size_t end = at + 1;
        while (end < text.size() && (isAsciiAlnum(text[end]) || text[end] == '_' || text[end] == '.'))
            ++end;
        while (end > at + 1 && text[end - 1] == '.')
            --end;
        if (end - at < 3)
            continue;
        Contact c{at, end, DetailKind::Handle, {}};
        for (char ch : text.substr(at, end - at))
            c.key += lowerAscii(ch);
        out.push_back(std::move(c));
        from = end;
    }
}

bool isHandleChar(char c)
{
    return isAsciiAlnum(c) || c == '_' || c == '.' || c == '-';
}

// The user names that follow the name of a platform and a colon, as in a profile or a contact
// list: "Discord: lina_vbg", "GitHub: ybkaya – …". A name of letters alone only where it stands
// on its own (at the line's end, or before a comma, a dash or a bracket) and in small letters:
// "TikTok: nie benutzt" names nobody.
std::vector<std::string_view> labelledNames(std::string_view text)
{
    std::vector<std::string_view> names;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
        std::size_t b = colon;
        while (b > 0 && isAsciiLetter(text[b - 1]))
            --b;
        std::string label;
        for (char c : text.substr(b, colon - b))
            label += lowerAscii(c);
        if (!platformName(label) || (b > 0 && isHandleChar(text[b - 1])))
            continue;
        std::size_t p = colon + 1;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        std::size_t q = p;
        while (q < text.size() && isHandleChar(text[q]))
            ++q;
        while (q > p && (text[q - 1] == '.' || text[q - 1] == '-'))
            --q;
        const std::string_view name = text.substr(p, q - p);
        bool letter = false, mark = false, small = true;
        for (char c : name) {
            letter = letter || isAsciiLetter(c);
            mark = mark || c == '_' || c == '.' || isDigit(c);
            small = small && !(c >= 'A' && c <= 'Z');
        }
        const std::size_t after = text.find_first_not_of(" \t", q);
        const bool alone = after == std::string_view::npos || text[after] == '\n' || text[after] == '\r' ||
                           text[after] == ',' || text[after] == ';' || text[after] == ')' || text[after] == '(' ||
                           text.substr(after, 1) == "-" || text.substr(after, 3) == "\u2013";
        if (name.size() >= 3 && letter && (q >= text.size() || (text[q] != '@' && text[q] != ':')) &&
            (mark || (small && name.size() >= 4 && alone)))
            names.push_back(name);
    }
    return names;
}

// A chat copied from a messenger: "[18:02] dilan.k: hat wer …", "rojhat_07: nein". A user
// name at a line's start before a colon (letters with digits, "_" or "."), and wherever else
// the text writes it.
void findChatNames(std::string_view text, std::vector<Contact>& out)
{
    std::vector<std::string_view> names;
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t end = text.find('\n', line);
        if (end == std::string_view::npos)
            end = text.size();
        const std::size_t p = chatSender(text, line);
        std::size_t q = p;
        while (q < end && isHandleChar(text[q]))
            ++q;
        const std::string_view name = text.substr(p, q - p);
        bool letter = false, mark = false;
        for (char c : name) {
            letter = letter || isAsciiLetter(c);
            mark = mark || c == '_' || c == '.' || isDigit(c);
        }
        if (q < end && text[q] == ':' && letter && mark && name.size() >= 3 && isAsciiAlnum(name.back()) &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        line = end + 1;
    }
    for (std::string_view name : labelledNames(text))
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    for (std::string_view name : names) {
        std::size_t from = 0;
        while ((from = text.find(name, from)) != std::string_view::npos) {
            const std::size_t end = from + name.size();
            const bool alone = (from == 0 || !isHandleChar(text[from - 1])) &&
                               (end >= text.size() || !isHandleChar(text[end]) ||
                                (text[end] == '.' && (end + 1 >= text.size() || !isHandleChar(text[end + 1]))));
            if (alone) {
                Contact c{from, end, DetailKind::Handle, "@"};
                for (char ch : name)
                    c.key += lowerAscii(ch);
                out.push_back(std::move(c));
            }
            from = end;
        }
    }
}

// A word shaped as only a user name is: letters joined by "_" ("jxnnik_07", "MoDaBoss_HH",
// a login "lena_schmidt"; not a constant in capitals), or small letters with a number at the
// end ("flowrider07", "mtran06"), standing on its own.
void findShapedNames(std::string_view text, std::vector<Contact>& out)
{
    std::size_t p = 0;
    while (p < text.size()) {
        if (!isHandleChar(text[p])) {
            ++p;
            continue;
        }
        std::size_t end = p;
        while (end < text.size() && (isHandleChar(text[end]) || text[end] == '@'))
            ++end;
        std::size_t q = end;  // without a full stop or a hyphen at the end
        while (q > p && (text[q - 1] == '.' || text[q - 1] == '-'))
            --q;
        const std::string_view word = text.substr(p, q - p);
        const bool alone = (p == 0 || !(text[p - 1] & 0x80)) && (end >= text.size() || !(text[end] & 0x80));
        std::size_t letters = 0, digitsAtEnd = 0;
        bool underscore = false, capital = false, small = false, at = false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            letters += isAsciiLetter(c) ? 1 : 0;
            capital = capital || (c >= 'A' && c <= 'Z');
            small = small || (c >= 'a' && c <= 'z');
            at = at || c == '@';
            underscore = underscore || (c == '_' && i > 0 && i + 1 < word.size() && isAsciiAlnum(word[i - 1]));
            digitsAtEnd = isDigit(c) ? digitsAtEnd + 1 : 0;
        }
        const bool numbered = !capital && digitsAtEnd >= 2 && letters >= 4 && isAsciiLetter(word[word.size() - digitsAtEnd - 1]);
        // "GTK_CAN_DEFAULT", in capitals throughout, is a programmer's name for a constant.
        if (alone && !at && letters >= 2 && small && (underscore || numbered)) {
            Contact c{p, q, DetailKind::Handle, "@"};
            for (char ch : word)
                c.key += lowerAscii(ch);
            out.push_back(std::move(c));
        }
        p = end;
    }
}

}  // namespace

bool platformName(std::string_view lower)
{
    static const std::set<std::string, std::less<>> platforms = {
        "instagram", "insta", "tiktok", "snapchat", "snap", "discord", "github", "gitlab", "twitter",
        "threads", "twitch", "steam", "xbox", "psn", "playstation", "roblox", "fortnite", "minecraft",
        "telegram", "youtube", "reddit", "pinterest", "bereal", "spotify", "netflix", "facebook",
        "whatsapp", "linkedin", "gamertag", "nickname",
        "benutzername", "username", "nutzername", "user"};
    return platforms.count(lower) > 0;
}

std::size_t chatSender(std::string_view text, std::size_t line)
{
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos)
        end = text.size();
    std::size_t p = line;
    while (p < end && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    // A time stamp first: "[18:02]", "[Mo 19:42]", "18:02", "(18:02)".
    if (p < end && (text[p] == '[' || text[p] == '(')) {
        const std::size_t close = text.find_first_of("])", p);
        if (close != std::string_view::npos && close < end && close - p <= 22)
            p = close + 1;
    } else if (p + 5 <= end && isDigit(text[p]) && isDigit(text[p + 1]) && text[p + 2] == ':' &&
               isDigit(text[p + 3]) && isDigit(text[p + 4])) {
        p += 5;
    }
    while (p < end && (text[p] == ' ' || text[p] == '\t' || text[p] == '-'))
        ++p;
    return p;
}

std::vector<Contact> findContacts(std::string_view text)
{
    std::vector<Contact> found;
    findEmails(text, found);
    findHandles(text, found);
    findChatNames(text, found);
    findShapedNames(text, found);
    findPhones(text, found);
    // The first of two that overlap stands: an address before the digits in it.
    std::stable_sort(found.begin(), found.end(), [](const Contact& a, const Contact& b) {
        return a.begin < b.begin || (a.begin == b.begin && a.end > b.end);
    });
    std::vector<Contact> apart;
    for (Contact& c : found) {
        if (!apart.empty() && c.begin < apart.back().end)
            continue;
        apart.push_back(std::move(c));
    }
    return apart;
}

}  // namespace tessaro::names
