// The patch views (Conflicts, What the chosen patch takes over, When removed) beside listing the
// patch folders they read: three patches in use and one available, each of 1000 small files in one
// type folder, most of them sharing names.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchRatios.h"
#include "model/AppState.h"
#include "patches/PatchManager.h"

namespace fs = std::filesystem;
using namespace vv;
using vv::bench::BenchFolder;

namespace {

constexpr int filesPerPatch = 1000;
const char* const names[] = {"alpha", "beta", "gamma", "delta"};

class YesFeedback : public SilentFeedback {
public:
    using UserFeedback::Ask;
    bool Ask(const Question&) override { return true; }
};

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

} // namespace

int main() {
    using namespace vv::bench;
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    s->folder.enter();
    std::size_t lines = 0, listed = 0;
    const Alternated t = Alternate(
        10,
        {[] {},
         [&] {
             listed = 0;
             for (const char* name : names)
                 for (const auto& e : fs::directory_iterator(s->folder.program() / "patches" / name / "simpatch")) {
                     (void)e;
                     ++listed;
                 }
         }},
        {[] {},
         [&] {
             const patches::PatchLists lists = patches::LoadPatchLists();
             lines = patches::ConflictLines(lists).size() + patches::TakeOverLines(s->inUse, "delta").size() +
                     patches::RemovalPreview(s->inUse, 1).size();
         }});
    std::printf("Patch views over 4 patches of %d files: %.1f ms (%zu lines); listing their folders: %.1f ms "
                "(%zu files)\n",
                filesPerPatch, t.work * 1e3, lines, t.yardstick * 1e3, listed);
    PrintRatio("Patch views / listing the folders", t.yardstick <= 0 ? 0 : t.work / t.yardstick, 2.0);
    // Each view on its own, for information.
    const std::vector<double> each = Alternate(
        5, {{[] {}, [] { (void)patches::ConflictLines(patches::LoadPatchLists()); }},
            {[] {}, [&] { (void)patches::TakeOverLines(s->inUse, "delta"); }},
            {[] {}, [&] { (void)patches::RemovalPreview(s->inUse, 1); }}});
    std::printf("Conflicts %.1f ms, takes over %.1f ms, when removed %.1f ms\n", each[0] * 1e3, each[1] * 1e3,
                each[2] * 1e3);
    return 0;
}
