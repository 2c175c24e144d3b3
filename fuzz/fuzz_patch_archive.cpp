// The archive unpacker: whatever the bytes, nothing is written outside the patch store, a refused
// archive leaves nothing behind, and what is unpacked is plain files and folders only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "FuzzFolder.h"
#include "patches/PatchArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path& program = vv::fuzz::FuzzFolder();
    vv::fuzz::Put("input.zip", std::span(data, size));
    const vv::patches::UnpackOutcome outcome =
        vv::patches::UnpackPatchArchive(vovevir_open_archive, program.parent_path() / "input.zip", "fuzzed");
    const fs::path patch = program / "patches" / "fuzzed";
    if (outcome.state == vv::patches::UnpackOutcome::State::Refused && fs::exists(patch)) __builtin_trap();
    // Outside the store: only the program folder, the input and the folders FuzzFolder makes.
    for (const auto& e : fs::directory_iterator(program.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name != "vovevir" && name != "input.zip" && name != "campaign" && name != "data") __builtin_trap();
    }
    for (const auto& e : fs::directory_iterator(program))
        if (e.path().filename() != "patches") __builtin_trap();
    if (fs::exists(program / "patches")) {
        for (const auto& e : fs::directory_iterator(program / "patches"))
            if (e.path().filename() != "fuzzed") __builtin_trap(); // no temporary folder left
        for (const auto& e : fs::recursive_directory_iterator(program / "patches"))
            if (!e.is_symlink() && (e.is_regular_file() || e.is_directory())) continue;
            else __builtin_trap();
    }
    std::error_code ec;
    fs::remove_all(program / "patches", ec);
    return 0;
}
