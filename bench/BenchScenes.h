#pragma once
// The simulator folders the benchmarks work on, laid out once per program run. The core benchmarks
// and the window benchmarks use the same ones, so that their figures can be set side by side.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "BenchFolder.h"

namespace vv {
class AppState;
}

namespace vv::bench {

inline constexpr int CampaignCount = 100;
inline constexpr int RosterPilots = 64;
inline constexpr int RosterVictories = 100;

// 100 saved campaigns (or `count`), each with a player of 20 victories and a roster of 16 pilots.
struct CampaignScene {
    BenchFolder folder;
    std::vector<std::filesystem::path> saves;
    explicit CampaignScene(int count = CampaignCount);
    // Moves the first campaign's date a day on or back again, so that the next list differs from
    // the last in one entry, as after "Next Event", in a row the list shows.
    void changeOneCampaign();

private:
    std::array<std::vector<std::uint8_t>, 2> changing_; // the changed campaign's save, on either day
    std::size_t shown_ = 0;
};

// The first half of the same campaigns, alone: the list's cost per campaign is the difference.
struct HalfCampaignScene : CampaignScene {
    HalfCampaignScene() : CampaignScene(CampaignCount / 2) {}
};

// One save with 64 roster pilots of 100 victories each.
struct RosterScene {
    BenchFolder folder{"roster"};
    std::filesystem::path save;
    RosterScene();
    // Renames the first pilot or gives him his name back, so that the next roster differs from
    // the last in one line.
    void changeOnePilot();

private:
    std::array<std::vector<std::uint8_t>, 2> changing_; // the save, with either name
    std::size_t shown_ = 0;
};

// 50 date folders of 20 files of about 100 KB in the program folder's date library.
struct TransferScene {
    BenchFolder folder{"transfer"};
    std::vector<std::filesystem::path> sources;
    TransferScene();
};

// Slot 0 with the date checks on, nothing transferred yet and a campaign date after every date
// folder: the transfer copies every file of the scene.
void PrepareTransfer(AppState& app);

// The debrief of a three-hour mission: 2160 position samples of the player and 2000 hits, crashes
// and wounds in bursts between them, as fights come.
inline constexpr int ThreeHourSamples = 2160;
std::vector<std::uint8_t> ThreeHourMission();

// The one instance of a scene, made on first use.
template <typename Scene> Scene& SceneOf() {
    static Scene s;
    return s;
}

// The yardsticks: POSIX reads of the 100 saves, of the first 50 alone and of the roster save.
void BM_RawReadSaves(benchmark::State& state);
void BM_RawReadHalfSaves(benchmark::State& state);
void BM_RawReadRosterSave(benchmark::State& state);

// The transfer's yardsticks: kernel copies of its files into a folder emptied first (not timed),
// plain ones and ones that never leave half a file, as the transfer's own copies must not (each
// into a file without a name that gets its name when complete), beside the transfer itself into
// the emptied patch folder. Prints the times and returns the ratios (0 when a copy failed).
// `transfer` runs TransferDateFiles on the state PrepareTransfer set up.
struct TransferRatios {
    double toAtomicCopies = 0;
    double toPlainCopies = 0;
};
TransferRatios TransferBesideKernelCopies(const std::function<void(AppState&)>& transfer);

// Empties a folder, making it when it is missing.
void FreshFolder(const std::filesystem::path& p);

} // namespace vv::bench
