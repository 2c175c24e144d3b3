#include "patches/MusicSource.h"

#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/PatchWork.h"

namespace vv {

using patches::NameList;

const std::array<const char*, 6>& ShellMusicFiles() {
    static const std::array<const char*, 6> names = {"menu1.wav",  "menu2.wav",  "menu3.wav",
                                                     "brief1.wav", "brief2.wav", "debrief.wav"};
    return names;
}

const std::array<MusicSource, 5>& MusicSources() {
    static const std::array<MusicSource, 5> sources = {{
        {1, "Skyreach", patches::BackupMusicFolder, "Backup Skyreach music restored"},
        {2, "American", "american", "American music copied"},
        {3, "British", "british", "British music copied"},
        {4, "French", "french", "French music copied"},
        {5, "German", "german", "German music copied"},
    }};
    return sources;
}

const MusicSource* MusicSourceOf(int option) {
    for (const MusicSource& s : MusicSources())
        if (s.Option == option) return &s;
    return nullptr;
}

bool MusicSourceAvailable(const MusicSource& source) {
    for (const std::string& name : files::ListFolder(source.Folder, false)) {
        const std::string lower = files::LowerAscii(name);
        if (lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "wav") == 0) return true;
    }
    return false;
}

void ResetShellMusicAttributes(UserFeedback& ui) {
    for (const char* name :
         {"menu1.wav", "menu3.wav", "menu2.wav", "brief1.wav", "brief2.wav", "debrief.wav"}) {
        ui.Yield();
        files::ResetAttributes(files::Resolve(files::Join(ShellMusicFolder, name)));
    }
}

MusicCopyResult CopyMusic(UserFeedback& ui, const MusicSource& source) {
    ResetShellMusicAttributes(ui);
    MusicCopyResult result;
    for (const char* name : ShellMusicFiles()) {
        ui.Yield();
        const std::string from = files::Join(source.Folder, name);
        if (!files::Length(from)) {
            result.Missing.emplace_back(name);
            continue;
        }
        if (files::Copy(from, files::Join(ShellMusicFolder, name)))
            ++result.Copied;
        else
            result.Failed.emplace_back(name);
    }
    return result;
}

std::string MusicCopyMessage(const MusicSource& source, const MusicCopyResult& result) {
    if (result.Copied == 0) {
        std::string text = "No music was copied:";
        if (!result.Missing.empty())
            text += " " + NameList(result.Missing) + " not found in the folder \"" +
                    files::NativePath(source.Folder) + "\"";
        if (!result.Failed.empty())
            text += std::string(result.Missing.empty() ? " " : "; ") + NameList(result.Failed) +
                    " could not be copied to the folder \"" + files::NativePath(ShellMusicFolder) + "\"";
        return text + ".";
    }
    std::string text = source.CopiedMessage;
    if (!result.Failed.empty())
        text += "\r\n\r\nThese files could not be copied to the folder \"" +
                files::NativePath(ShellMusicFolder) + "\": " + NameList(result.Failed) + ".";
    return text;
}

} // namespace vv
