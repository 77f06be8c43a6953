// What the page and the core's WebAssembly functions agree on: the numbers of the German
// texts the page asks for. The page gets them from the generated constants (pagegen), never
// by hand.
#pragma once

namespace tessaro::web {

enum TextId : int {
    InitialSubject,
    InitialGrade,
    InitialTopic,
    InitialTask,
    Confirmation,
    CopyFailed,
    Help,
    Info,
    ReplaceNamesButton,
    ReplaceNamesTitle,
    ReplaceNamesIntro,
    ReplaceNamesReplace,
    ReplaceNamesCancel,
    ReplaceNamesReminder,
    ReplaceNamesNothingFound,
    BrowserCopyFailed,
    BrowserOutOfMemory,
    BrowserPromptFailed,
    BrowserPasteFailed,
    BrowserNamesFailed,
    FirstGrade = 100,
    FirstSubject = 200,
};

}  // namespace tessaro::web
