#include "model/Files.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define VV_HAVE_POSIX 1
#endif

namespace fs = std::filesystem;

namespace vv {
namespace files {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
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

// One step down from an existing folder: the entry as written, or the one that differs only in case.
fs::path descend(const fs::path& base, std::string_view name, bool& baseExists) {
    fs::path direct = base / fs::path(std::string(name));
    if (!baseExists) return direct;
    std::error_code ec;
    if (fs::symlink_status(direct, ec).type() != fs::file_type::not_found && !ec) return direct;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalsNoCase(entry, name)) return it->path();
    }
    baseExists = false; // nothing below a missing component can exist
    return direct;
}

std::atomic<unsigned> tempCounter{0};

fs::path tempBeside(const fs::path& target) {
    std::string name = "." + target.filename().string() + ".vv" +
#if defined(VV_HAVE_POSIX)
                       std::to_string(::getpid()) + "-" +
#endif
                       std::to_string(tempCounter++) + ".tmp";
    return target.parent_path() / name;
}

bool syncAndClose(std::FILE* f) {
    bool ok = std::fflush(f) == 0;
#if defined(VV_HAVE_POSIX)
    ok = ok && ::fsync(::fileno(f)) == 0;
#endif
    return std::fclose(f) == 0 && ok;
}

// Writes content to a fresh temporary file beside the target and renames it over the target.
bool replaceWith(const fs::path& target, std::span<const std::uint8_t> content) {
    const fs::path temp = tempBeside(target);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = syncAndClose(f) && ok;
    std::error_code ec;
    if (ok) {
        ResetAttributes(target);
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

} // namespace

fs::path Resolve(std::string_view programPath) {
    std::error_code ec;
    fs::path result;
    std::string_view rest = programPath;
    if (!rest.empty() && rest.front() == '/') {
        result = "/";
    } else {
        result = fs::current_path(ec);
    }
    bool exists = true;
    for (std::string_view part : components(rest)) {
        if (part == ".") continue;
        if (part == "..") {
            // The current directory is absolute, so going up is its parent (the root stays).
            result = result.has_relative_path() ? result.parent_path() : result;
            continue;
        }
        result = descend(result, part, exists);
    }
    return result;
}

std::string NativePath(std::string_view programPath) {
    std::string out(programPath);
    for (char& c : out)
        if (c == '\\') c = static_cast<char>(fs::path::preferred_separator);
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

std::optional<std::uint64_t> Length(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const auto size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    return size;
}

bool Exists(std::string_view programPath) {
    std::error_code ec;
    return fs::exists(Resolve(programPath), ec);
}

bool IsFolder(std::string_view programPath) {
    std::error_code ec;
    return fs::is_directory(Resolve(programPath), ec);
}

std::uint64_t Probe(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    const auto status = fs::status(p, ec);
    if (status.type() == fs::file_type::not_found) {
        if (std::FILE* f = std::fopen(p.c_str(), "ab")) std::fclose(f);
        return 0;
    }
    if (status.type() != fs::file_type::regular) return 0;
    const auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

std::uint64_t ProbeNoTrace(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return 0;
    const auto size = fs::file_size(p, ec);
    if (ec) return 0;
    if (size == 0) {
        ResetAttributes(p);
        fs::remove(p, ec);
    }
    return size;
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

std::vector<std::string> ReadLines(std::string_view programPath) {
    if (Probe(programPath) == 0) return {};
    const auto bytes = ReadAll(programPath);
    if (!bytes) return {};
    return SplitLines(*bytes);
}

std::int32_t ReadFirstNumber(std::string_view programPath) {
    const auto bytes = ReadAll(programPath);
    if (!bytes) return 0;
    std::size_t i = 0;
    while (i < bytes->size() && ((*bytes)[i] == ' ' || (*bytes)[i] == '\t' || (*bytes)[i] == '\r' ||
                                 (*bytes)[i] == '\n'))
        ++i;
    const char* first = reinterpret_cast<const char*>(bytes->data()) + i;
    const char* last = reinterpret_cast<const char*>(bytes->data()) + bytes->size();
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr == first || value < 0) return 0;
    return value;
}

std::optional<Bytes> ReadAll(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    Bytes data;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

bool WriteAtomic(std::string_view programPath, std::span<const std::uint8_t> content) {
    return replaceWith(Resolve(programPath), content);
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
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    const auto size = fs::file_size(p, ec);
    if (ec || offset > size || bytes.size() > size - offset) return false;
    ResetAttributes(p);
    std::FILE* f = std::fopen(p.c_str(), "r+b");
    if (!f) return false;
    bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
              (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    ok = syncAndClose(f) && ok;
    return ok;
}

bool CopyReal(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // Copy beside the target first, then rename: the old target stays whole until the new one is.
    const fs::path temp = tempBeside(to);
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    ResetAttributes(temp);
    ResetAttributes(to);
    fs::rename(temp, to, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool Copy(std::string_view fromPath, std::string_view toPath) {
    return CopyReal(Resolve(fromPath), Resolve(toPath));
}

bool Delete(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    const auto type = fs::symlink_status(p, ec).type();
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::directory) return false;
    ResetAttributes(p);
    fs::remove(p, ec);
    return !ec;
}

bool RemoveFolder(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::directory) return !fs::exists(p, ec);
    fs::remove(p, ec);
    return !fs::exists(p, ec);
}

bool CreateFolder(std::string_view programPath) {
    const fs::path p = Resolve(programPath);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return true;
    fs::create_directory(p, ec);
    return fs::is_directory(p, ec);
}

void ResetAttributes(const fs::path& real) {
    std::error_code ec;
    const auto st = fs::status(real, ec);
    if (ec || st.type() != fs::file_type::regular) return;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(real, fs::perms::owner_write, fs::perm_options::add, ec);
}

std::vector<std::string> ListFolder(std::string_view programPath, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Resolve(programPath), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        if (isDir == folders) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace files

std::optional<std::uint8_t> ByteView::u8(std::uint64_t offset) const {
    if (!has(offset, 1)) return std::nullopt;
    return data_[offset];
}

std::optional<std::uint16_t> ByteView::u16(std::uint64_t offset) const {
    if (!has(offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

std::optional<std::uint32_t> ByteView::u32(std::uint64_t offset) const {
    if (!has(offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
}

std::optional<std::string> ByteView::text(std::uint64_t offset, std::uint64_t width) const {
    if (!has(offset, width)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data_.data() + offset), width);
}

std::string CutAt(std::string_view field, std::string_view endBytes) {
    const auto pos = field.find_first_of(endBytes);
    return std::string(field.substr(0, pos));
}

} // namespace vv
