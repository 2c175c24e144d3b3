#pragma once
// How every benchmark program reports: each piece of work runs beside its yardstick, alternately
// and several times over, and the ratio of the fastest run of each side is printed against its
// target, marked when it misses. The exit status does not depend on the figures.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vv::bench {

struct Ratio {
    std::string work; // benchmark names
    std::string yardstick;
    std::string label;
    double target = 0; // 0: printed for information, with no target
};

// The console output as usual, and the time of every run kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // the fastest run of each benchmark
    void ReportRuns(const std::vector<Run>& runs) override;
};

// Registers both sides of a pair, alternately, `repetitions` times.
void RegisterPair(const char* work, void (*workFn)(benchmark::State&), const char* yardstick,
                  void (*yardstickFn)(benchmark::State&), double minTime, benchmark::TimeUnit unit,
                  int repetitions = 5);

// Runs every registered benchmark with the reporter (the command line may narrow them); false when
// the command line holds something Google Benchmark does not know.
bool RunRegistered(int& argc, char** argv, RatioReporter& reporter);

// For work on the disk, whose speed drifts over seconds with what the kernel still has to write
// back: the sides run in turn, `rounds` times, each after its own preparation (not timed), the
// order turned by one every round, so that the drift weighs on all alike. The fastest run of each
// side, in seconds, in the order given.
struct Side {
    std::function<void()> prepare;
    std::function<void()> run;
};
std::vector<double> Alternate(int rounds, const std::vector<Side>& sides);
struct Alternated {
    double work = 0;
    double yardstick = 0;
};
Alternated Alternate(int rounds, const Side& yardstick, const Side& work);

// "label: 1.23x (target <= 2.0x)", with "  MISSED" when it is above; a target of 0 prints
// "label: 1.23x (for information)".
void PrintRatio(const std::string& label, double ratio, double target);
void PrintRatios(const RatioReporter& reporter, const std::vector<Ratio>& ratios);

} // namespace vv::bench
