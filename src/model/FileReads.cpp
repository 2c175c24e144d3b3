// The file layer's reads: the probe, lines, numbers and whole files.

#include "model/FileLayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vv::files {

using namespace layer;

// The count is in the file clock's own ticks from that clock's own epoch, so it serves for
// comparing with other results of this function, not as a calendar time. A missing or unreadable
// file gives nullopt, never 0.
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

// Asking has a side effect: a missing file is created empty. The 0 that comes back can mean just
// created, already empty, or not a regular file (a folder, for instance), so callers can't tell
// these apart.
std::uint64_t Probe(std::string_view programPath) {
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    if (l.type == fs::file_type::not_found) {
        changed(p); // a new, empty file: its name is there now
        // Append mode creates the file but does not truncate it, so content that arrived between
        // the look and this open survives.
        if (std::FILE* f = openFile(p, "ab")) std::fclose(f);
        return 0;
    }
    return l.type == fs::file_type::regular ? l.size : 0;
}

// The counterpart of Probe that leaves no empty file behind: a missing file is not created, and an
// existing one of length 0 is deleted. The removal's error is dropped, since the answer is 0
// either way.
std::uint64_t ProbeNoTrace(std::string_view programPath) {
    Look l;
    const fs::path p = locateAndLook(programPath, l);
    if (l.type != fs::file_type::regular) return 0;
    if (l.size == 0) {
        changed(p);
        std::error_code ec;
        // A read-only attribute would keep Windows from deleting the file, so it is reset before
        // the removal.
        ResetAttributes(p);
        fs::remove(p, ec);
    }
    return l.size;
}

// Only a CR completes a line. An LF throws away what has gathered since the last CR, which
// swallows the second half of a CR LF pair, and text after the last CR is not returned. So
// "a\r\nb\nc\r\nd" gives "a" and "c": the LF drops "b", and "d" has no CR.
std::vector<std::string> SplitLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    std::string buffer;
    for (std::uint8_t b : bytes) {
        if (b == 13) {
            lines.push_back(std::move(buffer));
            // A moved-from string has an unspecified value, so it is emptied before the next line
            // gathers in it.
            buffer.clear();
        } else if (b == 10) {
            buffer.clear();
        } else {
            buffer.push_back(static_cast<char>(b));
        }
    }
    return lines;
}

// Takes CR, LF or CR LF as one line end each and keeps a last line that has none. "a\r\n\nb" gives
// "a", "" and "b", while "a\n" gives just "a", with no empty line after it.
std::vector<std::string> SplitAnyLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.emplace_back(text + start, i - start);
        // Stepping over the LF here keeps a CR LF pair from counting as two ends, which would add
        // an empty line after each.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(text + start, bytes.size() - start);
    return lines;
}

std::vector<std::string> ReadLines(std::string_view programPath) {
    // Going through Probe means that reading a missing file also creates it. An empty file, a
    // missing one and a failed read all give an empty list.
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

// Skips leading blanks and line ends, then takes the digits and ignores what follows: " 42\r\nx"
// gives 42. No digits, a leading plus sign, a negative number or one beyond 2147483647 gives 0, so
// 0 is also the answer for "no number".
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

#if defined(VV_HAVE_POSIX)
// Opens a file for reading. The open tries the path as written first (it stands for the look that
// locate would take); only a file that is not there as written is searched for. O_NONBLOCK keeps
// a pipe from blocking the open; it is no file, and the callers refuse it.
int openToRead(std::string_view programPath) {
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(asWritten(programPath).c_str(), flags);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) fd = ::open(locate(programPath, false).c_str(), flags);
    return fd;
}
#endif

// Reads the whole file into `data` (its storage reused); false when it cannot be read or is
// larger than maxSize, with `data` left empty.
bool readWhole(std::string_view programPath, std::uint64_t maxSize, Bytes& data, Memory::Read* from = nullptr) {
    data.clear();
#if defined(VV_HAVE_POSIX)
    // One open, one look at the length, and reads straight into the result.
    const int fd = openToRead(programPath);
    if (fd < 0) return false;
    struct stat st {};
    // The length is checked before the resize below, so maxSize also bounds the memory taken.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return false;
    }
    // Both numbers come from the open descriptor, so they belong to the very file the bytes are
    // read from, even if its name is given to another meanwhile.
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
    // A file that shrank after the look ends the loop early and counts as a success with the bytes
    // it still had; a read error discards even those already read.
    data.resize(failed ? 0 : filled);
    return !failed;
#else
    (void)from;
    const fs::path p = locate(programPath, false);
    std::error_code ec;
    // When file_size fails it returns the largest value, which the limit normally rejects; testing
    // ec last covers a maxSize that is just as large.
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

// A regular file opened to be read in pieces.
class Pieces {
public:
    explicit Pieces(std::string_view programPath) {
#if defined(VV_HAVE_POSIX)
        fd_ = openToRead(programPath);
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            size_ = static_cast<std::uint64_t>(st.st_size);
            open_ = true;
        }
#else
        const fs::path p = locate(programPath, false);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            size_ = fs::file_size(p, ec);
            if (!ec) file_ = openFile(p, "rb");
            open_ = file_ != nullptr;
        }
#endif
    }
    ~Pieces() {
#if defined(VV_HAVE_POSIX)
        // The test is on the descriptor, not on open_: a folder or pipe may have been opened and
        // then refused, and its descriptor still has to be closed.
        if (fd_ >= 0) ::close(fd_);
#else
        if (file_) std::fclose(file_);
#endif
    }
    // The object owns its handle; a copy would close it a second time.
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    bool open() const { return open_; }
    std::uint64_t size() const { return size_; }
    // Fills `into` whole; false when the file ends first or cannot be read.
    bool fill(std::span<std::uint8_t> into) {
        std::size_t filled = 0;
        while (filled < into.size()) {
#if defined(VV_HAVE_POSIX)
            const ssize_t n = ::read(fd_, into.data() + filled, into.size() - filled);
            if (n < 0 && errno == EINTR) continue;
#else
            const std::size_t n = std::fread(into.data() + filled, 1, into.size() - filled, file_);
#endif
            // Zero is the end of the file in both branches; a negative count, a read error, arises
            // only with the signed POSIX result.
            if (n <= 0) return false;
            filled += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
#if defined(VV_HAVE_POSIX)
    int fd_ = -1;
#else
    std::FILE* file_ = nullptr;
#endif
    bool open_ = false;
    std::uint64_t size_ = 0;
};

constexpr std::size_t comparePiece = 65536;

} // namespace

// False also covers a file that cannot be opened or read, so it doesn't prove a difference.
// Lengths are compared first, which spares reading files that can't match. Two of 150000 bytes are
// compared in pieces of 65536, 65536 and 18928; two empty ones are equal without a read.
bool SameBytes(std::string_view a, std::string_view b) {
    Pieces inA(a), inB(b);
    if (!inA.open() || !inB.open() || inA.size() != inB.size()) return false;
    const auto pieceSize = static_cast<std::size_t>(std::min<std::uint64_t>(inA.size(), comparePiece));
    const auto pieceA = std::make_unique_for_overwrite<std::uint8_t[]>(pieceSize);
    const auto pieceB = std::make_unique_for_overwrite<std::uint8_t[]>(pieceSize);
    for (std::uint64_t left = inA.size(); left > 0;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, pieceSize));
        if (!inA.fill({pieceA.get(), want}) || !inB.fill({pieceB.get(), want})) return false;
        if (!std::equal(pieceA.get(), pieceA.get() + want, pieceB.get())) return false;
        left -= want;
    }
    return true;
}

// Compares with the disk itself, not with bytes remembered in `memory`, and stops at the first
// piece that differs.
bool HoldsBytes(std::string_view programPath, std::span<const std::uint8_t> bytes) {
    Pieces in(programPath);
    if (!in.open() || in.size() != bytes.size()) return false;
    const std::size_t pieceSize = std::min(bytes.size(), comparePiece);
    const auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(pieceSize);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t want = std::min(bytes.size() - at, pieceSize);
        if (!in.fill({piece.get(), want}) || !std::equal(piece.get(), piece.get() + want, bytes.data() + at))
            return false;
        at += want;
    }
    return true;
}

// Neither consults nor updates `memory`, so a later ReadInto of the same path can still return the
// older bytes.
bool ReadFresh(std::string_view programPath, std::uint64_t maxSize, Bytes& into) {
    return readWhole(programPath, maxSize, into);
}

std::optional<Bytes> ReadAll(std::string_view programPath, std::uint64_t maxSize) {
    Bytes data;
    if (!ReadInto(programPath, maxSize, data)) return std::nullopt;
    return data;
}

// While `memory` is set, a file read once is answered from there. The key is the path text as
// given, so two spellings of one path are read and kept separately. Failures are not remembered,
// and the next call tries the disk again.
bool ReadInto(std::string_view programPath, std::uint64_t maxSize, Bytes& into) {
    if (!memory) return readWhole(programPath, maxSize, into);
    const std::string key(programPath);
    if (const auto it = memory->contents.find(key); it != memory->contents.end()) {
        // The entry may have been stored by a call with a larger limit, so this call's own limit
        // is applied again.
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

// Null means that nothing is remembered for this path, not that the file is missing; an empty file
// read earlier gives a pointer to empty bytes. The pointer leads into the stored entry and must
// not outlive it.
const Bytes* ReadEarlier(std::string_view programPath) {
    if (!memory) return nullptr;
    const auto it = memory->contents.find(std::string(programPath));
    return it == memory->contents.end() ? nullptr : &it->second.bytes;
}

// No value means either within the limit or of unknown length, so it is no promise that a read
// will succeed. A file of exactly maxSize passes, as it does in readWhole.
std::optional<std::uint64_t> TooLarge(std::string_view programPath, std::uint64_t maxSize) {
    const auto length = Length(programPath);
    if (length && *length > maxSize) return length;
    return std::nullopt;
}

std::string TooLargeMessage(std::string_view programPath, std::uint64_t size) {
    return "The file " + NativePath(programPath) + " is " + std::to_string(size) +
           " bytes long, far more than a file of its kind can be, so it was not read.";
}

} // namespace vv::files

namespace vv {

// The result has exactly `width` bytes, zero bytes included. The range is checked before the
// pointer is formed.
std::optional<std::string> ByteView::text(std::uint64_t offset, std::uint64_t width) const {
    if (!has(offset, width)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data_.data() + offset), width);
}

// `endBytes` is a set, not a sequence: the cut is at the first byte that equals one of them.
// "AB;C,D" with ",;" gives "AB". When none occurs, pos is npos and substr returns the whole field.
std::string CutAt(std::string_view field, std::string_view endBytes) {
    const auto pos = field.find_first_of(endBytes);
    return std::string(field.substr(0, pos));
}

} // namespace vv
