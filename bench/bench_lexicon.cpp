// Times the name finder's table lookups: a word form, a name, a compound split and the key
// (lowerNfc) for a mix of German words, names, compounds and unknown words. Goal: a lookup
// well under a microsecond.
#include "names/lexicon.h"
#include "names/namedata.h"
#include "names/unicode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Median nanoseconds per call of work over the keys, from runs rounds.
template <typename Work>
double medianNanoseconds(int runs, const std::vector<std::string>& keys, Work&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        // One lookup is too short for the clock, so a whole round is timed and divided by the
        // number of keys. keys must therefore not be empty. The cost of the loop and of the call
        // to work is part of the figure.
        for (const std::string& key : keys)
            work(key);
        times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                        static_cast<double>(keys.size()));
    }
    // With 201 rounds this places index 100, the true middle; the rest stays unsorted.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

}  // namespace

int main()
{
    static const char* const spellings[] = {
        "Tomaten", "läuft", "schöneren", "Häuser", "der", "und", "gestern", "Klassenfahrt", "Berlin",
        "Schiller", "Lena", "Yılmaz", "Kowalczyk", "Zoë", "Ayşe", "Rosa", "Fischer", "Klassenfahrtsgeld",
        "Fußballtraining", "Schokoladenkuchen", "Hausaufgaben", "Übermorgen", "Habiba", "Awet", "Nguyễn",
        "Wahrscheinlichkeitsrechnung", "Geburtstagsfeier", "Çağla", "Łukasz", "Mateusz", "xyzzy", "Ferien"};
    std::vector<std::string> texts, keys;
    // 32 copies of the 32 spellings make 1024 lookups a round, enough to make the two clock
    // readings negligible.
    for (int copy = 0; copy < 32; ++copy)
        for (const char* s : spellings)
            texts.emplace_back(s);
    // The keys are made before any timing, so the three lookups below are measured without the
    // cost of lowerNfc.
    for (const std::string& t : texts)
        keys.push_back(tessaro::names::lowerNfc(t));

    unsigned sink = 0;
    const int runs = 201;
    // Both fields go into sink, so the compiler has to keep the lookup and its result.
    const double word = medianNanoseconds(runs, keys, [&](const std::string& k) {
        const auto info = tessaro::names::lookupWord(k);
        sink += info.word + info.proper;
    });
    const double name = medianNanoseconds(runs, keys, [&](const std::string& k) {
        const auto info = tessaro::names::lookupName(k);
        sink += info.first + info.last;
    });
    const double compound = medianNanoseconds(runs, keys, [&](const std::string& k) {
        sink += tessaro::names::isCompound(k);
    });
    // Runs over texts, not keys: the keys have already been through lowerNfc, and the spellings as
    // written are the realistic input.
    const double key = medianNanoseconds(runs, texts, [&](const std::string& t) {
        sink += static_cast<unsigned>(tessaro::names::lowerNfc(t).size());
    });
    std::printf("%-28s %10s\n", "Nachschlagen", "ns/Wort");
    std::printf("%-28s %10.0f\n", "lookupWord", word);
    std::printf("%-28s %10.0f\n", "lookupName", name);
    std::printf("%-28s %10.0f\n", "isCompound", compound);
    std::printf("%-28s %10.0f\n", "lowerNfc", key);
    // Compares the unrounded medians, so 999.6 is printed as 1000 and still meets the goal.
    // isCompound and lowerNfc are shown but have no limit.
    const bool met = word < 1000 && name < 1000;
    std::printf("Ziel: lookupWord und lookupName unter 1000 ns: %s\n", met ? "ok" : "VERFEHLT");
    // A missed goal gives exit code 1, so a script can notice it without reading the table.
    return sink == 42 || !met ? 1 : 0;
}
