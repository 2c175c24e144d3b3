// The file layer's paths: program paths to real ones, letter case, names, listings.

#include "model/FileLayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>

#include "model/CodePage.h"

namespace fs = std::filesystem;

namespace vv::files {

using namespace layer;

std::FILE* OpenReal(const fs::path& p, const char* mode) {
    return openFile(p, mode);
}

std::FILE* layer::openFile(const fs::path& p, const char* mode) {
#if defined(_WIN32)
    return windows::Open(p, mode);
#else
    return std::fopen(p.c_str(), mode);
#endif
}

namespace {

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

// The length of the root a program path starts with: "/", on Windows also a drive ("C:\\"); 0 for
// a path relative to the current directory.
std::size_t rootLength(std::string_view path) {
    if (!path.empty() && path.front() == '/') return 1;
#if defined(_WIN32)
    const auto drive = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && drive(path[0]) && path[1] == ':' && isSeparator(path[2])) return 3;
#endif
    return 0;
}

// One step down from an existing folder: the entry as written, or the one that differs only in case.
fs::path descend(const fs::path& base, std::string_view name, bool& baseExists) {
    fs::path direct = base / SystemPath(name);
    if (!baseExists) return direct;
#if defined(_WIN32)
    // The file system ignores letter case itself.
    return direct;
#endif
    std::error_code ec;
    if (fs::symlink_status(direct, ec).type() != fs::file_type::not_found && !ec) return direct;
    if (memory) {
        // Within an operation a folder is listed once, however many missing names are looked for.
        const auto [listing, fresh] = memory->folders.try_emplace(folderKey(base));
        Memory::Listing& l = listing->second;
        if (fresh) {
            for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
                std::string entry = SystemName(it->path().filename());
                l.entries.try_emplace(LowerAscii(entry), entry);
            }
        }
        const std::string lower = LowerAscii(name);
        // A name the operation changed since the listing: whatever spelling is there now.
        if (const auto t = l.touched.find(lower); t != l.touched.end()) {
            fs::path there = base / SystemPath(t->second);
            if (fs::symlink_status(there, ec).type() != fs::file_type::not_found && !ec) return there;
        }
        const auto found = l.entries.find(lower);
        if (found != l.entries.end()) {
            fs::path there = base / SystemPath(found->second);
            if (!l.touched.contains(lower) ||
                (fs::symlink_status(there, ec).type() != fs::file_type::not_found && !ec))
                return there;
        }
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
        const std::string entry = SystemName(it->path().filename());
        if (EqualsNoCase(entry, name)) return it->path();
    }
#endif
    baseExists = false; // nothing below a missing component can exist
    return direct;
}

} // namespace

namespace layer {

thread_local Memory* memory = nullptr;

fs::path currentDirectory() {
    if (memory && !memory->cwd.empty()) return memory->cwd;
    std::error_code ec;
    return fs::current_path(ec);
}

void forgetListings() {
    if (memory) {
        memory->folders.clear();
        memory->cleaned.clear();
        memory->lastCleaned.reset();
        memory->places.clear();
        memory->wayTypes.clear();
        memory->clearWay.reset();
        memory->madeFolders.clear();
    }
}

void forgetBytesOf(const fs::path& real) {
    if (!memory || memory->contents.empty()) return;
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

static std::string keyOf(const fs::path& folder) {
    fs::path absolute = folder.is_absolute() ? folder : currentDirectory() / folder;
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return SystemName(absolute);
}

std::string folderKey(const fs::path& folder) {
    // The key depends on the path and the current directory only, which an operation keeps.
    if (memory && !memory->lastKey.empty() && folder.native() == memory->lastFolder.native()) return memory->lastKey;
    std::string key = keyOf(folder);
    if (memory) {
        memory->lastFolder = folder;
        memory->lastKey = key;
    }
    return key;
}

// After the operation changed the file `name` of the folder `listing` is of: the listing looks at
// the name again when asked for it.
static void keepListingCurrent(std::unordered_map<std::string, Memory::Listing>::iterator listing,
                               std::string_view name) {
    if (name.empty() || name == "." || name == ".." || listing == memory->folders.end()) {
        // A folder not listed in this operation has nothing to keep current; anything the key
        // does not name plainly drops every listing, as before.
        if (name.empty() || name == "." || name == "..") forgetListings();
        return;
    }
    listing->second.touched.insert_or_assign(LowerAscii(name), std::string(name));
}

#if defined(VV_HAVE_POSIX)
void changedNative(const std::string& native) {
    if (!memory) return;
    if (!memory->contents.empty()) forgetBytesOf(fs::path(native));
    // Split by hand: a patch changes thousands of files, mostly in the folder the last one was in,
    // and taking the path apart into components for its folder and name costs more than the rest.
    // The key depends on the folder lexically, so either spelling of it gives the same one.
    const std::size_t slash = native.rfind('/');
    const std::string_view name = slash == std::string::npos ? std::string_view(native) : std::string_view(native).substr(slash + 1);
    const std::string_view folderText =
        slash == std::string::npos ? std::string_view() : std::string_view(native).substr(0, slash);
    const bool sameFolder = slash != std::string::npos && slash > 0 && !memory->lastKey.empty() &&
                            folderText == memory->lastFolder.native();
    std::string otherKey;
    if (!sameFolder) otherKey = folderKey(fs::path(native).parent_path());
    keepListingCurrent(memory->folders.find(sameFolder ? memory->lastKey : otherKey), name);
}

void changed(const fs::path& real) {
    changedNative(real.native());
}
#else
void changed(const fs::path& real) {
    forgetBytesOf(real);
    if (!memory) return;
    keepListingCurrent(memory->folders.find(folderKey(real.parent_path())), SystemName(real.filename()));
}
#endif

#if defined(VV_HAVE_POSIX)
// In nanoseconds where the system keeps them.
std::int64_t writeTime(const struct stat& st) {
#if defined(__linux__)
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#else
    return static_cast<std::int64_t>(st.st_mtime) * 1000000000;
#endif
}

Identity identityOf(const struct stat& st) {
#if defined(__linux__)
    const std::int64_t change = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#else
    const std::int64_t change = static_cast<std::int64_t>(st.st_ctime) * 1000000000;
#endif
    return {static_cast<std::uint64_t>(st.st_size), writeTime(st), change, static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino)};
}
#endif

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
    if (l.type == fs::file_type::regular) {
        const Identity identity = identityOf(st);
        l.size = identity.size;
        l.time = identity.time;
        l.change = identity.change;
        l.device = identity.device;
        l.index = identity.index;
    }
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

bool seenThere(const Look& l) {
    return l.type != fs::file_type::not_found && l.type != fs::file_type::none;
}

// The program path as written, with "." and ".." taken lexically: from the root for a path that
// starts with "/", else relative to the current directory with its leading ".." kept. The current
// directory is a real (physical) path, so its parent as the kernel sees it is its lexical parent.
std::string asWritten(std::string_view programPath) {
    // Every file the program touches is named through here: the result is written in place, into
    // room for the whole path (it never grows longer than the program path).
    const std::size_t root = rootLength(programPath);
    const bool absolute = root > 0;
    std::string out(programPath.size() + 1, '\0');
    std::size_t length = 0;
    for (; length < root; ++length) out[length] = isSeparator(programPath[length]) ? '/' : programPath[length];
    std::size_t floor = length; // what ".." cannot take away: the root, or the leading ".."
    auto separate = [&] {
        if (length > 0 && out[length - 1] != '/') out[length++] = '/';
    };
    for (std::size_t start = root, end = 0; start < programPath.size(); start = end + 1) {
        end = start;
        while (end < programPath.size() && !isSeparator(programPath[end])) ++end;
        const std::string_view part = programPath.substr(start, end - start);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (length > floor) {
                // Drop the last name: "a" gives "", "/a" gives "/", "../a" gives "..".
                const auto slash = std::string_view(out.data(), length).find_last_of('/');
                length = slash == std::string_view::npos ? 0 : std::max(slash, root);
            } else if (!absolute) {
                separate();
                out[length++] = '.';
                out[length++] = '.';
                floor = length;
            }
            continue;
        }
        separate();
        std::char_traits<char>::copy(out.data() + length, part.data(), part.size()); // there is room, as said
        length += part.size();
    }
    if (length == 0) return ".";
    out.resize(length);
    return out;
}

namespace {

// The folder part of a written path ("../data/simpatch" of "../data/simpatch/x.dat", "." for a
// name in the current directory) and its last name; false for a path whose last part is no name.
bool splitWritten(const std::string& written, std::string_view& folder, std::string_view& name) {
    const auto slash = written.rfind('/');
    folder = slash == std::string::npos ? std::string_view(".") : std::string_view(written).substr(0, slash);
    name = slash == std::string::npos ? std::string_view(written) : std::string_view(written).substr(slash + 1);
    return !folder.empty() && !name.empty() && name != "..";
}

// Within an operation, a path that cannot be there is known without a look: its folder is missing,
// or its folder was listed and the name is neither among the entries nor changed since. Gives the
// place of its folder as the walk over the components found it, and its name.
const Memory::Place* knownMissing(const std::string& written, std::string_view& name) {
    std::string_view folder;
    if (!splitWritten(written, folder, name) || rootLength(written) > 0) return nullptr;
    const auto place = memory->places.find(std::string(folder));
    if (place == memory->places.end()) return nullptr;
    if (place->second.there) {
        const auto listing = memory->folders.find(place->second.key);
        if (listing == memory->folders.end()) return nullptr;
        const std::string lower = LowerAscii(name);
        if (listing->second.touched.contains(lower) || listing->second.entries.contains(lower))
            return nullptr;
    }
    return &place->second;
}

fs::path locateWritten(std::string_view programPath, const std::string& written, bool absolute, Look* seen);

// folder / name, the path made once (a patch names thousands of new files in one folder).
fs::path inFolder(const fs::path& folder, std::string_view name) {
#if defined(VV_HAVE_POSIX)
    std::string text;
    text.reserve(folder.native().size() + 1 + name.size());
    text += folder.native();
    if (!text.empty() && text.back() != '/') text += '/';
    text += name;
    return fs::path(std::move(text));
#else
    return folder / SystemPath(name);
#endif
}

} // namespace

// The real path. Most paths exist as written: one look at the whole path (relative to the current
// directory, so that it need not be asked for) stands for the walk over the components, which would
// give the same place. `absolute` asks for the path from the root, as Resolve gives it; the file
// operations here take the relative one. `seen` gets the look at the path (type none when the walk
// was taken).
fs::path locate(std::string_view programPath, bool absolute, Look* seen) {
    const std::string written = asWritten(programPath);
    if (memory) {
        std::string_view name;
        if (const Memory::Place* place = knownMissing(written, name)) {
            if (seen) *seen = Look{fs::file_type::not_found};
            return inFolder(absolute ? place->real : place->named, name);
        }
    }
    return locateWritten(programPath, written, absolute, seen);
}

// The real path and a look at it.
fs::path locateAndLook(std::string_view programPath, Look& l) {
    fs::path p = locate(programPath, false, &l);
    if (l.type == fs::file_type::none) l = look(p);
    return p;
}

// A look at a path alone: a file that an operation knows is missing needs no real path either (a
// patch asks about thousands of files that are not there yet).
Look lookOnly(std::string_view programPath) {
    const std::string written = asWritten(programPath);
    std::string_view name;
    if (memory && knownMissing(written, name)) return Look{fs::file_type::not_found};
    Look l;
    const fs::path p = locateWritten(programPath, written, false, &l);
    if (l.type == fs::file_type::none) l = look(p);
    return l;
}

namespace {

// locate past the operation's memory of missing files.
fs::path locateWritten(std::string_view programPath, const std::string& written, bool absolute, Look* seen) {
    const fs::path writtenPath = SystemPath(written);
    const Look l = look(writtenPath);
    if (seen) *seen = seenThere(l) ? l : Look{};
    const std::size_t root = rootLength(programPath);
    if (seenThere(l) && (root > 0 || !absolute)) return writtenPath;

    fs::path result = root > 0 ? SystemPath(written.substr(0, root)) : currentDirectory();
    // A path seen as written needs no search, only the joining.
    bool search = !seenThere(l);
    const bool searched = search;
    const std::vector<std::string_view> parts = components(programPath.substr(root));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            // The current directory is absolute, so going up is its parent (the root stays).
            result = result.has_relative_path() ? result.parent_path() : result;
            continue;
        }
        if (memory && i + 1 == parts.size() && root == 0) {
            // The folder of the last name, for the next path into it.
            std::string_view folder, name;
            if (splitWritten(written, folder, name) && !memory->places.contains(std::string(folder))) {
                Memory::Place place{result, result, folderKey(result), searched ? search : true};
                const fs::path asNamed = SystemPath(folder);
                if (folderKey(asNamed) == place.key) place.named = asNamed;
                memory->places.emplace(std::string(folder), std::move(place));
            }
        }
        result = descend(result, part, search);
    }
    return result;
}

} // namespace

} // namespace layer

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

std::uint64_t HashNoCase(std::string_view text) {
    // Eight bytes at a time, as the views hash thousands of paths: each byte 'A'..'Z' of a word
    // gets its 0x20 bit (no carry crosses a byte), then the word is mixed in.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const auto lower = [](std::uint64_t w) {
        const std::uint64_t low = w & (0x7F * ones);
        const std::uint64_t fromA = low + (0x80 - 'A') * ones;     // top bit: at least 'A'
        const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones; // top bit: above 'Z'
        return w | ((fromA & ~pastZ & ~w & (0x80 * ones)) >> 2);
    };
    const auto mix = [](std::uint64_t h) {
        h *= 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    };
    const auto word = [](const char* p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, 8);
        return w;
    };
    std::uint64_t h = mix(text.size() + 1);
    if (text.size() < 8) {
        std::uint64_t w = 0;
        for (std::size_t i = 0; i < text.size(); ++i) w |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        return mix(h ^ lower(w));
    }
    // Whole words, and the last eight bytes (which may overlap the word before) for the rest.
    for (std::size_t i = 0; i + 8 < text.size(); i += 8) h = mix(h ^ lower(word(text.data() + i)));
    return mix(h ^ lower(word(text.data() + text.size() - 8)));
}

fs::path Resolve(std::string_view programPath) {
    return locate(programPath, true);
}

std::string FileIdentity(const fs::path& real) {
#if defined(VV_HAVE_POSIX)
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
           std::to_string(st.st_ctim.tv_nsec) + ":" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
#elif defined(_WIN32)
    return windows::Identity(real);
#else
    (void)real;
    return {};
#endif
}

std::string NameOnDisk(std::string_view programPath) {
    const fs::path real = Resolve(programPath);
#if defined(_WIN32)
    // Resolve leaves the letter case as written there: the file system matches it itself.
    if (std::wstring name = windows::NameOnDisk(real); !name.empty()) return SystemName(fs::path(std::move(name)));
#endif
    return SystemName(real.filename());
}

fs::path PathOnDisk(const fs::path& real) {
#if defined(_WIN32)
    fs::path out = real.root_path();
    bool there = true; // nothing below a missing component is there
    for (const fs::path& part : real.relative_path()) {
        const fs::path next = out / part;
        std::wstring name = there && part != "." && part != ".." ? windows::NameOnDisk(next) : std::wstring();
        there = !name.empty();
        out = there ? out / name : next;
    }
    return out;
#else
    return real;
#endif
}

std::string CurrentFolder() {
#if defined(VV_HAVE_POSIX)
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) return buf;
#endif
    std::error_code ec;
    return SystemName(fs::current_path(ec));
}

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
#if defined(__linux__)
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#elif defined(_WIN32)
    const fs::path self = windows::ProgramFile();
    if (!self.empty()) return self.parent_path();
#endif
    return fs::absolute(argv0 ? argv0 : "", ec).parent_path();
}

std::string NativePath(std::string_view programPath) {
    std::string out = ShownName(programPath);
    for (char& c : out)
        if (c == '\\') c = static_cast<char>(fs::path::preferred_separator);
    return out;
}

namespace {

// One character of a name at `i`: a UTF-8 sequence where the bytes are one, else the one byte,
// which is taken to be in the code page already (a name out of a data file).
struct NameChar {
    char32_t c;
    std::size_t length;
    bool utf8;
};

NameChar nameChar(std::string_view name, std::size_t i) {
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
    if (!valid) return {codepage::CharOf(b), 1, false};
    return {c, length, true};
}

} // namespace

std::string ShownName(std::string_view name) {
    // ASCII is the same in the code page (the names of nearly every file).
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }))
        return std::string(name);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const NameChar n = nameChar(name, i);
        if (!n.utf8) {
            out.push_back(name[i]);
        } else {
            const auto byte = codepage::ByteOf(n.c);
            out.push_back(byte ? static_cast<char>(*byte) : '?');
        }
        i += n.length;
    }
    return out;
}

fs::path SystemPath(std::string_view name) {
#if defined(_WIN32)
    // UTF-16 from the characters the bytes stand for, as ShownName reads them: never through the
    // ANSI code page, which would make "café" of UTF-8 bytes into "cafÃ©".
    std::wstring wide;
    wide.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const NameChar n = nameChar(name, i);
        if (n.c >= 0x10000) {
            wide.push_back(static_cast<wchar_t>(0xD800 + ((n.c - 0x10000) >> 10)));
            wide.push_back(static_cast<wchar_t>(0xDC00 + ((n.c - 0x10000) & 0x3FF)));
        } else {
            wide.push_back(static_cast<wchar_t>(n.c));
        }
        i += n.length;
    }
    return fs::path(std::move(wide));
#else
    return fs::path(std::string(name));
#endif
}

std::string SystemName(const fs::path& path) {
#if defined(_WIN32)
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && !isSeparator(out.back())) out += '\\';
    out += name;
    return out;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A table: the views ask it of every name of folders of thousands.
    static constexpr auto refused = [] {
        std::array<bool, 256> r{};
        for (const char c : {'\\', '/', ':', '\0'}) r[static_cast<unsigned char>(c)] = true;
        return r;
    }();
    for (const char c : name)
        if (refused[static_cast<unsigned char>(c)]) return false;
    return true;
}

static std::optional<std::string> linkOnTheWay(std::string_view programPath, bool includingLast);

std::optional<std::string> LinkOnTheWay(std::string_view programPath, bool includingLast) {
    // The folders on the way alone decide, and an operation looks at each once: a thousand files
    // put into one folder are checked by the way to the last folder found clear.
    if (!memory || includingLast) return linkOnTheWay(programPath, includingLast);
    const std::size_t slash = programPath.find_last_of("\\/");
    if (slash == std::string_view::npos || slash + 1 == programPath.size())
        return linkOnTheWay(programPath, includingLast);
    const std::string_view folder = programPath.substr(0, slash);
    if (memory->clearWay && *memory->clearWay == folder) return std::nullopt;
    auto link = linkOnTheWay(programPath, includingLast);
    if (!link) memory->clearWay = std::string(folder);
    return link;
}

static std::optional<std::string> linkOnTheWay(std::string_view programPath, bool includingLast) {
    // A path the user chose anywhere on the disk (a file chooser's) is the user's: only the
    // program's own paths, relative to the program folder, are held to this.
    if (programPath.empty() || isSeparator(programPath.front()) ||
        (programPath.size() > 1 && programPath[1] == ':'))
        return std::nullopt;
    const std::vector<std::string_view> parts = components(programPath);
    std::size_t first = 0;
    while (first < parts.size() && (parts[first] == ".." || parts[first] == ".")) ++first;
    // The simulator's folders at the top ("..\data" made a link to another disk) are the folders.
    if (first > 0 && parts[first - 1] == "..") ++first;
    const std::size_t end = includingLast ? parts.size() : parts.size() - 1;
    std::string prefix;
    for (std::size_t i = 0; i < end; ++i) {
        prefix = Join(prefix, parts[i]);
        if (i < first) continue;
        // The folders on the way are looked at once in an operation; the last name, which may be
        // a file the operation replaces, every time.
        const bool folder = i + 1 < parts.size();
        if (memory && folder) {
            if (const auto known = memory->wayTypes.find(prefix); known != memory->wayTypes.end()) {
                if (known->second == fs::file_type::not_found) return std::nullopt;
                if (known->second == fs::file_type::symlink) return prefix;
                continue;
            }
        }
        std::error_code ec;
        const auto type = EntryType(locate(prefix, false));
        if (memory && folder) memory->wayTypes.emplace(prefix, type);
        // Nothing below a missing folder can be a link.
        if (type == fs::file_type::not_found) return std::nullopt;
        if (type == fs::file_type::symlink) return prefix;
    }
    return std::nullopt;
}

fs::file_type EntryType(const fs::path& real) {
#if defined(_WIN32)
    // libstdc++'s symlink_status follows reparse points on Windows: it would call a junction a folder.
    return windows::EntryType(real);
#else
    std::error_code ec;
    return fs::symlink_status(real, ec).type();
#endif
}

std::string LinkLeftAlone(std::string_view link) {
    return NativePath(link) +
           " is a link to a place outside the folders the program works on: nothing was written, deleted or "
           "copied through it.";
}

std::optional<std::uint64_t> Length(std::string_view programPath) {
    const Look l = lookOnly(programPath);
    if (l.type != fs::file_type::regular) return std::nullopt;
    return l.size;
}

std::optional<Stamp> StampOf(std::string_view programPath) {
    Look l;
    [[maybe_unused]] const fs::path p = locateAndLook(programPath, l);
    if (l.type != fs::file_type::regular) return std::nullopt;
#if defined(_WIN32)
    const auto time = windows::WriteTime(p);
    if (!time) return std::nullopt;
    l.time = *time;
#endif
    return Stamp{l.size, l.time};
}

bool Identity::ChangeKept() const {
#if defined(_WIN32)
    // A copy keeps the write time of its source, so a placed file's change time is later there.
    return change != 0 && change != time;
#else
    // A file system without change times of its own gives them afresh from the write time or the
    // creation time whenever the file is read in again, and then they differ from the one taken.
    return change != 0;
#endif
}

std::optional<Identity> IdentityOf(std::string_view programPath) {
#if defined(VV_HAVE_POSIX)
    // Asked of every file a Remove takes away, which are there as written: one look at the path as
    // written, and the search for another letter case only where it is not.
    {
        struct stat st {};
        if (::stat(asWritten(programPath).c_str(), &st) == 0)
            return S_ISREG(st.st_mode) ? std::optional(identityOf(st)) : std::nullopt;
        if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
    }
#endif
    Look l;
    [[maybe_unused]] const fs::path p = locateAndLook(programPath, l);
    if (l.type != fs::file_type::regular) return std::nullopt;
#if defined(VV_HAVE_POSIX)
    return Identity{l.size, l.time, l.change, l.device, l.index};
#elif defined(_WIN32)
    return windows::IdentityOf(p);
#else
    return std::nullopt;
#endif
}

FolderStamps::FolderStamps(std::string_view programFolder) : folder_(programFolder) {
#if defined(VV_HAVE_POSIX)
    dir_ = ::open(locate(programFolder, false).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

FolderStamps::~FolderStamps() {
#if defined(VV_HAVE_POSIX)
    if (dir_ >= 0) ::close(dir_);
#endif
}

std::optional<Stamp> FolderStamps::Of(std::string_view name) const {
#if defined(VV_HAVE_POSIX)
    if (dir_ >= 0 && IsPlainName(name)) {
        struct stat st {};
        if (::fstatat(dir_, std::string(name).c_str(), &st, 0) == 0) {
            if (!S_ISREG(st.st_mode)) return std::nullopt;
            return Stamp{static_cast<std::uint64_t>(st.st_size), writeTime(st)};
        }
    }
#endif
    return StampOf(Join(folder_, name));
}

bool Exists(std::string_view programPath) {
    const Look l = lookOnly(programPath);
    return l.type != fs::file_type::not_found && l.type != fs::file_type::none;
}

bool IsFolder(std::string_view programPath) {
    const Look l = lookOnly(programPath);
    return l.type == fs::file_type::directory;
}

OperationScope::OperationScope() {
    if (!memory) {
        own_ = std::make_unique<Memory>();
        own_->cwd = CurrentFolder();
        memory = own_.get();
    }
}

OperationScope::~OperationScope() {
    if (own_) memory = nullptr;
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
        if (isDir == folders) visit(SystemName(it->path().filename()));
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
        std::string name = SystemName(it->path().filename());
        folded_.try_emplace(LowerAscii(name), name);
        exact_.insert(std::move(name));
    }
}

fs::path FolderIndex::Place(std::string_view name) const {
#if defined(_WIN32)
    return real_ / SystemPath(name); // the file system finds any letter case itself, as Resolve leaves it
#else
    std::string written(name);
    if (exact_.count(written) != 0) return real_ / written;
    const auto it = folded_.find(LowerAscii(name));
    return real_ / (it != folded_.end() ? it->second : written);
#endif
}

void FolderIndex::Added(std::string_view name) {
    const auto [at, fresh] = exact_.emplace(name);
    if (fresh) folded_.try_emplace(LowerAscii(name), *at);
}

} // namespace vv::files
