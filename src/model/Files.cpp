#include "model/Files.h"

#include "model/CodePage.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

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

namespace fs = std::filesystem;

namespace vv {
namespace files {

// What an OperationScope has seen: folder entries by lower-case name (the first entry of each name
// in directory order, as a search meets them) and whole files as read.
struct Memory {
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> folders;
    struct Read {
        Bytes bytes;
        std::uint64_t device = 0, inode = 0; // which file they came from, whatever path named it
    };
    std::unordered_map<std::string, Read> contents; // by program path
};

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// fopen with the path's own name (UTF-16 on Windows).
std::FILE* openFile(const fs::path& p, const char* mode) {
#if defined(_WIN32)
    return windows::Open(p, mode);
#else
    return std::fopen(p.c_str(), mode);
#endif
}


// The one open OperationScope's memory; null outside a scope.
Memory* memory = nullptr;

// What a change through this layer makes the memory forget: every listing when names may have
// come or gone, and what was read of the one file it replaces, writes or removes.
void forgetListings() {
    if (memory) memory->folders.clear();
}

// Forgets what was read of one file, under whatever path it was read.
void forgetBytesOf(const fs::path& real) {
    if (!memory) return;
#if defined(VV_HAVE_POSIX)
    struct stat st {};
    if (::stat(real.c_str(), &st) == 0) {
        std::erase_if(memory->contents, [&](const auto& entry) {
            return entry.second.device == static_cast<std::uint64_t>(st.st_dev) &&
                   entry.second.inode == static_cast<std::uint64_t>(st.st_ino);
        });
        return;
    }
    if (errno == ENOENT || errno == ENOTDIR) return; // a new file: nothing was read of it
#else
    (void)real;
#endif
    memory->contents.clear();
}

void changed(const fs::path& real) {
    forgetListings();
    forgetBytesOf(real);
}

std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Type and length of a file in one look (a probe is made for every save, photo and patch file, so
// its file-system calls add up).
struct Look {
    fs::file_type type = fs::file_type::none; // not_found when it is missing, none when it cannot be seen
    std::uint64_t size = 0;
};

Look look(const fs::path& p) {
    Look l;
#if defined(VV_HAVE_POSIX)
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) l.type = fs::file_type::not_found;
        return l;
    }
    l.type = S_ISREG(st.st_mode)   ? fs::file_type::regular
             : S_ISDIR(st.st_mode) ? fs::file_type::directory
                                   : fs::file_type::unknown;
    if (l.type == fs::file_type::regular) l.size = static_cast<std::uint64_t>(st.st_size);
#else
    std::error_code ec;
    l.type = fs::status(p, ec).type();
    if (l.type == fs::file_type::regular) {
        l.size = fs::file_size(p, ec);
        if (ec) l = Look{};
    }
#endif
    return l;
}

// One step down from an existing folder: the entry as written, or the one that differs only in case.
fs::path descend(const fs::path& base, std::string_view name, bool& baseExists) {
    fs::path direct = base / fs::path(std::string(name));
    if (!baseExists) return direct;
#if defined(_WIN32)
    // The file system ignores letter case itself.
    return direct;
#endif
    std::error_code ec;
    if (fs::symlink_status(direct, ec).type() != fs::file_type::not_found && !ec) return direct;
    if (memory) {
        // Within an operation a folder is listed once, however many missing names are looked for.
        const auto [entries, fresh] = memory->folders.try_emplace(base.string());
        if (fresh) {
            for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
                std::string entry = it->path().filename().string();
                entries->second.try_emplace(LowerAscii(entry), entry);
            }
        }
        const auto found = entries->second.find(LowerAscii(name));
        if (found != entries->second.end()) return base / fs::path(found->second);
        baseExists = false;
        return direct;
    }
#if defined(VV_HAVE_POSIX)
    // Every probe of a missing file lists its folder: read the names without building a path for
    // each entry.
    if (DIR* dir = ::opendir(base.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view entryName(entry->d_name);
            if (entryName != "." && entryName != ".." && EqualsNoCase(entryName, name)) {
                fs::path found = base / fs::path(std::string(entryName));
                ::closedir(dir);
                return found;
            }
        }
        ::closedir(dir);
    }
#else
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name)) return it->path();
    }
#endif
    baseExists = false; // nothing below a missing component can exist
    return direct;
}

std::atomic<unsigned> tempCounter{0};

fs::path tempBeside(const fs::path& target) {
    std::string name = ".";
    name += target.filename().string();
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
    return target.parent_path() / name;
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

namespace {

bool seenThere(const Look& l) {
    return l.type != fs::file_type::not_found && l.type != fs::file_type::none;
}

// The program path as written, with "." and ".." taken lexically: from the root for a path that
// starts with "/", else relative to the current directory with its leading ".." kept. The current
// directory is a real (physical) path, so its parent as the kernel sees it is its lexical parent.
std::string asWritten(std::string_view programPath) {
    // Every file the program touches is named through here: the result is written in place, into
    // room for the whole path (it never grows longer than the program path).
    const bool absolute = !programPath.empty() && programPath.front() == '/';
    std::string out(programPath.size() + 1, '\0');
    std::size_t length = 0;
    if (absolute) out[length++] = '/';
    std::size_t floor = length; // what ".." cannot take away: the root, or the leading ".."
    auto separate = [&] {
        if (length > 0 && out[length - 1] != '/') out[length++] = '/';
    };
    for (std::size_t start = 0, end = 0; start < programPath.size(); start = end + 1) {
        end = start;
        while (end < programPath.size() && !isSeparator(programPath[end])) ++end;
        const std::string_view part = programPath.substr(start, end - start);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (length > floor) {
                // Drop the last name: "a" gives "", "/a" gives "/", "../a" gives "..".
                const auto slash = std::string_view(out.data(), length).find_last_of('/');
                length = slash == std::string_view::npos ? 0 : slash == 0 ? 1 : slash;
            } else if (!absolute) {
                separate();
                out[length++] = '.';
                out[length++] = '.';
                floor = length;
            }
            continue;
        }
        separate();
        out.replace(length, part.size(), part);
        length += part.size();
    }
    if (length == 0) return ".";
    out.resize(length);
    return out;
}

// The real path. Most paths exist as written: one look at the whole path (relative to the current
// directory, so that it need not be asked for) stands for the walk over the components, which would
// give the same place. `absolute` asks for the path from the root, as Resolve gives it; the file
// operations here take the relative one. `seen` gets the look at the path (type none when the walk
// was taken).
fs::path locate(std::string_view programPath, bool absolute, Look* seen = nullptr) {
    const std::string written = asWritten(programPath);
    const Look l = look(written);
    if (seen) *seen = seenThere(l) ? l : Look{};
    const bool fromRoot = written.front() == '/';
    if (seenThere(l) && (fromRoot || !absolute)) return written;

    std::error_code ec;
    fs::path result = fromRoot ? fs::path("/") : fs::current_path(ec);
    // A path seen as written needs no search, only the joining.
    bool search = !seenThere(l);
    for (std::string_view part : components(programPath)) {
        if (part == ".") continue;
        if (part == "..") {
            // The current directory is absolute, so going up is its parent (the root stays).
            result = result.has_relative_path() ? result.parent_path() : result;
            continue;
        }
        result = descend(result, part, search);
    }
    return result;
}

// The real path and a look at it.
fs::path locateAndLook(std::string_view programPath, Look& l) {
    fs::path p = locate(programPath, false, &l);
    if (l.type == fs::file_type::none) l = look(p);
    return p;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

fs::path Resolve(std::string_view programPath) {
    return locate(programPath, true);
}

std::string CurrentFolder() {
#if defined(VV_HAVE_POSIX)
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) return buf;
#endif
    std::error_code ec;
    return fs::current_path(ec).string();
}

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
#if defined(__linux__)
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#endif
    return fs::absolute(argv0 ? argv0 : "", ec).parent_path();
}

std::string NativePath(std::string_view programPath) {
    std::string out = ShownName(programPath);
    for (char& c : out)
        if (c == '\\') c = static_cast<char>(fs::path::preferred_separator);
    return out;
}

std::string ShownName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<std::uint8_t>(name[i]);
        // The length of a UTF-8 sequence from its first byte (0: not a first byte).
        const std::size_t length = b < 0x80           ? 1
                                   : (b >> 5) == 0x6  ? 2
                                   : (b >> 4) == 0xE  ? 3
                                   : (b >> 3) == 0x1E ? 4
                                                      : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length != 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8 either.
        static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!valid) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const auto byte = codepage::ByteOf(c);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
        i += length;
    }
    return out;
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && !isSeparator(out.back())) out += '\\';
    out += name;
    return out;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (isSeparator(c) || c == ':' || c == '\0') return false;
    return true;
}

std::optional<std::int64_t> WriteTime(const fs::path& real) {
#if defined(_WIN32)
    return windows::WriteTime(real);
#else
    std::error_code ec;
    const auto time = fs::last_write_time(real, ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(time.time_since_epoch().count());
#endif
}

std::optional<std::uint64_t> Length(std::string_view programPath) {
    Look l;
    locateAndLook(programPath, l);
    if (l.type != fs::file_type::regular) return std::nullopt;
    return l.size;
}

bool Exists(std::string_view programPath) {
    Look l;
    locateAndLook(programPath, l);
    return l.type != fs::file_type::not_found && l.type != fs::file_type::none;
}

bool IsFolder(std::string_view programPath) {
    Look l;
    locateAndLook(programPath, l);
    return l.type == fs::file_type::directory;
}

std::uint64_t Probe(std::string_view programPath) {
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    if (l.type == fs::file_type::not_found) {
        forgetListings(); // a file that was not there has no remembered bytes
        if (std::FILE* f = openFile(p, "ab")) std::fclose(f);
        return 0;
    }
    return l.type == fs::file_type::regular ? l.size : 0;
}

std::uint64_t ProbeNoTrace(std::string_view programPath) {
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    if (l.type != fs::file_type::regular) return 0;
    if (l.size == 0) {
        changed(p);
        std::error_code ec;
        ResetAttributes(p);
        fs::remove(p, ec);
    }
    return l.size;
}

std::vector<std::string> SplitLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    std::string buffer;
    for (std::uint8_t b : bytes) {
        if (b == 13) {
            lines.push_back(std::move(buffer));
            buffer.clear();
        } else if (b == 10) {
            buffer.clear();
        } else {
            buffer.push_back(static_cast<char>(b));
        }
    }
    return lines;
}

std::vector<std::string> SplitAnyLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.emplace_back(text + start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(text + start, bytes.size() - start);
    return lines;
}

std::vector<std::string> ReadLines(std::string_view programPath) {
    if (Probe(programPath) == 0) return {};
    const auto bytes = ReadAll(programPath);
    if (!bytes) return {};
    return SplitLines(*bytes);
}

std::int32_t ReadFirstNumber(std::string_view programPath) {
    // A number and a line end: anything longer is no date file.
    const auto bytes = ReadAll(programPath, 1u << 16);
    return bytes ? FirstNumber(*bytes) : 0;
}

std::int32_t FirstNumber(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    const char* first = reinterpret_cast<const char*>(bytes.data()) + i;
    const char* last = reinterpret_cast<const char*>(bytes.data()) + bytes.size();
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr == first || value < 0) return 0;
    return value;
}

namespace {

// Reads the whole file into `data` (its storage reused); false when it cannot be read or is
// larger than maxSize, with `data` left empty.
bool readWhole(std::string_view programPath, std::uint64_t maxSize, Bytes& data, Memory::Read* from = nullptr) {
    data.clear();
#if defined(VV_HAVE_POSIX)
    // One open, one look at the length, and reads straight into the result. The open tries the
    // path as written first (it stands for the look that locate would take); only a file that is
    // not there as written is searched for. O_NONBLOCK keeps a pipe from blocking the open; it is
    // not a file and is refused below.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(asWritten(programPath).c_str(), flags);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        fd = ::open(locate(programPath, false).c_str(), flags);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return false;
    }
    if (from) {
        from->device = static_cast<std::uint64_t>(st.st_dev);
        from->inode = static_cast<std::uint64_t>(st.st_ino);
    }
    // The length the look gave is what is read (as a copy takes the file as it is at the start).
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    bool failed = false;
    while (filled < data.size()) {
        const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(failed ? 0 : filled);
    return !failed;
#else
    (void)from;
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) > maxSize || ec) return false;
    std::FILE* f = openFile(p, "rb");
    if (!f) return false;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) data.clear();
    return !failed;
#endif
}

} // namespace

std::optional<Bytes> ReadAll(std::string_view programPath, std::uint64_t maxSize) {
    Bytes data;
    if (!ReadInto(programPath, maxSize, data)) return std::nullopt;
    return data;
}

bool ReadInto(std::string_view programPath, std::uint64_t maxSize, Bytes& into) {
    if (!memory) return readWhole(programPath, maxSize, into);
    const std::string key(programPath);
    if (const auto it = memory->contents.find(key); it != memory->contents.end()) {
        if (it->second.bytes.size() > maxSize) {
            into.clear();
            return false;
        }
        into = it->second.bytes;
        return true;
    }
    Memory::Read read;
    if (!readWhole(programPath, maxSize, into, &read)) return false;
    read.bytes = into;
    memory->contents.emplace(key, std::move(read));
    return true;
}

OperationScope::OperationScope() {
    if (!memory) {
        own_ = std::make_unique<Memory>();
        memory = own_.get();
    }
}

OperationScope::~OperationScope() {
    if (own_) memory = nullptr;
}

std::optional<std::uint64_t> TooLarge(std::string_view programPath, std::uint64_t maxSize) {
    const auto length = Length(programPath);
    if (length && *length > maxSize) return length;
    return std::nullopt;
}

std::string TooLargeMessage(std::string_view programPath, std::uint64_t size) {
    return "The file " + NativePath(programPath) + " is " + std::to_string(size) +
           " bytes long, far more than a file of its kind can be, so it was not read.";
}

bool WriteAtomic(std::string_view programPath, std::span<const std::uint8_t> content) {
    const fs::path target = locate(programPath, false);
    RemoveStaleTemporariesReal(target.parent_path());
    return replaceWith(target, content);
}

bool WriteAtomic(std::string_view programPath, std::string_view content) {
    return WriteAtomic(programPath, std::span(reinterpret_cast<const std::uint8_t*>(content.data()),
                                              content.size()));
}

bool WriteLines(std::string_view programPath, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return WriteAtomic(programPath, text);
}

bool WriteAt(std::string_view programPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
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
// where it cannot.
bool copyBytes(int in, int out, std::uint64_t size, UserFeedback* ui) {
    off_t done = 0;
    bool inKernel = true;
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
    return true;
}

enum class Made { Done, Failed, NotHere };

// The copy is made as an unnamed file in the target's folder and given its name only when it is
// complete: a new target appears whole or not at all, and an old one is replaced by a rename, so it
// stays whole until the new one is. NotHere when the file system cannot make unnamed files (or
// link them); the caller then copies beside the target by name.
Made copyUnnamed(int in, const struct stat& source, const fs::path& to, UserFeedback* ui) {
#if defined(O_TMPFILE)
    const fs::path parent = to.parent_path();
    // The source's permissions with the read-only attribute reset, as the process's umask lets
    // a new file have them (as a plain copy gets them).
    const int out = ::open(parent.empty() ? "." : parent.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                           (source.st_mode & 0777) | S_IWUSR);
    if (out < 0) return Made::NotHere;
    Made result = copyBytes(in, out, static_cast<std::uint64_t>(source.st_size), ui) ? Made::Done : Made::Failed;
    const std::string self = "/proc/self/fd/" + std::to_string(out);
    auto linkAs = [&](const fs::path& name) {
        // Straight from the descriptor where the system lets this process (a lookup of the /proc
        // name costs as much as the link itself); else through that name, which sets the errno
        // the caller goes by.
        if (::linkat(out, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) return false;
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
    // Closing an unnamed file that was not linked frees it: nothing is left behind.
    if (::close(out) != 0 && result == Made::Done) result = Made::Failed;
    return result;
#else
    (void)in;
    (void)source;
    (void)to;
    (void)ui;
    return Made::NotHere;
#endif
}

} // namespace
#endif

bool CopyReal(const fs::path& from, const fs::path& to, UserFeedback* ui) {
    changed(to);
#if defined(__linux__)
    // One open and one look at the source, the bytes copied in the kernel: a dated transfer copies
    // a thousand files at a time.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const Made made = copyUnnamed(in, st, to, ui);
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
    bool ok = copyBytes(in, out, static_cast<std::uint64_t>(st.st_size), ui);
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) {
        ResetAttributes(to);
        ok = ::rename(temp.c_str(), to.c_str()) == 0;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
#else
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
    return true;
#endif
}

bool Copy(std::string_view fromPath, std::string_view toPath, UserFeedback* ui) {
    const fs::path to = locate(toPath, false);
    RemoveStaleTemporariesReal(to.parent_path());
    return CopyReal(locate(fromPath, false), to, ui);
}

bool Delete(std::string_view programPath) {
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    const auto type = fs::symlink_status(p, ec).type();
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::directory) return false;
    changed(p);
    ResetAttributes(p);
    fs::remove(p, ec);
    return !ec;
}

bool RemoveFolder(std::string_view programPath) {
    forgetListings();
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    const auto type = fs::symlink_status(p, ec).type();
    if (type == fs::file_type::not_found) return true;
    if (type != fs::file_type::directory && type != fs::file_type::symlink) return false;
    fs::remove(p, ec); // a link goes as a link
    return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
}

bool IsLink(std::string_view programPath) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(locate(programPath, false), ec));
}

bool EmptyFolder(std::string_view programFolder, std::string* failed) {
    const fs::path real = locate(programFolder, false);
    std::error_code ec;
    const auto type = fs::symlink_status(real, ec).type();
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
        std::error_code typeEc;
        if (it->symlink_status(typeEc).type() != fs::file_type::directory)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path entry = real / name;
        changed(entry);
        ResetAttributes(entry);
        std::error_code removeEc;
        fs::remove(entry, removeEc);
        if (removeEc && fs::symlink_status(entry, removeEc).type() != fs::file_type::not_found) {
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

void RemoveStaleTemporaries(std::string_view programFolder) {
    RemoveStaleTemporariesReal(locate(programFolder, false));
}

void RemoveStaleTemporariesReal(const fs::path& folder) {
#if defined(VV_HAVE_POSIX)
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const auto owner = TemporaryOwner(entry->d_name);
        if (!owner || *owner <= 0 || *owner > std::numeric_limits<pid_t>::max()) continue;
        // This program writes one file at a time, so one of its own is never in progress here;
        // another process's is left alone while that process lives.
        const bool gone = *owner == self || (::kill(static_cast<pid_t>(*owner), 0) != 0 && errno == ESRCH);
        if (gone) stale.emplace_back(entry->d_name);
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
    const long self = windows::ProcessId();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto owner = TemporaryOwner(it->path().filename().string());
        if (!owner || *owner <= 0) continue;
        std::error_code typeEc;
        if (it->symlink_status(typeEc).type() != fs::file_type::regular) continue;
        if (*owner == self || !windows::ProcessAlive(*owner)) stale.push_back(it->path());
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

bool CreateFolder(std::string_view programPath) {
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    if (l.type == fs::file_type::directory) return true;
    forgetListings();
    std::error_code ec;
    fs::create_directory(p, ec);
    return fs::is_directory(p, ec);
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

void VisitFolder(std::string_view programPath, bool folders, const std::function<void(std::string_view)>& visit) {
#if defined(VV_HAVE_POSIX)
    // The names straight from the folder, its entries' types as the listing gives them: a look at
    // each entry is taken only for a link (followed, as a folder link counts as a folder) or where
    // the file system gives no type.
    if (DIR* dir = ::opendir(locate(programPath, false).c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            bool isDir = entry->d_type == DT_DIR;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat st {};
                isDir = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            }
            if (isDir == folders) visit(name);
        }
        ::closedir(dir);
    }
#else
    std::error_code ec;
    for (fs::directory_iterator it(locate(programPath, false), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        if (isDir == folders) visit(it->path().filename().string());
    }
#endif
}

std::vector<std::string> ListFolder(std::string_view programPath, bool folders) {
    std::vector<std::string> names;
    VisitFolder(programPath, folders, [&](std::string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end());
    return names;
}


FolderIndex::FolderIndex(std::string_view programFolder) : folder_(programFolder) {
    Reload();
}

void FolderIndex::Reload() {
    real_ = Resolve(folder_);
    exact_.clear();
    folded_.clear();
    // Directory order, as Resolve meets the entries: the first that matches without regard to case
    // is the one it takes.
    std::error_code ec;
    for (fs::directory_iterator it(real_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        folded_.try_emplace(LowerAscii(name), name);
        exact_.insert(std::move(name));
    }
}

fs::path FolderIndex::Place(std::string_view name) const {
    std::string written(name);
#if defined(_WIN32)
    return real_ / written; // the file system finds any letter case itself, as Resolve leaves it
#else
    if (exact_.count(written) != 0) return real_ / written;
    const auto it = folded_.find(LowerAscii(name));
    return real_ / (it != folded_.end() ? it->second : written);
#endif
}

void FolderIndex::Added(std::string_view name) {
    const auto [at, fresh] = exact_.emplace(name);
    if (fresh) folded_.try_emplace(LowerAscii(name), *at);
}

} // namespace files

std::optional<std::string> ByteView::text(std::uint64_t offset, std::uint64_t width) const {
    if (!has(offset, width)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data_.data() + offset), width);
}

std::string CutAt(std::string_view field, std::string_view endBytes) {
    const auto pos = field.find_first_of(endBytes);
    return std::string(field.substr(0, pos));
}

} // namespace vv
