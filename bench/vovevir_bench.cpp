// The core's file work measured beside the plain I/O of the same bytes: listing 100 saved
// campaigns, finding and reading a big roster, and the dated transfer of 1000 files. Each pair
// runs on the same files in the same run, and the ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;
using vv::bench::PlainRead;

namespace {

constexpr int campaignCount = 100;
constexpr int rosterPilots = 64;
constexpr int rosterVictories = 100;
constexpr int dateFolders = 50;
constexpr int filesPerFolder = 20;
constexpr std::size_t dateFileSize = 100 * 1024;

std::vector<fixtures::Entry> entries(int n, int code) {
    std::vector<fixtures::Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.Day = 1 + i % 28, .Month = 1 + i % 12, .Year = 1916 + i % 3, .Code = code + i % 7});
    return out;
}

std::string tag(int slot) {
    return (slot < 10 ? "0" : "") + std::to_string(slot);
}

// What a simulator folder holds besides the saves: the squadron table, the last-save record and a
// pilot photos the saves name in the shell patch folder.
void writeSimulatorData(const BenchFolder& f) {
    std::vector<fixtures::SquadronRecord> squadrons;
    for (int n = 0; n < 40; ++n)
        squadrons.push_back({.Number = n,
                             .Name = "Jasta " + std::to_string(n + 1),
                             .Locations = {{.Code = 200}, {.Code = 400, .Month = 6, .Year = 1917}},
                             .Aircraft = {{.Code = 5}, {.Code = 7, .FromMonth = 5, .FromYear = 1917}}});
    f.write("data/squadron.dat", fixtures::SquadronFile(squadrons));
    f.write("data/lastsave.dat", fixtures::LastSaveFile("05"));
    for (int i = 0; i < 10; ++i) f.write("data/shellpat/pilot00" + std::to_string(i) + ".bmp", {'B', 'M'});
    // The program's working folder, made at startup.
    fs::create_directories(f.program() / "pilots");
}

// (a) 100 saved campaigns, each with a player of 20 victories and a roster of 16 pilots.
struct CampaignScene {
    BenchFolder folder{"campaigns"};
    std::vector<fs::path> saves;
    CampaignScene() {
        writeSimulatorData(folder);
        std::vector<fixtures::Pilot> roster(16);
        for (std::size_t i = 0; i < roster.size(); ++i) roster[i].Victories = entries(8, 3);
        for (int slot = 0; slot < campaignCount; ++slot) {
            const fixtures::Save save{.SquadronName = "Jasta 11",
                                      .FileName = "campgn" + tag(slot) + ".dat",
                                      .Day = 1 + slot % 28,
                                      .Player = {.LastName = "Pilot" + std::to_string(slot),
                                                 .Photo = "pilot00" + std::to_string(slot % 10) + ".bmp",
                                                 .Squadron = slot % 40,
                                                 .Victories = entries(20, 20),
                                                 .Medals = entries(3, 2)},
                                      .Roster = roster};
            const std::string name = "campaign/campgn" + tag(slot) + ".dat";
            folder.write(name, fixtures::CampaignSave(save));
            saves.push_back(folder.sim() / name);
        }
    }
};

// (b) One save with 64 roster pilots of 100 victories each.
struct RosterScene {
    BenchFolder folder{"roster"};
    fs::path save;
    RosterScene() {
        writeSimulatorData(folder);
        std::vector<fixtures::Pilot> roster;
        for (int i = 0; i < rosterPilots; ++i)
            roster.push_back({.Number = i,
                              .LastName = "Pilot" + std::to_string(i),
                              .Photo = "pilot00" + std::to_string(i % 10) + ".bmp",
                              .Victories = entries(rosterVictories, 20 + i % 10),
                              .Medals = entries(i % 4, 1)});
        const fixtures::Save s{.Player = {.Victories = entries(12, 29), .Medals = entries(2, 3)},
                               .Roster = roster,
                               .Following = {{.First = 1, .Items1 = {1, 2, 3}, .Items2 = {4, 5}}}};
        folder.write("campaign/campgn00.dat", fixtures::CampaignSave(s));
        save = folder.sim() / "campaign/campgn00.dat";
    }
};

// (c) 50 date folders of 20 files of about 100 KB in the program folder's date library.
struct TransferScene {
    BenchFolder folder{"transfer"};
    std::vector<fs::path> sources;
    TransferScene() {
        std::vector<std::uint8_t> content(dateFileSize);
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        for (int d = 0; d < dateFolders; ++d) {
            // 1 January 1917 onwards, a week apart.
            const int day = d * 7;
            const int month = 1 + (day / 28) % 12;
            const std::string date = "17" + tag(month) + tag(1 + day % 28);
            for (int k = 0; k < filesPerFolder; ++k) {
                content[0] = static_cast<std::uint8_t>(d);
                content[1] = static_cast<std::uint8_t>(k);
                const std::string name = "vovevir/date/" + date + "/f" + tag(d) + "_" + tag(k) + ".bmp";
                folder.write(name, content);
                sources.push_back(folder.sim() / name);
            }
        }
        const fixtures::Save backup{.Player = {.Victories = entries(20, 20)}};
        folder.write("campaign/backup00.dat", fixtures::CampaignSave(backup));
        fs::create_directories(folder.sim() / "data/simpatch");
    }
};

template <typename Scene> Scene& scene() {
    static Scene s;
    return s;
}

void freshFolder(const fs::path& p) {
    fs::remove_all(p);
    fs::create_directories(p);
}

// ---- (a)

void BM_LoadCampaignList(benchmark::State& state) {
    CampaignScene& s = scene<CampaignScene>();
    s.folder.enter();
    for (auto _ : state) {
        AppState app;
        LoadCampaignList(app);
        if (app.campaignList.Entries.size() != campaignCount) state.SkipWithError("campaigns missing");
        benchmark::DoNotOptimize(app.campaignList.Entries.data());
    }
}

void BM_PlainReadSaves(benchmark::State& state) {
    CampaignScene& s = scene<CampaignScene>();
    s.folder.enter();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const fs::path& p : s.saves) total += PlainRead(p).size();
        benchmark::DoNotOptimize(total);
    }
}

// ---- (b)

void BM_FindRosterInSave(benchmark::State& state) {
    RosterScene& s = scene<RosterScene>();
    s.folder.enter();
    AppState app;
    app.CurrentSlot = 0;
    app.DetailSwitch = 1;
    SetCampaignFileNames(app);
    ReadCampaignInfo(app);
    for (auto _ : state) {
        FindRosterInSave(app);
        if (app.roster.Pilots.size() != rosterPilots) state.SkipWithError("roster missing");
        benchmark::DoNotOptimize(app.roster.Pilots.data());
    }
}

// The search alone: the save read through the program's file layer and the roster found in it,
// without the details of every pilot (each of the 6400 victories gets its aircraft name there).
void BM_FindRosterSearch(benchmark::State& state) {
    RosterScene& s = scene<RosterScene>();
    s.folder.enter();
    for (auto _ : state) {
        const auto bytes = files::ReadAll("..\\campaign\\campgn00.dat");
        const auto place = bytes ? FindRosterInSave(*bytes) : std::nullopt;
        if (!place) state.SkipWithError("roster missing");
        benchmark::DoNotOptimize(place);
    }
}

void BM_PlainReadRosterSave(benchmark::State& state) {
    RosterScene& s = scene<RosterScene>();
    s.folder.enter();
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(s.save).data());
}

// ---- (c)

void BM_TransferDateFiles(benchmark::State& state) {
    TransferScene& s = scene<TransferScene>();
    s.folder.enter();
    const fs::path patch = s.folder.sim() / "data/simpatch";
    for (auto _ : state) {
        state.PauseTiming();
        freshFolder(patch);
        AppState app;
        app.CurrentSlot = 0;
        SetCampaignFileNames(app);
        app.prefs.dateChecks = 1;
        app.LastTransferDate = 0;
        app.CampaignSummary.ShortYear = 19;
        app.CampaignSummary.Month = 12;
        app.CampaignSummary.Day = 31;
        app.CampaignSummary.Hour = 12;
        state.ResumeTiming();
        TransferDateFiles(app);
        state.PauseTiming();
        std::size_t copied = 0;
        for (const auto& e : fs::directory_iterator(patch)) copied += e.is_regular_file() ? 1 : 0;
        if (copied != s.sources.size()) state.SkipWithError("files missing from the patch folder");
        state.ResumeTiming();
    }
}

void BM_PlainCopyFiles(benchmark::State& state) {
    TransferScene& s = scene<TransferScene>();
    s.folder.enter();
    const fs::path target = s.folder.sim() / "data/plaincopy";
    for (auto _ : state) {
        state.PauseTiming();
        freshFolder(target);
        state.ResumeTiming();
        for (const fs::path& p : s.sources)
            fs::copy_file(p, target / p.filename(), fs::copy_options::overwrite_existing);
    }
}

// ---- ratios

struct Pair {
    const char* core;
    const char* plain;
    const char* label;
    double target;
};

constexpr Pair pairs[] = {
    {"BM_LoadCampaignList", "BM_PlainReadSaves", "LoadCampaignList / plain read", 2.0},
    {"BM_FindRosterSearch", "BM_PlainReadRosterSave", "FindRosterInSave, the search / plain read", 2.0},
    {"BM_FindRosterInSave", "BM_PlainReadRosterSave", "FindRosterInSave with every pilot's details / plain read",
     2.0},
    {"BM_TransferDateFiles", "BM_PlainCopyFiles", "TransferDateFiles / plain copy", 1.2},
};

// The console output as usual, and the time of every run kept for the ratios.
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

// Each pair runs its two sides alternately, several times over, and the ratio takes the fastest
// run of each side: other work on the machine then weighs on neither.
constexpr int repetitions = 5;

void registerPair(const char* core, void (*coreFn)(benchmark::State&), const char* plain,
                  void (*plainFn)(benchmark::State&), double minTime, benchmark::TimeUnit unit) {
    for (int r = 0; r < repetitions; ++r) {
        benchmark::RegisterBenchmark(plain, plainFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
        benchmark::RegisterBenchmark(core, coreFn)->Unit(unit)->UseRealTime()->MinTime(minTime);
    }
}

int main(int argc, char** argv) {
    registerPair("BM_LoadCampaignList", BM_LoadCampaignList, "BM_PlainReadSaves", BM_PlainReadSaves, 0.1,
                 benchmark::kMicrosecond);
    registerPair("BM_FindRosterInSave", BM_FindRosterInSave, "BM_PlainReadRosterSave", BM_PlainReadRosterSave,
                 0.1, benchmark::kMicrosecond);
    registerPair("BM_FindRosterSearch", BM_FindRosterSearch, "BM_PlainReadRosterSave", BM_PlainReadRosterSave, 0.1,
                 benchmark::kMicrosecond);
    registerPair("BM_TransferDateFiles", BM_TransferDateFiles, "BM_PlainCopyFiles", BM_PlainCopyFiles, 0.5,
                 benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const Pair& p : pairs) {
        const auto core = reporter.times.find(p.core);
        const auto plain = reporter.times.find(p.plain);
        if (core == reporter.times.end() || plain == reporter.times.end() || plain->second <= 0) continue;
        const double ratio = core->second / plain->second;
        std::printf("%s: %.2fx (target <= %.1fx)%s\n", p.label, ratio, p.target,
                    ratio <= p.target ? "" : "  MISSED");
    }
    return 0;
}
