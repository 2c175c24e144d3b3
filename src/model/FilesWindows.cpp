#include "model/FilesWindows.h"

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// winbase.h's Yield() macro would rename UserFeedback's Yield.
#undef Yield

#include <io.h>

#include <string>

#include "model/UserFeedback.h"

namespace fs = std::filesystem;

namespace vv::files::windows {

std::FILE* Open(const fs::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(path.c_str(), wideMode.c_str());
}

bool FlushToDisk(std::FILE* file) {
    return ::_commit(::_fileno(file)) == 0;
}

bool MoveOver(const fs::path& source, const fs::path& target) {
    return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

namespace {

// A large file is copied in pieces with the window's events run between them, so that the window
// stays responsive (a piece takes a few milliseconds).
constexpr std::uint64_t copyPiece = std::uint64_t{8} << 20;

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
};

// The bytes of `from` into the new file `to`, by reads and writes, with ui->Yield() between pieces.
bool copyInPieces(const fs::path& from, const fs::path& to, UserFeedback& ui) {
    Handle in{::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (in.h == INVALID_HANDLE_VALUE) return false;
    Handle out{::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (out.h == INVALID_HANDLE_VALUE) return false;
    std::string chunk(std::size_t{1} << 20, '\0');
    std::uint64_t done = 0;
    for (;;) {
        if (done != 0 && done % copyPiece == 0) ui.Yield();
        DWORD n = 0;
        if (!::ReadFile(in.h, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) return false;
        if (n == 0) break;
        for (DWORD written = 0; written < n;) {
            DWORD w = 0;
            if (!::WriteFile(out.h, chunk.data() + written, n - written, &w, nullptr) || w == 0) return false;
            written += w;
        }
        done += n;
    }
    return ::FlushFileBuffers(out.h) != 0;
}

} // namespace

bool CopyInto(const fs::path& from, const fs::path& to, UserFeedback* ui) {
    // CopyFileExW's progress routine would be the place to run the events, but Wine never calls
    // it: a copy for a window is made in pieces here instead.
    if (ui) return copyInPieces(from, to, *ui);
    // COPY_FILE_FAIL_IF_EXISTS: `to` is a fresh name; a file there is not ours to overwrite.
    return ::CopyFileExW(from.c_str(), to.c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS) != 0;
}

void ClearReadOnly(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) || !(attributes & FILE_ATTRIBUTE_READONLY))
        return;
    ::SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

fs::file_type EntryType(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
                   ? fs::file_type::not_found
                   : fs::file_type::none;
    }
    const fs::file_type plain = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? fs::file_type::directory
                                                                        : fs::file_type::regular;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return plain;
    // The kind of reparse point is in the search data's dwReserved0.
    WIN32_FIND_DATAW data{};
    HANDLE search = ::FindFirstFileW(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return fs::file_type::symlink; // unknown: taken as a link
    ::FindClose(search);
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return plain;
    // No tag at all is none the system knows (Wine says none for a link of the system beneath): a
    // link, on the safe side.
    const DWORD tag = data.dwReserved0;
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT || tag == 0 ? fs::file_type::symlink
                                                                                          : plain;
}

std::wstring NameOnDisk(const fs::path& path) {
    // A search for a name without wildcards finds that one entry, under the name it has.
    if (path.filename().native().find_first_of(L"*?") != std::wstring::npos) return {};
    WIN32_FIND_DATAW data{};
    HANDLE search = ::FindFirstFileW(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return {};
    ::FindClose(search);
    return data.cFileName;
}

std::optional<std::int64_t> WriteTime(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                     data.ftLastWriteTime.dwLowDateTime);
}

namespace {

// What Identity and IdentityOf tell, from one open of the file.
struct Looked {
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<std::int64_t> change;
};

std::optional<Looked> lookAt(const fs::path& path) {
    Handle file{::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return std::nullopt;
    Looked l;
    if (!::GetFileInformationByHandle(file.h, &l.info) || (l.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // The change time moves with every write too, also one that keeps the write time (the
    // C library's stat has whole seconds of the write time only).
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(file.h, FileBasicInfo, &basic, sizeof basic))
        l.change = static_cast<std::int64_t>(basic.ChangeTime.QuadPart);
    return l;
}

std::uint64_t joined(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

} // namespace

std::string Identity(const fs::path& path) {
    const std::optional<Looked> l = lookAt(path);
    if (!l) return {};
    const BY_HANDLE_FILE_INFORMATION& info = l->info;
    return std::to_string(joined(info.nFileSizeHigh, info.nFileSizeLow)) + ":" +
           std::to_string(joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)) + ":" +
           (l->change ? std::to_string(*l->change) : std::string()) + ":" + std::to_string(info.dwVolumeSerialNumber) +
           ":" + std::to_string(joined(info.nFileIndexHigh, info.nFileIndexLow));
}

std::optional<files::Identity> IdentityOf(const fs::path& path) {
    const std::optional<Looked> l = lookAt(path);
    if (!l || !l->change) return std::nullopt;
    const BY_HANDLE_FILE_INFORMATION& info = l->info;
    return files::Identity{joined(info.nFileSizeHigh, info.nFileSizeLow),
                           static_cast<std::int64_t>(joined(info.ftLastWriteTime.dwHighDateTime,
                                                            info.ftLastWriteTime.dwLowDateTime)),
                           *l->change, info.dwVolumeSerialNumber, joined(info.nFileIndexHigh, info.nFileIndexLow)};
}

fs::path ProgramFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name);
        }
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

long ProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

bool ProcessAlive(long id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to look at
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

} // namespace vv::files::windows

#endif
