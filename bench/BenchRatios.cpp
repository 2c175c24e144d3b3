#include "BenchRatios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vv::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        if (r.error_occurred) continue;
        const double t = r.GetAdjustedRealTime();
        const auto [it, fresh] = times.try_emplace(r.run_name.function_name, t);
        if (!fresh && t < it->second) it->second = t;
    }
    ConsoleReporter::ReportRuns(runs);
}

// Other work on the machine then weighs on neither side.
void RegisterPair(const char* work, void (*workFn)(benchmark::State&), const char* yardstick,
                  void (*yardstickFn)(benchmark::State&), double minTime, benchmark::TimeUnit unit,
                  int repetitions) {
    for (int r = 0; r < repetitions; ++r) {
        benchmark::RegisterBenchmark(yardstick, yardstickFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
        benchmark::RegisterBenchmark(work, workFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
    }
}

Alternated Alternate(int rounds, const Side& yardstick, const Side& work) {
    auto timed = [](const Side& side) {
        side.prepare();
        const auto start = std::chrono::steady_clock::now();
        side.run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Alternated best{1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            best.yardstick = std::min(best.yardstick, timed(yardstick));
            best.work = std::min(best.work, timed(work));
        } else {
            best.work = std::min(best.work, timed(work));
            best.yardstick = std::min(best.yardstick, timed(yardstick));
        }
    }
    return best;
}

void PrintRatio(const std::string& label, double ratio, double target) {
    if (target <= 0) {
        std::printf("%s: %.3fx (for information)\n", label.c_str(), ratio);
        return;
    }
    std::printf("%s: %.3fx (target <= %.1fx)%s\n", label.c_str(), ratio, target,
                ratio <= target ? "" : "  MISSED");
}

bool RunRegistered(int& argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

void PrintRatios(const RatioReporter& reporter, const std::vector<Ratio>& ratios) {
    for (const Ratio& r : ratios) {
        const auto work = reporter.times.find(r.work);
        const auto yardstick = reporter.times.find(r.yardstick);
        if (work == reporter.times.end() || yardstick == reporter.times.end() || yardstick->second <= 0) {
            std::printf("%s: not measured%s\n", r.label.c_str(), r.target > 0 ? "  MISSED" : "");
            continue;
        }
        PrintRatio(r.label, work->second / yardstick->second, r.target);
    }
    std::fflush(stdout);
}

} // namespace vv::bench
