// The core's work as the user gets it: through the Qt feedback on offscreen windows, beside the
// same physical-limit yardsticks as the core benchmarks (vovevir_bench.cpp). Also the start of the
// program to a shown main menu against a minimal Qt Widgets program, and how long the window goes
// without running its events while the dated transfer copies a large file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "BenchScenes.h"
#include "campaigns/CampaignsScreen.h"
#include "campaigns/ModifyCampaignScreen.h"
#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Slots.h"
#include "shell/QtFeedback.h"
#include "shell/SoundPlayer.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace vv;
using namespace vv::bench;

namespace {

shell::SilentPlayer silence;

// A run of the program's state with the Qt feedback installed, as main() sets it up.
struct WindowApp {
    AppState app;
    shell::QtFeedback feedback{QStringLiteral("Bench")};
    WindowApp() { app.setFeedback(feedback); }
};

void settle() {
    QCoreApplication::processEvents();
}

// Counts the events delivered to any object.
class EventCount : public QObject {
public:
    long delivered = 0;
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

// Runs the window's events until a pass delivers none: what the work left to the toolkit (a view's
// delayed layout, the paint that follows it, a paint of the whole screen) has been done, so that
// "until painted" is until the screen shows the result, not until the first pass of events.
void settleUntilIdle() {
    static EventCount* const count = [] {
        auto* c = new EventCount;
        QCoreApplication::instance()->installEventFilter(c);
        return c;
    }();
    for (int pass = 0; pass < 20; ++pass) { // a timer that fires on every pass ends it too
        const long before = count->delivered;
        QCoreApplication::processEvents();
        if (count->delivered == before) return;
    }
}

// Between two runs of the work the screen lays out and paints what the last one showed, and the
// window's thread waits for Qt's painting threads meanwhile. On this machine whatever runs in the
// next few hundred microseconds after such a wait runs two to three times slower: a raw read of the
// saves as much as the list. A raw read repeated back to back never meets that, so each window's
// work also has a yardstick read after the same work and paint: the row with the target compares
// the two in the same state, and the back-to-back read is shown beside it.

// ---- the campaign list in the Campaigns screen: what "List Campaigns" does

template <typename Scene = CampaignScene> struct CampaignsScreenRun {
    WindowApp w;
    campaigns::CampaignsScreen* screen;
    CampaignsScreenRun() {
        SceneOf<Scene>().folder.enter();
        screen = campaigns::CampaignsScreen::Open(w.app, silence, nullptr);
        settleUntilIdle();
    }
    ~CampaignsScreenRun() {
        screen->hide();
        delete screen;
    }
};

// The user waits until the new list has been painted: `painted` counts that paint too (Qt lays
// out and draws the rows then), otherwise the work ends when the list box holds the rows. Each list
// finds one campaign changed since the last, so that the list box is refilled every time.
template <typename Scene = CampaignScene> void listInCampaignsScreen(benchmark::State& state, bool painted) {
    CampaignsScreenRun<Scene> run;
    const std::size_t campaigns = SceneOf<Scene>().saves.size();
    for (auto _ : state) {
        run.screen->listCampaigns();
        if (painted) settleUntilIdle();
        state.PauseTiming();
        if (run.w.app.campaignList.Entries.size() != campaigns) state.SkipWithError("campaigns missing");
        settleUntilIdle();
        SceneOf<Scene>().changeOneCampaign();
        state.ResumeTiming();
    }
}

void BM_ListInCampaignsScreen(benchmark::State& state) {
    listInCampaignsScreen(state, false);
}

void BM_ListInCampaignsScreenPainted(benchmark::State& state) {
    listInCampaignsScreen(state, true);
}

// The same with half the campaigns: the difference is what each further campaign costs.
void BM_ListHalfInCampaignsScreenPainted(benchmark::State& state) {
    listInCampaignsScreen<HalfCampaignScene>(state, true);
}

void BM_ListHalfInCampaignsScreen(benchmark::State& state) {
    listInCampaignsScreen<HalfCampaignScene>(state, false);
}

void BM_RawReadSavesAfterList(benchmark::State& state) {
    CampaignsScreenRun<> run;
    CampaignScene& scene = SceneOf<CampaignScene>();
    std::vector<char> buffer;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const fs::path& p : scene.saves) total += RawRead(p, buffer);
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        run.screen->listCampaigns();
        settleUntilIdle();
        scene.changeOneCampaign();
        state.ResumeTiming();
    }
}

// What one more campaign adds to the painted list, against what reading one more save takes: the
// differences between the lists of 100 and of 50 campaigns and between the reads of their saves.
void perCampaignCheck(const RatioReporter& reporter) {
    const auto time = [&](const char* name) {
        const auto t = reporter.times.find(name);
        return t == reporter.times.end() ? -1.0 : t->second;
    };
    const double whole = time("BM_ListInCampaignsScreenPainted"),
                 half = time("BM_ListHalfInCampaignsScreenPainted");
    const double read = time("BM_RawReadSaves"), halfRead = time("BM_RawReadHalfSaves");
    const char* const label = "cost per extra campaign in the Campaigns screen / raw read per save";
    if (whole < 0 || half < 0 || read < 0 || halfRead < 0 || read <= halfRead) {
        std::printf("%s: not measured  MISSED\n", label);
        return;
    }
    const double extra = CampaignCount - CampaignCount / 2;
    const double perCampaign = (whole - half) / extra, perSave = (read - halfRead) / extra;
    std::printf(
        "the painted list of %d campaigns: %.0f us, of %d: %.0f us; %.1f us per extra campaign, the raw "
        "read %.1f us per save\n",
        CampaignCount, whole, CampaignCount / 2, half, perCampaign, perSave);
    PrintRatio(label, perCampaign / perSave, 3.0);
    // Without the paint, whose cost depends on the rows shown rather than on how many there are.
    const double listed = time("BM_ListInCampaignsScreen"), halfListed = time("BM_ListHalfInCampaignsScreen");
    if (listed > 0 && halfListed > 0)
        PrintRatio("the same, the lists until they hold the campaigns",
                   (listed - halfListed) / extra / perSave, 0);
}

// ---- the roster in the Modify Campaign screen: "View Pilots"

struct ModifyScreenRun {
    WindowApp w;
    std::optional<campaigns::ModifyCampaignScreen> screen;
    QPushButton* viewPilots = nullptr;
    explicit ModifyScreenRun(benchmark::State& state) {
        SceneOf<RosterScene>().folder.enter();
        w.app.CurrentSlot = 0;
        w.app.DetailSwitch = 1;
        SetCampaignFileNames(w.app);
        RefreshCampaignSummary(w.app);
        screen.emplace(w.app, nullptr);
        screen->show();
        settleUntilIdle();
        viewPilots = screen->findChild<QPushButton*>(QStringLiteral("Command10"));
        if (!viewPilots) state.SkipWithError("no View Pilots button");
    }
};

// Each View Pilots reads the same save, as when the player looks again; `changing` renames a
// pilot in it before each, so that the list has a line to show anew and lays out and paints all
// its rows again.
void viewPilotsInWindow(benchmark::State& state, bool painted, bool changing = false) {
    ModifyScreenRun run(state);
    if (!run.viewPilots) return;
    for (auto _ : state) {
        run.viewPilots->click();
        if (painted) settleUntilIdle();
        state.PauseTiming();
        if (run.w.app.roster.Pilots.size() != RosterPilots) state.SkipWithError("roster missing");
        settleUntilIdle();
        if (changing) SceneOf<RosterScene>().changeOnePilot();
        state.ResumeTiming();
    }
}

void BM_ViewPilotsInWindow(benchmark::State& state) {
    viewPilotsInWindow(state, false);
}

void BM_ViewPilotsPainted(benchmark::State& state) {
    viewPilotsInWindow(state, true);
}

void BM_ViewPilotsRenamedPainted(benchmark::State& state) {
    viewPilotsInWindow(state, true, true);
}

void BM_RawReadRosterAfterViewPilots(benchmark::State& state) {
    ModifyScreenRun run(state);
    if (!run.viewPilots) return;
    const fs::path& save = SceneOf<RosterScene>().save;
    std::vector<char> buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawRead(save, buffer));
        state.PauseTiming();
        run.viewPilots->click();
        settleUntilIdle();
        state.ResumeTiming();
    }
}

// ---- the dated transfer with its progress in the main window's title

TransferRatios transferInWindow() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Main"));
    window.resize(640, 480);
    window.show();
    settle();
    return TransferBesideKernelCopies([&](AppState& app) {
        shell::QtFeedback feedback{QStringLiteral("Bench")};
        feedback.addProgressWindow(&window);
        app.setFeedback(feedback);
        TransferDateFiles(app);
        settle();
    });
}

// ---- the start: from exec to the first painted window, the program against a minimal one

// A probe's run: its time from exec to its end, and the most memory it held (its peak resident set).
struct ProbeRun {
    double seconds = -1; // below 0 when it did not start or end cleanly
    double peakMegabytes = 0;
};

// Runs a probe in `folder` to the end `until` names (see QuitWhenShown.cpp: "" the first paint,
// "idle", "campaigns", "debrief").
ProbeRun runProbe(const std::string& program, const fs::path& folder, const char* argument, const char* until) {
    std::error_code ec;
    const fs::path before = fs::current_path(ec);
    fs::current_path(folder, ec);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VOVEVIR_PROBE_UNTIL=", 20) != 0) environment.emplace_back(*e);
    if (*until) environment.push_back(std::string("VOVEVIR_PROBE_UNTIL=") + until);
    // The probe tells its own peak: the kernel's figure for a child started by posix_spawn (vfork)
    // would include the peak of this process.
    const fs::path peakFile = fs::temp_directory_path() / ("vovevir-probe-peak-" + std::to_string(::getpid()));
    fs::remove(peakFile, ec);
    environment.push_back("VOVEVIR_PROBE_PEAK=" + peakFile.string());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    // What the probes say (Qt's notes on the offscreen platform) is not part of the figures.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const bool started = ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, envp.data()) == 0;
    ::posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (started) ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    fs::current_path(before, ec);
    ProbeRun run;
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.seconds = std::chrono::duration<double>(end - start).count();
    long kilobytes = 0;
    if (std::FILE* peak = std::fopen(peakFile.c_str(), "r")) {
        if (std::fscanf(peak, "%ld", &kilobytes) != 1) kilobytes = 0;
        std::fclose(peak);
    }
    fs::remove(peakFile, ec);
    if (kilobytes <= 0) run.seconds = -1;
    run.peakMegabytes = static_cast<double>(kilobytes) / 1024.0;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// What the program folder holds when the program runs: every resource it ships with.
void layInResources(const BenchFolder& folder) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VOVEVIR_RESOURCES_DIR), ec))
        if (e.is_regular_file(ec))
            fs::copy_file(e.path(), folder.program() / e.path().filename(), fs::copy_options::overwrite_existing, ec);
}

// The probes run in turn, round after round. Each start takes tens of milliseconds and varies
// by a fifth from one to the next with what else the machine does; the ratios are the medians
// of the rounds' own ratios, which a passing slowdown moves least, the times the fastest runs.
struct Probe {
    std::string program;
    const char* argument = nullptr;
    const char* until = "";
    const fs::path* folder = nullptr;
};

struct ProbeFigures {
    std::vector<double> fastest;            // seconds, per probe
    std::vector<double> peak;               // megabytes, the median per probe
    std::vector<std::vector<double>> times; // per round, per probe
    std::vector<std::vector<double>> peaks;
    bool failed = false;
    // The median over the rounds of probe a's time (or peak) over probe b's.
    double timeRatio(std::size_t a, std::size_t b) const { return ratio(times, a, b); }
    double peakRatio(std::size_t a, std::size_t b) const { return ratio(peaks, a, b); }

private:
    static double ratio(const std::vector<std::vector<double>>& rounds, std::size_t a, std::size_t b) {
        std::vector<double> r;
        for (const std::vector<double>& round : rounds) r.push_back(round[a] / round[b]);
        return median(r);
    }
};

ProbeFigures runProbes(const std::vector<Probe>& probes, int rounds) {
    ProbeFigures f;
    f.fastest.assign(probes.size(), 1e9);
    std::vector<std::vector<double>> peaksOf(probes.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> times, peaks;
        for (const Probe& p : probes) {
            const ProbeRun run = runProbe(p.program, *p.folder, p.argument, p.until);
            if (run.seconds <= 0) break;
            times.push_back(run.seconds);
            peaks.push_back(run.peakMegabytes);
        }
        if (times.size() != probes.size()) {
            f.failed = true;
            continue;
        }
        for (std::size_t i = 0; i < probes.size(); ++i) {
            f.fastest[i] = std::min(f.fastest[i], times[i]);
            peaksOf[i].push_back(peaks[i]);
        }
        f.times.push_back(times);
        f.peaks.push_back(peaks);
    }
    for (const std::vector<double>& p : peaksOf) f.peak.push_back(median(p));
    return f;
}

void startTimeCheck() {
    // A program folder with its resources, inside a simulator folder with its squadron table
    // (without it the first window would be the message that it is missing).
    BenchFolder folder("start");
    folder.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 0, .Name = "Jasta 1"}}));
    fs::create_directories(folder.sim() / "campaign");
    layInResources(folder);
    // A player's program folder after a long while: a pilot folder for each of 100 campaigns, each
    // with its journal, notes and a debrief or two (what the start's upkeep goes through).
    for (int slot = 0; slot < CampaignCount; ++slot) {
        const std::string pilot = "vovevir/pilots/campgn" + std::to_string(100 + slot).substr(1) + "/";
        for (const char* file : {"journal.txt", "notes.txt", "debrief.dat", "mission1.dat", "mission2.dat"})
            folder.write(pilot + file, std::vector<std::uint8_t>(512, 'x'));
    }
    const fs::path& here = folder.program();
    enum { empty, text, program, emptyIdle, textIdle, programIdle };
    const ProbeFigures f = runProbes({{VOVEVIR_START_MINIMAL, nullptr, "", &here},
                                      {VOVEVIR_START_MINIMAL, "text", "", &here},
                                      {VOVEVIR_START_PROGRAM, nullptr, "", &here},
                                      {VOVEVIR_START_MINIMAL, nullptr, "idle", &here},
                                      {VOVEVIR_START_MINIMAL, "text", "idle", &here},
                                      {VOVEVIR_START_PROGRAM, nullptr, "idle", &here}},
                                     21);
    std::printf(
        "start to a shown main menu: %.1f ms; a minimal Qt Widgets window: %.1f ms, with a line of text: "
        "%.1f ms (the fastest of %zu runs each)\n",
        f.fastest[program] * 1e3, f.fastest[empty] * 1e3, f.fastest[text] * 1e3, f.times.size());
    std::printf("start until idle: %.1f ms; the empty window: %.1f ms, the one with a line of text: %.1f ms\n",
                f.fastest[programIdle] * 1e3, f.fastest[emptyIdle] * 1e3, f.fastest[textIdle] * 1e3);
    if (f.failed) std::printf("  (a probe did not start or end cleanly)\n");
    // A window that shows any text starts the font system (fontconfig reads its configuration,
    // the toolkit builds its font list): the empty window never does, so that no program with a
    // word on its window comes within 1.3x of it. The targets are on the window with a line of text.
    PrintRatio("a Qt Widgets window with a line of text / an empty one", f.timeRatio(text, empty), 0);
    PrintRatio("program start to a shown main menu / an empty Qt Widgets window", f.timeRatio(program, empty),
               1.35);
    PrintRatio("program start to a shown main menu / a Qt Widgets window with a line of text",
               f.timeRatio(program, text), 1.05);
    PrintRatio("program start until idle (the deferred upkeep done) / the window with a line of text until idle",
               f.timeRatio(programIdle, textIdle), 1.3);
    PrintRatio("the same / the empty window until idle", f.timeRatio(programIdle, emptyIdle), 0);
}

// ---- peak memory: the program at work beside a minimal window, in the same run

void memoryCheck() {
    // The Campaigns screen listing 100 campaigns, and the debrief of a three-hour mission opened
    // from the main menu, each in a program folder with its resources.
    const CampaignScene& campaigns = SceneOf<CampaignScene>();
    layInResources(campaigns.folder);
    BenchFolder debrief("debrief-window");
    debrief.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 0, .Name = "Jasta 1"}}));
    fs::create_directories(debrief.sim() / "campaign");
    debrief.write("debrief.dat", ThreeHourMission());
    layInResources(debrief);
    enum { text, campaignsScreen, debriefScreen };
    const ProbeFigures f = runProbes({{VOVEVIR_START_MINIMAL, "text", "idle", &debrief.program()},
                                      {VOVEVIR_START_PROGRAM, nullptr, "campaigns", &campaigns.folder.program()},
                                      {VOVEVIR_START_PROGRAM, nullptr, "debrief", &debrief.program()}},
                                     7);
    std::printf("peak memory: the Campaigns screen with %d campaigns %.1f MB, the debrief of a 3-hour mission "
                "%.1f MB; a Qt Widgets window with a line of text %.1f MB (the medians of %zu runs)\n",
                CampaignCount, f.peak[campaignsScreen], f.peak[debriefScreen], f.peak[text], f.peaks.size());
    if (f.failed) std::printf("  (a probe did not start or end cleanly)\n");
    PrintRatio("peak memory, the Campaigns screen with 100 campaigns / a Qt Widgets window with a line of text",
               f.peakRatio(campaignsScreen, text), 1.2);
    PrintRatio("peak memory, the debrief of a 3-hour mission / a Qt Widgets window with a line of text",
               f.peakRatio(debriefScreen, text), 1.2);
}

// ---- long operations: the longest the window goes without running its events

void longOperationCheck() {
    constexpr std::size_t bigFile = std::size_t{256} << 20;
    BenchFolder folder("long");
    {
        std::vector<std::uint8_t> content(bigFile);
        for (std::size_t i = 0; i < content.size(); i += 4096)
            content[i] = static_cast<std::uint8_t>(i >> 12);
        folder.write("vovevir/date/170101/big.bmp", content);
        folder.write("vovevir/date/170102/small.bmp", {'B', 'M'});
    }
    fs::create_directories(folder.sim() / "data/simpatch");
    // The earlier benchmarks and the source file leave the disk much to write back, and the kernel
    // makes writers wait for that: it is written out first, so that the check sees this transfer.
    ::sync();
    folder.enter();
    WindowApp w;
    PrepareTransfer(w.app);
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick; // runs whenever the window's events run
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    clock.start();
    TransferDateFiles(w.app);
    longest = std::max(longest, clock.nsecsElapsed() - last);
    tick.stop();
    const double ms = static_cast<double>(longest) / 1e6;
    std::printf(
        "dated transfer of a 256 MB file: the window's events waited at most %.1f ms (target <= 100 ms)%s\n",
        ms, ms <= 100 ? "" : "  MISSED");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    RegisterPair("BM_ListInCampaignsScreen", BM_ListInCampaignsScreen, "BM_RawReadSavesAfterList",
                 BM_RawReadSavesAfterList, 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ViewPilotsInWindow", BM_ViewPilotsInWindow, "BM_RawReadRosterAfterViewPilots",
                 BM_RawReadRosterAfterViewPilots, 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ListInCampaignsScreenPainted", BM_ListInCampaignsScreenPainted, "BM_RawReadSaves",
                 BM_RawReadSaves, 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ViewPilotsPainted", BM_ViewPilotsPainted, "BM_RawReadRosterSave", BM_RawReadRosterSave,
                 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ViewPilotsRenamedPainted", BM_ViewPilotsRenamedPainted, "BM_RawReadRosterSave",
                 BM_RawReadRosterSave, 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ListHalfInCampaignsScreen", BM_ListHalfInCampaignsScreen, "BM_RawReadHalfSaves",
                 BM_RawReadHalfSaves, 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_ListHalfInCampaignsScreenPainted", BM_ListHalfInCampaignsScreenPainted,
                 "BM_RawReadHalfSaves", BM_RawReadHalfSaves, 0.1, benchmark::kMicrosecond);
    RatioReporter reporter;
    if (!RunRegistered(argc, argv, reporter)) return 1;

    std::printf("\nIn the windows, with the Qt feedback, offscreen:\n");
    PrintRatios(
        reporter,
        {
            // Targets against the raw read back to back, the physical limit; the read after the
            // same paint adds a fixed wait of the toolkit's and is shown for information only.
            {"BM_ListInCampaignsScreen", "BM_RawReadSaves",
             "list 100 campaigns in the Campaigns screen / raw read back to back", 0},
            {"BM_ListInCampaignsScreen", "BM_RawReadSavesAfterList",
             "the same list / raw read after the same paint", 0},
            {"BM_RawReadSavesAfterList", "BM_RawReadSaves", "raw read after a paint / raw read back to back",
             0},
            {"BM_ListInCampaignsScreenPainted", "BM_RawReadSaves",
             "the list until the screen has painted it / raw read back to back", 2.5},
            {"BM_ViewPilotsInWindow", "BM_RawReadRosterSave",
             "View Pilots, 64 pilots x 100 victories / raw read back to back", 0},
            {"BM_ViewPilotsInWindow", "BM_RawReadRosterAfterViewPilots",
             "View Pilots / raw read after the same paint", 0},
            {"BM_ViewPilotsPainted", "BM_RawReadRosterSave",
             "View Pilots until the screen has painted the roster / raw read back to back", 4.0},
            // Drawing the text of the rows it shows is most of this, and no less than Qt takes.
            {"BM_ViewPilotsRenamedPainted", "BM_RawReadRosterSave",
             "View Pilots with a pilot renamed, until every row is painted again / raw read back to back", 0},
        });
    perCampaignCheck(reporter);
    const TransferRatios transfer = transferInWindow();
    PrintRatio("dated transfer with progress in a window title / kernel copy without half files",
               transfer.toAtomicCopies, 1.2);
    PrintRatio("the same / plain kernel copy", transfer.toPlainCopies, 0);
    startTimeCheck();
    memoryCheck();
    longOperationCheck();
    return 0;
}
