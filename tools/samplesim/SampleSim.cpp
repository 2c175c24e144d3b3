#include "SampleSim.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace vv::samplesim {
namespace {

std::string copyResources(const fs::path& resources, const fs::path& program) {
    if (resources.empty()) return {};
    std::error_code ec;
    for (fs::directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::copy_file(it->path(), program / it->path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + it->path().string() + ": " + ec.message();
    }
    return ec ? "cannot read " + resources.string() + ": " + ec.message() : std::string();
}

// The folders every installed simulator has.
std::string layoutSimulatorFolders(const fs::path& sim) {
    std::error_code ec;
    for (const char* folder : {"campaign", "data", "data/simpatch", "data/shellpat", "data/shellsnd"}) {
        fs::create_directories(sim / folder, ec);
        if (ec) return "cannot create " + (sim / folder).string() + ": " + ec.message();
    }
    return {};
}

} // namespace

std::vector<std::string> SetNames() { return {"empty", "demo"}; }

std::string Layout(const fs::path& simulator, const std::string& set, const fs::path& resources) {
    std::error_code ec;
    const fs::path program = simulator / ProgramFolderName;
    fs::create_directories(program, ec);
    if (ec) return "cannot create " + program.string() + ": " + ec.message();
    if (set == "empty") return {};
    if (set == "demo") {
        if (auto error = layoutSimulatorFolders(simulator); !error.empty()) return error;
        return copyResources(resources, program);
    }
    return "unknown sample set: " + set;
}

} // namespace vv::samplesim
