// The debrief of a three-hour mission (2160 position samples and 2000 hits, crashes and wounds)
// read by ReadDebrief, beside a plain read of the same file. The ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "BenchFolder.h"
#include "debrief/DebriefReader.h"
#include "fixtures/DebriefFixtures.h"
#include "model/AppState.h"

using namespace vv;
using vv::bench::BenchFolder;
using vv::bench::PlainRead;

namespace {

constexpr int samples = 2160;
constexpr int events = 2000;

fixtures::Bytes threeHourMission() {
    std::vector<fixtures::DebriefEvent> e;
    int made = 0;
    for (int i = 0; i < samples; ++i) {
        e.push_back(fixtures::Sample(1000000 + 900 * i, 1500000 + 700 * i, 30000 + (i * 37) % 100000, 1, 0));
        // Events come in bursts between the samples, as fights do.
        for (int j = 0; j < 2 && made < events && i % 2 == 0; ++j, ++made) {
            const int kind = made % 20;
            if (kind < 14)
                e.push_back(fixtures::BulletHit(made % 4, made % 6, 1, 0));
            else if (kind < 17)
                e.push_back(
                    {.Other = 0, .Event = 24, .Slot = 0, .Flight = 1, .Byte22 = made % 9, .Byte23 = 2});
            else if (kind < 19)
                e.push_back(
                    fixtures::CrashAt(1000000 + 900 * i, 1500000 + 700 * i, made % 4, made % 6, false));
            else
                e.push_back({.Other = 0, .Event = 2});
        }
    }
    return fixtures::DebriefFile(e);
}

struct Scene {
    BenchFolder folder{"debrief"};
    AppState app;
    Scene() {
        folder.write("debrief.dat", threeHourMission());
        app.debrief.DebriefRegion = "Flanders";
        app.debrief.flights.Known = true;
        app.debrief.flights.PlayerFlight = 1;
        app.debrief.flights.PlayerSlot = 1;
        app.debrief.flights.FlightCount = 4;
        for (int f = 0; f < 4; ++f)
            app.debrief.flights.Flights.push_back(
                {.Squadron = "Jasta " + std::to_string(f + 1),
                 .Mission = "Offensive Patrol",
                 .AircraftCount = 6,
                 .SlotAircraft = std::vector<std::string>(6, "Albatros DVa")});
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_ReadDebrief(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    for (auto _ : state) {
        if (debrief::ReadDebrief(s.app) != debrief::DebriefOutcome::Read)
            state.SkipWithError("no debrief read");
        if (s.app.debrief.results.SampleCount != samples) state.SkipWithError("samples missing");
        benchmark::DoNotOptimize(s.app.debrief.results.ReportText.data());
    }
}

// The same work without the file: records in memory to the report text, so that the cost of
// writing "crash.txt" (an atomic, synced rewrite) shows apart from the reading.
void BM_ParseDebrief(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    const auto bytes = PlainRead(s.folder.sim() / "debrief.dat");
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    for (auto _ : state) {
        std::optional<debrief::Location> last;
        const auto r =
            debrief::ParseDebrief(debrief::DebriefRecords(view), s.app.debrief.flights, "Flanders", "", last);
        benchmark::DoNotOptimize(r.ReportText.data());
    }
}

void BM_PlainReadDebrief(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    const auto file = s.folder.sim() / "debrief.dat";
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(file).data());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // the fastest run of each benchmark
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double t = r.GetAdjustedRealTime();
            const auto [it, fresh] = times.try_emplace(r.run_name.function_name, t);
            if (!fresh && t < it->second) it->second = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Both sides alternately, several times over; the ratio takes the fastest run of each.
    for (int r = 0; r < 5; ++r) {
        benchmark::RegisterBenchmark("BM_PlainReadDebrief", BM_PlainReadDebrief)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_ReadDebrief", BM_ReadDebrief)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_ParseDebrief", BM_ParseDebrief)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(0.1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto plain = reporter.times.find("BM_PlainReadDebrief");
    std::printf("\n");
    for (const auto& [name, label] :
         {std::pair{"BM_ReadDebrief", "ReadDebrief, 3-hour mission / plain read"},
          std::pair{"BM_ParseDebrief", "ReadDebrief's work without the files / plain read"}}) {
        const auto core = reporter.times.find(name);
        if (core == reporter.times.end() || plain == reporter.times.end() || plain->second <= 0) continue;
        const double ratio = core->second / plain->second;
        std::printf("%s: %.2fx (target <= 2.0x)%s\n", label, ratio, ratio <= 2.0 ? "" : "  MISSED");
    }
    return 0;
}
