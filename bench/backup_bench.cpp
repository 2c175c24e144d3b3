// Backup SK Files measured beside kernel copies of the same files: a data folder of about 100 MB in
// 200 files (40 directly in it, 40 in each of four subfolders), every one under the backup's size
// limit. Both sides run in turn, each into a fresh folder, and the fastest run of each is compared.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "YesFeedback.h"
#include "model/AppState.h"
#include "patches/BackupSet.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;

namespace {

constexpr int folders = 5; // the data folder itself and four subfolders
constexpr int filesPerFolder = 40;
constexpr std::size_t fileSize = 500000;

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

// The backup of the data folder into a fresh "skbackup", beside kernel copies of the same files
// into a fresh folder of the same shape. False when either side missed a file.
bool backupBesideKernelCopy() {
    using namespace vv::bench;
    Scene& s = scene();
    s.folder.enter();
    const fs::path backup = s.folder.program() / "skbackup";
    const fs::path plain = s.folder.program() / "plaincopy";
    YesFeedback yes;
    std::optional<AppState> app;
    bool failed = false;
    const Alternated t =
        Alternate(16,
                  {[&] {
                       fresh(plain);
                       for (int f = 1; f < folders; ++f)
                           fs::create_directories(plain / ("sub" + std::to_string(f)));
                   },
                   [&] {
                       for (const fs::path& p : s.sources)
                           if (!KernelCopy(p, plain / p.lexically_relative(s.folder.sim() / "data")))
                               failed = true;
                   }},
                  {[&] {
                       fresh(backup);
                       app.emplace();
                       app->setFeedback(yes);
                   },
                   [&] {
                       if (!patches::Backup(*app)) failed = true;
                   }});
    if (!fs::exists(backup / "data/sub4/file39.dat")) failed = true;
    std::printf("Backup of %zu files, about 100 MB: %.1f ms; kernel copies of them: %.1f ms%s\n",
                s.sources.size(), t.work * 1e3, t.yardstick * 1e3, failed ? "  (a copy failed)" : "");
    PrintRatio("Backup / kernel copy", failed || t.yardstick <= 0 ? 0 : t.work / t.yardstick, 1.2);
    return !failed;
}

} // namespace

int main() {
    backupBesideKernelCopy();
    return 0;
}
