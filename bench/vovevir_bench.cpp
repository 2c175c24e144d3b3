// The core's file work measured beside the physical limit of the same bytes: listing 100 saved
// campaigns and reading a big roster beside POSIX reads of the same files, the dated transfer of
// 1000 files beside kernel copies of them. Each pair runs on the same files in the same run, and
// the ratios are printed at the end. The same work through the windows is in window_bench.cpp.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "BenchScenes.h"
#include "YesFeedback.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/UserFeedback.h"
#include "patches/PatchManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vv;
using namespace vv::bench;

namespace {

// ---- the campaign list

void BM_LoadCampaignList(benchmark::State& state) {
    CampaignScene& s = SceneOf<CampaignScene>();
    s.folder.enter();
    for (auto _ : state) {
        AppState app;
        LoadCampaignList(app);
        if (app.campaignList.Entries.size() != CampaignCount) state.SkipWithError("campaigns missing");
        benchmark::DoNotOptimize(app.campaignList.Entries.data());
    }
}

// ---- the roster

void BM_FindRosterInSave(benchmark::State& state) {
    RosterScene& s = SceneOf<RosterScene>();
    s.folder.enter();
    AppState app;
    app.CurrentSlot = 0;
    app.DetailSwitch = 1;
    SetCampaignFileNames(app);
    ReadCampaignInfo(app);
    for (auto _ : state) {
        FindRosterInSave(app);
        if (app.roster.Pilots.size() != RosterPilots) state.SkipWithError("roster missing");
        benchmark::DoNotOptimize(app.roster.Pilots.data());
    }
}

// The search alone: the save read through the program's file layer and the roster found in it.
void BM_FindRosterSearch(benchmark::State& state) {
    RosterScene& s = SceneOf<RosterScene>();
    s.folder.enter();
    for (auto _ : state) {
        const auto bytes = files::ReadAll("..\\campaign\\campgn00.dat");
        const auto place = bytes ? FindRosterInSave(*bytes) : std::nullopt;
        if (!place) state.SkipWithError("roster missing");
        benchmark::DoNotOptimize(place);
    }
}

// ---- a patch of many files: Add, then Remove

// A patch of `files` files of 16 KB in a data folder of the simulator, added and removed in turn
// with the kernel copies and unlinks of the same files: the physical limit of the same work. Beside
// them, for information, the least that work does with the program's guarantees: the same copies
// and unlinks, the looks at each file that tell Remove it still holds the patch's bytes (the placed
// file's identity right after it is placed and before it is removed, the patch's own file's), and
// the three small files written whole and synced to the disk (the list of patches in use, before
// the copies and after the unlinks, and the install record).
struct PatchFigures {
    double program = 0, kernel = 0, guaranteed = 0;
};

// A small file replaced whole: written beside its target, synced, renamed over it.
void syncedRewrite(const fs::path& file) {
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = ::write(fd, "big\r\n", 5) == 5 && ::fsync(fd) == 0;
    ::close(fd);
    if (written) ::rename(temp.c_str(), file.c_str());
}

PatchFigures patchAddRemove(int files) {
    BenchFolder folder("patch" + std::to_string(files));
    std::vector<std::uint8_t> content(16 * 1024);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) {
        names.push_back("f" + std::to_string(100000 + i) + ".dat");
        folder.write("vovevir/patches/big/simpatch/" + names.back(), content);
    }
    fs::create_directories(folder.sim() / "data/simpatch");
    fs::create_directories(folder.sim() / "yardstick");
    folder.enter();
    const fs::path source = folder.program() / "patches/big/simpatch";
    const fs::path target = folder.sim() / "data/simpatch";
    const fs::path yard = folder.sim() / "yardstick";
    vv::bench::YesFeedback agree;
    AppState app;
    app.setFeedback(agree);
    app.prefs.BackupsPerformed = 1;
    std::vector<std::string> inUse;
    const auto lookAt = [](const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    const std::vector<double> fastest = Alternate(
        files >= 1000 ? 11 : 21,
        {{[] {},
          [&] {
              for (const std::string& n : names) AtomicKernelCopy(source / n, yard / n);
              for (const std::string& n : names) ::unlink((yard / n).c_str());
          }},
         {[] {},
          [&] {
              (void)patches::AddPatch(app, inUse, "big");
              (void)patches::RemovePatch(app, inUse, static_cast<int>(inUse.size()) - 1);
          }},
         {[] {},
          [&] {
              syncedRewrite(yard / "list.txt");
              for (const std::string& n : names) {
                  AtomicKernelCopy(source / n, yard / n);
                  (void)lookAt(yard / n);
              }
              syncedRewrite(yard / "record.txt");
              for (const std::string& n : names) {
                  if (lookAt(yard / n) && lookAt(source / n)) ::unlink((yard / n).c_str());
              }
              syncedRewrite(yard / "list.txt");
          }}});
    if (!inUse.empty() || !fs::is_empty(target)) std::printf("  (the patch did not come off cleanly)\n");
    return {fastest[1], fastest[0], fastest[2]};
}

} // namespace

int main(int argc, char** argv) {
    RegisterPair("BM_LoadCampaignList", BM_LoadCampaignList, "BM_RawReadSaves", BM_RawReadSaves, 0.1,
                 benchmark::kMicrosecond);
    RegisterPair("BM_FindRosterInSave", BM_FindRosterInSave, "BM_RawReadRosterSave", BM_RawReadRosterSave,
                 0.1, benchmark::kMicrosecond);
    RegisterPair("BM_FindRosterSearch", BM_FindRosterSearch, "BM_RawReadRosterSave", BM_RawReadRosterSave,
                 0.1, benchmark::kMicrosecond);
    RatioReporter reporter;
    if (!RunRegistered(argc, argv, reporter)) return 1;

    std::printf("\nCore, beside the physical limit of the same files:\n");
    PrintRatios(reporter, {
                              {"BM_LoadCampaignList", "BM_RawReadSaves",
                               "list 100 campaigns (LoadCampaignList) / raw read", 2.0},
                              {"BM_FindRosterInSave", "BM_RawReadRosterSave",
                               "whole roster, 64 pilots x 100 victories (FindRosterInSave) / raw read", 3.0},
                              {"BM_FindRosterSearch", "BM_RawReadRosterSave",
                               "the roster search alone / raw read", 2.0},
                          });
    const TransferRatios transfer = TransferBesideKernelCopies([](AppState& app) { TransferDateFiles(app); });
    PrintRatio("dated transfer, 50 folders x 20 files x 100 KB / kernel copy without half files",
               transfer.toAtomicCopies, 1.2);
    PrintRatio("the same / plain kernel copy", transfer.toPlainCopies, 0);

    const PatchFigures hundred = patchAddRemove(100);
    const PatchFigures thousand = patchAddRemove(1000);
    std::printf("patch Add + Remove: 100 files x 16 KB %.1f ms (kernel copies + unlink %.1f ms, with the checks "
                "and synced lists %.1f ms); 1000 files %.1f ms (%.1f ms, %.1f ms)\n",
                hundred.program * 1e3, hundred.kernel * 1e3, hundred.guaranteed * 1e3, thousand.program * 1e3,
                thousand.kernel * 1e3, thousand.guaranteed * 1e3);
    PrintRatio("patch Add + Remove, 1000 files x 16 KB / kernel copies without half files + unlink",
               thousand.program / thousand.kernel, 1.3);
    PrintRatio("patch Add + Remove, 1000 files / the same with the looks Remove checks with and three synced "
               "small rewrites",
               thousand.program / thousand.guaranteed, 0);
    PrintRatio("patch Add + Remove, 100 files / the same yardstick", hundred.program / hundred.kernel, 0);
    PrintRatio("patch Add + Remove, 1000 files / 100 files", thousand.program / hundred.program, 11);
    return 0;
}
