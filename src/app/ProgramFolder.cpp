/*
 * Reads the command line and turns a simulator folder into one the program can run in. A caller
 * checks the folder with CheckSimulatorFolder, locates the shipped files with FindResources and
 * passes both to PrepareProgramFolder, which walks the resources with layIn and copies what is
 * lacking. Names are matched through FindEntryNoCase, so letter case does not lead to a second
 * copy of something already there. Failures come back as text or in Prepared::made, for the caller
 * to show.
 */
#include "app/ProgramFolder.h"

#include <system_error>

#include "model/Files.h"

#ifndef VOVEVIR_VERSION
// Stands in when the build defines no version; --version then prints "vovevir 0".
#define VOVEVIR_VERSION "0"
#endif

namespace fs = std::filesystem;

namespace vv::app {

// Stops at the first bad argument but keeps what was read before it: "--help --bogus" returns both
// help and an error, and run() looks at the error first. When --simulator is given twice, the last
// one wins.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (a == "--version") {
            line.version = true;
        } else if (a == "--simulator") {
            // The next argument is taken as the folder whatever it looks like, so "--simulator
            // --help" names a folder "--help"; only an absent or empty one is an error.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = "--simulator needs the simulator's folder";
                return line;
            }
            line.simulator = args[++i];
        } else if (a.rfind("--simulator=", 0) == 0 && a.size() > 12) {
            // "--simulator=" is 12 characters long, so "--simulator=/games/sky" yields
            // "/games/sky". With nothing after the sign the size test fails and the argument is
            // reported as unknown.
            line.simulator = a.substr(12);
        } else {
            line.error = "unknown option " + a;
            return line;
        }
    }
    return line;
}

std::string HelpText() {
    return "Usage: vovevir [--simulator DIR]\n"
           "A companion for the Skyreach flight simulator: campaigns, patches, sounds, mission debriefs\n"
           "and the simulator's settings, all kept in the simulator's own files.\n"
           "\n"
           "  --simulator DIR  work on the simulator installed in DIR. Its subfolder \"vovevir\" is the\n"
           "                   program folder; it is made and filled with the program's files on first\n"
           "                   use, and files you already have there are never replaced.\n"
           "  --help           show this text and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Without --simulator the program works in the current folder when that is a program folder\n"
           "inside a simulator folder, and otherwise asks for the simulator's folder (and remembers it).\n";
}

std::string VersionText() { return std::string("vovevir ") + VOVEVIR_VERSION + "\n"; }

std::optional<fs::path> FindEntryNoCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const fs::path direct = folder / files::SystemPath(name);
    if (files::EntryType(direct) != fs::file_type::not_found) return direct;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = files::SystemName(it->path().filename());
        // Directory order is unspecified, so the smallest name is kept to make the choice
        // repeatable: with "Data" and "DATA" present, a search for "data" gives "DATA", since
        // capitals sort first.
        if (files::EqualsNoCase(entry, name) && (!found || entry < files::SystemName(found->filename())))
            found = it->path();
    }
    return found;
}

std::string CheckSimulatorFolder(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "\"" + files::SystemName(dir) + "\" is not a folder.";
    // One of the two is enough. A plain file called "data" does not count, and the search goes on
    // to "campaign".
    for (const char* sub : {"data", "campaign"}) {
        const auto p = FindEntryNoCase(dir, sub);
        if (p && fs::is_directory(*p, ec)) return {};
    }
    return "\"" + files::SystemName(dir) +
           "\" does not look like a Skyreach folder: it has no \"data\" and no \"campaign\" folder.";
}

fs::path FindResources(const fs::path& programDir) {
    std::error_code ec;
#if defined(_WIN32)
    // Installed or unpacked on Windows, the resources are a folder beside vovevir.exe.
    const fs::path beside = programDir / "resources";
    if (fs::is_regular_file(beside / "help.txt", ec)) return fs::weakly_canonical(beside, ec);
#endif
    for (const fs::path& candidate : {programDir / ".." / "share" / "vovevir", programDir / ".." / "resources"}) {
        // help.txt marks a real resource folder; a program in /usr/bin finds /usr/share/vovevir
        // this way, with the ".." resolved out of the returned path.
        if (fs::is_regular_file(candidate / "help.txt", ec)) return fs::weakly_canonical(candidate, ec);
    }
    return {};
}

namespace {

// Copies what `to` lacks of `from`, one level at a time; `relative` names `from` for the report.
bool layIn(const fs::path& from, const fs::path& to, const fs::path& relative, Prepared& result) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = files::SystemName(it->path().filename());
        const auto type = files::EntryType(it->path());
        // Looked up in any letter case, so a player's "HELP.TXT" keeps "help.txt" from being
        // copied beside it.
        const std::optional<fs::path> existing = FindEntryNoCase(to, name);
        if (type == fs::file_type::directory) {
            fs::path target = existing ? *existing : to / files::SystemPath(name);
            // A folder of the player's that is a link, or a file where a folder should be, is left alone.
            if (existing && files::EntryType(*existing) != fs::file_type::directory) continue;
            if (!existing && !fs::create_directory(target, ec)) {
                result.made = files::Result::Failed("Could not create the folder " + files::SystemName(target) + ".");
                return false;
            }
            // The folder exists by now, so its contents have somewhere to go. A failure further
            // down has already filled result.made, and each level just returns false.
            if (!layIn(it->path(), target, relative / files::SystemPath(name), result)) return false;
        } else if (type == fs::file_type::regular && !existing) {
            if (!files::CopyReal(it->path(), to / files::SystemPath(name))) {
                result.made = files::Result::Failed("Could not copy " + name + " into " + files::SystemName(to) + ".");
                return false;
            }
            // Recorded in UTF-8 with forward slashes on every platform, such as "sounds/a.wav".
            // The characters are copied one by one because a u8string does not convert to
            // std::string.
            const std::u8string laid = (relative / files::SystemPath(name)).generic_u8string();
            result.laidIn.emplace_back(laid.begin(), laid.end());
        }
    }
    // An error in opening or advancing the iterator also ends the loop, so only this test tells a
    // complete walk from a broken one.
    if (ec) {
        result.made = files::Result::Failed("Could not read the folder " + files::SystemName(from) + ".");
        return false;
    }
    return true;
}

} // namespace

Prepared PrepareProgramFolder(const fs::path& simulator, const fs::path& resources) {
    Prepared result;
    std::error_code ec;
    const std::optional<fs::path> existing = FindEntryNoCase(simulator, ProgramFolderName);
    // Set before anything can fail, so the caller has the path in any case. enterSimulator relies
    // on this: if the folder exists, it starts there even when some resource could not be copied.
    result.programFolder = existing ? *existing : simulator / ProgramFolderName;
    // is_directory follows links, so a link to a folder will do as the program folder, unlike the
    // linked subfolders that layIn passes over.
    if (existing && !fs::is_directory(*existing, ec)) {
        result.made = files::Result::Failed(files::SystemName(result.programFolder) + " is there but is not a folder.");
        return result;
    }
    if (!existing && !fs::create_directory(result.programFolder, ec)) {
        result.made = files::Result::Failed("Could not create the program folder " + files::SystemName(result.programFolder) + ".");
        return result;
    }
    // The failure is in result.made already; the bool only ends the walk early.
    if (!resources.empty()) (void)layIn(resources, result.programFolder, {}, result);
    return result;
}

} // namespace vv::app
