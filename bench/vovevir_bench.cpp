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
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"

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
    return 0;
}
