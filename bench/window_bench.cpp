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

double runSeconds(const std::string& program, const fs::path& folder, const char* argument = nullptr) {
    std::error_code ec;
    const fs::path before = fs::current_path(ec);
    fs::current_path(folder, ec);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    // What the probes say (Qt's notes on the offscreen platform) is not part of the figures.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const bool started = ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) == 0;
    ::posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (started) ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    fs::current_path(before, ec);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void startTimeCheck() {
    // A program folder with its start picture, inside a simulator folder with its squadron table
    // (without it the first window would be the message that it is missing).
    BenchFolder folder("start");
    folder.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 0, .Name = "Jasta 1"}}));
    fs::create_directories(folder.sim() / "campaign");
    const fs::path picture = fs::path(VOVEVIR_RESOURCES_DIR) / "main.bmp";
    std::error_code ec;
    fs::copy_file(picture, folder.program() / "main.bmp", ec);
    // The three run in turn, round after round. Each start takes tens of milliseconds and varies
    // by a fifth from one to the next with what else the machine does; the ratios are the medians
    // of the rounds' own ratios, which a passing slowdown moves least, the times the fastest runs.
    constexpr int rounds = 21;
    double program = 1e9, minimal = 1e9, text = 1e9;
    std::vector<double> textToEmpty, programToEmpty, programToText;
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        const double m = runSeconds(VOVEVIR_START_MINIMAL, folder.program());
        const double t = runSeconds(VOVEVIR_START_MINIMAL, folder.program(), "text");
        const double p = runSeconds(VOVEVIR_START_PROGRAM, folder.program());
        if (m <= 0 || t <= 0 || p <= 0) {
            failed = true;
            continue;
        }
        minimal = std::min(minimal, m);
        text = std::min(text, t);
        program = std::min(program, p);
        textToEmpty.push_back(t / m);
        programToEmpty.push_back(p / m);
        programToText.push_back(p / t);
    }
    std::printf(
        "start to a shown main menu: %.1f ms; a minimal Qt Widgets window: %.1f ms, with a line of text: "
        "%.1f ms (the fastest of %d runs each)\n",
        program * 1e3, minimal * 1e3, text * 1e3, rounds);
    if (failed) std::printf("  (a probe did not start or end cleanly)\n");
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // A window that shows any text starts the font system (fontconfig reads its configuration,
    // the toolkit builds its font list): the empty window never does, so that no program with a
    // word on its window comes within 1.3x of it. The target is on the window with a line of text.
    PrintRatio("a Qt Widgets window with a line of text / an empty one", median(textToEmpty), 0);
    PrintRatio("program start to a shown main menu / an empty Qt Widgets window", median(programToEmpty),
               1.35);
    PrintRatio("program start to a shown main menu / a Qt Widgets window with a line of text",
               median(programToText), 1.05);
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
    longOperationCheck();
    return 0;
}
