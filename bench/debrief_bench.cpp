// The debrief of a three-hour mission (2160 position samples and 2000 hits, crashes and wounds),
// each side beside the raw file I/O of the same work: ReadDebrief (which reads "debrief.dat" and
// writes "crash.txt") beside a POSIX read of the file and the same bytes written as the atomic
// writer writes them (temporary file, fsync, rename), the two in turn; the reading alone (read and
// parse, no write) beside the POSIX read. The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "BenchScenes.h"
#include "debrief/DebriefReader.h"
#include "model/AppState.h"
#include "model/Files.h"

using namespace vv;
using namespace vv::bench;

namespace {

constexpr int samples = ThreeHourSamples;

struct Scene {
    BenchFolder folder{"debrief"};
    AppState app;
    debrief::DebriefValues debrief;
    std::string report; // the bytes ReadDebrief writes to "crash.txt"
    Scene() {
        folder.write("debrief.dat", ThreeHourMission());
        debrief.DebriefRegion = "Flanders";
        app.flights.Known = true;
        app.flights.PlayerFlight = 1;
        app.flights.PlayerSlot = 1;
        app.flights.FlightCount = 4;
        for (int f = 0; f < 4; ++f)
            app.flights.Flights.push_back(
                {.Squadron = "Jasta " + std::to_string(f + 1),
                 .Mission = "Offensive Patrol",
                 .AircraftCount = 6,
                 .SlotAircraft = std::vector<std::string>(6, "Albatros DVa")});
        folder.enter();
        if (debrief::ReadDebrief(app, debrief) == debrief::DebriefOutcome::Read)
            report = debrief.results.ReportText;
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// The yardstick of the write: content replacing a file as the atomic writer does it, a new file
// beside the target written, synced and closed, then renamed over the target.
bool posixReplace(const char* target, const char* temp, const std::string& content) {
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temp, target) == 0;
}

// ReadDebrief and its yardstick in turn, round by round: both end in an fsync, whose time drifts
// with what else the disk is doing, so each round gives the two the same disk.
double readDebriefBesideRawIo() {
    Scene& s = scene();
    s.folder.enter();
    const auto file = s.folder.sim() / "debrief.dat";
    std::vector<char> buffer;
    bool failed = s.report.empty();
    const Alternated t = Alternate(
        400,
        {[] {},
         [&] {
             if (RawRead(file, buffer) == 0 || !posixReplace("crash.txt", ".crash.txt.tmp", s.report)) failed = true;
         }},
        {[] {},
         [&] {
             if (debrief::ReadDebrief(s.app, s.debrief) != debrief::DebriefOutcome::Read ||
                 s.debrief.results.SampleCount != samples)
                 failed = true;
         }});
    std::printf("ReadDebrief: %.0f us; a POSIX read of debrief.dat and an atomic write of its crash.txt: %.0f us%s\n",
                t.work * 1e6, t.yardstick * 1e6, failed ? "  (a run failed)" : "");
    return failed || t.yardstick <= 0 ? 0 : t.work / t.yardstick;
}

void BM_RawRead(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    const auto file = s.folder.sim() / "debrief.dat";
    std::vector<char> buffer;
    for (auto _ : state) benchmark::DoNotOptimize(RawRead(file, buffer));
}

// ReadDebrief's reading without "crash.txt": the file read through the file layer and parsed into
// everything the windows show.
void BM_ParseDebrief(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    for (auto _ : state) {
        const auto bytes = files::ReadAll(s.debrief.DebriefFile);
        if (!bytes) {
            state.SkipWithError("no debrief read");
            break;
        }
        std::optional<debrief::Location> last;
        const auto r = debrief::ParseDebrief(*bytes, s.app.flights, "Flanders",
                                             "", last);
        benchmark::DoNotOptimize(r.ReportText.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterPair("BM_ParseDebrief", BM_ParseDebrief, "BM_RawRead", BM_RawRead, 0.1, benchmark::kMicrosecond);
    RatioReporter reporter;
    if (!RunRegistered(argc, argv, reporter)) return 1;

    std::printf("\nThe debrief of a 3-hour mission, beside the raw file I/O of the same work:\n");
    PrintRatio("ReadDebrief / raw read + atomic write of the same crash.txt", readDebriefBesideRawIo(), 2.0);
    // The reading alone: the file read through the file layer and parsed into everything the
    // windows show, beside a POSIX read of the same file into a buffer that is reused.
    PrintRatios(reporter, {{"BM_ParseDebrief", "BM_RawRead", "ReadDebrief without crash.txt / raw read", 4.0}});
    return 0;
}
