#include "patches/PatchManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "model/AppState.h"
#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/InstallRecord.h"
#include "patches/PatchLists.h"
#include "patches/Originals.h"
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
    // A file that says so already is left as it is: the same bytes written again would only wait
    // for the disk (a Remove after an Add, one Add after another).
    static constexpr std::uint8_t zero[] = {'0', '\r', '\n'};
    if (Bytes now; files::ReadFresh(app.files.LastDateFile, sizeof zero, now) && std::ranges::equal(now, zero))
        return;
    // Not written, the next start takes the old date as done and does not copy the patches' dated
    // files again: the user is told.
    if (const files::Result written = files::WriteLines(app.files.LastDateFile, {"0"}); !written)
        app.ui().Message(written.message());
}

bool isBitmap(const std::string& name) {
    return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".bmp");
}

// Copies the files of one patch into place. A simulator file is kept in the originals store
// before it is first replaced; one that is another patch's copy is no original.
class Installer {
public:
    Installer(FileWork& work, const std::vector<std::string>& inUse, const std::string& name,
              const PreviewFn& preview, InstallRecord& record)
        : work_(work), inUse_(inUse), root_(patchFolder(name)), preview_(preview), record_(record) {}

    // Copies `from` (a file of the patch) to `folder`\`name`, making the target folder first.
    void install(const std::string& from, const std::string& folder, const std::string& name) {
        const std::string to = Join(folder, name);
        work_.step(to);
        // The files of a type folder all go to one folder: it is made (or found) once. Nothing of
        // an Add removes a folder.
        if (folder != madeFolder_) {
            if (!CreateFolders(folder)) {
                work_.failedOn(to);
                return;
            }
            madeFolder_ = folder;
        }
        const std::string relative = from.substr(root_.size() + 1);
        const int self = static_cast<int>(inUse_.size()) - 1; // the patch being added, listed last
        const std::vector<std::string> copies = PatchCopies(inUse_, relative, self);
        // A target that is not there (most of a patch's are new) has no original to keep.
        const bool there = files::Exists(to);
        std::string replaced = there ? replacedBy(to, copies) : std::string(ReplacedNewFile);
        if (there && !KeepOriginal(to, copies)) {
            work_.failedOn(to); // what cannot be kept is not replaced
            return;
        }
        if (replaced.empty()) {
            const auto backup = BackupPath(to);
            replaced = backup && SameContent(to, *backup) ? ReplacedByBackup : ReplacedByOriginals;
        }
        // The record's size and checksum are taken on the way, as the bytes pass, and the times
        // and identities the checks go by from the copy's own looks: the patch file's before its
        // bytes are read (a change from then on shows in them), the placed file's right after
        // placing.
        files::Copied copied;
        if (!work_.copy(from, to, &copied)) return;
        PlacedFile placed = FingerprintOfCopy(to, copied.size, copied.sum);
        placed.Replaced = std::move(replaced);
        if (copied.placed && copied.placed->size == copied.size) {
            placed.Time = copied.placed->time;
            placed.PlacedIdentity = copied.placed;
        }
        if (copied.source && copied.source->size == copied.size) {
            placed.SourceTime = copied.source->time;
            placed.SourceIdentity = copied.source;
        }
        record_.Files.push_back(std::move(placed));
        if (preview_ && isBitmap(name)) preview_(to);
    }

    // Installs every file of the subfolders of `source` (and, with `direct`, its own files
    // afterwards) into the same places under `target`.
    void tree(const std::string& source, const std::string& target, bool direct) {
        for (const std::string& sub : SubfoldersOf(source)) {
            const std::string from = Join(source, sub);
            for (const std::string& file : FilesOf(from)) install(Join(from, file), Join(target, sub), file);
        }
        if (direct)
            for (const std::string& file : FilesOf(source)) install(Join(source, file), target, file);
    }

private:
    // The patch whose copy is at `to` (a file that is there) now, newest first; empty for a file of
    // the simulator's, which KeepOriginal keeps.
    std::string replacedBy(const std::string& to, const std::vector<std::string>& copies) const {
        for (std::size_t k = copies.size(); k-- > 0;)
            if (SameContent(to, copies[k])) {
                // PatchCopies gives "patches\NAME\..." for each other patch.
                const std::string rest = copies[k].substr(std::string(PatchStore).size() + 1);
                return ReplacedPatchPrefix + rest.substr(0, rest.find('\\'));
            }
        return {};
    }

    FileWork& work_;
    const std::vector<std::string>& inUse_;
    std::string root_;
    const PreviewFn& preview_;
    InstallRecord& record_;
    std::string madeFolder_; // the last target folder made or found
};

class Removal {
public:
    Removal(FileWork& work, const std::vector<std::string>& inUse, int removed, const InstallRecord* record)
        : work_(work), inUse_(inUse), removed_(removed), record_(record),
          others_(record ? OtherRecords(inUse, removed) : std::vector<InstallRecord>{}) {}

    // The files left as they were because the player changed them since the install.
    const std::vector<std::string>& kept() const { return kept_; }

    // Puts back what the removed patch had replaced at the simulator's file `target`: the file at
    // `relative` in the newest other patch in use that has it, else the backup set's copy, else the
    // kept original. The replacement is copied over the installed file, so the simulator never
    // goes without one. When the file existed nowhere before, it is deleted if it still holds the
    // removed patch's bytes (`own`): a file that is no longer the patch's (an original that an
    // earlier Remove put back, one the player changed) stays. `restoring` is the title shown for a
    // patch's replacement, `original` the one for the backup's or the original's.
    void replace(const std::string& target, const std::string& relative, const std::string& own,
                 const std::string& restoring, const std::string& original) {
        // A file that is still the very file Add placed, unchanged since, holds what it placed: it
        // is not read. (Its stamp alone is not trusted here, as When removed trusts it: a file
        // edited and its time set back must still be kept; its change time shows that.) Any other
        // file the record names is read once, for the record's checksum and for the comparison
        // with the patch's own file below.
        const PlacedFile* placed = record_ ? record_->find(target) : nullptr;
        const bool unchanged = placed && record_->placedUnchanged(*placed, files::IdentityOf(target));
        bool read = false;
        if (placed && !unchanged) {
            ReadNow(target, now_);
            read = true;
        }
        if (!unchanged && PlayerChanged(record_, others_, target, relative, inUse_, removed_, read ? &now_ : nullptr)) {
            kept_.push_back(target);
            return;
        }
        if (fromPatch(target, relative, restoring)) return;
        if (const auto source = originalSource(target)) {
            work_.step(original);
            if (!PutBack(target, *source)) work_.failedOn(target);
            return;
        }
        work_.step(target);
        // The patch's file unchanged too: both still hold the bytes that were copied.
        bool holdsOwn = unchanged && record_->sourceUnchanged(*placed, files::IdentityOf(own));
        if (!holdsOwn) {
            if (placed && !read) {
                ReadNow(target, now_);
                read = true;
            }
            holdsOwn = read && now_.whole ? files::HoldsBytes(own, now_.bytes)
                                          : files::Exists(target) && SameContent(target, own);
        }
        if (holdsOwn) work_.remove(target);
    }

    // The same for a copy in the program's own libraries: another patch's file, else none.
    void replaceInLibrary(const std::string& target, const std::string& relative,
                          const std::string& restoring) {
        if (fromPatch(target, relative, restoring)) return;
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
        const bool restoringTitle = kind == TypeKind::Date;
        for (const std::string& sub : SubfoldersOf(typeFolder)) {
            for (const std::string& file : FilesOf(Join(typeFolder, sub))) {
                const std::string installed = Join(patch, file);
                const std::string shown = restoringTitle ? "Restoring " + installed : installed;
                // The dated transfer put the library's copy, this patch's file, in place.
                const std::string own = Join(Join(typeFolder, sub), file);
                replace(installed, Join(d.patchFolder, file), own, shown, shown);
                const std::string library = Join(Join(d.library, sub), file);
                replaceInLibrary(library, Join(Join(d.library, sub), file),
                                 restoringTitle ? "Restoring " + library : library);
                if (d.hourRoot && sub.size() == 6) {
                    const std::string seed = Join(Join(d.hourRoot, sub.substr(4)), file);
                    work_.step(seed);
                    work_.remove(seed);
                }
            }
        }
    }

    bool paint(const std::string& type, const std::string& typeFolder) {
        if (!work_.ask("Since this is a paint scheme patch, all paint files will be permanently deleted as "
                       "Rezudede Vovevir makes no backup of paint files previously installed under the same "
                       "name. Therefore you will need to remove and reinstall any prior paint patches that "
                       "share the same files as this patch you wish to remove. Continue? ",
                       "Remove Patch", inUse_[static_cast<std::size_t>(removed_)]))
            return false;
        // Paint files are kept in the originals store too, so what a paint patch covered comes back.
        for (const std::string& sub : SubfoldersOf(typeFolder))
            for (const std::string& file : FilesOf(Join(typeFolder, sub))) {
                const std::string target = Join(Join("..\\paint", sub), file);
                replace(target, Join(Join(type, sub), file), Join(Join(typeFolder, sub), file), target,
                        target);
            }
        for (const std::string& file : FilesOf(typeFolder)) {
            const std::string target = Join("..\\paint", file);
            replace(target, Join(type, file), Join(typeFolder, file), target, target);
        }
        return true;
    }

    void data(const std::string& type, const std::string& typeFolder) {
        for (const std::string& file : FilesOf(typeFolder)) {
            const std::string target = Join(Join("..\\data", type), file);
            replace(target, Join(type, file), Join(typeFolder, file), target,
                    "Restoring original " + type + "\\" + file);
        }
    }

private:
    // OriginalSource, with the places of each target folder in the backup set and in the originals
    // store looked at once: where neither folder is there, no file of the target folder has a
    // source. (Nothing of a Remove makes or removes a folder there.)
    std::optional<std::string> originalSource(const std::string& target) {
        const std::string_view folder = std::string_view(target).substr(0, target.rfind('\\'));
        if (!keptFolder_ || folder != *keptFolder_) {
            keptFolder_ = std::string(folder);
            const auto there = [](const std::optional<std::string>& path) {
                return path && files::IsFolder(std::string_view(*path).substr(0, path->rfind('\\')));
            };
            keptMayHold_ = there(BackupPath(target)) || there(OriginalPath(target));
        }
        return keptMayHold_ ? OriginalSource(target) : std::nullopt;
    }

    bool fromPatch(const std::string& target, const std::string& relative, const std::string& restoring) {
        const auto copy = NewestPatchCopy(inUse_, relative, removed_);
        if (!copy) return false;
        work_.step(restoring);
        work_.copy(*copy, target);
        return true;
    }

    FileWork& work_;
    const std::vector<std::string>& inUse_;
    int removed_;
    const InstallRecord* record_; // nullptr: none, or a damaged one
    std::vector<InstallRecord> others_;
    std::vector<std::string> kept_;
    FileNow now_; // the file being put back, as it is now (its storage reused from file to file)
    std::optional<std::string> keptFolder_; // the target folder originalSource looked at last
    bool keptMayHold_ = false;
};

// The record of what an Add placed. Without it the patch is handled as one installed before records
// existed, so the user is told but the Add is not held back.
void writeRecord(FileWork& work, const std::string& name, const InstallRecord& record) {
    if (const files::Result made = files::CreateFolder(InstallRecordFolder); !made) {
        work.tell(made.message());
        return;
    }
    if (const files::Result written = files::WriteAtomic(InstallRecordFile(name), InstallRecordText(record));
        !written)
        work.tell(written.message());
}

std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

} // namespace

namespace {

// A file a patch places, as the conflict views name it: where it lands ("data\simpatch\x.dat",
// "paint\dr1\x.bmp", "date\170415\x.bmp" in the program's library) and its file name.
struct Placed {
    std::string where;
    std::string file;
};

std::vector<Placed> placedBy(const std::string& name) {
    std::vector<Placed> placed;
    if (!files::IsPlainName(name)) return placed;
    const std::string patch = patchFolder(name);
    for (const std::string& type : SubfoldersOf(patch)) {
        const std::string source = Join(patch, type);
        const TypeKind kind = kindOf(type);
        // Type folders are named in lower case, as the simulator's folders are.
        const std::string lower = files::LowerAscii(type);
        if (kind == TypeKind::Data) {
            for (const std::string& file : FilesOf(source)) placed.push_back({Join(Join("data", lower), file), file});
            continue;
        }
        const std::string root = kind == TypeKind::Paint ? std::string("paint") : std::string(datedOf(kind).library);
        for (const std::string& sub : SubfoldersOf(source))
            for (const std::string& file : FilesOf(Join(source, sub)))
                placed.push_back({Join(Join(root, sub), file), file});
        if (kind == TypeKind::Paint)
            for (const std::string& file : FilesOf(source)) placed.push_back({Join(root, file), file});
    }
    return placed;
}

} // namespace

ConflictView ConflictViews(const PatchLists& lists, const std::string& available) {
    ConflictView view;
    std::vector<std::string> patches = lists.InUse;
    const std::size_t used = patches.size();
    const auto inUse = [&](const std::string& name) {
        return std::any_of(lists.InUse.begin(), lists.InUse.end(),
                           [&](const std::string& u) { return EqualsNoCase(u, name); });
    };
    for (const std::string& name : lists.Available)
        if (!inUse(name)) patches.push_back(name);
    // Each patch folder is listed once for both lists.
    std::vector<std::vector<Placed>> placed;
    placed.reserve(patches.size());
    for (const std::string& name : patches) placed.push_back(placedBy(name));

    struct Sharing {
        std::string where;
        std::vector<std::size_t> by; // indexes into `patches`
    };
    std::vector<Sharing> shared; // in the order first met
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t p = 0; p < patches.size(); ++p)
        for (const Placed& f : placed[p]) {
            const auto [it, added] = index.try_emplace(files::LowerAscii(f.where), shared.size());
            if (added) shared.push_back({f.where, {}});
            std::vector<std::size_t>& by = shared[it->second].by;
            if (by.empty() || by.back() != p) by.push_back(p);
        }
    for (const Sharing& f : shared) {
        if (f.by.size() < 2) continue;
        std::vector<std::string> names;
        std::string inPlace;
        for (const std::size_t p : f.by) {
            names.push_back(files::ShownName(patches[p]));
            if (p < used) inPlace = files::ShownName(patches[p]);
        }
        view.Conflicts.push_back(files::ShownName(f.where) + ": " + NameList(names) +
                                 (inPlace.empty() ? " (none in use)" : " (in place: " + inPlace + ")"));
    }

    if (available.empty() || inUse(available)) return view;
    // The patch as listed above, or (not in the store's listing) on its own.
    std::vector<Placed> own;
    const std::vector<Placed>* chosen = &own;
    for (std::size_t p = used; p < patches.size(); ++p)
        if (EqualsNoCase(patches[p], available)) chosen = &placed[p];
    if (chosen == &own) own = placedBy(available);
    for (const Placed& f : *chosen) {
        const auto it = index.find(files::LowerAscii(f.where));
        if (it == index.end()) continue;
        // The newest patch in use that places it there.
        const std::vector<std::size_t>& by = shared[it->second].by;
        std::size_t newest = used;
        for (const std::size_t p : by)
            if (p < used) newest = p;
        if (newest < used) view.TakeOver.push_back(files::ShownName(f.file) + " from " + files::ShownName(patches[newest]));
    }
    return view;
}

std::vector<std::string> ConflictLines(const PatchLists& lists) {
    return ConflictViews(lists, {}).Conflicts;
}

std::vector<std::string> TakeOverLines(const std::vector<std::string>& inUse, const std::string& name) {
    return ConflictViews(PatchLists{{}, inUse}, name).TakeOver;
}

namespace {

// Which names a folder holds, by their files::HashNoCase: a name whose hash is not among them is
// not there in any letter case; one whose hash is may be, and is looked at.
class NameSieve {
public:
    void add(std::uint64_t hash) { hashes_.push_back(hash); }
    // After the last add.
    void seal() { std::sort(hashes_.begin(), hashes_.end()); }
    bool mayHold(std::uint64_t hash) const { return std::binary_search(hashes_.begin(), hashes_.end(), hash); }

private:
    std::vector<std::uint64_t> hashes_;
};

// The hash of the file `name` in a folder of the hash `folder` (files::HashNoCase of "simpatch",
// "paint\dr1"): of "simpatch\x.dat", without the path made.
std::uint64_t hashIn(std::uint64_t folder, std::string_view name) {
    const std::uint64_t h = files::HashNoCase(name);
    return folder ^ (h + 0x9E3779B97F4A7C15ull + (folder << 6) + (folder >> 2));
}

// What a Remove of entry `index` of `inUse` would do to each of the patch's files, in the order
// Removal::replace decides it, with the fewest looks at the disk that give the same answers: each
// folder is opened or listed once, each file looked at from its folder, and a file whose stamp is
// still the one the record took is not read.
class RemovalForecast {
public:
    RemovalForecast(const std::vector<std::string>& inUse, int index, const InstallRecord* record)
        : inUse_(inUse), index_(index), record_(record),
          others_(record ? OtherRecords(inUse, index) : std::vector<InstallRecord>{}), holds_(inUse.size()) {
        // What each other patch in use holds where Remove looks for a file: in each type folder
        // ("simpatch\x.dat", "paint\x.bmp") and in the folders of its paint ("paint\dr1\x.bmp").
        // A file no other patch has then costs no look in each.
        for (std::size_t i = 0; i < inUse.size(); ++i) {
            if (static_cast<int>(i) == index || !files::IsPlainName(inUse[i])) continue;
            const std::string other = patchFolder(inUse[i]);
            NameSieve& holds = holds_[i];
            const auto hold = [&](const std::string& folder, const std::string& relative) {
                const std::uint64_t in = files::HashNoCase(relative);
                files::VisitFolder(folder, false, [&](std::string_view file) {
                    if (files::IsPlainName(file)) holds.add(hashIn(in, file));
                });
            };
            for (const std::string& type : SubfoldersOf(other)) {
                const std::string source = Join(other, type);
                hold(source, type);
                if (kindOf(type) == TypeKind::Paint)
                    for (const std::string& sub : SubfoldersOf(source)) hold(Join(source, sub), Join(type, sub));
            }
            holds.seal();
        }
    }

    // The files `names` of the patch's folder `own`, which Remove puts back in `targetFolder` from
    // the other patches' folders at `relativeFolder` ("simpatch", "paint\dr1").
    void folder(const std::string& own, const std::vector<std::string>& names, const std::string& targetFolder,
                const std::string& relativeFolder) {
        Folder f(own, targetFolder, relativeFolder, inUse_.size());
        lines_.reserve(lines_.size() + names.size());
        for (const std::string& name : names) file(f, name);
    }

    std::vector<std::string> lines() && { return std::move(lines_); }

private:
    struct Folder {
        Folder(const std::string& ownFolder, const std::string& targetFolder, const std::string& relativeFolder,
               std::size_t patches)
            : own(ownFolder), target(targetFolder), relative(relativeFolder), stamps(targetFolder),
              relativeHash(files::HashNoCase(relativeFolder)), copies(patches) {}
        const std::string& own;
        const std::string& target;
        const std::string& relative;
        files::FolderStamps stamps; // of the targets
        std::uint64_t relativeHash;
        // Opened when first needed: the patch's own folder, each other patch's folder at `relative`.
        std::unique_ptr<files::FolderStamps> ownStamps;
        std::vector<std::unique_ptr<files::FolderStamps>> copies; // by entry of inUse_
        // What the backup set's and the originals store's folders for the targets hold (nullptr:
        // there is no such folder for them), found when first needed.
        bool keptLooked = false;
        const NameSieve* backupHolds = nullptr;
        const NameSieve* originalsHold = nullptr;
    };

    void file(Folder& f, const std::string& name) {
        // The paths in buffers kept from file to file.
        std::string& target = inFolder(target_, f.target, name);
        const std::optional<files::Stamp> now = f.stamps.Of(name);
        if (PlayerChanged(record_, others_, target, inFolder(relative_, f.relative, name), inUse_, index_, nullptr,
                          &now))
            return tell(name, " was changed since the patch placed it: kept");
        const std::uint64_t relative = hashIn(f.relativeHash, name);
        for (int i = static_cast<int>(inUse_.size()) - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            if (i == index_ || !files::IsPlainName(inUse_[k]) || !holds_[k].mayHold(relative)) continue;
            if (!f.copies[k]) f.copies[k] = std::make_unique<files::FolderStamps>(Join(patchFolder(inUse_[k]), f.relative));
            if (const auto copy = f.copies[k]->Of(name); copy && copy->size > 0)
                return tell(name, " comes back from " + files::ShownName(inUse_[k]));
        }
        if (mayHaveOriginal(f, name))
            if (const auto source = OriginalSource(target)) {
                const auto backup = BackupPath(target);
                return tell(name, backup && EqualsNoCase(*backup, *source) ? " comes back from the backup set"
                                                                            : " comes back from the originals");
            }
        // Still what the patch placed, and the patch's file still what it placed: the same bytes.
        const PlacedFile* placed = record_ ? record_->find(target) : nullptr;
        const bool there = now || files::Exists(target);
        if (!there) return tell(name, " is deleted (the simulator had no such file)");
        if (!f.ownStamps) f.ownStamps = std::make_unique<files::FolderStamps>(f.own);
        const bool same =
            (placed && record_->placedStill(*placed, now) && record_->sourceStill(*placed, f.ownStamps->Of(name))) ||
            SameContent(target, Join(f.own, name));
        tell(name, same ? " is deleted (the simulator had no such file)" : " was changed since the patch placed it: kept");
    }

    // Whether the backup set or the originals store may hold the target `name`: each of their
    // folders is listed once, so that a file neither has costs no look-up.
    bool mayHaveOriginal(Folder& f, const std::string& name) {
        if (!f.keptLooked) {
            f.keptLooked = true;
            if (auto backup = BackupPath(Join(f.target, name))) {
                backup->resize(backup->rfind('\\')); // the same folder for every name of one target folder
                f.backupHolds = &listing(*backup);
            }
            if (const auto originals = OriginalPath(f.target)) f.originalsHold = &listing(*originals);
        }
        const std::uint64_t hash = files::HashNoCase(name);
        return (f.backupHolds && f.backupHolds->mayHold(hash)) || (f.originalsHold && f.originalsHold->mayHold(hash));
    }

    const NameSieve& listing(const std::string& folder) {
        const auto [it, fresh] = listings_.try_emplace(files::LowerAscii(folder));
        if (fresh) {
            NameSieve& names = it->second;
            files::VisitFolder(folder, false, [&](std::string_view n) { names.add(files::HashNoCase(n)); });
            names.seal();
        }
        return it->second;
    }

    void tell(const std::string& name, std::string_view fate) {
        std::string line;
        line.reserve(name.size() + fate.size());
        line += files::ShownName(name);
        line += fate;
        lines_.push_back(std::move(line));
    }

    // files::Join(folder, name) in `path`.
    static std::string& inFolder(std::string& path, const std::string& folder, const std::string& name) {
        path.assign(folder);
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        path += name;
        return path;
    }

    const std::vector<std::string>& inUse_;
    int index_;
    const InstallRecord* record_; // nullptr: none, or a damaged one
    std::vector<InstallRecord> others_;
    std::vector<NameSieve> holds_; // by entry of inUse_
    std::unordered_map<std::string, NameSieve> listings_; // by lower-case folder
    std::vector<std::string> lines_;
    std::string target_, relative_;
};

} // namespace

std::vector<std::string> RemovalPreview(const std::vector<std::string>& inUse, int index) {
    if (index < 0 || index >= static_cast<int>(inUse.size())) return {};
    const std::string& name = inUse[static_cast<std::size_t>(index)];
    const std::string patch = patchFolder(name);
    // Nothing is changed meanwhile: what the file layer has seen is kept for the whole view (a
    // target missing as written does not list its folder again for every file).
    files::OperationScope operation;
    if (!files::IsPlainName(name) || !files::IsFolder(patch)) return {};
    RecordRead read = ReadInstallRecord(name);
    RemovalForecast forecast(inUse, index, read.state == RecordRead::State::Read ? &read.record : nullptr);
    for (const std::string& type : SubfoldersOf(patch)) {
        const std::string source = Join(patch, type);
        const TypeKind kind = kindOf(type);
        if (kind == TypeKind::Data) {
            forecast.folder(source, FilesOf(source), Join("..\\data", type), type);
        } else if (kind == TypeKind::Paint) {
            for (const std::string& sub : SubfoldersOf(source))
                forecast.folder(Join(source, sub), FilesOf(Join(source, sub)), Join("..\\paint", sub), Join(type, sub));
            forecast.folder(source, FilesOf(source), "..\\paint", type);
        } else {
            const std::string folder = datedOf(kind).patchFolder;
            for (const std::string& sub : SubfoldersOf(source))
                forecast.folder(Join(source, sub), FilesOf(Join(source, sub)), "..\\data\\" + folder, folder);
        }
    }
    return std::move(forecast).lines();
}

std::vector<std::string> DescribePatch(const std::string& name) {
    std::vector<std::string> lines;
    if (!files::IsPlainName(name)) return lines;
    const std::string patch = patchFolder(name);
    for (const std::string& type : SubfoldersOf(patch)) {
        const std::string source = Join(patch, type);
        const TypeKind kind = kindOf(type);
        const std::string shown = files::ShownName(type); // the lines are texts of the program
        // Only the files a type installs are counted: those lying in it, those one folder down, or
        // (paint) both.
        const std::size_t direct = FilesOf(source).size();
        const std::vector<std::string> subs = SubfoldersOf(source);
        std::size_t nested = 0;
        if (kind != TypeKind::Data)
            for (const std::string& sub : subs) nested += FilesOf(Join(source, sub)).size();
        if (kind == TypeKind::Data) {
            // The folder it reaches, as it is written on disk when it exists.
            const std::string target = files::NameOnDisk(Join("..\\data", type));
            lines.push_back(shown + ": " + count(direct, "file") + " into " +
                            Join("..\\data", files::ShownName(target)));
        } else if (kind == TypeKind::Paint) {
            lines.push_back(shown + ": " + count(direct + nested, "paint file") + " into ..\\paint");
        } else {
            lines.push_back(shown + ": " + count(nested, "file") + " in " + count(subs.size(), "folder") +
                            " of the program's " + datedOf(kind).library + " library");
        }
    }
    if (lines.empty()) lines.push_back("No type folders: nothing to install.");
    return lines;
}

PatchLists LoadPatchLists() {
    PatchLists lists;
    lists.Available = SubfoldersOf(PatchStore);
    lists.InUse = PatchList(PatchesInUseFile);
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
            app.ui().Message(files::ShownName(name) +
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
                "\\patches\\" + files::ShownName(name) +
                "\\ to the SkyreachII\\Data directory, overwriting any pre-existing files (including "
                "files in it's subdirectories)?",
            "Add Patch", name))
        return outcome;

    FileWork work(app);
    // One look at each folder for the whole patch, kept current as files go in.
    files::OperationScope operation;
    inUse.push_back(name);
    // The list is written before anything is copied: a patch whose files are in place is always
    // listed, and one that could not be listed installs nothing.
    if (!files::WriteLines(PatchesInUseFile, inUse)) {
        inUse.pop_back();
        work.failedOn(PatchesInUseFile);
        work.report();
        outcome.done = work.result();
        return outcome;
    }
    outcome.listChanged = true;

    // A name that is not a folder of the store (one from a list that was edited by hand) installs
    // nothing.
    if (files::IsPlainName(name)) {
        const std::string patch = patchFolder(name);
        InstallRecord record;
        Installer installer(work, inUse, name, preview, record);
        for (const std::string& type : SubfoldersOf(patch)) {
            const std::string source = Join(patch, type);
            const TypeKind kind = kindOf(type);
            if (kind == TypeKind::Date || kind == TypeKind::Season || kind == TypeKind::Season3D) {
                const std::string library = datedOf(kind).library;
                // The copies into a library that cannot be made fail and are listed.
                (void)files::CreateFolder(library);
                installer.tree(source, library, false);
            } else if (kind == TypeKind::Paint) {
                if (!work.ask(
                        "Since this is a paint scheme patch, any paint files you have with the same name "
                        "will be overwritten as Rezudede Vovevir makes no backup of paint files "
                        "previously installed under the same name. Continue? ",
                        "Remove Patch", name))
                    break;
                (void)files::CreateFolder("..\\paint"); // likewise
                installer.tree(source, "..\\paint", true);
            } else {
                for (const std::string& file : FilesOf(source))
                    installer.install(Join(source, file), Join("..\\data", type), file);
            }
        }
        writeRecord(work, name, record);
    }
    outcome.done = work.result();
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
    files::OperationScope operation;
    bool finished = true;
    std::vector<std::string> kept;
    const std::string name = inUse[static_cast<std::size_t>(index)];
    const std::string patch = patchFolder(name);
    if (!files::IsPlainName(name) || !files::IsFolder(patch)) {
        // A hand-edited list, or a patch folder deleted since: nothing of it can be told apart from
        // the simulator's own files, so nothing is touched; it only leaves the list. A name that is
        // no plain folder name would lead out of the store.
        work.tell("There is no patch folder " + files::NativePath(patch) + ", so no file of the patch " +
                  files::ShownName(name) +
                  " was removed or put back. It is taken off the list of patches in use.");
    } else {
        const RecordRead read = ReadInstallRecord(name);
        if (read.state == RecordRead::State::Damaged) work.tell(read.message);
        Removal removal(work, inUse, index, read.state == RecordRead::State::Read ? &read.record : nullptr);
        for (const std::string& type : SubfoldersOf(patch)) {
            const std::string source = Join(patch, type);
            const TypeKind kind = kindOf(type);
            if (kind == TypeKind::Paint) {
                if (!removal.paint(type, source)) {
                    finished = false;
                    break;
                }
            } else if (kind == TypeKind::Data) {
                removal.data(type, source);
            } else {
                removal.dated(kind, source);
            }
        }
        kept = removal.kept();
    }
    // The patch leaves the list only when every one of its files is back: otherwise the list still
    // names it, and a second Remove puts back the rest.
    std::string stays;
    if (finished && work.failed().empty()) {
        std::vector<std::string> rest = inUse;
        rest.erase(rest.begin() + index);
        if (files::WriteLines(PatchesInUseFile, rest)) {
            inUse = std::move(rest);
            outcome.listChanged = true;
            // A record left behind describes files no longer placed; the next Add writes a new one.
            if (files::IsPlainName(name)) (void)files::Delete(InstallRecordFile(name));
        } else {
            work.failedOn(PatchesInUseFile);
        }
    }
    if (!outcome.listChanged && finished)
        stays = "The patch " + files::ShownName(name) +
                " stays in the list of patches in use until all of its files are back: remove it again to "
                "put back the rest.";
    outcome.done = work.result();
    std::string keptText;
    if (!kept.empty()) {
        keptText = "These files were changed since the patch placed them and were kept as they are:";
        for (const std::string& file : kept) keptText += "\n" + files::NativePath(file);
    }
    work.report(stays.empty() || keptText.empty() ? stays + keptText : stays + "\n\n" + keptText);
    // The failure message carries the kept files only when it lists failed files.
    if (work.failed().empty() && !keptText.empty()) work.tell(keptText);
    return outcome;
}

} // namespace vv::patches
