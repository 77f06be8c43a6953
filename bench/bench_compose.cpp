// Times the prompt composition for student texts of 1 KB, 1 MB and 16 MB against a
// plain copy of as many bytes as the prompt has: the floor, since the prompt has to be
// written at least once.
#include "prompt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the median, so a few runs disturbed by other processes do not shift the figure. runs must
// be at least 1, and odd for a true middle: 301 runs give index 150.
template <typename Work>
double medianMicroseconds(int runs, Work&& work)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // Puts just the middle element in its sorted place, which is all the next line reads.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

// Repeats one line with two-byte letters and CR LF breaks until the size is reached. The extra
// line in the reserve covers the overshoot of the last append.
std::string studentText(std::size_t bytes)
{
    const std::string line = "Die Schülerin schreibt über Äpfel, Birnen und Öl.\r\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    // Cuts to the exact byte count, which may fall inside a line or even inside a UTF-8 character.
    text.resize(bytes);
    return text;
}

}  // namespace

int main()
{
    struct Size {
        const char* name;
        std::size_t bytes;
        int runs;
    };
    const Size sizes[] = {{"1 KB", 1024, 20001}, {"1 MB", 1024 * 1024, 301}, {"16 MB", 16 * 1024 * 1024, 31}};

    std::printf("%-6s %14s %14s %7s\n", "Text", "compose (µs)", "Kopie (µs)", "Faktor");
    // Takes a byte of each result and feeds the exit code, so the optimiser cannot drop the timed
    // work.
    unsigned sink = 0;
    for (const Size& size : sizes) {
        tessaro::PromptInput input;
        input.subject = "Deutsch";
        input.grade = "8. Klasse";
        input.topic = "Erörterung";
        input.task = "Erörtere die Frage, ob Hausaufgaben sinnvoll sind.";
        input.studentText = studentText(size.bytes);
        input.spelling = input.errorMarking = true;

        tessaro::PhraseSlots phrases;
        const double compose = medianMicroseconds(size.runs, [&] {
            sink += static_cast<unsigned char>(phrases.compose(input).back());
        });

        // Needs the compose runs above: PROMPT has the length of the finished prompt just after
        // them.
        const std::string source(phrases.PROMPT.size(), 'x');
        // Lives outside the timed lambda, so after the first run the assignment reuses its buffer
        // and the median shows the copying without an allocation.
        std::string copy;
        const double plain = medianMicroseconds(size.runs, [&] {
            copy = source;
            sink += static_cast<unsigned char>(copy.back());
        });

        std::printf("%-6s %14.1f %14.1f %6.2fx\n", size.name, compose, plain, compose / plain);
    }
    return sink == 42 ? 1 : 0;
}
