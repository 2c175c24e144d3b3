// Restore points and deleted campaigns on any description: listing them, reading their files,
// comparing and restoring never crash, never read a file beyond its bound or outside its folder,
// and a point whose files do not match what it says is never given back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "FuzzFolder.h"
#include "campaigns/HistoryCompare.h"
#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"

using namespace vv;
namespace fs = std::filesystem;

namespace {

// The files a point holds: fixed bytes, so that a description naming them with the right lengths
// and checksums (the seed) makes a sound point the fuzzer can then take apart.
const Bytes& keptSave() {
    static const Bytes save = [] {
        Bytes b(4096);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
        return b;
    }();
    return save;
}

void lay(const fs::path& folder, std::span<const std::uint8_t> description, const char* manifest) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    fuzz::Put(fs::relative(folder / manifest, fuzz::FuzzFolder().parent_path()).string(), description);
    fuzz::Put(fs::relative(folder / "campaign.dat", fuzz::FuzzFolder().parent_path()).string(), keptSave());
    const std::string mission = "a mission";
    fuzz::Put(fs::relative(folder / "campaign.mis", fuzz::FuzzFolder().parent_path()).string(),
              std::span(reinterpret_cast<const std::uint8_t*>(mission.data()), mission.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path program = fuzz::FuzzFolder();
    static AppState app;
    const std::span<const std::uint8_t> bytes(data, size);
    lay(program / "pilots/campgn00/history/20260701-103000-001", bytes, "point.txt");
    lay(program / "deleted/20260701-103000-001", bytes, "deleted.txt");

    for (const RestorePoint& p : ListRestorePoints(0)) {
        if (p.Line().empty()) std::abort();
        std::string problem;
        const auto files = ReadPointFiles(0, p.Name, problem);
        if (files.has_value() != problem.empty() || (files && !p.Problem.empty())) std::abort();
        if (files) {
            const auto& dat = files->files[static_cast<std::size_t>(CampaignFile::Dat)];
            if (!dat || *dat != keptSave()) std::abort(); // only the bytes that are there, whole
        }
        if (campaigns::ComparePoint(app, 0, p.Name).empty()) std::abort();
        const files::Result o = RestoreCampaign(app, 0, p.Name);
        if (o.ok() && !files) std::abort();
    }
    for (const DeletedCampaign& d : ListDeletedCampaigns()) {
        if (d.Line().empty()) std::abort();
        const files::Result o = UndeleteCampaign(d.Name, 1);
        if (o.ok() && !d.Problem.empty()) std::abort();
    }
    std::error_code ec;
    for (const char* folder : {"pilots", "deleted", "../campaign"}) fs::remove_all(program / folder, ec);
    fs::create_directories(program.parent_path() / "campaign", ec);
    return 0;
}
