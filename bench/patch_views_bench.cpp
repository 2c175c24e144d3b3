// The patch views (the Conflicts window with what the chosen patch takes over, When removed) beside
// listing the folders they read: three patches in use and one available, each of 1000 small files
// in one type folder, most of them sharing names.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "YesFeedback.h"
#include "model/AppState.h"
#include "patches/PatchManager.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;
using vv::bench::YesFeedback;

namespace {

constexpr int filesPerPatch = 1000;
const char* const names[] = {"alpha", "beta", "gamma", "delta"};

struct Scene {
    BenchFolder folder{"patchviews"};
    std::vector<std::string> inUse;

    Scene() {
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < filesPerPatch; ++i) {
                // A quarter of each patch's files are its own, the rest shared with the others.
                const std::string file = i < filesPerPatch / 4 ? std::string(names[p]) + std::to_string(i)
                                                               : "shared" + std::to_string(i);
                folder.write("vovevir/patches/" + std::string(names[p]) + "/simpatch/" + file + ".dat",
                             std::vector<std::uint8_t>(200, static_cast<std::uint8_t>(p + i)));
            }
        folder.enter();
        YesFeedback yes;
        AppState app;
        app.setFeedback(yes);
        app.prefs.BackupsPerformed = 1;
        for (int p = 0; p < 3; ++p) (void)patches::AddPatch(app, inUse, names[p]);
    }
};

// The folders as a listing gives them: the names only (the yardstick), or (what a listing on
// Windows gives too) each entry's size and write time, one look at each.
std::size_t listNames(const std::vector<fs::path>& folders) {
    std::size_t listed = 0;
    for (const fs::path& folder : folders)
        for (const auto& e : fs::directory_iterator(folder)) {
            (void)e;
            ++listed;
        }
    return listed;
}

std::size_t listDetails(const std::vector<fs::path>& folders) {
    std::size_t listed = 0;
    for (const fs::path& folder : folders)
        for (const auto& e : fs::directory_iterator(folder)) {
            struct stat st {};
            if (::stat(e.path().c_str(), &st) == 0) ++listed;
        }
    return listed;
}

} // namespace

int main() {
    using namespace vv::bench;
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    s->folder.enter();
    std::vector<fs::path> all, removed;
    for (const char* name : names) all.push_back(s->folder.program() / "patches" / name / "simpatch");
    // When removed reads the patches in use and the simulator's folder their files went to.
    removed = {all[0], all[1], all[2], s->folder.sim() / "data" / "simpatch"};
    std::size_t conflictLines = 0, removedLines = 0, listed = 0, listedRemoved = 0, detailed = 0;
    // Each view as it opens: the Conflicts window with both of its lists, When removed on choosing
    // the middle patch in use; each beside listing the folders it reads by their names, as a
    // listing gives them. Many rounds: the machine these run on is shared.
    const std::vector<double> t = Alternate(
        31, {{[] {}, [&] { listed = listNames(all); }},
             {[] {},
              [&] {
                  patches::PatchLists lists = patches::LoadPatchLists();
                  lists.InUse = s->inUse;
                  const patches::ConflictView view = patches::ConflictViews(lists, "delta");
                  conflictLines = view.Conflicts.size() + view.TakeOver.size();
              }},
             {[] {}, [&] { listedRemoved = listNames(removed); }},
             {[] {}, [&] { removedLines = patches::RemovalPreview(s->inUse, 1).size(); }},
             {[] {}, [&] { detailed = listDetails(removed); }}});
    std::printf("Conflicts window over 4 patches of %d files: %.2f ms (%zu lines); listing their folders: %.2f ms "
                "(%zu files)\n",
                filesPerPatch, t[1] * 1e3, conflictLines, t[0] * 1e3, listed);
    std::printf("When removed: %.2f ms (%zu lines); listing the folders it reads: %.2f ms (%zu files), with sizes "
                "and times: %.2f ms (%zu files)\n",
                t[3] * 1e3, removedLines, t[2] * 1e3, listedRemoved, t[4] * 1e3, detailed);
    PrintRatio("Conflicts window / listing the patch folders", t[0] <= 0 ? 0 : t[1] / t[0], 2.0);
    PrintRatio("When removed / listing the folders it reads", t[2] <= 0 ? 0 : t[3] / t[2], 2.0);
    // For information: the same folders with a look at each entry (what a listing on Windows gives
    // for nothing, and what telling a changed file needs), and all three lists at once against the
    // names of the patch folders.
    PrintRatio("When removed / listing the folders it reads, with sizes and times", t[4] <= 0 ? 0 : t[3] / t[4], 0);
    PrintRatio("All three lists / listing the patch folders", t[0] <= 0 ? 0 : (t[1] + t[3]) / t[0], 0);
    return 0;
}
