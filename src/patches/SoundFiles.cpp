#include "patches/SoundFiles.h"

#include "model/Files.h"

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

std::vector<SoundEntry> ReadSoundsFile() {
    return ParseSoundLines(files::ReadLines(SoundsFile));
}

std::string SoundLine(const SoundEntry& entry) {
    if (!entry.Usable) return entry.Line;
    return entry.Name + (entry.Muted ? "x" : "-") + entry.Caption;
}

bool SaveSoundsFile(const std::vector<SoundEntry>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    // Lines past the screen's boxes were never shown: they are kept as they were read.
    for (std::size_t k = 0; k < entries.size(); ++k)
        lines.push_back(k < SoundBoxCount ? SoundLine(entries[k]) : entries[k].Line);
    return files::WriteLines(SoundsFile, lines);
}

std::string MutedSoundPath(std::string_view name) {
    return files::Join(SoundPatchFolder, std::string(name) + ".wav");
}

bool MuteSound(const SoundEntry& entry) {
    if (!entry.Usable) return false;
    return files::Copy(BlankSoundFile, MutedSoundPath(entry.Name));
}

bool UnmuteSound(const SoundEntry& entry) {
    if (!entry.Usable) return false;
    return files::Delete(MutedSoundPath(entry.Name));
}

} // namespace vv
