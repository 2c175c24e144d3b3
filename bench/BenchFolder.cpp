#include "BenchFolder.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace vv::bench {

BenchFolder::BenchFolder(const std::string& label) {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("vovevir-bench-" + label + "-" + std::to_string(rd()));
    sim_ = root_ / "sim";
    program_ = sim_ / "vovevir";
    fs::create_directories(program_);
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    if (fs::current_path(ec).string().starts_with(root_.string()))
        fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root_, ec);
}

void BenchFolder::enter() const {
    fs::current_path(program_);
}

void BenchFolder::write(const std::string& relative, const std::vector<std::uint8_t>& content) const {
    const fs::path p = sim_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

std::vector<char> PlainRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<char> data(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

} // namespace vv::bench
