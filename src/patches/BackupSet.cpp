/*
 * Copies the small files of the data folder and its immediate subfolders, and the shell music,
 * into backup folders, and copies the data files back on request. Each run passes its copies
 * through one FileWork, which gathers the failures for a single report at the end, so a failed
 * file does not stop the rest. The backup repeats the folder and file names of the data folder,
 * and Restore relies on that to pair them. Restore walks the data folder and not the backup, so a
 * backup whose data file is gone is not put back.
 */
#include "patches/BackupSet.h"

#include <algorithm>

#include "model/AppState.h"
#include "model/Files.h"
#include "model/Preferences.h"
#include "patches/MusicSource.h"
#include "patches/PatchWork.h"

namespace vv::patches {
namespace {

using files::Join;

// Relative to the current folder, so both Backup and Restore need the current folder to be the
// program's own.
constexpr const char* DataFolder = "..\\data";

// A file whose length cannot be had counts as not small enough, so callers need no separate test
// for existence. A file of exactly BackupSizeLimit is left out.
bool smallEnough(const std::string& file) {
    const auto length = files::Length(file);
    return length && *length < BackupSizeLimit;
}

// Copies the small files lying directly in `from` into `to`.
void backUpFolder(FileWork& work, const std::string& from, const std::string& to) {
    // A folder of the set that is a link (or lies behind one) is not copied into.
    if (files::LinkOnTheWay(to, true)) {
        // One entry with "*" stands for the whole folder, since none of its files is tried.
        work.failedOn(files::Join(to, "*"));
        return;
    }
    files::RemoveStaleTemporaries(to);
    // Both folders are found once, not again for every file of a few hundred.
    const std::filesystem::path fromReal = files::Resolve(from);
    // Each successful copy is reported back to the index through Added, so that it keeps matching
    // the folder while the loop fills it.
    files::FolderIndex target(to);
    for (const std::string& file : FilesOf(from)) {
        // Files over the limit are passed over silently and do not appear as failures.
        if (!smallEnough(Join(from, file))) continue;
        const std::string shown = Join(to, file);
        work.step(shown);
        const std::filesystem::path place = target.Place(file);
        if (work.copyReal(fromReal / files::SystemPath(file), place, shown))
            target.Added(files::SystemName(place.filename()));
    }
}

} // namespace

std::optional<CopyTotals> Backup(AppState& app) {
    // Asked only when an earlier backup is on record. A No to either question returns before
    // anything is created, copied or changed in the preferences.
    if (app.prefs.BackupsPerformed == 1 &&
        !app.ui().AskDestructive(
            "You have already made backup copies of Skyreach files using this feature, do you wish to "
            "continue?",
            "Backup Files"))
        return std::nullopt;
    if (!app.ui().Ask(
            "Make backup copies of the Skyreach shell music .wav files, as well as the files contained in "
            "the \\Data folder and it's immediate subfolders? (Note, no file over 600k (such as the "
            "large .vol and .ted files) will be backed up).",
            "Backup Files"))
        return std::nullopt;

    // Set before the copying and written to the preferences below, so a run in which some copies
    // fail still counts as a backup made.
    app.prefs.BackupsPerformed = 1;
    CopyTotals copied;
    {
        FileWork work(app);
        // The set's folders: one that cannot be made fails the copies into it, which are listed.
        (void)files::CreateFolder("skbackup");
        (void)files::CreateFolder(BackupDataFolder);
        (void)files::CreateFolder(BackupMusicFolder);
        for (const std::string& sub : SubfoldersOf(DataFolder)) {
            const std::string target = Join(BackupDataFolder, sub);
            // A subfolder that cannot be made is listed and skipped; the other subfolders and the
            // files directly in the data folder are still copied.
            if (!files::CreateFolder(target)) {
                work.failedOn(target);
                continue;
            }
            backUpFolder(work, Join(DataFolder, sub), target);
        }
        backUpFolder(work, DataFolder, BackupDataFolder);
        for (const char* music : ShellMusicFiles()) {
            const std::string source = Join(ShellMusicFolder, music);
            const std::string target = Join(BackupMusicFolder, music);
            work.step(target);
            // A simulator without one of its music files has nothing to back up there.
            if (files::Exists(source)) work.copy(source, target);
        }
        // Written while the FileWork is still open, so that a failure here joins the same report
        // as the copies.
        if (!WritePreferences(app)) work.failedOn("cmprefs.txt");
        work.report();
        // The totals are taken out here because the FileWork ends with this block, before the
        // preferences are read again.
        copied = work.copied();
    }
    ReadPreferences(app);
    return copied;
}

std::string BackupDoneText(const CopyTotals& copied) {
    // Whole units, rounded to the nearest; a small set in kilobytes, so that it never reads "0 MB".
    constexpr std::uintmax_t kb = 1024, mb = 1024 * 1024;
    // Adding half a unit before dividing rounds to the nearest: 1536 bytes give (1536 + 512) /
    // 1024 = 2 KB. 100 bytes would give 0 and are raised to 1, while an empty set stays 0.
    const std::uintmax_t kilobytes = copied.Bytes == 0 ? 0 : std::max<std::uintmax_t>(1, (copied.Bytes + kb / 2) / kb);
    // Megabytes start at exactly 1048576 bytes; one byte less still reads "1024 KB".
    const std::string size = copied.Bytes >= mb ? std::to_string((copied.Bytes + mb / 2) / mb) + " MB"
                                                : std::to_string(kilobytes) + " KB";
    return "Backed up " + std::to_string(copied.Files) + (copied.Files == 1 ? " file (" : " files (") + size + ").";
}

void Restore(AppState& app, const std::vector<std::string>& inUse) {
    // Only a notice: the restore goes on to its question whether or not patches are in use.
    if (!inUse.empty())
        app.ui().Message(
            "To avoid any unpredictable results in the game, also remove all the patches you still have "
            "installed. "
            "Note that if you have not manipulated any files in your Skyreach \\DATA directory, and "
            "subdirectories other than by using Rezudede Vovevir then simply removing all the patches in the "
            "Patches in Use list will suffice to resotre all backup files and remove any excess patch "
            "files.");
    if (!app.ui().AskDestructive(
            "Restore all previously backed up SK files? (This will not include the original music files. "
            "Select 'Skyreach' from the Music screen, accessed from the Main Menu, to restore the "
            "original music.",
            "Restore Files"))
        return;

    FileWork work(app);
    // Needed only for the full path shown as progress; the copies themselves use relative paths.
    const std::string programFolder = files::CurrentFolder();
    for (const std::string& sub : SubfoldersOf(DataFolder)) {
        const std::string folder = Join(DataFolder, sub);
        for (const std::string& file : FilesOf(folder)) {
            const std::string target = Join(folder, file);
            work.step(programFolder + "\\" + target);
            const std::string backup = Join(Join(BackupDataFolder, sub), file);
            // A data file without a backup, such as one too large to have been copied, stays as it
            // is and is not listed as a failure.
            if (files::Length(backup)) work.copy(backup, target);
        }
    }
    for (const std::string& file : FilesOf(DataFolder)) {
        const std::string backup = Join(BackupDataFolder, file);
        // This one test skips both a missing backup, which has no length, and one at or over the
        // limit.
        if (!smallEnough(backup)) continue;
        const std::string target = Join(DataFolder, file);
        work.step(programFolder + "\\" + target);
        work.copy(backup, target);
    }
    // Comes after both passes, so one report covers the subfolders and the data folder itself.
    work.report();
}

} // namespace vv::patches
