#pragma once
// The one place where the program's paths meet the real file system.
//
// The program names files the way the simulator does: relative to the program folder (the current
// directory), "..\" for the simulator folder and "\" as the separator ("..\data\simpatch\pnames.dat").
// The simulator's files come from Windows, so a component that does not exist as written is matched
// against the folder's entries without regard to ASCII case.
//
// This header is the layer's one include. Its parts: FilePaths.cpp (paths, letter case, names,
// listings), FileReads.cpp (the probe, lines, whole files) and FileWrites.cpp (rewrites, writes in
// place, copies, deletes, folders); FileLayer.h is what they share, FilesWindows.cpp the system
// calls they make on Windows, where no letter case is matched (the file system ignores it).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/Bytes.h"
#include "model/FileResult.h"
#include "model/UserFeedback.h"

namespace vv {


namespace files {

// The real path of a program path. Components that exist in another letter case are found; the
// rest are kept as written, so a file that is about to be created lands where the name says.
std::filesystem::path Resolve(std::string_view programPath);

// The name of the entry a program path names, in the letter case its folder holds it in (as
// written where it does not exist).
std::string NameOnDisk(std::string_view programPath);
// A real path with each existing component in the letter case its folder holds it in (Resolve's
// own result elsewhere, where it found them so already).
std::filesystem::path PathOnDisk(const std::filesystem::path& real);

// The current directory (the program folder) as a real path; empty when it cannot be found.
std::string CurrentFolder();

// The folder the running program file is in (to find the files installed beside it); `argv0` is
// the fallback where the system cannot say.
std::filesystem::path ExecutableFolder(const char* argv0);

// The program path joined as the user sees it, with the native separator, in the program's code
// page (see ShownName).
std::string NativePath(std::string_view programPath);

// A name as the system gives it (UTF-8 on Linux), in the code page the program's texts use
// (Windows-1252), for a message or a window title. A character the code page lacks becomes '?';
// bytes that are not UTF-8 are taken to be in the code page already and kept.
std::string ShownName(std::string_view systemName);

// Names held in a std::string (the program's paths, a listed name, a name out of a data file) and
// the system's paths, one into the other. Elsewhere the bytes are the name; on Windows the system's
// names are UTF-16, and a std::string holds them as UTF-8 (bytes that are not UTF-8 are read in
// the code page, as ShownName reads them). Never std::filesystem::path(std::string) or .string():
// on Windows those go through the ANSI code page.
std::filesystem::path SystemPath(std::string_view name);
std::string SystemName(const std::filesystem::path& path);
// fopen of a real path by its own name (UTF-16 on Windows).
std::FILE* OpenReal(const std::filesystem::path& real, const char* mode);

// The simulator's names compare without regard to ASCII letter case, as on Windows.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view text);
// A hash that names equal by EqualsNoCase share, taken without a lower-case copy (for sets and
// indexes of many names; equal hashes are no proof of equal names).
std::uint64_t HashNoCase(std::string_view text);

// Joins a folder and a name with the program's separator ("a\b" + "c" gives "a\b\c").
std::string Join(std::string_view folder, std::string_view name);

// A name read out of a data file (a photo in a save, a line of delfile.txt, a sound name) must name
// a file inside the folder it is looked up in: no separator, no "..", no drive, not empty.
bool IsPlainName(std::string_view name);

// Links. A symbolic link inside the folders the program works on (the program folder, the
// simulator's folders) may lead anywhere: another disk, the player's documents. The program never
// writes, deletes or copies into anything through one: every change this layer makes to a program
// path is refused when a folder on its way is a link. The one line drawn: the simulator folder
// ("..") and a whole folder of the simulator at its top ("..\data", "..\paint", "..\shellsnd",
// "..\campaign") that the player made a link to (to keep it on another disk) are the folders
// themselves and are used; every link below them, and every link in the program folder, is not.
// A link at the end of a path is replaced or removed as a link (what it leads to stays), except by
// WriteAt, which would write through it and refuses. Paths from the root (one a file chooser gave)
// are the user's and are not held to this.
//
// The first such link on the way to `programPath` (with `includingLast`, the path itself too), as a
// program path ("skbackup\data\simpatch"); nullopt when there is none.
std::optional<std::string> LinkOnTheWay(std::string_view programPath, bool includingLast = false);
// The type of the entry itself, never of what it leads to: a symbolic link is a link (symlink)
// whatever it points at; on Windows so is a junction (a folder's reparse point), which the system
// would follow as a folder. not_found for a missing entry, none where it cannot be seen.
std::filesystem::file_type EntryType(const std::filesystem::path& real);
// What the user is told about a link that was left alone.
std::string LinkLeftAlone(std::string_view link);

// The probe: opens the file for binary access and closes it again, which creates it empty when it
// is missing, and gives its length. 0 means "not there" (also when it could not be created).
std::uint64_t Probe(std::string_view programPath);

// The probe as used before a further place is searched: an empty file is not left behind. It gives
// the same answer as Probe followed by deleting an empty result, without creating anything.
std::uint64_t ProbeNoTrace(std::string_view programPath);

// When a file was last written, as finely as the system keeps it, so that a rewrite within the
// same second still shows; nullopt when it cannot be seen. Only for comparing with itself.
std::optional<std::int64_t> WriteTime(const std::filesystem::path& real);

// What tells a file that has not changed since it was last looked at: its length, its write and
// change times as finely as the system keeps them, and which file of its disk it is (a file replaced
// by a rename is another file). Empty when it is not there or not a plain file.
std::string FileIdentity(const std::filesystem::path& real);

// Length of an existing file, or nullopt.
std::optional<std::uint64_t> Length(std::string_view programPath);
bool Exists(std::string_view programPath);
// The length and the write time of an existing file, from one look at it (no read): a file whose
// stamp is still the one taken when the program wrote it has not been written since, short of a
// tool that sets the time back. The time is as finely as the system keeps it and only for
// comparing with itself; nullopt for a missing file or anything but a file.
struct Stamp {
    std::uint64_t size = 0;
    std::int64_t time = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> StampOf(std::string_view programPath);
// The same for many files of one folder, each looked at from the folder (the way to it is walked
// once, not once per file): for a view over a folder of many files. A name not there as written
// is looked for as StampOf looks for it.
class FolderStamps {
public:
    explicit FolderStamps(std::string_view programFolder);
    ~FolderStamps();
    FolderStamps(const FolderStamps&) = delete;
    FolderStamps& operator=(const FolderStamps&) = delete;
    std::optional<Stamp> Of(std::string_view name) const;

private:
    std::string folder_;
    int dir_ = -1;
};
// A file's stamp and which file of its disk it is, with its change time: the system sets that time
// on every change of the file (a write, a time set back, a rename), and the tools that set a file's
// times back leave it alone (on POSIX none can set it; see ChangeKept for FAT). A file whose
// identity is still the one taken right after the program placed it holds what was placed, short
// of a change within the same tick of the system's clock as the look (see InstallRecord). The
// times are as finely as the system keeps them, only for comparing with themselves (POSIX:
// nanoseconds; Windows: 100 ns units, as the write time of Stamp there).
struct Identity {
    std::uint64_t size = 0;
    std::int64_t time = 0;   // written, as Stamp::time
    std::int64_t change = 0; // changed
    std::uint64_t device = 0, index = 0; // the disk (volume) and the file on it (inode, file index)
    bool operator==(const Identity&) const = default;
    // Whether the change time is one the file system keeps, so that it shows every change: FAT
    // keeps none, and Windows gives it there as 0 or as the write time.
    bool ChangeKept() const;
};
// nullopt for a missing file, anything but a file, or where the system cannot tell.
std::optional<Identity> IdentityOf(std::string_view programPath);

bool IsFolder(std::string_view programPath);

// The line reading scheme: CR ends a line, LF throws away what was gathered, text after the last CR
// is not a line. The file is probed first, so a missing file is created empty and gives no lines.
std::vector<std::string> ReadLines(std::string_view programPath);
std::vector<std::string> SplitLines(std::span<const std::uint8_t> bytes);
// Text as any editor saves it: CR LF, LF and CR each end a line, and text after the last line end
// is a line too.
std::vector<std::string> SplitAnyLines(std::span<const std::uint8_t> bytes);

// The first decimal number in a text file ("lastdate.txt"); 0 for none, for garbage or for a
// number that does not fit in 32 bits.
std::int32_t ReadFirstNumber(std::string_view programPath);
std::int32_t FirstNumber(std::span<const std::uint8_t> bytes);

// Whole-file reads. nullopt when the file cannot be read or is larger than maxSize: every reader
// bounds the files it takes to what its format can hold, so that a damaged or foreign file (a
// sparse file of gigabytes) is refused instead of filling the memory.
inline constexpr std::uint64_t DefaultReadLimit = 64ull << 20;
std::optional<Bytes> ReadAll(std::string_view programPath, std::uint64_t maxSize = DefaultReadLimit);
// The same into `into`, whose storage is reused (for files read one after another); false, with
// `into` empty, where ReadAll gives nullopt.
bool ReadInto(std::string_view programPath, std::uint64_t maxSize, Bytes& into);
// The same, never kept in an operation's memory: for a file read once to be checked or compared
// (a placed patch file), whose bytes need not stay.
bool ReadFresh(std::string_view programPath, std::uint64_t maxSize, Bytes& into);
// Whether two files are both there and hold the same bytes, and whether a file holds exactly
// `bytes`: the lengths first, then the bytes in pieces.
bool SameBytes(std::string_view a, std::string_view b);
bool HoldsBytes(std::string_view programPath, std::span<const std::uint8_t> bytes);
// The bytes of a file the running OperationScope has read whole already, as ReadAll would give
// them again, without a copy; null outside a scope or for a file it has not read. They stand until
// the next change made through this layer.
const Bytes* ReadEarlier(std::string_view programPath);
// The length of a file that is there but larger than maxSize, else nullopt.
std::optional<std::uint64_t> TooLarge(std::string_view programPath, std::uint64_t maxSize);
// What the user is told about such a file.
std::string TooLargeMessage(std::string_view programPath, std::uint64_t size);

// What changes the disk gives a Result (model/FileResult.h): where it fails, its message names the
// file, for the caller to tell or to discard with its reason.

// Every whole-file rewrite goes through here: the content is written to a temporary file in the
// same folder and renamed over the target, so a crash leaves the old file or the new one. The
// target's read-only attribute is reset first. Fails (and leaves the target alone) on error.
Result WriteAtomic(std::string_view programPath, std::span<const std::uint8_t> content);
Result WriteAtomic(std::string_view programPath, std::string_view content);
// A set of files that belong together (the three UOP lists, which the simulator reads as one): each
// is written to a temporary file beside it first, and only when all of them are whole are they put
// in place, one rename each. The old files are kept aside meanwhile, so a rename that fails gives
// them back: afterwards the set is the old one or the new one. Fails on any error, with the program
// path of the file that could not be written in `failed`.
struct FileContent {
    std::string path;
    std::span<const std::uint8_t> content;
};
Result WriteAtomicSet(const std::vector<FileContent>& set, std::string* failed = nullptr);
// Text files: each line followed by CR LF.
Result WriteLines(std::string_view programPath, const std::vector<std::string>& lines);

// Writes bytes in place at an offset of an existing file. Refuses (fails, nothing written) when the
// file is missing or shorter than offset + size: a save is never grown or cut by a field write.
Result WriteAt(std::string_view programPath, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// What a copy put in place: its length and the checksum of its bytes (model/Checksum.h), taken on
// the way through memory, so that nothing need be read back.
struct Copied {
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
    // The source's identity as the copy began (before its bytes were read) and the new file's
    // once it was in place under its name (as IdentityOf gives them), from the copy's own looks at
    // both.
    std::optional<Identity> source, placed;
};

// Copy, overwriting: the target's read-only attribute is reset first. Missing target folders are
// not created here. With `ui`, a large file is copied in pieces and the window's events run
// between them (ui->Yield). With `copied`, what was copied is told there.
Result Copy(std::string_view fromPath, std::string_view toPath, UserFeedback* ui = nullptr,
            Copied* copied = nullptr);
// Same for real paths (used when walking folders).
Result CopyReal(const std::filesystem::path& from, const std::filesystem::path& to, UserFeedback* ui = nullptr);

// Delete: a missing file is fine. Fails only when an existing file could not be removed.
// A symbolic link is removed as a link; what it points at is left alone.
Result Delete(std::string_view programPath);
// Removes an empty folder: a missing one is fine. Fails when it is still there afterwards. A
// folder that is a symbolic link loses the link only.
Result RemoveFolder(std::string_view programPath);
// True when the entry itself is a symbolic link (whatever it points at, or nothing).
bool IsLink(std::string_view programPath);
// Deletes the files directly in a folder (subfolders are left alone). Links are never followed: a
// link in the folder is removed as a link, and a folder that is itself a link is not entered: the
// link is removed, so that nothing outside is emptied. Fails, with the program path of the file
// in `failed`, when a file could not be removed.
Result EmptyFolder(std::string_view programFolder, std::string* failed = nullptr);

// Removes a folder with everything in it; a missing one is fine. Links are removed as links and
// never entered, so nothing outside the folder is touched. Fails when something is still there.
Result RemoveTree(std::string_view programPath);
Result RemoveTreeReal(const std::filesystem::path& real);
// Copies the files and subfolders of `from` into `to` (created; entries of the same name are
// replaced). Links are skipped: what they lead to is not part of the folder. Fails at the first
// entry that could not be copied.
Result CopyTreeReal(const std::filesystem::path& from, const std::filesystem::path& to);

// A rewrite or a copy that was cut short (by a kill or a power loss) leaves its temporary file
// beside the target. Removes those of this program's naming whose process is gone; nothing else.
void RemoveStaleTemporaries(std::string_view programFolder);
void RemoveStaleTemporariesReal(const std::filesystem::path& folder);
// The file name of such a temporary file, and the process it belongs to.
std::optional<long> TemporaryOwner(std::string_view fileName);
// Whether such a temporary is left over: its process is this one (which finishes each of its own
// before it goes on) or is no longer running.
bool TemporaryOwnerGone(long owner);
// Create folder: an existing one is fine. Fails when it could not be made.
Result CreateFolder(std::string_view programPath);

// Clears the read-only attribute (the "reset attributes to normal" before overwriting or deleting).
// A symbolic link is left as it is: the file it points at is not the one being replaced.
void ResetAttributes(const std::filesystem::path& real);

// For the length of one operation (listing the campaigns, opening or advancing one, adding or
// removing a patch), what the file layer has seen is kept: a folder is listed once however many
// missing names are looked for in it, a folder on the way to many files is found and checked for
// links once, and a file that several steps read whole is read once (ReadAll gives the same
// bytes). Every change the program makes through this layer keeps that memory true (a file made or
// removed is looked at again, a folder made or removed forgets the folders), so nothing stale is
// seen; a change made another way in the middle of an operation is not known to it. Scopes nest;
// the outermost one keeps the memory.
struct Memory;
class OperationScope {
public:
    OperationScope();
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    std::unique_ptr<Memory> own_;
};

// Entries of a folder (names only), sorted by name; empty when it is not a folder.
std::vector<std::string> ListFolder(std::string_view programPath, bool folders);
// Each of those names given to `visit`, in the folder's own order, without copies of them: for a
// look over a folder of many entries.
void VisitFolder(std::string_view programPath, bool folders, const std::function<void(std::string_view)>& visit);

// The entries of a folder read once, for a routine that puts many files into it while nothing but
// the routine changes it: Place gives the real path Resolve would give the folder's entry `name` (a
// plain name), without listing the folder again for every name that is not there as written.
class FolderIndex {
public:
    explicit FolderIndex(std::string_view programFolder);
    std::filesystem::path Place(std::string_view name) const;
    // A file the routine has just made under `name`, as written.
    void Added(std::string_view name);
    // Reads the entries again (after the folder changed in other ways).
    void Reload();

private:
    std::string folder_;
    std::filesystem::path real_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::string> folded_; // lower-case name -> the first such entry
};

} // namespace files

// Bounds-checked access to the bytes of a binary file. A read past the end is a defect of the file:
// it gives nullopt and the caller stops cleanly.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    // Defined here so that the readers' many small reads are inlined.
    std::optional<std::uint8_t> u8(std::uint64_t offset) const {
        if (!has(offset, 1)) return std::nullopt;
        return data_[offset];
    }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!has(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!has(offset, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[offset]) |
               (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    // Fixed-width text: the raw bytes of the field (nullopt when it runs past the end).
    std::optional<std::string> text(std::uint64_t offset, std::uint64_t width) const;

private:
    std::span<const std::uint8_t> data_;
};

// Cuts a fixed-width field at the first occurrence of any of the given end bytes.
std::string CutAt(std::string_view field, std::string_view endBytes);

} // namespace vv
