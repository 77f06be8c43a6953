// The name finder as the web page calls it from its second WebAssembly module, which the page
// loads only for "Namen ersetzen …": plain C functions over UTF-8 bytes in the module's memory,
// as in bridge.cpp. The answer is read from tessaro_result() / tessaro_result_size().
#include "linebreaks.h"
#include "names.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The answer of the last call.
std::string answer;

std::string_view bytes(const char* data, std::size_t size)
{
    return {data, size};
}

const char* keep(std::string text)
{
    answer = std::move(text);
    return answer.data();
}

// What the rules find in the student text (as the text box holds it, its line breaks made
// CR LF as for the prompt) with the topic and the task.
tessaro::PersonalDetails detailsOf(const char* student, std::size_t studentSize, const char* topic,
                                   std::size_t topicSize, const char* task, std::size_t taskSize)
{
    return tessaro::findPersonalDetails(tessaro::withCrLfBreaks(bytes(student, studentSize)),
                                        bytes(topic, topicSize), bytes(task, taskSize));
}

}  // namespace

extern "C" {

__attribute__((export_name("tessaro_result_size"))) std::size_t tessaro_result_size()
{
    return answer.size();
}

// The dialog's lines for what the rules find: for each finding '1' (ticked) or '0', its
// line, and a zero byte. Empty when nothing is found.
__attribute__((export_name("tessaro_find_names"))) const char*
tessaro_find_names(const char* student, std::size_t studentSize, const char* topic,
                   std::size_t topicSize, const char* task, std::size_t taskSize)
{
    std::string lines;
    for (const tessaro::Finding& finding :
         detailsOf(student, studentSize, topic, topicSize, task, taskSize).findings) {
        lines += finding.ticked ? '1' : '0';
        lines += tessaro::findingLine(finding);
        lines += '\0';
    }
    return keep(std::move(lines));
}

// The student text (line breaks CR LF) with the ticked findings replaced: the rules run
// again on the same texts; ticks holds '1' or '0' for each finding, in order.
__attribute__((export_name("tessaro_replace_names"))) const char*
tessaro_replace_names(const char* student, std::size_t studentSize, const char* topic,
                      std::size_t topicSize, const char* task, std::size_t taskSize,
                      const char* ticks, std::size_t ticksSize)
{
    const tessaro::PersonalDetails details =
        detailsOf(student, studentSize, topic, topicSize, task, taskSize);
    std::vector<bool> ticked(details.findings.size(), false);
    for (std::size_t i = 0; i < ticked.size() && i < ticksSize; ++i)
        ticked[i] = ticks[i] == '1';
    return keep(tessaro::replacePersonalDetails(tessaro::withCrLfBreaks(bytes(student, studentSize)),
                                                details, ticked));
}

// Overwrites and lets go of the last answer, so that what was found or replaced does not
// stay in the module's memory once the dialog is closed.
__attribute__((export_name("tessaro_forget"))) void tessaro_forget()
{
    std::fill(answer.begin(), answer.end(), '\0');
    answer.clear();
    answer.shrink_to_fit();
}

}  // extern "C"
