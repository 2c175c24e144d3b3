#include "model/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace vv::test {

SimulatorFolder::SimulatorFolder() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("vovevir-test-" + std::to_string(rd()) + std::to_string(rd()));
    sim_ = root_ / "sim";
    program_ = sim_ / "vovevir";
    fs::create_directories(program_);
    previous_ = fs::current_path();
    fs::current_path(program_);
}

SimulatorFolder::~SimulatorFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    // Read-only files must not keep the folder alive.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

void SimulatorFolder::write(const std::string& relative, const std::string& content) const {
    write(relative, std::vector<std::uint8_t>(content.begin(), content.end()));
}

void SimulatorFolder::write(const std::string& relative, const std::vector<std::uint8_t>& content) const {
    const fs::path p = sim_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

std::string SimulatorFolder::read(const std::string& relative) const {
    std::ifstream in(sim_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool SimulatorFolder::exists(const std::string& relative) const { return fs::exists(sim_ / relative); }

bool LinksSupported() {
    static const bool supported = [] {
        std::error_code ec;
        const fs::path link = fs::temp_directory_path(ec) / ("vovevir-link-probe-" + std::to_string(std::rand()));
        fs::create_symlink("nowhere", link, ec);
        if (ec) return false;
        fs::remove(link, ec);
        return true;
    }();
    return supported;
}

} // namespace vv::test
