#include "patches/PatchArchive.h"

#include "model/Files.h"

// A build without libarchive: archives are refused with a message that says why.
namespace vv::patches {

bool ArchivesSupported() {
    return false;
}

std::string ArchivePatchName(const std::filesystem::path& archive) {
    return files::SystemName(archive.stem());
}

UnpackOutcome UnpackPatchArchive(const std::filesystem::path&, const std::string&) {
    return {UnpackOutcome::State::Refused,
            "This build of Rezudede Vovevir cannot unpack archives. Unpack it into a folder of "
            "\"patches\" yourself."};
}

} // namespace vv::patches
