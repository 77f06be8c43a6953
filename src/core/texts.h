// Every German text that Tessaro shows, in all its front-ends (the Qt window, the Windows
// window and the page): the controls' captions, initial texts and list items, and the
// messages. UTF-8, line breaks CR LF.
#pragma once

#include "version.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tessaro {

// The window's title and the program's name in its messages.
inline constexpr std::string_view kWindowTitle = "Tessaro";

// The captions of the window's labels, groups, options and buttons.
inline constexpr std::string_view kProgramHeading = "Tessaro beta v." TESSARO_VERSION;
inline constexpr std::string_view kGradingGroup = "Bewertung / Notenskala";
inline constexpr std::string_view kGradesOneToSix = "1 - 6";
inline constexpr std::string_view kPointsToFifteen = "0 - 15";
inline constexpr std::string_view kPointsToHundred = "0 - 100";
inline constexpr std::string_view kFeedbackOnly = "nur Feedback";
inline constexpr std::string_view kAssessGroup = "zu bewerten";
inline constexpr std::string_view kSubjectCorrectnessOption = "fachliche Richtigkeit und Fachsprache";
inline constexpr std::string_view kSpellingOption = "Rechtschreibung";
inline constexpr std::string_view kStructureOption = "Struktur";
inline constexpr std::string_view kFeedbackKindGroup = "Feedback-Art";
inline constexpr std::string_view kErrorMarkingOption = "Fehlermarkierung";
inline constexpr std::string_view kImprovementsOption = "Verbesserungsvorschläge";
inline constexpr std::string_view kPromptButton = "Prompt generieren";
inline constexpr std::string_view kGradeLabel = "Klasse";
inline constexpr std::string_view kHelpButton = "Hilfe";
inline constexpr std::string_view kInfoButton = "Info";
inline constexpr std::string_view kSubjectLabel = "Fach";
inline constexpr std::string_view kTopicLabel = "Thema";
inline constexpr std::string_view kStudentTextLabel = "Schülertext";
inline constexpr std::string_view kTaskLabel = "Aufgabenstellung";
inline constexpr std::string_view kExpectationsLabel = "Erwartungshorizont";

// What the lists and edits hold until the teacher changes it; the composition leaves out
// a phrase whose entry still reads so.
inline constexpr std::string_view kInitialSubject = "Fach";
inline constexpr std::string_view kInitialGrade = "Klasse";
inline constexpr std::string_view kInitialTopic = "Thema eingeben";
inline constexpr std::string_view kInitialTask = "Aufgabenstellung eingeben";

inline constexpr std::array<std::string_view, 8> kGrades = {
    "5. Klasse", "6. Klasse", "7. Klasse", "8. Klasse",
    "9. Klasse", "10. Klasse", "E - Phase", "Q - Phase",
};

inline constexpr std::array<std::string_view, 15> kSubjects = {
    "Biologie",   "Chemie",          "Deutsch",
    "Englisch",   "Ethik",           "Französisch",
    "Geographie", "Geschichte",      "Informatik",
    "Physik",     "Politik und Wirtschaft", "Religion (evangelisch)",
    "Religion (katholisch)", "Spanisch", "Sport",
};

inline constexpr std::string_view kConfirmation =
    "Das Prompt wurde generiert und kann nun aus in ihrem KI-Tool eingefügt werden. (Strg + V)";

inline constexpr std::string_view kCopyFailed =
    "Das Prompt konnte nicht in die Zwischenablage kopiert werden, vielleicht weil ein anderes "
    "Programm sie gerade benutzt.\r\n\r\nBitte versuchen Sie es noch einmal. Der Schülertext "
    "bleibt so lange erhalten.";

inline constexpr std::string_view kHelp =
    "Das Programm wurde entwickelt, um automatisch KI-Prompts zu generieren, die speziell für die "
    "Bewertung von Texten verwendet werden. Aufgrund verschiedener Benutzereinstellungen wird das "
    "Programm in der Lage sein, maßgeschneiderte Prompts zu erstellen, die als Eingabe für "
    "KI-Tools dienen.\r\n\r\n"
    "Es ist jedoch wichtig zu betonen, dass das Programm nur Prompts erstellt. Es ist daher "
    "unerlässlich, dass die Auswertung und Reflexion der KI-Ausgabe vom Benutzer selbst "
    "durchgeführt wird. KI-Tools geben eine Rückmeldung basierend auf dem Eingabeprompt, doch die "
    "Interpretation und weitere Nutzung der Antworten liegt in der Verantwortung des Nutzers.";

inline constexpr std::string_view kInfo =
    "Tessaro, ein freies Projekt für Lehrkräfte\r\n"
    "Noch ohne eigene Webseite\r\n"
    "beta v." TESSARO_VERSION " (Jan.2025)\r\n"
    "\r\n"
    "Es handelt sich hierbei um eine begrenzte Testversion, die aktuell nur die "
    "Rechtschreibkorrektur-Auswahl zulässt.\r\n"
    "\r\n"
    "Feedback zur Software und Anfragen zur Veröffentlichung gerne an: "
    "das Tessaro-Projekt (eine Adresse folgt mit der Webseite)";

// "Namen ersetzen …": the button beside the label of the student text, the dialog that lists
// what was found, and the message when nothing was found. The reminder is the dialog's last
// line and ends the message as well.
inline constexpr std::string_view kReplaceNamesButton = "Namen ersetzen \u2026";
inline constexpr std::string_view kReplaceNamesTitle = "Namen ersetzen";
inline constexpr std::string_view kReplaceNamesIntro =
    "Im Schülertext wurden diese Namen und Kontaktangaben gefunden. Die angehakten werden durch "
    "Platzhalter ersetzt; Namen, die auch im Thema oder in der Aufgabenstellung stehen, sind "
    "nicht angehakt.";
inline constexpr std::string_view kReplaceNamesReplace = "Ersetzen";
inline constexpr std::string_view kReplaceNamesCancel = "Abbrechen";
inline constexpr std::string_view kReplaceNamesReminder =
    "Orte, Schulen sowie Angaben zur Familie und zur Gesundheit werden nicht erkannt. Bitte "
    "prüfen Sie den Text selbst, bevor Sie ihn weitergeben.";

namespace detail {

// The texts one after the other, as one text made when compiling.
template <const std::string_view&... Parts>
struct Joined {
    static constexpr auto kChars = [] {
        std::array<char, (Parts.size() + ...)> chars{};
        std::size_t at = 0;
        for (const std::string_view part : {Parts...}) {
            for (const char c : part)
                chars[at++] = c;
        }
        return chars;
    }();
    static constexpr std::string_view kText{kChars.data(), kChars.size()};
};

inline constexpr std::string_view kNothingFound =
    "Im Schülertext wurden keine Namen, E-Mail-Adressen, Telefonnummern oder Benutzernamen gefunden.";
inline constexpr std::string_view kParagraph = "\r\n\r\n";

}  // namespace detail

inline constexpr std::string_view kReplaceNamesNothingFound =
    detail::Joined<detail::kNothingFound, detail::kParagraph, kReplaceNamesReminder>::kText;

// The placeholders that "Ersetzen" puts in place of a person (numbered in the order people
// first appear, "[Name 1]"), an e-mail address, a phone number and a user name.
inline constexpr std::string_view kNamePlaceholderStart = "[Name ";
inline constexpr std::string_view kNamePlaceholderEnd = "]";
inline constexpr std::string_view kEmailPlaceholder = "[E-Mail]";
inline constexpr std::string_view kPhonePlaceholder = "[Telefon]";
inline constexpr std::string_view kHandlePlaceholder = "[Benutzername]";

// What the Windows program says when its window cannot be made.
inline constexpr std::string_view kWindowFailed = "Das Fenster von Tessaro ließ sich nicht öffnen.";

// What the page says on its own: when the browser cannot run the core; when the browser
// refuses the page the clipboard (a browser has no other program on it); when the core runs
// out of memory or fails otherwise, for a prompt, a pasted text or looking for names; and what
// the button of an editable list does for a screen reader.
inline constexpr std::string_view kNoWebAssembly =
    "Tessaro kann in diesem Browser nicht starten, weil er den Programmkern (WebAssembly) nicht "
    "ausführen kann. Bitte öffnen Sie die Seite in einem aktuellen Browser: Firefox, Chrome, "
    "Edge oder Safari ab Version 16.";

inline constexpr std::string_view kBrowserCopyFailed =
    "Der Browser hat nicht erlaubt, das Prompt in die Zwischenablage zu kopieren.\r\n\r\n"
    "Bitte versuchen Sie es noch einmal. Fragt der Browser nach, erlauben Sie das Kopieren; "
    "sonst lässt es sich in den Einstellungen des Browsers für diese Seite erlauben. Der "
    "Schülertext bleibt so lange erhalten.";

inline constexpr std::string_view kBrowserOutOfMemory =
    "Der Prompt konnte nicht erstellt werden, weil dem Browser der Speicher dafür fehlt. "
    "Der Schülertext bleibt erhalten.";

inline constexpr std::string_view kBrowserPromptFailed =
    "Der Prompt konnte wegen eines unerwarteten Fehlers im Browser nicht erstellt werden. "
    "Der Schülertext bleibt erhalten.\r\n\r\nBitte versuchen Sie es noch einmal. Hilft das "
    "nicht, sichern Sie den Schülertext (Strg + A, Strg + C) und laden Sie die Seite neu.";

inline constexpr std::string_view kBrowserPasteFailed =
    "Der eingefügte Text konnte nicht übernommen werden, weil der Browser ihn nicht verarbeiten "
    "konnte; das Feld bleibt, wie es war.\r\n\r\nBitte fügen Sie einen kürzeren Text ein oder "
    "tippen Sie ihn ein.";

inline constexpr std::string_view kBrowserNamesFailed =
    "Die Namen konnten nicht gesucht werden, weil dem Browser der Speicher dafür fehlt oder ein "
    "unerwarteter Fehler auftrat. Der Schülertext bleibt unverändert.";

inline constexpr std::string_view kOpenList = "Liste öffnen";

}  // namespace tessaro
