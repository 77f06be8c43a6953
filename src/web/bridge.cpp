// The prompt core as the web page calls it from WebAssembly: plain C functions over UTF-8
// bytes in the module's memory. The page writes its texts into buffers from tessaro_alloc
// (memory.cpp), calls a function, and reads the answer from tessaro_result_size(). The name
// finder is a module of its own (names_bridge.cpp), which the window does not wait for.
#include "bridge.h"
#include "form.h"
#include "linebreaks.h"
#include "prompt.h"
#include "texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace {

// The phrase slots live as long as the page, like the window's.
tessaro::PhraseSlots Phrases;

// The texts and ticks of the controls that feed the prompt, handed over by the controls' names
// until they are composed; a text in pieces, a text box's with its breaks made CR LF.
struct Handed {
    const tessaro::form::Control* control = nullptr;
    std::string text = {};
    bool checked = false;
};
std::vector<Handed> handed;
const tessaro::form::Control* receiving = nullptr;  // the control whose text is being handed over

// What was handed over for control (null: none).
Handed* handedFor(const tessaro::form::Control* control)
{
    if (!control)
        return nullptr;
    for (Handed& entry : handed) {
        if (entry.control == control)
            return &entry;
    }
    return &handed.emplace_back(Handed{.control = control});
}

// The answer of the last call that returns a text.
std::string_view answer;
std::string answerStore;

std::string_view bytes(const char* data, std::size_t size)
{
    return {data, size};
}

const char* keep(std::string text)
{
    answerStore = std::move(text);
    answer = answerStore;
    return answer.data();
}

using namespace tessaro::web;

std::string_view textById(int id)
{
    switch (id) {
    case InitialSubject: return tessaro::kInitialSubject;
    case InitialGrade: return tessaro::kInitialGrade;
    case InitialTopic: return tessaro::kInitialTopic;
    case InitialTask: return tessaro::kInitialTask;
    case Confirmation: return tessaro::kConfirmation;
    case CopyFailed: return tessaro::kCopyFailed;
    case Help: return tessaro::kHelp;
    case Info: return tessaro::kInfo;
    case ReplaceNamesButton: return tessaro::kReplaceNamesButton;
    case ReplaceNamesTitle: return tessaro::kReplaceNamesTitle;
    case ReplaceNamesIntro: return tessaro::kReplaceNamesIntro;
    case ReplaceNamesReplace: return tessaro::kReplaceNamesReplace;
    case ReplaceNamesCancel: return tessaro::kReplaceNamesCancel;
    case ReplaceNamesReminder: return tessaro::kReplaceNamesReminder;
    case ReplaceNamesNothingFound: return tessaro::kReplaceNamesNothingFound;
    case BrowserCopyFailed: return tessaro::kBrowserCopyFailed;
    case BrowserOutOfMemory: return tessaro::kBrowserOutOfMemory;
    case BrowserPromptFailed: return tessaro::kBrowserPromptFailed;
    case BrowserPasteFailed: return tessaro::kBrowserPasteFailed;
    case BrowserNamesFailed: return tessaro::kBrowserNamesFailed;
    default: break;
    }
    if (id >= FirstGrade && id < FirstGrade + static_cast<int>(tessaro::kGrades.size()))
        return tessaro::kGrades[id - FirstGrade];
    if (id >= FirstSubject && id < FirstSubject + static_cast<int>(tessaro::kSubjects.size()))
        return tessaro::kSubjects[id - FirstSubject];
    return {};
}

}  // namespace

extern "C" {

__attribute__((export_name("tessaro_result_size"))) std::size_t tessaro_result_size()
{
    return answer.size();
}

// One of the German texts; an unknown number gives an empty text.
__attribute__((export_name("tessaro_text"))) const char* tessaro_text(int id)
{
    answer = textById(id);
    return answer.data();
}

__attribute__((export_name("tessaro_with_crlf_breaks"))) const char*
tessaro_with_crlf_breaks(const char* text, std::size_t size)
{
    return keep(tessaro::withCrLfBreaks(bytes(text, size)));
}

__attribute__((export_name("tessaro_as_one_line"))) const char*
tessaro_as_one_line(const char* text, std::size_t size)
{
    return keep(tessaro::asOneLine(bytes(text, size)));
}

// Starts handing over the text of the control of that name, of about size bytes. The last
// prompt and its student text are no longer needed and go first: a long text is then held at
// most twice, once as the control's text and once in the prompt. An unknown name takes nothing.
__attribute__((export_name("tessaro_control_begin"))) void
tessaro_control_begin(const char* name, std::size_t nameSize, std::size_t size)
{
    answer = {};
    std::string().swap(answerStore);
    std::string().swap(Phrases.STEXT);
    std::string().swap(Phrases.PROMPT);
    receiving = tessaro::form::find(bytes(name, nameSize));
    if (Handed* entry = handedFor(receiving)) {
        std::string().swap(entry->text);
        entry->text.reserve(size);
    }
}

// The next piece of the text begun. A piece never ends between CR and LF.
__attribute__((export_name("tessaro_control_append"))) void tessaro_control_append(const char* text,
                                                                                   std::size_t size)
{
    Handed* entry = handedFor(receiving);
    if (!entry)
        return;
    if (receiving->kind == tessaro::form::Kind::Memo)
        entry->text += tessaro::withCrLfBreaks(bytes(text, size));
    else
        entry->text.append(text, size);
}

// Whether the option of that name is ticked.
__attribute__((export_name("tessaro_control_checked"))) void
tessaro_control_checked(const char* name, std::size_t nameSize, int checked)
{
    if (Handed* entry = handedFor(tessaro::form::find(bytes(name, nameSize))))
        entry->checked = checked != 0;
}

// The prompt from the controls handed over before, read as the control table says; they are
// let go of. A control not handed over counts as empty and not ticked.
__attribute__((export_name("tessaro_compose"))) const char* tessaro_compose()
{
    receiving = nullptr;
    const auto text = [](const tessaro::form::Control& control) { return std::move(handedFor(&control)->text); };
    const auto checked = [](const tessaro::form::Control& control) { return handedFor(&control)->checked; };
    tessaro::PromptInput input = tessaro::form::promptInput(text, checked);
    std::vector<Handed>().swap(handed);
    answerStore.clear();
    answer = Phrases.compose(std::move(input));
    return answer.data();
}

// Empties the phrase slots, as the window does when it is created.
__attribute__((export_name("tessaro_clear_phrases"))) void tessaro_clear_phrases()
{
    Phrases.clearPhrases();
}

}  // extern "C"
