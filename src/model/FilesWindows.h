#pragma once
// The file layer's Windows primitives (model/FilesWindows.cpp): the system calls that stand for
// the POSIX ones of the other platforms. The names are UTF-16, as std::filesystem::path holds them
// there. Windows only.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "model/Files.h"

namespace vv {
class UserFeedback;
namespace files::windows {

// fopen with the path's UTF-16 name.
std::FILE* Open(const std::filesystem::path& path, const char* mode);
// Writes a file's buffers through to the disk (as fsync does), before a rename makes it current.
bool FlushToDisk(std::FILE* file);
// Replaces `target` by `source` in one step, written through (MoveFileExW); `target` may be missing.
bool MoveOver(const std::filesystem::path& source, const std::filesystem::path& target);
// Copies `from` to `to` (a new name: the caller renames it into place; it is left for the caller
// to remove on failure), with the window's events run between pieces of a large file when `ui` is
// given.
bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to, UserFeedback* ui);
// Clears the read-only attribute of a file (SetFileAttributesW); a link is left alone.
void ClearReadOnly(const std::filesystem::path& path);
// The type of the entry itself (GetFileAttributesW, FindFirstFileW): a symbolic link or a junction
// is a link, whatever it leads to; other reparse points (a file kept by a cloud service) are the
// files and folders they stand for.
std::filesystem::file_type EntryType(const std::filesystem::path& path);
// The name of an existing entry as its folder holds it (FindFirstFileW); empty when it is missing.
std::wstring NameOnDisk(const std::filesystem::path& path);
// The last write time in the system's own 100 ns units (the C library's stat keeps whole seconds).
std::optional<std::int64_t> WriteTime(const std::filesystem::path& path);
// FileIdentity there: length, write and change times (100 ns), volume and file index; and the
// same as IdentityOf gives it (nullopt also where the change time cannot be had).
std::string Identity(const std::filesystem::path& path);
std::optional<files::Identity> IdentityOf(const std::filesystem::path& path);
// The running program's file (GetModuleFileNameW); empty when the system cannot say.
std::filesystem::path ProgramFile();
// This process's id, and whether another one is still running.
long ProcessId();
bool ProcessAlive(long id);

} // namespace files::windows
} // namespace vv
