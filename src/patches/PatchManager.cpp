#include "patches/PatchManager.h"

#include <algorithm>
#include <optional>

#include "campaigns/CampaignFiles.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/PatchWork.h"

namespace vv::patches {
namespace {

using files::EqualsNoCase;
using files::Join;

enum class TypeKind { Date, Season, Season3D, Paint, Data };

// Type folders are recognised without regard to letter case: a patch made on Windows may say
// "SIMPATCH" or "Date".
TypeKind kindOf(const std::string& type) {
    if (EqualsNoCase(type, "date")) return TypeKind::Date;
    if (EqualsNoCase(type, "season")) return TypeKind::Season;
    if (EqualsNoCase(type, "season3d")) return TypeKind::Season3D;
    if (EqualsNoCase(type, "paint")) return TypeKind::Paint;
    return TypeKind::Data;
}

// What a dated type needs on removal: its library, the simulator's patch folder its files reach
// through the dated transfer, and the hour seeds of six-digit season folders.
struct Dated {
    const char* library;
    const char* patchFolder; // "simpatch" or "3dpatch"
    const char* hourRoot;    // nullptr for "date"
    const char* messageWord; // as the message writes the library
    const char* messagePatch;
};

Dated datedOf(TypeKind kind) {
    switch (kind) {
    case TypeKind::Season:
        return {"season", "simpatch", "time", "season", "SIMPATCH"};
    case TypeKind::Season3D:
        return {"season3d", "3dpatch", "time3d", "season3d", "3DPATCH"};
    default:
        return {"date", "simpatch", nullptr, "DATE", "SIMPATCH"};
    }
}

std::string patchFolder(const std::string& name) {
    return Join(PatchStore, name);
}

void resetTransfer(AppState& app) {
    app.LastTransferDate = 0;
    files::WriteLines(app.files.LastDateFile, {"0"});
}

bool isBitmap(const std::string& name) {
    return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".bmp");
}

// Makes a folder and the folders above it that are missing.
bool createFolders(const std::string& folder) {
    std::string path;
    bool made = true;
    for (std::size_t start = 0; start <= folder.size();) {
        const std::size_t end = std::min(folder.find('\\', start), folder.size());
        path = Join(path, folder.substr(start, end - start));
        if (folder.compare(start, end - start, "..") != 0) made = files::CreateFolder(path);
        start = end + 1;
    }
    return made;
}

// Copies one file of a patch into place, making the target folder first.
void install(FileWork& work, const std::string& from, const std::string& folder, const std::string& name,
             const PreviewFn& preview) {
    const std::string to = Join(folder, name);
    work.step(to);
    if (!createFolders(folder)) {
        work.failedOn(to);
        return;
    }
    if (work.copy(from, to) && preview && isBitmap(name)) preview(to);
}

// Installs every file of the subfolders of `source` (and, with `direct`, its own files afterwards)
// into the same places under `target`.
void installTree(FileWork& work, const std::string& source, const std::string& target, bool direct,
                 const PreviewFn& preview) {
    for (const std::string& sub : SubfoldersOf(source)) {
        const std::string from = Join(source, sub);
        for (const std::string& file : FilesOf(from))
            install(work, Join(from, file), Join(target, sub), file, preview);
    }
    if (direct)
        for (const std::string& file : FilesOf(source))
            install(work, Join(source, file), target, file, preview);
}

class Removal {
public:
    Removal(FileWork& work, const std::vector<std::string>& inUse, int removed)
        : work_(work), inUse_(inUse), removed_(removed) {}

    // Puts back what the removed patch had replaced at `target`: the file at `relative` in the
    // newest other patch in use that has it, else `backup` when that is given and present. The
    // replacement is copied over the installed file, so the simulator never goes without one;
    // the installed file is deleted only when nothing comes back. `restoring` is the title shown
    // for a patch's replacement, `original` the one for the backup's.
    void replace(const std::string& target, const std::string& relative, const std::string& backup,
                 const std::string& restoring, const std::string& original) {
        for (int i = static_cast<int>(inUse_.size()) - 1; i >= 0; --i) {
            if (i == removed_ || !files::IsPlainName(inUse_[static_cast<std::size_t>(i)])) continue;
            const std::string source = Join(patchFolder(inUse_[static_cast<std::size_t>(i)]), relative);
            if (files::Length(source).value_or(0) == 0) continue;
            work_.step(restoring);
            work_.copy(source, target);
            return;
        }
        if (!backup.empty() && files::Length(backup).value_or(0) > 0) {
            work_.step(original);
            work_.copy(backup, target);
            return;
        }
        work_.step(target);
        work_.remove(target);
    }

    void dated(TypeKind kind, const std::string& typeFolder) {
        const Dated d = datedOf(kind);
        work_.tell("Files from this patch that are contained in the subdirectories of " +
                   files::ShownName(files::CurrentFolder()) + "\\" + d.messageWord +
                   " will be deleted. They also will be deleted from the DATA\\" + d.messagePatch +
                   " directory and replaced with any previous patch or backed up SK files..");
        const std::string patch = std::string("..\\data\\") + d.patchFolder;
        const std::string backup = Join(Join(BackupDataFolder, d.patchFolder), "");
        const bool restoringTitle = kind == TypeKind::Date;
        for (const std::string& sub : SubfoldersOf(typeFolder)) {
            for (const std::string& file : FilesOf(Join(typeFolder, sub))) {
                const std::string installed = Join(patch, file);
                const std::string shown = restoringTitle ? "Restoring " + installed : installed;
                replace(installed, Join(d.patchFolder, file), backup + file, shown, shown);
                const std::string library = Join(Join(d.library, sub), file);
                replace(library, Join(Join(d.library, sub), file), {},
                        restoringTitle ? "Restoring " + library : library, library);
                if (d.hourRoot && sub.size() == 6) {
                    const std::string seed = Join(Join(d.hourRoot, sub.substr(4)), file);
                    work_.step(seed);
                    work_.remove(seed);
                }
            }
        }
    }

    bool paint(const std::string& typeFolder) {
        if (!work_.ask("Since this is a paint scheme patch, all paint files will be permanently deleted as "
                       "Rezudede Vovevir makes no backup of paint files previously installed under the same "
                       "name. Therefore you will need to remove and reinstall any prior paint patches that "
                       "share the same files as this patch you wish to remove. Continue? ",
                       "Remove Patch", inUse_[static_cast<std::size_t>(removed_)]))
            return false;
        for (const std::string& sub : SubfoldersOf(typeFolder))
            for (const std::string& file : FilesOf(Join(typeFolder, sub))) {
                const std::string target = Join(Join("..\\paint", sub), file);
                work_.step(target);
                work_.remove(target);
            }
        for (const std::string& file : FilesOf(typeFolder)) {
            const std::string target = Join("..\\paint", file);
            work_.step(target);
            work_.remove(target);
        }
        return true;
    }

    void data(const std::string& type, const std::string& typeFolder) {
        for (const std::string& file : FilesOf(typeFolder)) {
            const std::string target = Join(Join("..\\data", type), file);
            replace(target, Join(type, file), Join(Join(BackupDataFolder, type), file), target,
                    "Restoring original " + type + "\\" + file);
        }
    }

private:
    FileWork& work_;
    const std::vector<std::string>& inUse_;
    int removed_;
};

std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

} // namespace

std::vector<std::string> DescribePatch(const std::string& name) {
    std::vector<std::string> lines;
    if (!files::IsPlainName(name)) return lines;
    const std::string patch = patchFolder(name);
    for (const std::string& type : SubfoldersOf(patch)) {
        const std::string source = Join(patch, type);
        const TypeKind kind = kindOf(type);
        // Only the files a type installs are counted: those lying in it, those one folder down, or
        // (paint) both.
        const std::size_t direct = FilesOf(source).size();
        const std::vector<std::string> subs = SubfoldersOf(source);
        std::size_t nested = 0;
        if (kind != TypeKind::Data)
            for (const std::string& sub : subs) nested += FilesOf(Join(source, sub)).size();
        if (kind == TypeKind::Data) {
            // The folder it reaches, as it is written on disk when it exists.
            const std::string target = files::Resolve(Join("..\\data", type)).filename().string();
            lines.push_back(type + ": " + count(direct, "file") + " into " + Join("..\\data", target));
        } else if (kind == TypeKind::Paint) {
            lines.push_back(type + ": " + count(direct + nested, "paint file") + " into ..\\paint");
        } else {
            lines.push_back(type + ": " + count(nested, "file") + " in " + count(subs.size(), "folder") +
                            " of the program's " + datedOf(kind).library + " library");
        }
    }
    if (lines.empty()) lines.push_back("No type folders: nothing to install.");
    return lines;
}

PatchLists LoadPatchLists() {
    PatchLists lists;
    lists.Available = SubfoldersOf(PatchStore);
    lists.InUse = campaigns::PatchList(campaigns::PatchesInUseFile);
    return lists;
}

PatchOutcome AddPatch(AppState& app, std::vector<std::string>& inUse, const std::string& name,
                      const PreviewFn& preview) {
    PatchOutcome outcome;
    resetTransfer(app);
    if (name.empty()) {
        app.ui().Message("Please select a patch to add to Skyreach");
        return outcome;
    }
    for (const std::string& used : inUse) {
        if (EqualsNoCase(used, name)) {
            app.ui().Message(name +
                             " appears to be installed already. If you wish to reinstall it you should "
                             "remove it first.");
            return outcome;
        }
    }
    if (app.prefs.BackupsPerformed != 1)
        app.ui().Message(
            "You haven't yet backed up your SK files, you should choose 'No' to the next prompt and "
            "select the 'Backup SK files' button on this screen.");
    if (!app.ui().AskDestructive(
            "Copy all files and subdirectories in " + files::ShownName(files::CurrentFolder()) +
                "\\patches\\" + name +
                "\\ to the SkyreachII\\Data directory, overwriting any pre-existing files (including "
                "files in it's subdirectories)?",
            "Add Patch", name))
        return outcome;

    FileWork work(app);
    inUse.push_back(name);
    // The list is written before anything is copied: a patch whose files are in place is always
    // listed, and one that could not be listed installs nothing.
    if (!files::WriteLines(campaigns::PatchesInUseFile, inUse)) {
        inUse.pop_back();
        work.failedOn(campaigns::PatchesInUseFile);
        work.report();
        outcome.failed = work.failed();
        return outcome;
    }
    outcome.listChanged = true;

    // A name that is not a folder of the store (one from a list that was edited by hand) installs
    // nothing.
    if (files::IsPlainName(name)) {
        const std::string patch = patchFolder(name);
        for (const std::string& type : SubfoldersOf(patch)) {
            const std::string source = Join(patch, type);
            const TypeKind kind = kindOf(type);
            if (kind == TypeKind::Date || kind == TypeKind::Season || kind == TypeKind::Season3D) {
                const std::string library = datedOf(kind).library;
                files::CreateFolder(library);
                installTree(work, source, library, false, preview);
            } else if (kind == TypeKind::Paint) {
                if (!work.ask(
                        "Since this is a paint scheme patch, any paint files you have with the same name "
                        "will be overwritten as Rezudede Vovevir makes no backup of paint files "
                        "previously installed under the same name. Continue? ",
                        "Remove Patch", name))
                    break;
                files::CreateFolder("..\\paint");
                installTree(work, source, "..\\paint", true, preview);
            } else {
                for (const std::string& file : FilesOf(source))
                    install(work, Join(source, file), Join("..\\data", type), file, preview);
            }
        }
    }
    outcome.failed = work.failed();
    work.report();
    return outcome;
}

PatchOutcome RemovePatch(AppState& app, std::vector<std::string>& inUse, int index) {
    PatchOutcome outcome;
    resetTransfer(app);
    if (index < 0 || index >= static_cast<int>(inUse.size())) {
        app.ui().Message("Please select a patch to remove from Skyreach");
        return outcome;
    }
    if (!app.ui().AskDestructive(
            "Remove all files associated with this patch and replace them with any previous patch files? "
            "(If you have previously selected 'Backup SK Files' then they will be restored if no other "
            "patch files exist).",
            "Remove Patch", inUse[static_cast<std::size_t>(index)]))
        return outcome;

    FileWork work(app);
    bool finished = true;
    const std::string& name = inUse[static_cast<std::size_t>(index)];
    // A name from the list that is not a plain folder name would lead out of the store: nothing of
    // it is touched, it only leaves the list.
    if (files::IsPlainName(name)) {
        Removal removal(work, inUse, index);
        const std::string patch = patchFolder(name);
        for (const std::string& type : SubfoldersOf(patch)) {
            const std::string source = Join(patch, type);
            const TypeKind kind = kindOf(type);
            if (kind == TypeKind::Paint) {
                if (!removal.paint(source)) {
                    finished = false;
                    break;
                }
            } else if (kind == TypeKind::Data) {
                removal.data(type, source);
            } else {
                removal.dated(kind, source);
            }
        }
    }
    if (finished) {
        inUse.erase(inUse.begin() + index);
        outcome.listChanged = true;
        if (!files::WriteLines(campaigns::PatchesInUseFile, inUse))
            work.failedOn(campaigns::PatchesInUseFile);
    }
    outcome.failed = work.failed();
    work.report();
    return outcome;
}

} // namespace vv::patches
