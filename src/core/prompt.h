// Prompt composition: turns the teacher's choices and the student's text into the
// German feedback prompt. Plain standard C++; all texts are UTF-8.
#pragma once

#include <string>

namespace tessaro {

// What the window hands to the composition, read from its controls at one moment.
struct PromptInput {
    std::string subject;      // kInitialSubject while untouched
    std::string grade;        // kInitialGrade while untouched
    std::string topic;        // kInitialTopic while untouched
    std::string task;         // kInitialTask while untouched
    std::string studentText;  // lines separated by CR LF
    bool subjectCorrectness = false;
    bool spelling = false;
    bool structure = false;
    bool errorMarking = false;
    bool improvements = false;
};

// The phrase slots: one text per piece of the prompt. The window keeps one instance
// for the whole run; each composition fills it anew.
struct PhraseSlots {
    std::string PROMPT;
    std::string FACHWAHL;
    std::string KLASSEWAHL;
    std::string FACH;
    std::string KLASSE;
    std::string THEMA;
    std::string AUFGABE;
    std::string STEXT;
    std::string FACHSPRACHE;
    std::string RECHTSCHREIBUNG;
    std::string STRUKTUR;
    std::string MARKIERUNG;
    std::string VERBESSERUNG;

    // Empties every slot but PROMPT.
    void clearPhrases();

    // Fills the slots from the input and rebuilds PROMPT, which it returns.
    const std::string& compose(const PromptInput& input);
    // The same, taking over the input's student text instead of copying it (a long text is
    // then held once less).
    const std::string& compose(PromptInput&& input);

private:
    // Everything but the student text, which STEXT holds already.
    const std::string& composeAroundStudentText(const PromptInput& input);
};

}  // namespace tessaro
