// The campaign history's cost. A restore point of a campaign (a 200 KB save and its backup, their
// missions and the journal) is measured beside kernel copies of the same files into a fresh folder;
// Next Event on a 200 KB save with its restore point beside Next Event with none kept
// (HistoryLimit=0). Between rounds the save changes, as it does between Next Events, so that a point
// copies the save and keeps the unchanged files once; the history fills up to its limit and then
// prunes as it does in play.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "campaigns/CampaignAdvance.h"
#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"
#include "model/Slots.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;

namespace {

constexpr std::size_t saveSize = 200 * 1024;

struct Scene {
    BenchFolder folder{"history"};
    std::vector<std::uint8_t> save;
    std::vector<fs::path> files;

    Scene() {
        fixtures::Save s;
        s.Player.Squadron = 5;
        for (int v = 0; v < 3; ++v) s.Player.Victories.push_back({.Day = 1, .Month = 3, .Code = 1});
        save = fixtures::CampaignSave(s);
        save.resize(saveSize, 0x2a);
        folder.write("campaign/campgn00.dat", save);
        folder.write("campaign/backup00.dat", save);
        folder.write("campaign/campgn00.mis", std::vector<std::uint8_t>(20 * 1024, 7));
        folder.write("campaign/backup00.mis", std::vector<std::uint8_t>(20 * 1024, 8));
        folder.write("vovevir/pilots/campgn00/journal.txt", std::vector<std::uint8_t>(8 * 1024, 'j'));
        folder.write("data/squadron.dat",
                     fixtures::SquadronFile({{.Number = 5, .Name = "Jasta 5",
                                              .Locations = {{.Code = 200, .Day = 1, .Month = 1, .Year = 1916}},
                                              .Aircraft = {{.Code = 2, .FromDay = 1, .FromMonth = 1, .FromYear = 1917},
                                                           {.Code = 3, .FromDay = 1, .FromMonth = 6, .FromYear = 1919}}}}));
        // The save as the program leaves it once opened (its squadron name written in), so that each
        // round's Next Event is the only change.
        folder.enter();
        AppState app;
        app.prefs.HistoryLimit = "0";
        app.CurrentSlot = 0;
        SetCampaignFileNames(app);
        RefreshCampaignSummary(app);
        const auto synced = files::ReadAll("..\\campaign\\campgn00.dat");
        if (synced) save.assign(synced->begin(), synced->end());
        for (const char* f : {"campaign/campgn00.dat", "campaign/backup00.dat", "campaign/campgn00.mis",
                              "campaign/backup00.mis", "vovevir/pilots/campgn00/journal.txt"})
            files.push_back(folder.sim() / f);
    }
};

Scene& scene() {
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    return *s;
}

// A changed byte deep in the save, as between two Next Events.
void touchSave(int round) {
    const std::uint8_t b = static_cast<std::uint8_t>(round);
    (void)files::WriteAt("..\\campaign\\campgn00.dat", saveSize - 100, std::span(&b, 1));
}

// The restore point each round beside kernel copies of the same files into an empty folder, `rounds`
// times: made at `limit`, so that a history already at its limit prunes a point for each new one.
// For information, the copies made as a point must be (into a folder made for them and renamed
// into place once they are all there) beside it.
void pointBesideKernelCopy(const char* label, int rounds, int limit) {
    using namespace vv::bench;
    Scene& s = scene();
    s.folder.enter();
    const fs::path plain = s.folder.program() / "plaincopy";
    const fs::path whole = s.folder.program() / "wholecopy";
    const fs::path making = s.folder.program() / ".wholecopy.tmp";
    int round = 0;
    bool failed = false;
    auto copyAll = [&](const fs::path& into) {
        for (const fs::path& p : s.files)
            if (!KernelCopy(p, into / p.filename())) failed = true;
    };
    const std::vector<double> best = Alternate(
        rounds,
        {{[&] {
              fs::remove_all(plain);
              fs::create_directories(plain);
          },
          [&] { copyAll(plain); }},
         {[&] { touchSave(++round); },
          [&] {
              if (!MakeRestorePoint(0, "Next Event: 5 days", Moment{2026, 7, 1, 10, 30, 0}, limit).ok())
                  failed = true;
          }},
         {[&] { fs::remove_all(whole); },
          [&] {
              std::error_code ec;
              if (!fs::create_directory(making, ec)) failed = true;
              copyAll(making);
              fs::rename(making, whole, ec);
              if (ec) failed = true;
          }}});
    const double copies = best[0], point = best[1], wholeCopies = best[2];
    std::printf("Restore point of a 200 KB campaign (5 files, 450 KB), %s: %.3f ms; kernel copies of them: %.3f ms; "
                "into a new folder renamed into place: %.3f ms%s\n",
                label, point * 1e3, copies * 1e3, wholeCopies * 1e3, failed ? "  (a copy failed)" : "");
    PrintRatio(std::string("Restore point / kernel copy, ") + label, failed || copies <= 0 ? 0 : point / copies, 1.3);
    PrintRatio(std::string("Restore point / kernel copy into a new folder renamed into place, ") + label,
               failed || wholeCopies <= 0 ? 0 : point / wholeCopies, 0);
}

// The history as play leaves it: at its limit, each point taken after a change of the save.
void fillHistory() {
    Scene& s = scene();
    s.folder.enter();
    std::error_code ec;
    fs::remove_all(s.folder.program() / "pilots/campgn00/history", ec);
    for (int k = 0; k < DefaultHistoryLimit; ++k) {
        touchSave(1000 + k);
        (void)MakeRestorePoint(0, "Next Event: 5 days", Moment{2026, 7, 1, 10, 30, 0}, DefaultHistoryLimit);
    }
}

void nextEventWithAndWithoutHistory(int rounds) {
    using namespace vv::bench;
    Scene& s = scene();
    s.folder.enter();
    AppState app;
    app.prefs.StepTime = 1;
    app.prefs.MinStep = "1";
    app.prefs.MaxStep = "10";
    app.CurrentSlot = 0;
    SetCampaignFileNames(app);
    int round = 0;
    auto reset = [&](const char* limit) {
        return [&s, &app, &round, limit] {
            (void)files::WriteAtomic("..\\campaign\\campgn00.dat", std::span<const std::uint8_t>(s.save));
            touchSave(++round);
            app.prefs.HistoryLimit = limit;
        };
    };
    const Alternated t = Alternate(rounds, {reset("0"), [&] { campaigns::NextEvent(app); }},
                                   {reset(""), [&] { campaigns::NextEvent(app); }});
    std::printf("Next Event on a 200 KB save: %.3f ms with its restore point, %.3f ms without history\n",
                t.work * 1e3, t.yardstick * 1e3);
    PrintRatio("Next Event with history / without", t.yardstick <= 0 ? 0 : t.work / t.yardstick, 1.15);
}

} // namespace

int main() {
    // A history that is still filling (each point a folder of its own: none reaches the limit here),
    // then one at its limit, as it is for every campaign after its first fifty changes (each point
    // takes the oldest's place).
    // Many rounds: the machine the figures are taken on is shared, and the fastest of each side
    // is what counts.
    constexpr int filling = 151, rounds = 301;
    // The benchmarks run before this one leave the disk much to write back, and while the kernel
    // writes it out, making folders and files waits: both sides start on a settled disk.
    ::sync();
    pointBesideKernelCopy("history filling", filling, filling + 1);
    fillHistory();
    pointBesideKernelCopy("history at its limit", rounds, DefaultHistoryLimit);
    nextEventWithAndWithoutHistory(rounds);
    return 0;
}
