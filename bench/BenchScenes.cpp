/*
 * Builds the simulator folders the benchmarks read and change, and measures the yardsticks that
 * work on them. Each scene writes its files in its constructor, and SceneOf keeps the one
 * instance, so the cost of laying it out falls on the first use and outside the timed loops. All
 * content is computed from loop counters, which makes it the same in every run. The scenes that
 * can change keep both versions of the changing save in memory, so a change costs one file write
 * and no encoding.
 */
#include "BenchScenes.h"

#include <cstdio>
#include <optional>
#include <string>

#include "BenchRatios.h"
#include "fixtures/DebriefFixtures.h"
#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/Slots.h"

namespace fs = std::filesystem;

namespace vv::bench {
namespace {

constexpr int dateFolders = 50;
constexpr int filesPerFolder = 20;
// 50 times 20 files of 102400 bytes come to 1000 files and about 100 MB.
constexpr std::size_t dateFileSize = 100 * 1024;

// Days stop at 28 so that each one exists in every month. The periods differ, so neighbouring
// entries vary: with code 20, entry 13 is 14 February 1917 with code 26.
std::vector<fixtures::Entry> entries(int n, int code) {
    std::vector<fixtures::Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.Day = 1 + i % 28, .Month = 1 + i % 12, .Year = 1916 + i % 3, .Code = code + i % 7});
    return out;
}

std::string tag(int slot) {
    return SlotTag(slot);
}

// What a simulator folder holds besides the saves: the squadron table, the last-save record and
// the pilot photos the saves name in the shell patch folder.
void writeSimulatorData(const BenchFolder& f) {
    // Numbers 0 to 39 cover every squadron the campaign saves refer to (slot % 40), and the ten
    // photos below cover every photo name the scenes use (% 10).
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

} // namespace

std::vector<std::uint8_t> ThreeHourMission() {
    constexpr int events = 2000;
    std::vector<fixtures::DebriefEvent> e;
    int made = 0;
    for (int i = 0; i < ThreeHourSamples; ++i) {
        e.push_back(fixtures::Sample(1000000 + 900 * i, 1500000 + 700 * i, 30000 + (i * 37) % 100000, 1, 0));
        // Each even sample is followed by two events until 2000 are made, which happens at sample
        // 1998; the remaining samples stand alone. Of every 20 events 14 are bullet hits and 2 are
        // crashes, placed at the position of the sample just before them.
        for (int j = 0; j < 2 && made < events && i % 2 == 0; ++j, ++made) {
            const int kind = made % 20;
            if (kind < 14)
                e.push_back(fixtures::BulletHit(made % 4, made % 6, 1, 0));
            else if (kind < 17)
                e.push_back({.Other = 0, .Event = 24, .Slot = 0, .Flight = 1, .Byte22 = made % 9, .Byte23 = 2});
            else if (kind < 19)
                e.push_back(fixtures::CrashAt(1000000 + 900 * i, 1500000 + 700 * i, made % 4, made % 6, false));
            else
                e.push_back({.Other = 0, .Event = 2});
        }
    }
    return fixtures::DebriefFile(e);
}

CampaignScene::CampaignScene(int count) : folder("campaigns" + std::to_string(count)) {
    writeSimulatorData(folder);
    std::vector<fixtures::Pilot> roster(16);
    for (std::size_t i = 0; i < roster.size(); ++i) roster[i].Victories = entries(8, 3);
    for (int slot = 0; slot < count; ++slot) {
        // Every field depends on the slot alone, so a scene with fewer campaigns holds exactly the
        // first ones of a larger scene. HalfCampaignScene relies on this.
        fixtures::Save save{.SquadronName = "Jasta 11",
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
        if (slot == 0) {
            // Version 0 equals the file just written, with day 1, and version 1 has day 2. As
            // shown_ starts at 0, the first change writes version 1 and really alters the file.
            changing_[0] = fixtures::CampaignSave(save);
            ++save.Day;
            changing_[1] = fixtures::CampaignSave(save);
        }
    }
}

void CampaignScene::changeOneCampaign() {
    shown_ = 1 - shown_;
    folder.write("campaign/campgn" + tag(0) + ".dat", changing_[shown_]);
}

RosterScene::RosterScene() {
    writeSimulatorData(folder);
    std::vector<fixtures::Pilot> roster;
    // The number of medals runs from 0 to 3, so every fourth pilot has none.
    for (int i = 0; i < RosterPilots; ++i)
        roster.push_back({.Number = i,
                          .LastName = "Pilot" + std::to_string(i),
                          .Photo = "pilot00" + std::to_string(i % 10) + ".bmp",
                          .Victories = entries(RosterVictories, 20 + i % 10),
                          .Medals = entries(i % 4, 1)});
    fixtures::Save s{.Player = {.Victories = entries(12, 29), .Medals = entries(2, 3)},
                     .Roster = roster,
                     .Following = {{.First = 1, .Items1 = {1, 2, 3}, .Items2 = {4, 5}}}};
    // Encoded before the renaming below, so the two versions differ in the first pilot's name
    // alone.
    changing_[0] = fixtures::CampaignSave(s);
    s.Roster[0].LastName = "Renamed0";
    changing_[1] = fixtures::CampaignSave(s);
    folder.write("campaign/campgn00.dat", changing_[0]);
    save = folder.sim() / "campaign/campgn00.dat";
}

void RosterScene::changeOnePilot() {
    shown_ = 1 - shown_;
    folder.write("campaign/campgn00.dat", changing_[shown_]);
}

TransferScene::TransferScene() {
    std::vector<std::uint8_t> content(dateFileSize);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    for (int d = 0; d < dateFolders; ++d) {
        // 1 January 1917 onwards, a week apart.
        const int day = d * 7;
        // Months count as 28 days here: folder 5 is day 35, which gives month 2 and day 8.
        const int month = 1 + (day / 28) % 12;
        const std::string date = "17" + tag(month) + tag(1 + day % 28);
        for (int k = 0; k < filesPerFolder; ++k) {
            // The first two bytes hold the folder and file numbers, so no two files have the same
            // content. The name holds both numbers as well, because the kernel copies put all
            // files into one folder under their bare names.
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

void PrepareTransfer(AppState& app) {
    app.CurrentSlot = 0;
    SetSlotFileNames(app); // the transfer needs no squadron file
    app.prefs.dateChecks = 1;
    app.LastTransferDate = 0;
    // 31 December of year 19 lies after all the folder dates, which are in year 17.
    app.CampaignSummary.ShortYear = 19;
    app.CampaignSummary.Month = 12;
    app.CampaignSummary.Day = 31;
    app.CampaignSummary.Hour = 12;
}

namespace {

void rawReadSaves(benchmark::State& state, const CampaignScene& s) {
    s.folder.enter();
    // Kept outside the loop: the first pass grows it to the largest save, and later passes
    // allocate nothing.
    std::vector<char> buffer;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const fs::path& p : s.saves) total += RawRead(p, buffer);
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

void BM_RawReadSaves(benchmark::State& state) {
    rawReadSaves(state, SceneOf<CampaignScene>());
}

void BM_RawReadHalfSaves(benchmark::State& state) {
    rawReadSaves(state, SceneOf<HalfCampaignScene>());
}

void BM_RawReadRosterSave(benchmark::State& state) {
    RosterScene& s = SceneOf<RosterScene>();
    s.folder.enter();
    std::vector<char> buffer;
    for (auto _ : state) benchmark::DoNotOptimize(RawRead(s.save, buffer));
}

TransferRatios TransferBesideKernelCopies(const std::function<void(AppState&)>& transfer) {
    TransferScene& s = SceneOf<TransferScene>();
    s.folder.enter();
    const fs::path copies = s.folder.sim() / "data/plaincopy";
    const fs::path patch = s.folder.sim() / "data/simpatch";
    bool failed = false;
    std::optional<AppState> app;
    // Makes a side out of a copy function. `copy` is captured by value because the parameter is
    // gone by the time the side runs. The folder is emptied before each turn, which
    // AtomicKernelCopy needs, as it cannot link to a name already taken.
    auto copiesBy = [&](bool (*copy)(const fs::path&, const fs::path&)) {
        return Side{[&] { FreshFolder(copies); },
                    [&, copy] {
                        for (const fs::path& p : s.sources)
                            if (!copy(p, copies / p.filename())) failed = true;
                    }};
    };
    // 24 rounds of three sides give each side every place in the order eight times. The order of
    // the list fixes the indexes read from `t` below.
    const std::vector<double> t = Alternate(24, {copiesBy(AtomicKernelCopy),
                                                 copiesBy(KernelCopy),
                                                 {[&] {
                                                      // A new state each round, so that nothing remembered
                                                      // from the last transfer lets this one skip files.
                                                      // Building it is not timed.
                                                      FreshFolder(patch);
                                                      app.emplace();
                                                      PrepareTransfer(*app);
                                                  },
                                                  [&] { transfer(*app); }}});
    // The patch folder was emptied before the last transfer, so it holds that one's files alone,
    // and their number must match the sources.
    std::size_t copied = 0;
    for (const auto& e : fs::directory_iterator(patch)) copied += e.is_regular_file() ? 1 : 0;
    if (copied != s.sources.size()) failed = true;
    const double atomic = t[0], plain = t[1], work = t[2];
    std::printf("dated transfer of %zu files: %.1f ms; kernel copies of them: %.1f ms, %.1f ms without half "
                "files%s\n",
                s.sources.size(), work * 1e3, plain * 1e3, atomic * 1e3, failed ? "  (a copy failed)" : "");
    // Zeros stand for no result and also keep the divisions below from a zero time. Otherwise 120
    // ms of work beside 100 ms of atomic copies gives 1.2.
    if (failed || atomic <= 0 || plain <= 0) return {};
    return {.toAtomicCopies = work / atomic, .toPlainCopies = work / plain};
}

void FreshFolder(const fs::path& p) {
    // Removing a missing folder is no error, so the first call works too. Subfolders go with the
    // rest.
    fs::remove_all(p);
    fs::create_directories(p);
}

} // namespace vv::bench
