/*
 * Works out which music sets can be chosen and puts one of them over the simulator's six shell
 * music files. The table in MusicSources ties each option number to a folder and a closing
 * message. CopyMusic handles a nation's set as a plain copy made after the file in place is kept,
 * and the simulator's own set as a put-back through the originals code. A file ends up counted as
 * copied or named as missing or failed, and MusicCopyMessage turns that into text.
 */
#include "patches/MusicSource.h"

#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/Originals.h"
#include "patches/PatchWork.h"

namespace vv {

using patches::NameList;

const std::array<const char*, 6>& ShellMusicFiles() {
    static const std::array<const char*, 6> names = {"menu1.wav",  "menu2.wav",  "menu3.wav",
                                                     "brief1.wav", "brief2.wav", "debrief.wav"};
    return names;
}

// The table is static, so pointers to its entries, as MusicSourceOf returns them, stay valid after
// the call.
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

namespace {

// Only the last three letters count, without a dot: "MENU1.WAV" passes, and so does a file named
// just "wav". One match is enough, so an available set may still lack some of the six files.
bool holdsWaves(const std::string& folder) {
    for (const std::string& name : files::ListFolder(folder, false)) {
        const std::string lower = files::LowerAscii(name);
        if (lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "wav") == 0) return true;
    }
    return false;
}

// Compares the characters; comparing the bare pointers could differ for equal text.
bool isSimulatorsOwn(const MusicSource& source) {
    return std::string_view(source.Folder) == patches::BackupMusicFolder;
}

// The nations' copies of one music file: a file the same as one of them was put there by the
// program and is no original.
std::vector<std::string> nationCopies(const char* name) {
    std::vector<std::string> copies;
    for (const MusicSource& s : MusicSources())
        if (!isSimulatorsOwn(s)) copies.push_back(files::Join(s.Folder, name));
    return copies;
}

} // namespace

bool MusicSourceAvailable(const MusicSource& source) {
    // The simulator's own music can also come back from the originals kept before a first copy.
    if (isSimulatorsOwn(source) && holdsWaves(files::Join(patches::OriginalsFolder, "shellsnd"))) return true;
    return holdsWaves(source.Folder);
}

// A read-only target could refuse to be overwritten, so CopyMusic calls this before its first
// file.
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
        const std::string target = files::Join(ShellMusicFolder, name);
        if (isSimulatorsOwn(source)) {
            // The backup set's file, else the original kept before the first copy; a nation's file
            // where the simulator had none goes.
            const std::vector<std::string> own = nationCopies(name);
            // Passing the nations' copies makes the search skip a backup that was taken while a
            // nation's music was in place.
            const auto from = patches::OriginalSource(target, own);
            // With no source, a target that equals a nation's file still goes on: PutBackOrDelete
            // deletes it, and that counts as copied. Any other target is left alone and reported
            // missing.
            if (!from && !(files::Exists(target) && patches::SameAsAny(target, own))) {
                result.Missing.emplace_back(name);
                continue;
            }
            if (patches::PutBackOrDelete(target, own))
                ++result.Copied;
            else
                result.Failed.emplace_back(name);
            continue;
        }
        const std::string from = files::Join(source.Folder, name);
        // Tests whether there is a length, not its value, so an empty file counts as present. If
        // keeping the original then fails, the copy is not tried and the name goes to Failed.
        if (!files::Length(from)) {
            result.Missing.emplace_back(name);
            continue;
        }
        // The simulator's music is kept before a nation's covers it.
        if (patches::KeepOriginal(target, nationCopies(name)) && files::Copy(from, target))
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
    // Once one file was copied, missing ones are no longer mentioned, only failed ones.
    std::string text = source.CopiedMessage;
    if (!result.Failed.empty())
        text += "\r\n\r\nThese files could not be copied to the folder \"" +
                files::NativePath(ShellMusicFolder) + "\": " + NameList(result.Failed) + ".";
    return text;
}

} // namespace vv
