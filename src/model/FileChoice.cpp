/*
 * Decides from text alone whether a caption is one that asks before overwriting, whether a name
 * ends as its pattern wants, and whether a mount point counts as the user's. Nothing is kept
 * between calls.
 */
#include "model/FileChoice.h"

#include <algorithm>
#include <array>

#include "model/Files.h"

namespace vv::files {
namespace {

std::string_view lastFour(std::string_view text) {
    return text.size() <= 4 ? text : text.substr(text.size() - 4);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool AsksOverwrite(std::string_view caption) {
    return caption == "Save Debrief Data" || caption == "Save Map Image" || caption == "Save As..." ||
           caption == "Save Track";
}

std::string ExtensionRefusal(std::string_view pattern, std::string_view name) {
    // Just the last four characters count: "*.txt" accepts "NOTES.TXT" but refuses "notes.text",
    // which ends in "text".
    const std::string_view wanted = lastFour(pattern);
    // A wildcard among those four, as in "*.*" or "*.gz", lets every name pass.
    if (wanted.empty() || wanted.find_first_of("*?") != std::string_view::npos) return {};
    if (EqualsNoCase(wanted, lastFour(name))) return {};
    return "File must have a " + std::string(wanted) + " extension.";
}

bool IsUserVolume(std::string_view root, std::string_view type) {
    if (root == "/") return true;
    // A drive of its own ("C:/").
    if (root.size() == 3 && root[1] == ':' && (root[2] == '/' || root[2] == '\\')) return true;
    static constexpr std::array<std::string_view, 24> systemTypes{
        "proc",    "sysfs",       "devtmpfs", "devpts",    "tmpfs",  "cgroup",     "cgroup2",  "securityfs",
        "debugfs", "tracefs",     "mqueue",   "hugetlbfs", "pstore", "bpf",        "configfs", "fusectl",
        "autofs",  "binfmt_misc", "nsfs",     "efivarfs",  "ramfs",  "rpc_pipefs", "squashfs", "overlay"};
    // Tested before the places below, so a tmpfs under /media/ is refused; "/" was accepted
    // earlier, even as an overlay.
    if (std::find(systemTypes.begin(), systemTypes.end(), type) != systemTypes.end()) return false;
    // Where desktops mount what a user plugs in or shares, and a home of its own.
    for (std::string_view place : {"/media/", "/mnt/", "/run/media/", "/Volumes/", "/home/"})
        if (startsWith(root, place)) return true;
    // The prefix "/home/" does not match the bare mount point.
    return root == "/home";
}

} // namespace vv::files
