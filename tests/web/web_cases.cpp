// Prints, as JSON, what the native core makes of the shared case tables, of a table of
// window entries and of student texts with names in them: the web tests feed the same inputs to the WebAssembly core and to the
// page, and compare byte for byte. Texts are base64, since some cases are not valid UTF-8.
#include "linebreaks.h"
#include "name_cases.h"
#include "names.h"
#include "one_line_cases.h"
#include "prompt.h"
#include "student_text_cases.h"
#include "texts.h"
#include "window_cases.h"

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Packs three bytes at a time into a 24-bit number and reads it back as four 6-bit digits. One or
// two bytes left at the end are filled up with '='. For example, "A" is 0x41, so n is 0x410000,
// both digits come out as 16, and the result is "QQ==". Empty input gives an empty string.
std::string base64(std::string_view bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // The bound is written as an addition because size() is unsigned: size() - 2 would wrap round
    // to a huge number for texts shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts, a byte above 0x7F could be sign-extended where char is signed, and n
        // >> 18 would then index past the 64 digits. With them n stays below 2^24, so the top
        // digit needs no mask.
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {kDigits[n >> 18], kDigits[n >> 12 & 63], kDigits[n >> 6 & 63], kDigits[n & 63]};
    }
    // The loop leaves i at the first byte not yet encoded, so zero, one or two bytes remain. When
    // none remain, neither branch runs and no padding is added.
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kDigits[n >> 18], kDigits[n >> 12 & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {kDigits[n >> 18], kDigits[n >> 12 & 63], kDigits[n >> 6 & 63], '='};
    }
    return out;
}

// A JSON string of plain ASCII (names and base64).
std::string quoted(std::string_view ascii)
{
    std::string out = "\"";
    for (const char c : ascii) {
        // Only the quote and the backslash are escaped. Control characters would go through as
        // they are and break the JSON, so free text has to go through base64() first.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Whether the bytes are UTF-8 that a browser's text can hold exactly.
bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two
        // bytes, and 0xF0 >> 3 is 30, so four. A continuation byte in lead position, such as 0x80,
        // matches no pattern and gets 0.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Must come before the loop below, which reads text[i + k] unchecked. A lone 0xC3 at the
        // end asks for two bytes where one is left and is refused here.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

struct Entry {
    std::string name;
    tessaro::PromptInput input;  // as the page's controls hold it; the student text as pasted
};

// Packs the five switches into the number printed as "flags". The bit values must match those in
// setFlags(), which is the reverse: spelling and errorMarking alone give 2 + 8 = 10.
int flagsOf(const tessaro::PromptInput& in)
{
    return (in.subjectCorrectness ? 1 : 0) | (in.spelling ? 2 : 0) | (in.structure ? 4 : 0) |
           (in.errorMarking ? 8 : 0) | (in.improvements ? 16 : 0);
}

// Sets only the four one-line fields. The student text and the five switches keep the defaults of
// PromptInput, so entries that never call setFlags() show those defaults in their flags.
tessaro::PromptInput initialInput()
{
    tessaro::PromptInput in;
    in.subject = tessaro::kInitialSubject;
    in.grade = tessaro::kInitialGrade;
    in.topic = tessaro::kInitialTopic;
    in.task = tessaro::kInitialTask;
    return in;
}

// Overwrites all five switches, so a bit missing from flags turns its switch off whatever it was
// before.
void setFlags(tessaro::PromptInput& in, int flags)
{
    in.subjectCorrectness = flags & 1;
    in.spelling = flags & 2;
    in.structure = flags & 4;
    in.errorMarking = flags & 8;
    in.improvements = flags & 16;
}

// Window entries: every flag combination, the shared pasted texts in every field, typed
// entries that look like the initial texts, and random ones.
std::vector<Entry> entries()
{
    std::vector<Entry> list;
    // Five switches give 2^5 = 32 combinations, 0 to 31.
    for (int flags = 0; flags < 32; ++flags) {
        Entry e{"flags " + std::to_string(flags), initialInput()};
        setFlags(e.input, flags);
        list.push_back(e);
    }
    for (const auto& c : tessaro::cases::kStudentTexts) {
        Entry e{"student text: " + std::string(c.name), initialInput()};
        // Stored as pasted, with its line breaks untouched; main() converts them just before
        // composing the prompt.
        e.input.studentText = c.pasted;
        list.push_back(e);
    }
    for (const auto& c : tessaro::cases::kOneLineTexts) {
        Entry e{"one-line text: " + std::string(c.name), initialInput()};
        // The fields get the text as it arrives in a one-line control, not as pasted, because an
        // entry holds what the controls hold.
        e.input.subject = e.input.grade = e.input.topic = e.input.task = c.arrives;
        setFlags(e.input, 2 | 8);
        list.push_back(e);
    }
    // Each list holds subject, grade, topic and task in that order. The loop below reads indexes 0
    // to 3 unchecked, so every row needs exactly these four.
    const std::pair<const char*, std::vector<std::string>> typed[] = {
        {"subject and grade in lower case", {"fach", "klasse", "Thema eingeben", "Aufgabenstellung eingeben"}},
        {"emptied fields", {"", "", "", ""}},
        {"initial texts among other words", {"Fach ", "Q - Phase", "Thema eingeben: Herbst", "Bitte Aufgabenstellung eingeben"}},
        {"chosen from the lists", {"Französisch", "10. Klasse", "Gedichtanalyse „Der Panther“", "Analysiere das Gedicht."}},
    };
    for (const auto& [name, texts] : typed) {
        Entry e{name, initialInput()};
        e.input.subject = texts[0];
        e.input.grade = texts[1];
        e.input.topic = texts[2];
        e.input.task = texts[3];
        e.input.studentText = "Erster Absatz.\nZweiter Absatz über Äpfel.";
        setFlags(e.input, 2);
        list.push_back(e);
    }
    // Random pieces, seeded, as in the core's own random test.
    const std::string_view pieces[] = {"\r\n", "\n", "\r", "ä", "Ö", "ß", "\xF0\x9F\x98\x80",
                                       "\xC2\xA0", " ", "\t", "\"", "\xE2\x80\x9E", "Fach",
                                       "Klasse", "Thema eingeben", "\xE2\x80\xA8", "\xE2\x80\xA9", "x"};
    // The fixed seed makes runs repeatable. The C++ standard fixes the generator's numbers but not
    // how the distributions use them, so another standard library may draw other texts; the inputs
    // are therefore best read from the output beside their results.
    std::mt19937 random(20261216u);
    // Captures the generator by reference, so each call carries on the same sequence. A copy would
    // return the same text every time.
    const auto text = [&](bool oneLine) {
        std::string result;
        // The number of pieces is drawn once, in the loop's initialiser. It can be 0, so empty
        // fields occur too.
        for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
            const std::string_view piece =
                pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
            result += piece;
        }
        return oneLine ? tessaro::asOneLine(result) : result;
    };
    for (int round = 0; round < 200; ++round) {
        Entry e{"random " + std::to_string(round), initialInput()};
        // Every field is drawn in its own statement, which fixes the order of the draws.
        // Reordering these lines, or adding a draw between them, changes all later random entries.
        e.input.subject = text(true);
        e.input.grade = text(true);
        e.input.topic = text(true);
        e.input.task = text(true);
        e.input.studentText = text(false);
        setFlags(e.input, std::uniform_int_distribution<int>(0, 31)(random));
        list.push_back(e);
    }
    return list;
}

// Student texts (as a text box holds them, lines joined by LF) with topic and task, for
// "Namen ersetzen …".
struct NamesEntry {
    std::string name;
    std::string student;
    std::string topic;
    std::string task;
};

std::vector<NamesEntry> namesEntries()
{
    std::vector<NamesEntry> list = {
        {"people, address, number, the topic's heroine", std::string(tessaro::cases::kDialogStudent),
         std::string(tessaro::cases::kDialogTopic), std::string(tessaro::cases::kDialogTask)},
        {"nothing to find", "Der Rhein fließt durch Köln.\nDas Wasser ist kalt.", "Flüsse", ""},
        {"empty", "", "", ""},
    };
    // The added last line gives every shared text a name and an e-mail address to look for, even
    // where the text itself has none.
    for (const auto& c : tessaro::cases::kStudentTexts)
        list.push_back({"student text: " + std::string(c.name),
                        std::string(c.pasted) + "\nGeschrieben von Lena Schmidt, lena@example.org",
                        "", ""});
    return list;
}

// The dialog's lines as the page's core hands them over: '1' or '0' for the tick, the line,
// a zero byte.
std::string dialogLines(const tessaro::PersonalDetails& details)
{
    std::string lines;
    for (const tessaro::Finding& finding : details.findings) {
        // This is the tick as findPersonalDetails() set it; the tick lists that main() builds for
        // replacing do not show up here.
        lines += finding.ticked ? '1' : '0';
        lines += tessaro::findingLine(finding);
        // The zero bytes survive printing only because main() passes the whole string through
        // base64(), which goes by length and does not stop at a zero.
        lines += '\0';
    }
    return lines;
}

// Prints one table as a JSON array, with the expected "arrives" next to what rule makes of
// "pasted", so that a reader can compare the two. The key must come with its quotes already on, as
// it is printed unchanged.
void printPairs(const char* key, const auto& table, auto rule)
{
    std::printf("%s: [\n", key);
    bool first = true;
    for (const auto& c : table) {
        // The c_str() pointers belong to temporaries that live until the end of this full
        // expression, long enough for printf but not for storing. The comma goes before each row
        // but the first, since JSON allows none after the last.
        std::printf("%s  {\"name\": %s, \"pasted\": %s, \"arrives\": %s, \"native\": %s, \"utf8\": %s}",
                    first ? "" : ",\n", quoted(c.name).c_str(), quoted(base64(c.pasted)).c_str(),
                    quoted(base64(c.arrives)).c_str(), quoted(base64(rule(c.pasted))).c_str(),
                    validUtf8(c.pasted) ? "true" : "false");
        first = false;
    }
    std::printf("\n]");
}

}  // namespace

// Writes a single JSON object piece by piece. Several sections begin by closing the bracket of the
// one before, so moving or removing a section means adjusting its neighbours' brackets and commas.
int main()
{
    std::printf("{\n");
    printPairs("\"studentTexts\"", tessaro::cases::kStudentTexts,
               [](std::string_view t) { return tessaro::withCrLfBreaks(t); });
    std::printf(",\n");
    printPairs("\"oneLineTexts\"", tessaro::cases::kOneLineTexts,
               [](std::string_view t) { return tessaro::asOneLine(t); });

    std::printf(",\n\"prompts\": [\n");
    // One object composes all the prompts in turn, so each entry after the first meets an instance
    // that has already been used.
    tessaro::PhraseSlots phrases;
    bool first = true;
    for (const Entry& e : entries()) {
        // A copy, so that e.input keeps the student text as pasted. The output shows that text as
        // input, while the prompt is made from the version with CR LF breaks.
        tessaro::PromptInput in = e.input;
        in.studentText = tessaro::withCrLfBreaks(e.input.studentText);
        std::printf("%s  {\"name\": %s, \"subject\": %s, \"grade\": %s, \"topic\": %s, \"task\": %s, "
                    "\"student\": %s, \"flags\": %d, \"prompt\": %s, \"utf8\": %s}",
                    first ? "" : ",\n", quoted(e.name).c_str(), quoted(base64(e.input.subject)).c_str(),
                    quoted(base64(e.input.grade)).c_str(), quoted(base64(e.input.topic)).c_str(),
                    quoted(base64(e.input.task)).c_str(), quoted(base64(e.input.studentText)).c_str(),
                    flagsOf(e.input), quoted(base64(phrases.compose(in))).c_str(),
                    validUtf8(e.input.subject + e.input.grade + e.input.topic + e.input.task +
                              e.input.studentText) ? "true" : "false");
        first = false;
    }

    // For each text: the dialog's lines, and the text after "Ersetzen" with every finding
    // ticked and with every other one (the first, third … ticked).
    std::printf("\n],\n\"names\": [\n");
    first = true;
    for (const NamesEntry& e : namesEntries()) {
        // Finding and replacing both work on this converted text, whereas the printed "student" is
        // the unconverted one. A reader that repeats the case has to convert the breaks first.
        const std::string student = tessaro::withCrLfBreaks(e.student);
        const tessaro::PersonalDetails details = tessaro::findPersonalDetails(student, e.topic, e.task);
        // Both lists have one flag per finding, in the order of details.findings. With three
        // findings, alternate becomes true, false, true; with none, both are empty.
        std::vector<bool> all(details.findings.size(), true);
        std::vector<bool> alternate(details.findings.size(), false);
        for (std::size_t i = 0; i < alternate.size(); i += 2)
            alternate[i] = true;
        std::printf("%s  {\"name\": %s, \"student\": %s, \"topic\": %s, \"task\": %s, \"lines\": %s, "
                    "\"replacedAll\": %s, \"replacedAlternate\": %s, \"utf8\": %s}",
                    first ? "" : ",\n", quoted(e.name).c_str(), quoted(base64(e.student)).c_str(),
                    quoted(base64(e.topic)).c_str(), quoted(base64(e.task)).c_str(),
                    quoted(base64(dialogLines(details))).c_str(),
                    quoted(base64(tessaro::replacePersonalDetails(student, details, all))).c_str(),
                    quoted(base64(tessaro::replacePersonalDetails(student, details, alternate))).c_str(),
                    validUtf8(e.student) ? "true" : "false");
        first = false;
    }

    // The keys are printed without escaping, so they must stay free of quotes and backslashes; the
    // texts go out as base64.
    const std::pair<const char*, std::string_view> texts[] = {
        {"initialSubject", tessaro::kInitialSubject}, {"initialGrade", tessaro::kInitialGrade},
        {"initialTopic", tessaro::kInitialTopic},     {"initialTask", tessaro::kInitialTask},
        {"confirmation", tessaro::kConfirmation},     {"copyFailed", tessaro::kCopyFailed},
        {"help", tessaro::kHelp},                     {"info", tessaro::kInfo},
        {"replaceNamesButton", tessaro::kReplaceNamesButton},
        {"replaceNamesTitle", tessaro::kReplaceNamesTitle},
        {"replaceNamesIntro", tessaro::kReplaceNamesIntro},
        {"replaceNamesReplace", tessaro::kReplaceNamesReplace},
        {"replaceNamesCancel", tessaro::kReplaceNamesCancel},
        {"replaceNamesReminder", tessaro::kReplaceNamesReminder},
        {"replaceNamesNothingFound", tessaro::kReplaceNamesNothingFound},
        {"browserCopyFailed", tessaro::kBrowserCopyFailed},
        {"browserOutOfMemory", tessaro::kBrowserOutOfMemory},
        {"browserPromptFailed", tessaro::kBrowserPromptFailed},
        {"browserPasteFailed", tessaro::kBrowserPasteFailed},
        {"browserNamesFailed", tessaro::kBrowserNamesFailed},
    };
    std::printf("\n],\n\"texts\": {");
    first = true;
    for (const auto& [key, text] : texts) {
        std::printf("%s\"%s\": %s", first ? "" : ", ", key, quoted(base64(text)).c_str());
        first = false;
    }
    // Starts with its own comma, so it can only follow a finished value inside an object.
    const auto printList = [](const char* key, const auto& items) {
        std::printf(",\n\"%s\": [", key);
        for (std::size_t i = 0; i < items.size(); ++i)
            std::printf("%s%s", i ? ", " : "", quoted(base64(items[i])).c_str());
        std::printf("]");
    };
    // Closes "texts" before the lists are printed, which puts "grades" and "subjects" beside it in
    // the outer object rather than inside it.
    std::printf("}");
    // The window as the shared table of the window gives it: what the page's controls must show.
    printList("grades", tessaro::cases::kGradeItems);
    printList("subjects", tessaro::cases::kSubjectItems);
    using tessaro::cases::ControlKind;
    // Turns the enum into the words used in the JSON. A kind without a case here would come out as
    // an empty string.
    const auto kindName = [](ControlKind kind) {
        switch (kind) {
        case ControlKind::Label: return "label";
        case ControlKind::Group: return "group";
        case ControlKind::RadioButton: return "radio";
        case ControlKind::CheckBox: return "check";
        case ControlKind::Button: return "button";
        case ControlKind::List: return "list";
        case ControlKind::Edit: return "edit";
        case ControlKind::Memo: return "memo";
        }
        return "";
    };
    // Leaves both the window object and its "controls" array open; the array is closed just before
    // "tabOrder", the object at the very end.
    std::printf(",\n\"window\": {\"caption\": %s, \"extent\": [%d, %d], \"groupClient\": [%d, %d], \"controls\": [",
                quoted(base64(tessaro::cases::kWindowCaption)).c_str(), tessaro::cases::kExtentWidth,
                tessaro::cases::kExtentHeight, tessaro::cases::kGroupClientLeft, tessaro::cases::kGroupClientTop);
    first = true;
    for (const tessaro::cases::WindowControl& c : tessaro::cases::kWindowControls) {
        // "place" is left, top, width, height, in that order. Names, parents and labelFor are
        // printed as plain ASCII, only the text as base64.
        std::printf("%s\n  {\"name\": %s, \"kind\": \"%s\", \"parent\": %s, \"place\": [%d, %d, %d, %d], "
                    "\"text\": %s, \"font\": %d, \"enabled\": %s, \"checked\": %s, \"labelFor\": %s}",
                    first ? "" : ",", quoted(c.name).c_str(), kindName(c.kind), quoted(c.parent).c_str(), c.left,
                    c.top, c.width, c.height, quoted(base64(c.text)).c_str(), c.fontHeight,
                    c.enabled ? "true" : "false", c.checked ? "true" : "false", quoted(c.labelFor).c_str());
        first = false;
    }
    std::printf("],\n\"tabOrder\": [");
    first = true;
    for (const std::string_view name : tessaro::cases::kTabOrder) {
        std::printf("%s%s", first ? "" : ", ", quoted(name).c_str());
        first = false;
    }
    // Closes the tab order, the window and the outer object, in that order.
    std::printf("]}\n}\n");
    return 0;
}
