#include "patches/SoundFiles.h"

#include <cstdint>
#include <span>

#include "model/Files.h"
#include "patches/Originals.h"
#include "patches/PatchLists.h"

namespace vv {
namespace {

constexpr std::size_t nameLength = 8;

} // namespace

std::vector<SoundEntry> ParseSoundLines(const std::vector<std::string>& lines) {
    std::vector<SoundEntry> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines) {
        SoundEntry e;
        e.Line = line;
        e.Name = line.substr(0, nameLength);
        e.Muted = line.size() > nameLength && line[nameLength] == 'x';
        if (line.size() > nameLength + 1) e.Caption = line.substr(nameLength + 1);
        // A shorter name would take the flag into the name when the line is saved and read again.
        e.Usable = line.size() >= nameLength && files::IsPlainName(e.Name);
        entries.push_back(std::move(e));
    }
    return entries;
}

SoundList ParseSoundsFile(std::string_view bytes) {
    SoundList list;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    list.Entries = ParseSoundLines(files::SplitLines(std::span<const std::uint8_t>(data, bytes.size())));
    const std::size_t lastCr = bytes.rfind('\r');
    if (lastCr == std::string_view::npos) {
        list.Unread = std::string(bytes);
    } else {
        std::size_t rest = lastCr + 1;
        if (rest < bytes.size() && bytes[rest] == '\n') ++rest;
        list.Unread = std::string(bytes.substr(rest));
    }
    return list;
}

SoundList ReadSoundsFile() {
    // A missing list is created empty, as every text file the program reads.
    files::Probe(SoundsFile);
    const auto bytes = files::ReadAll(SoundsFile);
    if (!bytes) {
        SoundList none;
        none.Loaded = files::Length(SoundsFile).value_or(0) == 0;
        return none;
    }
    return ParseSoundsFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string SoundLine(const SoundEntry& entry) {
    if (!entry.Usable) return entry.Line;
    return entry.Name + (entry.Muted ? "x" : "-") + entry.Caption;
}

std::string SoundsFileText(const SoundList& sounds) {
    std::string text;
    // Lines past the screen's boxes were never shown: they are kept as they were read.
    for (std::size_t k = 0; k < sounds.Entries.size(); ++k)
        text += (k < SoundBoxCount ? SoundLine(sounds.Entries[k]) : sounds.Entries[k].Line) + "\r\n";
    return text + sounds.Unread;
}

files::Result SaveSoundsFile(const SoundList& sounds) {
    if (files::WriteAtomic(SoundsFile, SoundsFileText(sounds))) return {};
    return files::Result::Failed("The list of muted sounds could not be saved in \"" + std::string(SoundsFile) +
                                 "\". The sounds stay as they are now, but the next visit to this screen shows "
                                 "the list as it was before.");
}

std::string MutedSoundPath(std::string_view name) {
    return files::Join(SoundPatchFolder, std::string(name) + ".wav");
}

std::string SoundFileName(const SoundEntry& entry) {
    return entry.Name + ".wav";
}

std::string LinkNote(std::string_view programPath) {
    const auto link = files::LinkOnTheWay(programPath, true);
    return link ? " " + files::LinkLeftAlone(*link) : std::string();
}

namespace {

// The sound's file as a patch holds it: "simpatch\NAME.wav".
std::string patchRelative(const SoundEntry& entry) {
    return files::Join("simpatch", entry.Name + ".wav");
}

std::vector<std::string> patchesInUse() {
    return patches::PatchList(patches::PatchesInUseFile);
}

files::Result notMuted(const SoundEntry& entry) {
    const std::string target = MutedSoundPath(entry.Name);
    return files::Result::Failed("The sound " + SoundFileName(entry) + " could not be muted, because \"" +
                                 std::string(BlankSoundFile) + "\" could not be copied to \"" +
                                 files::NativePath(target) + "\"." + LinkNote(target));
}

files::Result stillMuted(const SoundEntry& entry) {
    return files::Result::Failed("The sound " + SoundFileName(entry) + " is still muted: \"" +
                                 files::NativePath(MutedSoundPath(entry.Name)) + "\" could not be deleted.");
}

} // namespace

files::Result MuteSound(const SoundEntry& entry) {
    if (!entry.Usable || files::Length(BlankSoundFile).value_or(0) == 0) return notMuted(entry);
    const std::string target = MutedSoundPath(entry.Name);
    // The simulator's or a patch's sound is kept before the silent one covers it; the silent file
    // itself (muted again as the screen opens) and a patch's copy are no originals.
    std::vector<std::string> own = patches::PatchCopies(patchesInUse(), patchRelative(entry));
    own.emplace_back(BlankSoundFile);
    if (!patches::KeepOriginal(target, own) || !files::Copy(BlankSoundFile, target)) return notMuted(entry);
    return {};
}

files::Result UnmuteSound(const SoundEntry& entry) {
    if (!entry.Usable) return stillMuted(entry);
    const std::string target = MutedSoundPath(entry.Name);
    // What the silent file covered comes back: the newest patch's sound, the backup's, the original.
    bool done = false;
    if (const auto copy = patches::NewestPatchCopy(patchesInUse(), patchRelative(entry)))
        done = files::Copy(*copy, target).ok();
    else
        done = patches::PutBackOrDelete(target, {BlankSoundFile}).ok();
    // Audible means the silent file is gone from its place (a folder there is no sound either).
    const auto length = files::Length(target);
    if (done && (!files::Exists(target) || (length && !patches::SameContent(target, BlankSoundFile)))) return {};
    return stillMuted(entry);
}

} // namespace vv
