#pragma once
// Adding a patch from a .zip or .7z archive: it is unpacked into "patches\NAME", where the patch
// manager finds it among the available patches. Nothing of a refused archive is written: every
// entry's name and kind is checked before the first byte is unpacked, the files go into a temporary
// folder that is renamed when all of them are there, and a limit on the unpacked size stops a bomb
// that lied about its sizes. The archive library is reached through an ArchiveReader (the archive
// module's, loaded by the window that unpacks).

#include <cstdint>
#include <filesystem>
#include <string>

#include "patches/ArchiveReader.h"

namespace vv::patches {

inline constexpr std::uint64_t ArchiveSizeLimit = 2ull << 30; // unpacked bytes
inline constexpr std::uint64_t ArchiveRatioLimit = 1000;      // unpacked bytes per archive byte

// The patch name an archive gives: its file name without the extension.
std::string ArchivePatchName(const std::filesystem::path& archive);

struct UnpackOutcome {
    enum class State { Unpacked, NameTaken, Refused } state = State::Refused;
    std::string message; // for Refused: what the user is told, naming the entry
};

// Unpacks `archive` (a real path), read through `open`, into the patch folder `name` of the store.
// An archive whose entries all lie in one top folder holding the type folders is unpacked from
// inside it.
UnpackOutcome UnpackPatchArchive(OpenArchiveFunction open, const std::filesystem::path& archive,
                                 const std::string& name);

} // namespace vv::patches
