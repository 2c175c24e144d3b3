/*
 * Turns timings into ratios between a piece of work and its yardstick, in two ways. Work
 * registered with Google Benchmark goes through RegisterPair and RunRegistered, the reporter
 * gathers the times by name, and PrintRatios looks them up afterwards. Alternate needs no
 * registration: it times callables itself and returns the seconds. Both keep the fastest run,
 * since disturbances only ever add time.
 */
#include "BenchRatios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vv::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        // A failed run has no usable time and must not become the minimum.
        if (r.error_occurred) continue;
        const double t = r.GetAdjustedRealTime();
        // The key is the bare function name, without the suffixes the console shows for options
        // such as the minimum time, so it equals the name given to RegisterPair. Times of 5, 4 and
        // 6 leave 4.
        const auto [it, fresh] = times.try_emplace(r.run_name.function_name, t);
        if (!fresh && t < it->second) it->second = t;
    }
    ConsoleReporter::ReportRuns(runs);
}

// Other work on the machine then weighs on neither side.
void RegisterPair(const char* work, void (*workFn)(benchmark::State&), const char* yardstick,
                  void (*yardstickFn)(benchmark::State&), double minTime, benchmark::TimeUnit unit,
                  int repetitions) {
    // Repeated names are intended: their runs fall under one key in the reporter. Both sides get
    // the same unit, which the ratio relies on because the times are kept in it.
    for (int r = 0; r < repetitions; ++r) {
        benchmark::RegisterBenchmark(yardstick, yardstickFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
        benchmark::RegisterBenchmark(work, workFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
    }
}

std::vector<double> Alternate(int rounds, const std::vector<Side>& sides) {
    std::vector<double> best(sides.size(), 1e300);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < sides.size(); ++k) {
            // With three sides the order is 0 1 2, then 1 2 0, then 2 0 1. Results are stored by
            // side and not by turn, so the rotation does not show in them.
            const std::size_t i = (k + static_cast<std::size_t>(round)) % sides.size();
            sides[i].prepare();
            const auto start = std::chrono::steady_clock::now();
            sides[i].run();
            best[i] = std::min(
                best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    return best;
}

Alternated Alternate(int rounds, const Side& yardstick, const Side& work) {
    const std::vector<double> best = Alternate(rounds, {yardstick, work});
    return {.work = best[1], .yardstick = best[0]};
}

void PrintRatio(const std::string& label, double ratio, double target) {
    if (target <= 0) {
        std::printf("%s: %.3fx (for information)\n", label.c_str(), ratio);
        return;
    }
    std::printf("%s: %.3fx (target <= %gx)%s\n", label.c_str(), ratio, target,
                ratio <= target ? "" : "  MISSED");
}

bool RunRegistered(int& argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so whatever is left over is unknown and stops
    // the run before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

void PrintRatios(const RatioReporter& reporter, const std::vector<Ratio>& ratios) {
    for (const Ratio& r : ratios) {
        const auto work = reporter.times.find(r.work);
        const auto yardstick = reporter.times.find(r.yardstick);
        // A filter on the command line can leave either side without a time. A ratio with a target
        // then counts as missed, so that a gap is not taken for a pass.
        if (work == reporter.times.end() || yardstick == reporter.times.end() || yardstick->second <= 0) {
            std::printf("%s: not measured%s\n", r.label.c_str(), r.target > 0 ? "  MISSED" : "");
            continue;
        }
        PrintRatio(r.label, work->second / yardstick->second, r.target);
    }
    std::fflush(stdout);
}

} // namespace vv::bench
