/*
 * Builds a throwaway simulator tree under the system's temporary folder and gives the tests file
 * operations that differ between Windows, Wine and other systems. A SimulatorFolder makes its
 * program folder the current directory of the whole process and puts the former one back at its
 * end, so nested objects must end in reverse order. Its write, read and exists resolve their paths
 * below the simulator folder, whatever the current directory is. The free functions call the Win32
 * API on Windows and std::filesystem elsewhere.
 */
#include "model/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <chrono>
#include <thread>
#endif

namespace fs = std::filesystem;

namespace vv::test {

SimulatorFolder::SimulatorFolder() {
    std::random_device rd;
    // Two random numbers keep parallel test runs apart. create_directories accepts a folder that
    // already exists, so a clash of names would go unnoticed and two tests would share files.
    root_ = fs::temp_directory_path() / ("vovevir-test-" + std::to_string(rd()) + std::to_string(rd()));
    sim_ = root_ / "sim";
    program_ = sim_ / "vovevir";
    fs::create_directories(program_);
    // Must be read before the change below, as the destructor returns to it.
    previous_ = fs::current_path();
    fs::current_path(program_);
}

SimulatorFolder::~SimulatorFolder() {
    std::error_code ec;
    // Leave the tree before deleting it: Windows does not remove a folder that is a process's
    // current directory. The error_code overloads keep the destructor from throwing.
    fs::current_path(previous_, ec);
    // Read-only files must not keep the folder alive.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

void SimulatorFolder::write(const std::string& relative, const std::string& content) const {
    // Goes through the byte overload, so zero bytes and line ends reach the file unchanged.
    write(relative, std::vector<std::uint8_t>(content.begin(), content.end()));
}

void SimulatorFolder::write(const std::string& relative, const std::vector<std::uint8_t>& content) const {
    const fs::path p = sim_ / files::SystemPath(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

// A file that cannot be opened reads as an empty string, the same as an empty file; use exists to
// tell the two apart.
std::string SimulatorFolder::read(const std::string& relative) const {
    std::ifstream in(sim_ / files::SystemPath(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool SimulatorFolder::exists(const std::string& relative) const {
    return fs::exists(sim_ / files::SystemPath(relative));
}

std::string Native(std::string path) {
    for (char& c : path)
        if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
    return path;
}

#if defined(_WIN32)
// The system's times count 100 ns from 1601, too many for nanoseconds in 64 bits: the times here
// count from 1970.
constexpr std::int64_t fromYear1601 = 116444736000000000;
#endif

fs::file_time_type WriteTimeOf(const fs::path& file) {
#if defined(_WIN32)
    // A failed query gives the default time value here, while the other branch throws.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return {};
    const auto ticks = static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                                 data.ftLastWriteTime.dwLowDateTime);
    // Example: 116444736010000000 ticks less the offset leave 10000000, which is one second. The
    // result ignores the file clock's own epoch, so it makes sense only when passed back to
    // SetWriteTime.
    return fs::file_time_type(std::chrono::duration_cast<fs::file_time_type::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks - fromYear1601)));
#else
    return fs::last_write_time(file);
#endif
}

void SetWriteTime(const fs::path& file, fs::file_time_type time) {
#if defined(_WIN32)
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                           time.time_since_epoch())
                           .count() +
                       fromYear1601;
    FILETIME when{static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu),
                  static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32)};
    // Backup semantics let the call open folders as well as files, and the right to write
    // attributes is enough for setting times.
    const HANDLE h = ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A file that cannot be opened silently keeps its old time.
    if (h == INVALID_HANDLE_VALUE) return;
    ::SetFileTime(h, nullptr, nullptr, &when);
    ::CloseHandle(h);
#else
    fs::last_write_time(file, time);
#endif
}

void GrowFile(const fs::path& file, std::uint64_t size) {
#if defined(_WIN32)
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    // The end of the file is set where the pointer stands, so the move must succeed first. A size
    // below the present one would cut the file.
    if (::SetFilePointerEx(h, end, nullptr, FILE_BEGIN)) ::SetEndOfFile(h);
    ::CloseHandle(h);
#else
    fs::resize_file(file, size);
#endif
}

bool UnderWine() {
#if defined(_WIN32)
    // Wine's ntdll exports this function and that of Windows does not. GetModuleHandleW takes no
    // reference, so there is nothing to release.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

bool MakeFolderLink(const fs::path& target, const fs::path& link) {
#if defined(_WIN32)
    // Windows 10 makes links without privileges in developer mode.
    constexpr DWORD unprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    // The return value alone does not prove that a link exists, so the entry itself is looked at
    // too.
    if (::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | unprivileged) &&
        files::EntryType(link) == fs::file_type::symlink)
        return true;
    // Under Wine: ln of the system beneath, which Wine starts as it starts a Windows program.
    using UnixName = char*(CDECL*)(LPCWSTR);
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const auto unixName = kernel ? reinterpret_cast<UnixName>(
                                       reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")))
                                 : nullptr;
    // Without Wine's export there is no other way to make the link.
    if (!unixName) return false;
    char* unixTarget = unixName(target.c_str());
    char* unixLink = unixName(link.c_str());
    std::wstring command = L"Z:\\bin\\ln -s";
    for (char* name : {unixTarget, unixLink}) {
        if (!name) continue;
        // The quotes keep a path with blanks as one argument of ln.
        command += L" \"" + files::SystemPath(name).native() + L"\"";
    }
    // Worked out before the names are freed, as the pointers must not be used afterwards.
    const bool named = unixTarget && unixLink;
    ::HeapFree(::GetProcessHeap(), 0, unixTarget);
    ::HeapFree(::GetProcessHeap(), 0, unixLink);
    if (!named) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, hence the mutable buffer from data().
    if (!::CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The process of the system beneath may be reported ended before it is.
    for (int i = 0; i < 100 && files::EntryType(link) != fs::file_type::symlink; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The exit code of ln is not consulted: the link's presence decides, after at most 100 waits
    // of 20 ms, about two seconds.
    return files::EntryType(link) == fs::file_type::symlink;
#else
    std::error_code ec;
    fs::create_directory_symlink(target, link, ec);
    return !ec;
#endif
}

bool LinksSupported() {
    // The probe runs once per process and its answer is kept. The link's target need not exist, so
    // only the ability to make links is tested.
    static const bool supported = [] {
        std::error_code ec;
        const fs::path link = fs::temp_directory_path(ec) / ("vovevir-link-probe-" + std::to_string(std::rand()));
        fs::create_symlink("nowhere", link, ec);
        if (ec) return false;
        fs::remove(link, ec);
        return true;
    }();
    return supported;
}

} // namespace vv::test
