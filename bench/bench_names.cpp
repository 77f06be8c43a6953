// Times "Namen ersetzen …" in the core: finding the names, e-mail addresses and phone
// numbers in student texts of 100 KB and 2 MB, and replacing them all. Goals: 100 KB within
// 50 ms, 2 MB within 1 s.
#include "names.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double wall;  // median, ms
    double cpu;   // median processor time, ms: what the wall time is on an idle machine
};

// Times each run by both clocks. The two lists are ordered separately, so the wall and processor
// medians may come from different runs. runs must be at least 1.
template <typename Work>
Timing medianMilliseconds(int runs, Work&& work)
{
    std::vector<double> walls, cpus;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        work();
        // std::clock counts the processor time of the whole process, in ticks that CLOCKS_PER_SEC
        // turns into seconds. The wall clock starts before it and is read after it, so it encloses
        // the same work.
        cpus.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        walls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(walls.begin(), walls.begin() + runs / 2, walls.end());
    std::nth_element(cpus.begin(), cpus.begin() + runs / 2, cpus.end());
    return {walls[runs / 2], cpus[runs / 2]};
}

// A class's worth of texts: every paragraph names other pupils, so the people keep growing.
std::string studentText(std::size_t bytes)
{
    static const char* const firsts[] = {"Lena", "Tim", "Ayşe", "Jonas", "Zoë", "Łukasz", "Elif", "Mateusz",
                                         "Giulia", "Andrej", "Jovana", "Noah", "Mia", "Emre", "Sophie"};
    static const char* const lasts[] = {"Schmidt", "Yılmaz", "Nowak", "Petrović", "Weber", "Romano",
                                        "Keller", "Kaya", "Hoffmann", "Becker", "Wagner"};
    std::string text;
    text.reserve(bytes + 1024);
    for (unsigned n = 0; text.size() < bytes; ++n) {
        // 15 and 11 share no factor, so 165 paragraphs pass before a pair of first and last name
        // returns. The step of 7 mixes the last names: n = 0 gives Lena Schmidt, n = 1 Tim Kaya.
        const std::string first = firsts[n % 15], last = lasts[(n * 7) % 11];
        text += "Name: " + first + " " + last + ", 7b\r\n";
        // The phone number contains n, so it differs in each paragraph and the findings go on
        // growing after the names start to repeat.
        text += "In den Ferien war ich mit " + std::string(firsts[(n + 3) % 15]) +
                " am Kai in Hamburg. Das Schiff lag am alten Kai, die Wand war in Rosa gestrichen. " +
                first + "s Hund ist mitgekommen und Frau " + last + " hat uns abgeholt. Weil " +
                firsts[(n + 5) % 15] + " Angst hatte, rief Herr Özdemir die Familie Kowalski an: 0171/" +
                std::to_string(2345678 + n) + " oder " + first + "." + last + "@web.de. Später kam " +
                last + " mit dem Rad. Die Lüneburger Heide ist schön, der Jasmin duftet.\r\n\r\n";
    }
    // Trims the last paragraph to the exact size, possibly in the middle of a name, a number or a
    // UTF-8 character.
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
        double goal;
    };
    // Odd run counts give a true median. The goal is in milliseconds and applies to finding and
    // replacing together.
    const Size sizes[] = {{"100 KB", 100 * 1024, 51, 50.0}, {"2 MB", 2 * 1024 * 1024, 11, 1000.0}};

    std::printf("%-7s %12s %12s %14s %7s %8s %8s\n", "Text", "finden (ms)", "CPU (ms)", "ersetzen (ms)", "Funde",
                "Stellen", "Ziel");
    std::size_t sink = 0;
    bool allMet = true;
    for (const Size& size : sizes) {
        const std::string text = studentText(size.bytes);
        // Declared outside the lambda because the result of the last search is used again, for the
        // ticks, the replacing and the counts in the table.
        tessaro::PersonalDetails details;
        const Timing find = medianMilliseconds(size.runs, [&] {
            details = tessaro::findPersonalDetails(text, "Erlebniserzählung", "Schreibe über deine Ferien.");
        });
        // One tick per finding, so it can be sized only after the search. All are set, which makes
        // the replacing do its full work.
        std::vector<bool> ticks(details.findings.size(), true);
        const Timing replace = medianMilliseconds(size.runs, [&] {
            sink += tessaro::replacePersonalDetails(text, details, ticks).size();
        });
        // Judged by wall time, with the processor time printed just for comparison: 30 ms to find
        // and 20 ms to replace still meet a goal of 50 ms.
        const bool met = find.wall + replace.wall <= size.goal;
        allMet = allMet && met;
        std::printf("%-7s %12.1f %12.1f %14.1f %7zu %8zu %5.0f ms %s\n", size.name, find.wall, find.cpu, replace.wall,
                    details.findings.size(), details.occurrences.size(), size.goal, met ? "ok" : "VERFEHLT");
    }
    // Exits with 1 if either size missed its goal; reading sink here keeps the replacing from
    // being optimised away.
    return sink == 42 || !allMet ? 1 : 0;
}
