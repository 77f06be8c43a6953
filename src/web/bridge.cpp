// The prompt core as the web page calls it from WebAssembly: plain C functions over UTF-8
// bytes in the module's memory. The page writes its texts into buffers from tessaro_alloc
// (memory.cpp), calls a function, and reads the answer from tessaro_result_size(). The name
// finder is a module of its own (names_bridge.cpp), which the window does not wait for.
#include "bridge.h"
#include "linebreaks.h"
#include "prompt.h"
#include "texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The phrase slots live as long as the page, like the window's.
tessaro::PhraseSlots Phrases;

// The student text, handed over in pieces with its breaks made CR LF, until it is composed.
std::string student;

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

// The prompt from the window's values: the student text as the text box holds it, its
// line breaks made CR LF here. Flags: the options ticked (bridge.h).
__attribute__((export_name("tessaro_compose"))) const char*
tessaro_compose(const char* subject, std::size_t subjectSize, const char* grade,
                std::size_t gradeSize, const char* topic, std::size_t topicSize, const char* task,
                std::size_t taskSize, const char* student, std::size_t studentSize, int flags)
{
    tessaro::PromptInput input;
    input.subject = bytes(subject, subjectSize);
    input.grade = bytes(grade, gradeSize);
    input.topic = bytes(topic, topicSize);
    input.task = bytes(task, taskSize);
    input.studentText = tessaro::withCrLfBreaks(bytes(student, studentSize));
    input.subjectCorrectness = flags & SubjectCorrectness;
    input.spelling = flags & Spelling;
    input.structure = flags & Structure;
    input.errorMarking = flags & ErrorMarking;
    input.improvements = flags & Improvements;
    answerStore.clear();
    answer = Phrases.compose(input);
    return answer.data();
}

// Starts handing over a student text of about size bytes with its breaks made CR LF. The
// last prompt and its student text are no longer needed and go first: a long text is then
// held at most twice, once as the student text and once in the prompt.
__attribute__((export_name("tessaro_student_begin"))) void tessaro_student_begin(std::size_t size)
{
    answer = {};
    std::string().swap(answerStore);
    std::string().swap(Phrases.STEXT);
    std::string().swap(Phrases.PROMPT);
    std::string().swap(student);
    student.reserve(size);
}

// The next piece of the student text. A piece never ends between CR and LF.
__attribute__((export_name("tessaro_student_append"))) void tessaro_student_append(const char* text,
                                                                                   std::size_t size)
{
    student += tessaro::withCrLfBreaks(bytes(text, size));
}

// The prompt as tessaro_compose makes it, from the student text handed over before.
__attribute__((export_name("tessaro_compose_student"))) const char*
tessaro_compose_student(const char* subject, std::size_t subjectSize, const char* grade,
                        std::size_t gradeSize, const char* topic, std::size_t topicSize,
                        const char* task, std::size_t taskSize, int flags)
{
    tessaro::PromptInput input;
    input.subject = bytes(subject, subjectSize);
    input.grade = bytes(grade, gradeSize);
    input.topic = bytes(topic, topicSize);
    input.task = bytes(task, taskSize);
    input.studentText = std::move(student);
    student = {};
    input.subjectCorrectness = flags & SubjectCorrectness;
    input.spelling = flags & Spelling;
    input.structure = flags & Structure;
    input.errorMarking = flags & ErrorMarking;
    input.improvements = flags & Improvements;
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
