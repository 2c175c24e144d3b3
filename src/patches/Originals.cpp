#include "patches/Originals.h"

#include <algorithm>
#include <filesystem>

#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/PatchManager.h"

namespace vv::patches {
namespace {

// The components of a program path below "..\", or nothing when it is not one.
std::optional<std::vector<std::string_view>> belowSimulator(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (parts.size() < 2 || parts.front() != "..") return std::nullopt;
    parts.erase(parts.begin());
    for (std::string_view part : parts)
        if (!files::IsPlainName(part)) return std::nullopt;
    return parts;
}

std::string joined(std::string folder, const std::vector<std::string_view>& parts) {
    for (std::string_view part : parts) folder = files::Join(folder, part);
    return folder;
}

bool present(std::string_view file) {
    return files::Length(file).value_or(0) > 0;
}

} // namespace

std::optional<std::string> OriginalPath(std::string_view simulatorFile) {
    const auto parts = belowSimulator(simulatorFile);
    if (!parts) return std::nullopt;
    // Laid out as the simulator's folders are written on disk ("SIMPATCH" of a patch is the
    // simulator's "simpatch"), so one file has one place in the store.
    std::vector<std::string> real;
    std::filesystem::path resolved = files::Resolve(simulatorFile);
    for (std::size_t i = 0; i < parts->size(); ++i, resolved = resolved.parent_path())
        real.insert(real.begin(), files::SystemName(resolved.filename()));
    std::string kept = OriginalsFolder;
    for (const std::string& part : real) kept = files::Join(kept, part);
    return kept;
}

std::optional<std::string> BackupPath(std::string_view simulatorFile) {
    auto parts = belowSimulator(simulatorFile);
    if (!parts) return std::nullopt;
    const std::string_view top = parts->front();
    parts->erase(parts->begin());
    if (files::EqualsNoCase(top, "data") && (parts->size() == 1 || parts->size() == 2))
        return joined(BackupDataFolder, *parts);
    if (files::EqualsNoCase(top, "shellsnd") && parts->size() == 1) return joined(BackupMusicFolder, *parts);
    return std::nullopt;
}

bool SameContent(std::string_view a, std::string_view b) {
    return files::SameBytes(a, b);
}

bool SameAsAny(std::string_view file, const std::vector<std::string>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const std::string& other) { return SameContent(file, other); });
}

files::Result CreateFolders(std::string_view folder) {
    std::string path;
    // The last folder decides: it is there or not, whatever was said about those above it.
    files::Result made;
    for (std::size_t start = 0; start <= folder.size();) {
        const std::size_t end = std::min(folder.find('\\', start), folder.size());
        const std::string_view part = folder.substr(start, end - start);
        path = files::Join(path, part);
        if (part != "..") made = files::CreateFolder(path);
        start = end + 1;
    }
    return made;
}

files::Result KeepOriginal(std::string_view target, const std::vector<std::string>& ownFiles) {
    // Most files a patch brings are new: their absence is known without working out the store's
    // place for them.
    if (!files::Length(target)) return {};
    const auto kept = OriginalPath(target);
    if (!kept) return {};
    if (SameAsAny(target, ownFiles)) return {};
    if (const auto backup = BackupPath(target); backup && SameContent(target, *backup)) return {};
    // The first file kept is the original. One the player put there since (over the program's
    // copy) cannot be kept beside it: it is not replaced.
    if (files::Exists(*kept)) {
        if (SameContent(target, *kept)) return {};
        return files::Result::Failed("The file " + files::NativePath(target) + " cannot be kept: " +
                                     files::NativePath(*kept) + " holds its original already.");
    }
    const std::size_t slash = kept->rfind('\\');
    if (files::Result made = CreateFolders(kept->substr(0, slash)); !made) return made;
    return files::Copy(target, *kept);
}

std::optional<std::string> OriginalSource(std::string_view target, const std::vector<std::string>& ownFiles) {
    if (const auto backup = BackupPath(target); backup && present(*backup) && !SameAsAny(*backup, ownFiles))
        return backup;
    // Without the store there is no kept original, and nothing to find out about the target.
    if (!files::IsFolder(OriginalsFolder)) return std::nullopt;
    if (const auto kept = OriginalPath(target); kept && files::Length(*kept)) return kept;
    return std::nullopt;
}

files::Result PutBack(std::string_view target, const std::string& source) {
    if (files::Result copied = files::Copy(source, target); !copied) return copied;
    // The original is in place again; a copy left in the store would stand for a file the player
    // may change meanwhile. Removing it is optional: a leftover copy is only put back once more.
    if (const auto kept = OriginalPath(target); kept && files::EqualsNoCase(*kept, source))
        (void)files::Delete(*kept);
    return {};
}

files::Result PutBackOrDelete(std::string_view target, const std::vector<std::string>& ownFiles) {
    if (const auto source = OriginalSource(target, ownFiles)) return PutBack(target, *source);
    if (!files::Exists(target) || !SameAsAny(target, ownFiles)) return {};
    return files::Delete(target);
}

std::optional<std::string> NewestPatchCopy(const std::vector<std::string>& inUse, std::string_view relative,
                                           int skip) {
    for (int i = static_cast<int>(inUse.size()) - 1; i >= 0; --i) {
        const std::string& name = inUse[static_cast<std::size_t>(i)];
        if (i == skip || !files::IsPlainName(name)) continue;
        std::string copy = files::Join(files::Join(PatchStore, name), relative);
        if (present(copy)) return copy;
    }
    return std::nullopt;
}

std::vector<std::string> PatchCopies(const std::vector<std::string>& inUse, std::string_view relative,
                                     int skip) {
    std::vector<std::string> copies;
    for (std::size_t i = 0; i < inUse.size(); ++i)
        if (static_cast<int>(i) != skip && files::IsPlainName(inUse[i]))
            copies.push_back(files::Join(files::Join(PatchStore, inUse[i]), relative));
    return copies;
}

} // namespace vv::patches
