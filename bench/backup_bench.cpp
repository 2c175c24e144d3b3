// Backup SK Files measured beside a plain copy of the same files: a data folder of about 100 MB in
// 200 files (40 directly in it, 40 in each of four subfolders), every one under the backup's size
// limit. The ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "model/AppState.h"
#include "patches/BackupSet.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;

namespace {

constexpr int folders = 5; // the data folder itself and four subfolders
constexpr int filesPerFolder = 40;
constexpr std::size_t fileSize = 500000;

// Answers every question with Yes and says nothing else.
class YesFeedback : public SilentFeedback {
public:
    bool Ask(const std::string&, const std::string&) override { return true; }
};

struct Scene {
    BenchFolder folder{"backup"};
    std::vector<fs::path> sources;

    Scene() {
        std::vector<std::uint8_t> bytes(fileSize);
        for (int f = 0; f < folders; ++f) {
            const std::string sub = f == 0 ? "data/" : "data/sub" + std::to_string(f) + "/";
            for (int i = 0; i < filesPerFolder; ++i) {
                for (std::size_t k = 0; k < bytes.size(); k += 4096)
                    bytes[k] = static_cast<std::uint8_t>(f * 41 + i);
                const std::string relative = sub + "file" + std::to_string(i) + ".dat";
                folder.write(relative, bytes);
                sources.push_back(folder.sim() / relative);
            }
        }
    }
};

Scene& scene() {
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    return *s;
}

void fresh(const fs::path& p) {
    fs::remove_all(p);
    fs::create_directories(p);
}

void BM_Backup(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    YesFeedback yes;
    for (auto _ : state) {
        state.PauseTiming();
        fresh(s.folder.program() / "skbackup");
        AppState app;
        app.setFeedback(yes);
        state.ResumeTiming();
        if (!patches::Backup(app)) state.SkipWithError("the backup did not run");
        state.PauseTiming();
        if (!fs::exists(s.folder.program() / "skbackup/data/sub4/file39.dat"))
            state.SkipWithError("files missing from the backup");
        state.ResumeTiming();
    }
}

void BM_PlainCopy(benchmark::State& state) {
    Scene& s = scene();
    s.folder.enter();
    const fs::path target = s.folder.program() / "plaincopy";
    for (auto _ : state) {
        state.PauseTiming();
        fresh(target);
        for (int f = 1; f < folders; ++f) fs::create_directories(target / ("sub" + std::to_string(f)));
        state.ResumeTiming();
        for (const fs::path& p : s.sources) {
            const fs::path relative = p.lexically_relative(s.folder.sim() / "data");
            fs::copy_file(p, target / relative, fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace vv::bench;
    // Both sides alternately, several times over; the ratio takes the fastest run of each.
    RegisterPair("BM_Backup", BM_Backup, "BM_PlainCopy", BM_PlainCopy, 0.5, benchmark::kMillisecond);
    RatioReporter reporter;
    if (!RunRegistered(argc, argv, reporter)) return 1;
    std::printf("\n");
    PrintRatios(reporter, {{"BM_Backup", "BM_PlainCopy", "Backup / plain copy", 1.2}});
    return 0;
}
