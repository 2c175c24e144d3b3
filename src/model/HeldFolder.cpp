/*
 * Holds one folder open and lists, reads, writes, links, renames and removes the entries directly
 * in it, by name. On POSIX systems the hold is a descriptor, and the `at` calls resolve each name
 * against it, so a folder renamed or replaced elsewhere does not redirect the work. On Windows the
 * hold is a path, checked through the file layer to be a real folder. One of the opening methods
 * must succeed first; until then the operations report failure or an empty result. Links are
 * handled as entries and not followed.
 */
#include "model/HeldFolder.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "model/Files.h"

#if !defined(_WIN32)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace vv {

namespace fs = std::filesystem;

#if !defined(_WIN32)

namespace {

// O_DIRECTORY turns away anything that is no folder. O_NOFOLLOW refuses a link, but only as the
// last part of a path, so OpenBelow needs more than these flags for the parts before it.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A string_view need not end in a zero byte, which the system calls require, hence the copy.
std::string nameOf(std::string_view name) { return std::string(name); }

// A link counts as Other here when `st` comes from a call that does not follow it, as in Look.
HeldFolder::Entry entryOf(const struct stat& st) {
    HeldFolder::Entry e;
    e.kind = S_ISREG(st.st_mode)   ? HeldFolder::Entry::Kind::File
             : S_ISDIR(st.st_mode) ? HeldFolder::Entry::Kind::Folder
                                   : HeldFolder::Entry::Kind::Other;
    e.size = static_cast<std::uint64_t>(st.st_size);
    e.device = static_cast<std::uint64_t>(st.st_dev);
    e.inode = static_cast<std::uint64_t>(st.st_ino);
    return e;
}

// Empties the folder `fd` (taken over and closed), never following a link.
bool emptyFolder(int fd) {
    // On success the stream owns `fd` and closedir closes it; only a failed fdopendir leaves it to
    // be closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // The names are gathered before anything is deleted, because removing entries while readdir is
    // under way leaves it open which ones it still reports.
    std::vector<std::string> names;
    while (const dirent* d = ::readdir(dir)) {
        const std::string_view n = d->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    bool ok = true;
    const int at = ::dirfd(dir);
    for (const std::string& n : names) {
        // Files and links go here, a link without touching its target. What unlinkat refuses is
        // tried as a folder: opened without following, emptied by recursion, then removed. A name
        // already gone counts as done, and one failure does not stop the rest.
        if (::unlinkat(at, n.c_str(), 0) == 0 || errno == ENOENT) continue;
        const int sub = ::openat(at, n.c_str(), folderFlags);
        if (sub < 0 || !emptyFolder(sub) || ::unlinkat(at, n.c_str(), AT_REMOVEDIR) != 0) ok = false;
    }
    ::closedir(dir);
    return ok;
}

// A write may take fewer bytes than offered, so `done` advances by what was taken. EINTR is
// retried; a result of 0 counts as failure, which keeps the loop from spinning without progress.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// The descriptor has one owner: the source is set to -1 so that its destructor does not close what
// has moved here.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Whatever was held before is closed first, so a failed call leaves the object not open. Only the
// last part of `real` must not be a link; earlier parts may be.
bool HeldFolder::Open(const fs::path& real) {
    *this = HeldFolder();
    fd_ = ::open(real.c_str(), folderFlags);
    return fd_ >= 0;
}

// `parent` must be another object than this one, which is reset before the parent's descriptor is
// read.
bool HeldFolder::Open(const HeldFolder& parent, std::string_view name) {
    *this = HeldFolder();
    if (parent.fd_ < 0) return false;
    fd_ = ::openat(parent.fd_, nameOf(name).c_str(), folderFlags);
    return fd_ >= 0;
}

bool HeldFolder::OpenBelow(std::string_view relative) {
    *this = HeldFolder();
    const std::string path(relative);
#if defined(__linux__) && defined(SYS_openat2)
    // One call where the system has it; a system without it (or a sandbox that refuses it) takes
    // the way one folder at a time.
    open_how how{};
    how.flags = static_cast<std::uint64_t>(folderFlags);
    // Unlike O_NOFOLLOW, this refuses a link in every part of the path.
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    fd_ = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
    // These three errors say that the call itself is unavailable or not understood. Any other one,
    // such as a missing folder or a link on the way, is the answer, and the walk below is not
    // tried.
    if (fd_ >= 0 || (errno != ENOSYS && errno != EPERM && errno != E2BIG)) return fd_ >= 0;
#endif
    // Each part is opened relative to the folder before it, the first one from the working
    // directory, so folderFlags refuses a link at each step. For "a/bc" the slash is at 1: "a" is
    // opened, `start` becomes 2, and substr with npos takes the remaining "bc".
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        const int next = ::openat(fd_ >= 0 ? fd_ : AT_FDCWD, part.c_str(), folderFlags);
        // The folder above can be closed only once the next openat has used it. When that failed,
        // `fd_` becomes -1 and the object ends up not open.
        if (fd_ >= 0) ::close(fd_);
        fd_ = next;
        if (fd_ < 0 || slash == std::string::npos) return fd_ >= 0;
        start = slash + 1;
    }
}

bool HeldFolder::IsOpen() const { return fd_ >= 0; }

std::vector<std::string> HeldFolder::Names() const {
    std::vector<std::string> names;
    if (fd_ < 0) return names;
    auto take = [&](std::string_view n) {
        if (n != "." && n != "..") names.emplace_back(n);
    };
#if defined(__linux__)
    // Straight from the held descriptor, from its start: no second one to open for the listing.
    if (::lseek(fd_, 0, SEEK_SET) != 0) return names;
    alignas(alignof(dirent64)) char buffer[16384];
    for (;;) {
        const ssize_t n = ::getdents64(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            take(d->d_name);
            // Records vary in length, so the step is the record's own d_reclen, not the size of
            // the struct.
            at += d->d_reclen;
        }
    }
#else
    // Opening "." gives a descriptor with a position of its own, which closedir may close while
    // `fd_` stays open.
    const int fd = ::openat(fd_, ".", folderFlags);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* d = ::readdir(dir)) take(d->d_name);
    ::closedir(dir);
#endif
    return names;
}

// Identifies the folder and its state. Adding, removing or renaming an entry moves the folder's
// times and so changes the stamp; rewriting the contents of a file in it does not.
std::optional<std::string> HeldFolder::Stamp() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_nlink) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
           std::to_string(st.st_ctim.tv_nsec);
}

std::optional<HeldFolder::Entry> HeldFolder::Look(std::string_view name) const {
    struct stat st {};
    if (fd_ < 0 || ::fstatat(fd_, nameOf(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return entryOf(st);
}

bool HeldFolder::Read(std::string_view name, std::uint64_t limit, Bytes& into) const {
    into.clear();
    if (fd_ < 0) return false;
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the S_ISREG test
    // then turns the pipe away.
    const int fd = ::openat(fd_, nameOf(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= limit;
    if (ok) {
        // One byte more than the length, to see a file that grew meanwhile.
        into.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t filled = 0;
        for (;;) {
            const std::size_t wanted = into.size() - filled;
            const ssize_t n = ::read(fd, into.data() + filled, wanted);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            filled += static_cast<std::size_t>(n);
            // A plain file gives less than was asked for only at its end.
            if (static_cast<std::size_t>(n) < wanted || filled == into.size()) break;
        }
        // With a length of 10 the buffer holds 11 bytes. An unchanged file fills 10 and passes, a
        // grown one fills 11 and a shortened one fewer than 10, and both are refused.
        ok = ok && filled == static_cast<std::size_t>(st.st_size);
        into.resize(filled);
    }
    ::close(fd);
    if (!ok) into.clear();
    return ok;
}

// O_EXCL makes the call fail when the name exists, even as a link. After a failed write the file
// stays under its name, for the caller to deal with.
bool HeldFolder::WriteNew(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written) const {
    if (fd_ < 0) return false;
    const int fd = ::openat(fd_, nameOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    struct stat st {};
    if (ok && written) {
        ok = ::fstat(fd, &st) == 0;
        *written = entryOf(st);
    }
    // close comes first in the expression so that it runs even after a failure; some file systems
    // report a write error only there.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Writes into the existing file where it can, keeping its inode, and otherwise removes the entry
// and makes a new file. That removal takes a folder of this name with all its contents.
bool HeldFolder::WriteOver(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written) const {
    if (fd_ < 0) return false;
    const int fd = ::openat(fd_, nameOf(name).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? WriteNew(name, bytes, written) : Remove(name) && WriteNew(name, bytes, written);
    struct stat st {};
    // A file with a second name is another entry's too (a copy a newer point shares): never
    // written into.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return Remove(name) && WriteNew(name, bytes, written);
    }
    bool ok = writeAll(fd, bytes);
    // The file was opened without O_TRUNC, so old bytes can remain past the new end: 60 bytes over
    // a file of 100 leave 40 to cut off.
    if (ok && static_cast<std::uint64_t>(st.st_size) > bytes.size())
        ok = ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    // `st` dates from before the write. Writing in place keeps kind, device and inode, so only the
    // size needs replacing.
    if (written) {
        *written = entryOf(st);
        written->size = bytes.size();
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// The entry gets the same name in both folders. It fails when the name is taken here or the
// folders lie on different file systems.
bool HeldFolder::LinkFrom(const HeldFolder& from, std::string_view name) const {
    if (fd_ < 0 || from.fd_ < 0) return false;
    const std::string n = nameOf(name);
    // Without AT_SYMLINK_FOLLOW a link is given a second name as a link, never what it leads to.
    return ::linkat(from.fd_, n.c_str(), fd_, n.c_str(), 0) == 0;
}

bool HeldFolder::MakeFolder(std::string_view name) const {
    return fd_ >= 0 && ::mkdirat(fd_, nameOf(name).c_str(), 0777) == 0;
}

bool HeldFolder::Rename(std::string_view from, std::string_view to) const {
    return fd_ >= 0 && ::renameat(fd_, nameOf(from).c_str(), fd_, nameOf(to).c_str()) == 0;
}

// True means that the name is gone, also when it was never there. Files and links go with the
// first unlinkat; a folder must be emptied before AT_REMOVEDIR can take it.
bool HeldFolder::Remove(std::string_view name) const {
    if (fd_ < 0) return false;
    const std::string n = nameOf(name);
    if (::unlinkat(fd_, n.c_str(), 0) == 0 || errno == ENOENT) return true;
    const int sub = ::openat(fd_, n.c_str(), folderFlags);
    if (sub < 0) return false;
    // A folder whose entries could not all go stays, with what is left of it.
    if (!emptyFolder(sub)) return false;
    return ::unlinkat(fd_, n.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

#else

namespace {

// The entry itself: a symbolic link or a junction is a link, never the folder it leads to.
fs::file_type typeOf(const fs::path& p) { return files::EntryType(p); }

fs::path entryPath(std::string_view name) { return files::SystemPath(name); }

} // namespace

HeldFolder::~HeldFolder() = default;
// A moved-from path has no guaranteed value, and IsOpen goes by emptiness, so the source is
// cleared explicitly.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    path_ = std::move(other.path_);
    other.path_.clear();
    return *this;
}

bool HeldFolder::Open(const fs::path& real) {
    path_.clear();
    if (typeOf(real) != fs::file_type::directory) return false;
    path_ = real;
    return true;
}

bool HeldFolder::Open(const HeldFolder& parent, std::string_view name) {
    if (!parent.IsOpen()) {
        path_.clear();
        return false;
    }
    // The joined path is a temporary of its own, so Open may clear `path_` even when `parent` is
    // this object.
    return Open(parent.path_ / entryPath(name));
}

bool HeldFolder::OpenBelow(std::string_view relative) {
    path_.clear();
    fs::path p;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        p /= entryPath(relative.substr(start, slash == std::string_view::npos ? slash : slash - start));
        // The type is checked after each added part, because a check of the whole path alone would
        // see only its last entry and miss a link on the way.
        if (typeOf(p) != fs::file_type::directory) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    path_ = p;
    return true;
}

bool HeldFolder::IsOpen() const { return !path_.empty(); }

std::vector<std::string> HeldFolder::Names() const {
    std::vector<std::string> names;
    if (!IsOpen()) return names;
    std::error_code ec;
    // An error while stepping ends the loop, and the names found so far are returned.
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(files::SystemName(it->path().filename()));
    return names;
}

std::optional<std::string> HeldFolder::Stamp() const { return std::nullopt; }

// Device and inode are not filled in here, and a size is set for files only. An entry whose type
// cannot be told is reported like a missing one.
std::optional<HeldFolder::Entry> HeldFolder::Look(std::string_view name) const {
    if (!IsOpen()) return std::nullopt;
    const fs::path p = path_ / entryPath(name);
    std::error_code ec;
    const auto type = typeOf(p);
    if (type == fs::file_type::not_found || type == fs::file_type::none) return std::nullopt;
    Entry e;
    e.kind = type == fs::file_type::regular     ? Entry::Kind::File
             : type == fs::file_type::directory ? Entry::Kind::Folder
                                                : Entry::Kind::Other;
    if (e.kind == Entry::Kind::File) e.size = fs::file_size(p, ec);
    return e;
}

bool HeldFolder::Read(std::string_view name, std::uint64_t limit, Bytes& into) const {
    into.clear();
    const auto e = Look(name);
    if (!e || e->kind != Entry::Kind::File || e->size > limit) return false;
    std::FILE* f = ::_wfopen((path_ / entryPath(name)).c_str(), L"rb");
    if (!f) return false;
    into.resize(static_cast<std::size_t>(e->size));
    const bool ok = into.empty() || std::fread(into.data(), 1, into.size(), f) == into.size();
    // The buffer has exactly the length Look gave, so one further byte means that the file has
    // grown, and the read is refused.
    const bool atEnd = std::fgetc(f) == EOF;
    std::fclose(f);
    if (!ok || !atEnd) into.clear();
    return ok && atEnd;
}

bool HeldFolder::WriteNew(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written) const {
    if (!IsOpen()) return false;
    const fs::path p = path_ / entryPath(name);
    // Mode "wb" would empty an existing file, so only a name known to be missing goes on; an
    // undetermined type is refused too.
    if (typeOf(p) != fs::file_type::not_found) return false;
    std::FILE* f = ::_wfopen(p.c_str(), L"wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && written) {
        // Looked up after fclose, when the buffered bytes have been handed to the system and the
        // size is complete.
        const auto e = Look(name);
        ok = e.has_value();
        if (e) *written = *e;
    }
    return ok;
}

bool HeldFolder::WriteOver(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written) const {
    // The old entry is removed, not written into, so another hard link to the same file keeps its
    // contents.
    return Remove(name) && WriteNew(name, bytes, written);
}

bool HeldFolder::LinkFrom(const HeldFolder& from, std::string_view name) const {
    if (!IsOpen() || !from.IsOpen()) return false;
    const fs::path source = from.path_ / entryPath(name);
    if (typeOf(source) != fs::file_type::regular) return false;
    std::error_code ec;
    fs::create_hard_link(source, path_ / entryPath(name), ec);
    return !ec;
}

bool HeldFolder::MakeFolder(std::string_view name) const {
    std::error_code ec;
    // create_directory returns false without an error for a folder that already exists, so that
    // counts as failure, as with mkdirat.
    return IsOpen() && fs::create_directory(path_ / entryPath(name), ec) && !ec;
}

bool HeldFolder::Rename(std::string_view from, std::string_view to) const {
    std::error_code ec;
    if (!IsOpen()) return false;
    fs::rename(path_ / entryPath(from), path_ / entryPath(to), ec);
    return !ec;
}

bool HeldFolder::Remove(std::string_view name) const {
    if (!IsOpen()) return false;
    // libstdc++'s remove_all would walk into a junction there: the file layer's removal takes a
    // link away as a link, never what it leads to.
    return files::RemoveTreeReal(path_ / entryPath(name)).ok();
}

#endif

} // namespace vv
