#pragma once
// A simulator folder of its own for the fuzz targets that go through files: made once per process
// under the temporary folder, with the program folder as the current directory.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace vv::fuzz {

inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path program = [] {
        const auto root =
            std::filesystem::temp_directory_path() / ("vovevir-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sim/vovevir");
        std::filesystem::create_directories(root / "sim/campaign");
        std::filesystem::create_directories(root / "sim/data");
        std::filesystem::current_path(root / "sim/vovevir");
        // Removed when the fuzzer ends.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path("/", ec);
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("vovevir-fuzz-" + std::to_string(::getpid())), ec);
        });
        return root / "sim/vovevir";
    }();
    return program;
}

// Writes bytes to a file below the simulator folder (relative, "/" separated).
inline void Put(const std::string& relative, std::span<const std::uint8_t> bytes) {
    const auto p = FuzzFolder().parent_path() / relative;
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

} // namespace vv::fuzz
