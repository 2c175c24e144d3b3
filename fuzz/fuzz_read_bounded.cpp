// The whole-file reader with its size bound: a file is given whole when it fits and refused when it
// does not, and the line reader splits what it gives as the bytes say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzFolder.h"
#include "model/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    vv::fuzz::FuzzFolder();
    // The first two bytes choose the bound, the rest is the file.
    const std::uint64_t bound = static_cast<std::uint64_t>(data[0]) * 16 + data[1] % 16;
    const std::span<const std::uint8_t> content(data + 2, size - 2);
    vv::fuzz::Put("vovevir/in.dat", content);

    const auto bytes = vv::files::ReadAll("in.dat", bound);
    const auto tooLarge = vv::files::TooLarge("in.dat", bound);
    if (content.size() <= bound) {
        if (!bytes || tooLarge) std::abort();
        if (bytes->size() != content.size() || !std::equal(bytes->begin(), bytes->end(), content.begin()))
            std::abort();
    } else if (bytes || !tooLarge || *tooLarge != content.size()) {
        std::abort();
    }

    // Every line of the file, CR ended, with no CR or LF inside.
    const auto lines = vv::files::ReadLines("in.dat");
    std::size_t crs = 0;
    for (std::uint8_t b : content) crs += b == 13;
    if (lines.size() != crs) std::abort();
    for (const auto& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    return 0;
}
