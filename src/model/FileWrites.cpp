// The file layer's changes: atomic rewrites, writes in place, copies, deletes and folders.

#include "model/FileLayer.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "model/Checksum.h"

namespace fs = std::filesystem;

namespace vv::files {

using namespace layer;

namespace {

std::atomic<unsigned> tempCounter{0};

fs::path tempBeside(const fs::path& target) {
    std::string name = ".";
    name += SystemName(target.filename());
    name += ".vv";
#if defined(VV_HAVE_POSIX)
    name += std::to_string(::getpid());
    name += '-';
#elif defined(_WIN32)
    name += std::to_string(windows::ProcessId());
    name += '-';
#endif
    name += std::to_string(tempCounter++);
    name += ".tmp";
    return target.parent_path() / SystemPath(name);
}

bool syncAndClose(std::FILE* f) {
    bool ok = std::fflush(f) == 0;
#if defined(VV_HAVE_POSIX)
    ok = ok && ::fsync(::fileno(f)) == 0;
#elif defined(_WIN32)
    ok = ok && windows::FlushToDisk(f);
#endif
    return std::fclose(f) == 0 && ok;
}

// Writes content to a fresh temporary file beside the target and renames it over the target.
bool replaceWith(const fs::path& target, std::span<const std::uint8_t> content) {
    changed(target);
    const fs::path temp = tempBeside(target);
    std::FILE* f = openFile(temp, "wb");
    if (!f) return false;
    bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = syncAndClose(f) && ok;
    std::error_code ec;
    if (ok) {
        ResetAttributes(target);
#if defined(_WIN32)
        ok = windows::MoveOver(temp, target);
#else
        fs::rename(temp, target, ec);
        ok = !ec;
#endif
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

} // namespace

static bool doWriteAtomic(std::string_view programPath, std::span<const std::uint8_t> content) {
    if (LinkOnTheWay(programPath)) return false;
    const fs::path target = locate(programPath, false);
    RemoveStaleTemporariesReal(target.parent_path());
    return replaceWith(target, content);
}

static bool doWriteAtomic(std::string_view programPath, std::string_view content) {
    return doWriteAtomic(programPath, std::span(reinterpret_cast<const std::uint8_t*>(content.data()),
                                              content.size()));
}

static bool doWriteAtomicSet(const std::vector<FileContent>& set, std::string* failed) {
    struct Step {
        fs::path target, temp, kept; // kept: the old file under a temporary name, empty when none
        bool replaced = false;
    };
    std::vector<Step> steps;
    const auto undo = [&] {
        std::error_code ec;
        for (Step& s : steps) {
            // A replaced file takes its old bytes back; one that was new goes again.
            if (s.replaced && !s.kept.empty())
                fs::rename(s.kept, s.target, ec);
            else if (s.replaced)
                fs::remove(s.target, ec);
            else if (!s.kept.empty())
                fs::remove(s.kept, ec);
            if (!s.replaced) fs::remove(s.temp, ec);
        }
    };
    // Leftovers of earlier runs go first: this program's own temporaries count as stale there, and
    // the set's own are about to be made.
    std::vector<fs::path> targets;
    for (const FileContent& f : set) {
        if (LinkOnTheWay(f.path)) {
            if (failed) *failed = f.path;
            return false;
        }
        targets.push_back(locate(f.path, false));
        const fs::path folder = targets.back().parent_path();
        if (std::none_of(targets.begin(), targets.end() - 1,
                         [&](const fs::path& t) { return t.parent_path() == folder; }))
            RemoveStaleTemporariesReal(folder);
    }
    // Every file written beside its target first: nothing is replaced until all of them are whole.
    for (std::size_t i = 0; i < set.size(); ++i) {
        const FileContent& f = set[i];
        Step s;
        s.target = targets[i];
        changed(s.target);
        s.temp = tempBeside(s.target);
        std::FILE* out = openFile(s.temp, "wb");
        bool ok = out != nullptr;
        if (out) {
            ok = f.content.empty() ||
                 std::fwrite(f.content.data(), 1, f.content.size(), out) == f.content.size();
            ok = syncAndClose(out) && ok;
        }
        steps.push_back(s);
        if (!ok) {
            if (failed) *failed = f.path;
            undo();
            return false;
        }
    }
    // The old files are kept under a second name until every new one is in place, so a rename that
    // fails can give them back.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& s = steps[i];
        std::error_code ec;
        bool ok = true;
        if (EntryType(s.target) == fs::file_type::regular) {
            // An old file that cannot be kept aside could not be given back.
            s.kept = tempBeside(s.target);
            fs::create_hard_link(s.target, s.kept, ec);
            if (ec) fs::copy_file(s.target, s.kept, ec);
            if (ec) s.kept.clear();
            ok = !ec;
        }
        if (ok) {
            ResetAttributes(s.target);
            fs::rename(s.temp, s.target, ec);
            ok = !ec;
            s.replaced = ok;
        }
        if (!ok) {
            if (failed) *failed = set[i].path;
            undo();
            return false;
        }
    }
    std::error_code ec;
    for (const Step& s : steps)
        if (!s.kept.empty()) fs::remove(s.kept, ec);
    return true;
}

static bool doWriteLines(std::string_view programPath, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return doWriteAtomic(programPath, text);
}

static bool doWriteAt(std::string_view programPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    // In place: a link at the end would be written through.
    if (LinkOnTheWay(programPath, true)) return false;
    const fs::path p = locate(programPath, false);
    forgetBytesOf(p); // a write in place changes no names, and no other file
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    const auto size = fs::file_size(p, ec);
    if (ec || offset > size || bytes.size() > size - offset) return false;
    ResetAttributes(p);
    std::FILE* f = openFile(p, "r+b");
    if (!f) return false;
    bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
              (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    ok = syncAndClose(f) && ok;
    return ok;
}

#if defined(__linux__)
namespace {

// A large file is copied in pieces with the window's events run between them, so that the
// window stays responsive (a piece takes a few milliseconds).
constexpr std::uint64_t copyPiece = std::uint64_t{8} << 20;

// The bytes of `in` (from its start) into `out`: in the kernel where it can, by reads and writes
// where it cannot or where `copied` asks for their checksum (the bytes pass through memory then,
// and are not read again for it).
bool copyBytes(int in, int out, std::uint64_t size, UserFeedback* ui, Copied* copied) {
    off_t done = 0;
    bool inKernel = copied == nullptr;
    ChecksumStream sum;
    std::uint8_t chunk[65536];
    while (static_cast<std::uint64_t>(done) < size) {
        if (ui && done != 0 && static_cast<std::uint64_t>(done) % copyPiece == 0) ui->Yield();
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(size - static_cast<std::uint64_t>(done), copyPiece - done % copyPiece));
        ssize_t n = 0;
        if (inKernel) {
            n = ::sendfile(out, in, &done, want);
            if (n < 0 && (errno == EINVAL || errno == ENOSYS) && done == 0) {
                inKernel = false;
                continue;
            }
            if (n > 0) continue; // sendfile moved `done` on
        } else {
            n = ::pread(in, chunk, std::min(want, sizeof chunk), done);
            if (n > 0) sum.add({chunk, static_cast<std::size_t>(n)});
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::write(out, chunk + written, static_cast<std::size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return false;
                written += w;
            }
            if (n > 0) {
                done += n;
                continue;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        break; // the source is shorter than it was: what it holds is copied
    }
    if (copied) {
        copied->size = static_cast<std::uint64_t>(done);
        copied->sum = sum.finish();
    }
    return true;
}

enum class Made { Done, Failed, NotHere };

// The identity of an open file (IdentityOf's look, taken through the descriptor).
std::optional<Identity> identityOfOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return identityOf(st);
}

// The copy is made as an unnamed file in the target's folder and given its name only when it is
// complete: a new target appears whole or not at all, and an old one is replaced by a rename, so it
// stays whole until the new one is. NotHere when the file system cannot make unnamed files (or
// link them); the caller then copies beside the target by name.
Made copyUnnamed(int in, const struct stat& source, const fs::path& to, UserFeedback* ui, Copied* copied) {
#if defined(O_TMPFILE)
    // The folder of `to` from its text: a patch copies thousands of files.
    const std::string& native = to.native();
    const std::size_t slash = native.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : native.substr(0, std::max<std::size_t>(slash, 1));
    // The source's permissions with the read-only attribute reset, as the process's umask lets
    // a new file have them (as a plain copy gets them).
    const int out = ::open(parent.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, (source.st_mode & 0777) | S_IWUSR);
    if (out < 0) return Made::NotHere;
    Made result =
        copyBytes(in, out, static_cast<std::uint64_t>(source.st_size), ui, copied) ? Made::Done : Made::Failed;
    auto linkAs = [&](const fs::path& name) {
        // Straight from the descriptor where the system lets this process (a lookup of the /proc
        // name costs as much as the link itself); else through that name, which sets the errno
        // the caller goes by.
        if (::linkat(out, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) return false;
        const std::string self = "/proc/self/fd/" + std::to_string(out);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (result == Made::Done && !linkAs(to)) {
        if (errno == EEXIST) {
            // An old target: the new file gets a name beside it and is renamed over it.
            const fs::path temp = tempBeside(to);
            if (linkAs(temp)) {
                ResetAttributes(to);
                if (::rename(temp.c_str(), to.c_str()) != 0) {
                    ::unlink(temp.c_str());
                    result = Made::Failed;
                }
            } else {
                result = Made::Failed;
            }
        } else {
            result = errno == ENOENT || errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV
                         ? Made::NotHere
                         : Made::Failed;
        }
    }
    if (result == Made::Done && copied) copied->placed = identityOfOpen(out);
    // Closing an unnamed file that was not linked frees it: nothing is left behind.
    if (::close(out) != 0 && result == Made::Done) result = Made::Failed;
    return result;
#else
    (void)in;
    (void)source;
    (void)to;
    (void)ui;
    (void)copied;
    return Made::NotHere;
#endif
}

} // namespace
#endif

#if defined(__linux__)
// The copy of the source opened as `in` (closed here) to `to`.
static bool copyOpened(int in, const fs::path& to, UserFeedback* ui, Copied* copied) {
    if (in < 0) return false;
    changed(to);
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    if (copied) copied->source = identityOf(st);
    const Made made = copyUnnamed(in, st, to, ui, copied);
    if (made != Made::NotHere) {
        ::close(in);
        return made == Made::Done;
    }
    // As below: the copy is made beside the target and renamed over it, so the old target stays
    // whole until the new one is.
    const fs::path temp = tempBeside(to);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 0777) | S_IWUSR);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = copyBytes(in, out, static_cast<std::uint64_t>(st.st_size), ui, copied);
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) {
        ResetAttributes(to);
        ok = ::rename(temp.c_str(), to.c_str()) == 0;
    }
    if (!ok) ::unlink(temp.c_str());
    // Looked at under its name: the rename changed the file (its change time).
    struct stat placed {};
    if (ok && copied && ::lstat(to.c_str(), &placed) == 0 && S_ISREG(placed.st_mode))
        copied->placed = identityOf(placed);
    return ok;
}
#endif

static bool doCopyReal(const fs::path& from, const fs::path& to, UserFeedback* ui, Copied* copied) {
#if defined(__linux__)
    // One open and one look at the source, the bytes copied in the kernel: a dated transfer copies
    // a thousand files at a time.
    return copyOpened(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), to, ui, copied);
#else
    changed(to);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // Copy beside the target first, then rename: the old target stays whole until the new one is.
    const fs::path temp = tempBeside(to);
#if defined(_WIN32)
    if (!windows::CopyInto(from, temp, ui)) {
#else
    (void)ui;
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
#endif
        fs::remove(temp, ec);
        return false;
    }
    ResetAttributes(temp);
    ResetAttributes(to);
#if defined(_WIN32)
    if (!windows::MoveOver(temp, to)) {
#else
    fs::rename(temp, to, ec);
    if (ec) {
#endif
        fs::remove(temp, ec);
        return false;
    }
    if (copied) {
        // The system copied the bytes: they are read back once for what was copied.
        std::FILE* f = openFile(to, "rb");
        if (!f) return false;
        ChecksumStream sum;
        std::uint8_t chunk[65536];
        std::size_t n = 0;
        copied->size = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
            sum.add({chunk, n});
            copied->size += n;
        }
        const bool read = std::ferror(f) == 0;
        std::fclose(f);
        copied->sum = sum.finish();
        return read;
    }
    return true;
#endif
}

static bool doCopy(std::string_view fromPath, std::string_view toPath, UserFeedback* ui, Copied* copied) {
    if (LinkOnTheWay(toPath)) return false;
    const fs::path to = locate(toPath, false);
    removeStaleTemporariesBeside(to);
#if defined(__linux__)
    // The source as written, searched for only when it is not there so: the open stands for the
    // look that finding it would take.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int in = ::open(asWritten(fromPath).c_str(), flags);
    if (in < 0 && (errno == ENOENT || errno == ENOTDIR)) in = ::open(locate(fromPath, false).c_str(), flags);
    return copyOpened(in, to, ui, copied);
#else
    const std::optional<Identity> source = copied ? IdentityOf(fromPath) : std::nullopt;
    if (!doCopyReal(locate(fromPath, false), to, ui, copied)) return false;
    if (copied) {
        copied->source = source;
        copied->placed = IdentityOf(toPath);
    }
    return true;
#endif
}

static bool doDelete(std::string_view programPath) {
    if (LinkOnTheWay(programPath)) return false;
#if defined(VV_HAVE_POSIX)
    // Most files are there as written and go at once: a file's own permissions do not keep its
    // entry from leaving a POSIX folder (resetting them is for Windows), and a link goes as a link.
    // A folder is refused by the system itself; only a name that is not there as written is
    // searched for.
    {
        const std::string written = asWritten(programPath);
        changedNative(written);
        if (::unlink(written.c_str()) == 0) return true;
        if (errno != ENOENT && errno != ENOTDIR) return false;
    }
#endif
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    const auto type = EntryType(p);
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::directory) return false;
    changed(p);
    ResetAttributes(p);
    fs::remove(p, ec);
    return !ec;
}

static bool doRemoveFolder(std::string_view programPath) {
    if (LinkOnTheWay(programPath)) return false;
    forgetListings();
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    const auto type = EntryType(p);
    if (type == fs::file_type::not_found) return true;
    if (type != fs::file_type::directory && type != fs::file_type::symlink) return false;
    fs::remove(p, ec); // a link goes as a link
    return EntryType(p) == fs::file_type::not_found;
}

bool IsLink(std::string_view programPath) {
    return EntryType(locate(programPath, false)) == fs::file_type::symlink;
}

static bool doEmptyFolder(std::string_view programFolder, std::string* failed) {
    if (const auto link = LinkOnTheWay(programFolder)) {
        if (failed) *failed = *link;
        return false;
    }
    const fs::path real = locate(programFolder, false);
    std::error_code ec;
    const auto type = EntryType(real);
    if (type == fs::file_type::symlink) {
        forgetListings();
        if (fs::remove(real, ec) && !ec) return true;
        if (failed) *failed = std::string(programFolder);
        return false;
    }
    if (type != fs::file_type::directory) return true;
    // The entries as they are: a link to a folder is a link here, not a folder to keep.
    std::vector<std::string> names;
    for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
        if (entryType(*it) != fs::file_type::directory)
            names.push_back(SystemName(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path entry = real / SystemPath(name);
        changed(entry);
        ResetAttributes(entry);
        std::error_code removeEc;
        fs::remove(entry, removeEc);
        if (removeEc && EntryType(entry) != fs::file_type::not_found) {
            if (failed) *failed = Join(programFolder, name);
            return false;
        }
    }
    return true;
}

std::optional<long> TemporaryOwner(std::string_view name) {
    // ".NAME.vvPID-N.tmp", as tempBeside makes them.
    constexpr std::string_view tail = ".tmp";
    if (name.size() < 1 + 1 + 3 + 1 + 1 + 1 + tail.size() || name.front() != '.' ||
        name.substr(name.size() - tail.size()) != tail)
        return std::nullopt;
    const std::string_view middle = name.substr(0, name.size() - tail.size());
    const auto vv = middle.rfind(".vv");
    if (vv == std::string_view::npos || vv < 2) return std::nullopt;
    const std::string_view numbers = middle.substr(vv + 3);
    const auto dash = numbers.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == numbers.size()) return std::nullopt;
    auto digits = [](std::string_view d) {
        return d.size() <= 18 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = numbers.substr(0, dash);
    if (!digits(pid) || !digits(numbers.substr(dash + 1))) return std::nullopt;
    long value = 0;
    std::from_chars(pid.data(), pid.data() + pid.size(), value);
    return value;
}

bool TemporaryOwnerGone(long owner) {
    if (owner <= 0) return false;
#if defined(VV_HAVE_POSIX)
    if (owner > std::numeric_limits<pid_t>::max()) return false;
    return owner == static_cast<long>(::getpid()) || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
#elif defined(_WIN32)
    return owner == windows::ProcessId() || !windows::ProcessAlive(owner);
#else
    return false;
#endif
}

void RemoveStaleTemporaries(std::string_view programFolder) {
    RemoveStaleTemporariesReal(locate(programFolder, false));
}

void layer::removeStaleTemporariesBeside(const fs::path& file) {
#if defined(VV_HAVE_POSIX)
    // The files an operation writes one after another mostly lie in one folder: that it was
    // cleaned already is told from the text of the path, without taking the path apart.
    const std::string& native = file.native();
    const std::size_t slash = native.rfind('/');
    const std::string_view folder = slash == std::string::npos ? std::string_view()
                                    : slash == 0                ? std::string_view("/")
                                                                : std::string_view(native).substr(0, slash);
    if (memory && memory->lastCleaned && *memory->lastCleaned == folder) return;
    RemoveStaleTemporariesReal(file.parent_path());
    if (memory) memory->lastCleaned = std::string(folder);
#else
    RemoveStaleTemporariesReal(file.parent_path());
#endif
}

void RemoveStaleTemporariesReal(const fs::path& folder) {
#if defined(VV_HAVE_POSIX)
    // Once per folder in an operation: its own temporaries never outlive the step that made them.
    if (memory && !memory->cleaned.insert(folderKey(folder)).second) return;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        // This program writes one file at a time, so one of its own is never in progress here;
        // another process's is left alone while that process lives.
        const auto owner = TemporaryOwner(entry->d_name);
        if (owner && TemporaryOwnerGone(*owner)) stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (!stale.empty()) forgetListings();
    for (const std::string& name : stale) {
        const fs::path p = folder / name;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(p.c_str());
    }
#elif defined(_WIN32)
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto owner = TemporaryOwner(SystemName(it->path().filename()));
        if (owner && entryType(*it) == fs::file_type::regular && TemporaryOwnerGone(*owner))
            stale.push_back(it->path());
    }
    if (!stale.empty()) forgetListings();
    for (const fs::path& p : stale) {
        ResetAttributes(p);
        fs::remove(p, ec);
    }
#else
    (void)folder;
#endif
}

static bool doCreateFolder(std::string_view programPath) {
    // A folder made or found once in an operation is there until the operation removes one.
    if (memory && memory->madeFolders.contains(std::string(programPath))) return true;
    if (LinkOnTheWay(programPath)) return false;
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    bool made = l.type == fs::file_type::directory;
    if (!made) {
        forgetListings();
        std::error_code ec;
        fs::create_directory(p, ec);
        made = fs::is_directory(p, ec);
    }
    if (made && memory) memory->madeFolders.emplace(programPath);
    return made;
}

void ResetAttributes(const fs::path& real) {
#if defined(_WIN32)
    windows::ClearReadOnly(real);
#else
    std::error_code ec;
    const auto st = fs::symlink_status(real, ec);
    if (ec || st.type() != fs::file_type::regular) return;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(real, fs::perms::owner_write, fs::perm_options::add, ec);
#endif
}


static bool doRemoveTreeReal(const fs::path& real) {
    forgetListings();
    std::error_code ec;
    const auto type = EntryType(real);
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::directory) {
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        for (const fs::path& entry : entries) doRemoveTreeReal(entry);
    } else {
        changed(real);
        ResetAttributes(real);
    }
    fs::remove(real, ec);
    return EntryType(real) == fs::file_type::not_found;
}

static bool doRemoveTree(std::string_view programPath) { return doRemoveTreeReal(locate(programPath, false)); }

static bool doCopyTreeReal(const fs::path& from, const fs::path& to) {
    forgetListings();
    std::error_code ec;
    if (EntryType(from) != fs::file_type::directory) return false;
    fs::create_directory(to, ec);
    if (EntryType(to) != fs::file_type::directory) return false;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    if (ec) return false;
    for (const fs::directory_entry& entry : entries) {
        const auto type = entryType(entry);
        const fs::path target = to / entry.path().filename();
        if (type == fs::file_type::directory) {
            if (!doCopyTreeReal(entry.path(), target)) return false;
        } else if (type == fs::file_type::regular) {
            if (!doCopyReal(entry.path(), target, nullptr, nullptr)) return false;
        }
    }
    return true;
}

// The public operations: the work above, with the message that names the file when it fails.

namespace {

std::string shown(const fs::path& real) { return ShownName(SystemName(real)); }

// The message is made only for a failure: a patch copies and deletes thousands of files.
template <typename Message> Result check(bool done, const Message& message) {
    return done ? Result() : Result::Failed(message());
}

} // namespace

Result WriteAtomic(std::string_view programPath, std::span<const std::uint8_t> content) {
    return check(doWriteAtomic(programPath, content),
                 [&] { return "The file " + NativePath(programPath) + " could not be written."; });
}

Result WriteAtomic(std::string_view programPath, std::string_view content) {
    return check(doWriteAtomic(programPath, content),
                 [&] { return "The file " + NativePath(programPath) + " could not be written."; });
}

Result WriteAtomicSet(const std::vector<FileContent>& set, std::string* failed) {
    std::string which;
    if (doWriteAtomicSet(set, &which)) return {};
    if (failed) *failed = which;
    return Result::Failed("The file " + NativePath(which) + " could not be written.");
}

Result WriteLines(std::string_view programPath, const std::vector<std::string>& lines) {
    return check(doWriteLines(programPath, lines),
                 [&] { return "The file " + NativePath(programPath) + " could not be written."; });
}

Result WriteAt(std::string_view programPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return check(doWriteAt(programPath, offset, bytes),
                 [&] { return "The file " + NativePath(programPath) + " could not be written."; });
}

Result Copy(std::string_view fromPath, std::string_view toPath, UserFeedback* ui, Copied* copied) {
    return check(doCopy(fromPath, toPath, ui, copied), [&] {
        return "The file " + NativePath(fromPath) + " could not be copied to " + NativePath(toPath) + ".";
    });
}

Result CopyReal(const fs::path& from, const fs::path& to, UserFeedback* ui) {
    return check(doCopyReal(from, to, ui, nullptr),
                 [&] { return "The file " + shown(from) + " could not be copied to " + shown(to) + "."; });
}

Result Delete(std::string_view programPath) {
    return check(doDelete(programPath),
                 [&] { return "The file " + NativePath(programPath) + " could not be deleted."; });
}

Result RemoveFolder(std::string_view programPath) {
    return check(doRemoveFolder(programPath),
                 [&] { return "The folder " + NativePath(programPath) + " could not be removed."; });
}

Result EmptyFolder(std::string_view programFolder, std::string* failed) {
    std::string which;
    if (doEmptyFolder(programFolder, &which)) return {};
    if (failed) *failed = which;
    return Result::Failed("The file " + NativePath(which.empty() ? std::string(programFolder) : which) +
                          " could not be deleted.");
}

Result RemoveTree(std::string_view programPath) {
    return check(doRemoveTree(programPath),
                 [&] { return "The folder " + NativePath(programPath) + " could not be removed."; });
}

Result RemoveTreeReal(const fs::path& real) {
    return check(doRemoveTreeReal(real),
                 [&] { return "The folder " + shown(real) + " could not be removed."; });
}

Result CopyTreeReal(const fs::path& from, const fs::path& to) {
    return check(doCopyTreeReal(from, to),
                 [&] { return "The folder " + shown(from) + " could not be copied to " + shown(to) + "."; });
}

Result CreateFolder(std::string_view programPath) {
    return check(doCreateFolder(programPath),
                 [&] { return "The folder " + NativePath(programPath) + " could not be created."; });
}

} // namespace vv::files
