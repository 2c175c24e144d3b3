#pragma once
// Inside the file layer: what its parts (paths and letter case, reads, writes and copies) share.
// Only model/File*.cpp include this; everyone else includes model/Files.h.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/Bytes.h"
#include "model/Files.h"

// The POSIX calls where the system is POSIX; MinGW has a unistd.h too, so its presence is no test.
// Windows has primitives of its own (model/FilesWindows.cpp).
#if !defined(_WIN32) && __has_include(<unistd.h>)
#include <cerrno>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/sendfile.h>
#endif
#include <unistd.h>
#define VV_HAVE_POSIX 1
#endif
#if defined(_WIN32)
#include "model/FilesWindows.h"
#endif

namespace vv::files {

// What an OperationScope has seen: folder entries by lower-case name (the first entry of each name
// in directory order, as a search meets them) and whole files as read. A folder's listing stays
// current through the operation's own changes: a name that was written or removed since the folder
// was read is kept aside in `touched` and looked at again when asked for, so that putting a
// thousand files into a folder reads the folder once, not once per file.
struct Memory {
    struct Listing {
        std::unordered_map<std::string, std::string> entries; // lower-case name -> entry
        std::unordered_map<std::string, std::string> touched; // lower-case name -> name as changed
    };
    std::unordered_map<std::string, Listing> folders; // by the folder's absolute path
    // Folders whose stale temporaries are gone already in this operation, and the last of them
    // as removeStaleTemporariesBeside named it.
    std::unordered_set<std::string> cleaned;
    std::optional<std::string> lastCleaned;
    // The current directory from the root, taken once: the program does not change it while it
    // works.
    std::string cwd;
    // Where the folder of a path (as asWritten gives it: "../data/simpatch") is, as the walk over
    // its components found it, and whether it is there: a thousand files looked for in one folder
    // walk to it once. Only the operation's making or removing a folder changes these.
    struct Place {
        std::filesystem::path real;  // from the root
        std::filesystem::path named; // the same, as written where the folder is found so (shorter)
        std::string key;             // of its listing in `folders`
        bool there = false;
    };
    std::unordered_map<std::string, Place> places;
    // What each folder on the way to a path is (a link, a folder, missing), as LinkOnTheWay looked
    // at it, by program path; likewise only a folder made or removed changes them.
    std::unordered_map<std::string, std::filesystem::file_type> wayTypes;
    // The folder part of the last program path LinkOnTheWay found no link on the way to.
    std::optional<std::string> clearWay;
    // Folders made or seen by CreateFolder in this operation (program paths).
    std::unordered_set<std::string> madeFolders;
    // The last folder given a key, and its key: the files an operation changes one after another
    // mostly lie in one folder.
    std::filesystem::path lastFolder;
    std::string lastKey;
    struct Read {
        Bytes bytes;
        std::uint64_t device = 0, inode = 0; // which file they came from, whatever path named it
    };
    std::unordered_map<std::string, Read> contents; // by program path
};

namespace layer {

inline bool isSeparator(char c) {
    return c == '\\' || c == '/';
}
inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The type of a listed entry itself (as EntryType), from what the listing gave where it can.
inline std::filesystem::file_type entryType(const std::filesystem::directory_entry& entry) {
#if defined(_WIN32)
    return EntryType(entry.path());
#else
    std::error_code ec;
    return entry.symlink_status(ec).type();
#endif
}

// fopen with the path's own name (UTF-16 on Windows).
std::FILE* openFile(const std::filesystem::path& p, const char* mode);

// The memory of the OperationScope open on this thread; null outside a scope. A scope is one
// operation of the thread that opened it: work on another thread (a picture read ahead at the
// start) neither sees nor changes it.
extern thread_local Memory* memory;

// What a change through this layer makes the memory forget: every listing when names may have
// come or gone (a folder made or removed), with the places and types of folders, and what was read
// of the one file it replaces, writes or removes.
void forgetListings();
// Forgets what was read of one file, under whatever path it was read.
void forgetBytesOf(const std::filesystem::path& real);
// Before the layer writes, replaces or removes the file `real`: its bytes are forgotten and its name
// is looked at again in its folder's listing.
void changed(const std::filesystem::path& real);
#if defined(VV_HAVE_POSIX)
// The same for the path's text (POSIX: the bytes are the name), without making a path of it.
void changedNative(const std::string& real);
#endif
// RemoveStaleTemporariesReal for the folder `file` lies in, once in an operation.
void removeStaleTemporariesBeside(const std::filesystem::path& file);
// The current directory from the root (within an operation, as it was at its start).
std::filesystem::path currentDirectory();
// The key of a folder in the memory: its absolute, lexically normal path.
std::string folderKey(const std::filesystem::path& folder);

// Type and length of a file in one look (a probe is made for every save, photo and patch file, so
// its file-system calls add up).
struct Look {
    std::filesystem::file_type type =
        std::filesystem::file_type::none; // not_found when it is missing, none when it cannot be seen
    std::uint64_t size = 0;
    std::int64_t time = 0; // when it was last written (POSIX: nanoseconds), for a regular file
#if defined(VV_HAVE_POSIX)
    // The rest of a regular file's Identity, from the same look.
    std::int64_t change = 0;
    std::uint64_t device = 0, index = 0;
#endif
};

Look look(const std::filesystem::path& p);
#if defined(VV_HAVE_POSIX)
// A file's write time as Look and StampOf give it, and its identity as IdentityOf gives it.
std::int64_t writeTime(const struct stat& st);
Identity identityOf(const struct stat& st);
#endif
bool seenThere(const Look& l);

// The program path as written, with "." and ".." taken lexically: from the root for a path that
// starts with "/", else relative to the current directory with its leading ".." kept.
std::string asWritten(std::string_view programPath);

// The real path. `absolute` asks for the path from the root, as Resolve gives it; the file
// operations take the relative one. `seen` gets the look at the path (type none when the walk
// over the components was taken).
std::filesystem::path locate(std::string_view programPath, bool absolute, Look* seen = nullptr);
// The real path and a look at it.
std::filesystem::path locateAndLook(std::string_view programPath, Look& l);
// The look at the path alone, as locateAndLook gives it.
Look lookOnly(std::string_view programPath);

} // namespace layer
} // namespace vv::files
