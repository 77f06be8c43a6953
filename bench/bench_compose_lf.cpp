// The native yardstick for the web page's composition: the prompt from a 1 MB student text
// whose lines end in LF, as a text box gives it: its breaks made CR LF, then composed.
// Prints the median in microseconds.
#include "linebreaks.h"
#include "prompt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main()
{
    const std::string line = "Die Schülerin schreibt über Äpfel, Birnen und Öl.\n";
    std::string text;
    while (text.size() < 1024 * 1024)
        text += line;

    tessaro::PromptInput input;
    input.subject = "Deutsch";
    input.grade = "8. Klasse";
    input.topic = "Erörterung";
    input.task = "Erörtere die Frage, ob Hausaufgaben sinnvoll sind.";
    input.spelling = input.errorMarking = true;

    tessaro::PhraseSlots phrases;
    std::vector<double> times;
    unsigned sink = 0;
    for (int run = 0; run < 101; ++run) {
        const auto start = std::chrono::steady_clock::now();
        input.studentText = tessaro::withCrLfBreaks(text);
        sink += static_cast<unsigned char>(phrases.compose(input).back());
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 50, times.end());
    std::printf("1 MB mit LF, Umbrüche und Zusammenbau (µs): %.1f\n", times[50]);
    return sink == 42 ? 1 : 0;
}
