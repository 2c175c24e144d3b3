// samplesim FOLDER [--set NAME] [--resources DIR]: lays out a sample simulator folder.

#include <cstdio>
#include <string>

#include "SampleSim.h"

// Returns 0 when the folder is laid out, 1 when Layout() reports an error and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    std::string folder, set = "demo", resources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option needs a value after it. A final "--set" fails this test, is no folder name
        // either, and so ends in the usage text.
        if ((arg == "--set" || arg == "--resources") && i + 1 < argc) {
            (arg == "--set" ? set : resources) = argv[++i];
        } else if (folder.empty() && arg.rfind("--", 0) != 0) {
            folder = arg;
        } else {
            // An unknown option or a second folder clears the first, which sends the program to
            // the usage text before anything is deleted.
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::string sets;
        for (const std::string& name : vv::samplesim::SetNames()) sets += " " + name;
        std::fprintf(stderr, "usage: samplesim FOLDER [--set NAME] [--resources DIR]\nsets:%s\n",
                     sets.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec); // the demo starts from a fresh folder every time
    const std::string error = vv::samplesim::Layout(folder, set, resources);
    // Layout() reports success with an empty string.
    if (!error.empty()) {
        std::fprintf(stderr, "samplesim: %s\n", error.c_str());
        return 1;
    }
    std::printf("sample simulator laid out in %s (program folder %s/%s)\n", folder.c_str(), folder.c_str(),
                vv::samplesim::ProgramFolderName);
    return 0;
}
