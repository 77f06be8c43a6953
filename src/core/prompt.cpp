// Prompt composition: the fixed German sentences and the rules that decide which
// of the teacher's entries become part of the prompt.
#include "prompt.h"

#include "texts.h"

#include <initializer_list>
#include <utility>
#include <string_view>

namespace tessaro {
namespace {

// CR LF, the same line break that the student text and the message texts use.
constexpr std::string_view kBreak = "\r\n";

constexpr std::string_view kSubjectCorrectness =
    "Verwendung der korrekten Fachsprache und fachliche Richtigkeit";
constexpr std::string_view kSpelling =
    "Rechtschreibung und Grammatik: Gibt es grammatikalische oder orthografische Fehler?";
constexpr std::string_view kStructure = "Dem logischen Aufbau und der Struktur";
constexpr std::string_view kErrorMarking =
    "Markierung: Markiere die Fehler lediglich fett ohne Verbesserungen vorzuschlagen. "
    "Gib also lediglich genau diesen Text zurück, jedoch unter Markierung der Fehler.";
constexpr std::string_view kImprovements =
    "Schlage anschließend begründete Verbesserungen des Textes vor.";

// Makes target the concatenation of the parts, growing it at most once. No part may
// view target itself.
void assign(std::string& target, std::initializer_list<std::string_view> parts)
{
    // Two passes: the first adds up the sizes so that the one reserve covers all the appends.
    std::size_t size = 0;
    for (const auto part : parts)
        size += part.size();
    // From here on the old characters of target are gone, which is why no part may view them.
    target.clear();
    target.reserve(size);
    for (const auto part : parts)
        target.append(part);
}

}  // namespace

// PROMPT can keep its old text here because the composition replaces it as a whole at its end.
void PhraseSlots::clearPhrases()
{
    for (std::string* slot : {&FACHWAHL, &KLASSEWAHL, &FACH, &KLASSE, &THEMA, &AUFGABE, &STEXT,
                              &FACHSPRACHE, &RECHTSCHREIBUNG, &STRUKTUR, &MARKIERUNG,
                              &VERBESSERUNG})
        slot->clear();
}

const std::string& PhraseSlots::compose(const PromptInput& input)
{
    clearPhrases();
    STEXT = input.studentText;
    return composeAroundStudentText(input);
}

const std::string& PhraseSlots::compose(PromptInput&& input)
{
    // Clearing comes first, since it empties STEXT too and would otherwise wipe the text just
    // taken over.
    clearPhrases();
    STEXT = std::move(input.studentText);
    return composeAroundStudentText(input);
}

// Relies on the caller having cleared the slots and filled STEXT. It must not read
// input.studentText, which may have been moved from.
const std::string& PhraseSlots::composeAroundStudentText(const PromptInput& input)
{
    FACHWAHL = input.subject;
    KLASSEWAHL = input.grade;

    // An untouched list still reads "Fach", so FACH stays empty and the phrase drops out of the
    // prompt.
    if (FACHWAHL != kInitialSubject)
        assign(FACH, {"im Fach \"", input.subject, "\". "});
    if (KLASSEWAHL != kInitialGrade)
        assign(KLASSE, {"Berücksichtige dabei, dass der Schüler in folgender Klasse ist: ",
                         input.grade});

    THEMA = input.topic;
    AUFGABE = input.task;

    // The slot first holds the raw entry for this test, then the phrase or nothing. The phrase is
    // built from input.task, as assign may not read its own target.
    if (!AUFGABE.empty() && AUFGABE != kInitialTask)
        assign(AUFGABE, {"Die Aufgabenstellung lautete: ", input.task});
    else
        AUFGABE.clear();

    if (!THEMA.empty() && THEMA != kInitialTopic)
        assign(THEMA, {"zum Thema \u201E ", input.topic, "\" "});
    else
        THEMA.clear();

    // An option that is off needs no else branch: its slot is still empty from clearPhrases.
    if (input.subjectCorrectness)
        FACHSPRACHE = kSubjectCorrectness;
    if (input.spelling)
        RECHTSCHREIBUNG = kSpelling;
    if (input.structure)
        STRUKTUR = kStructure;
    if (input.errorMarking)
        MARKIERUNG = kErrorMarking;
    if (input.improvements)
        VERBESSERUNG = kImprovements;

    // Empty slots add nothing, but their line breaks stay. With topic "Zellen", subject "Biologie"
    // and no grade, the first line ends: zum Thema „ Zellen" im Fach "Biologie".
    assign(PROMPT, {
        "Bitte gib Feedback zu folgendem Schülertext ",
        THEMA,
        FACH,
        KLASSE,
        kBreak,
        kBreak,
        AUFGABE,
        kBreak,
        "Bewertungskriterien ",
        kBreak,
        "Bitte beurteile den Text anhand folgender Kriterien: ",
        kBreak,
        FACHSPRACHE,
        kBreak,
        RECHTSCHREIBUNG,
        kBreak,
        STRUKTUR,
        kBreak,
        kBreak,
        "Bitte gib das Feedback im folgenden Format ",
        kBreak,
        MARKIERUNG,
        kBreak,
        VERBESSERUNG,
        kBreak,
        kBreak,
        "Es folgt nun der zu bewertende Text: ",
        STEXT,
    });
    // The reference is to the member, so the next composition changes the text behind it.
    return PROMPT;
}

}  // namespace tessaro
