#pragma once
// The core keeps text as the simulator's code page (Windows-1252) bytes; the windows show QString.
// FromCp1252 and ToCp1252 are the only crossing between them.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace vv::shell {

// Every byte becomes one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same value, so the round trip is exact.
QString FromCp1252(std::string_view bytes);

// One byte per character; a character the code page cannot hold becomes '?'.
std::string ToCp1252(const QString& text);

// File names are not texts of the simulator: the core keeps them as the system gives them (UTF-8
// here), and a window shows them through the system's file-name conversion, so "café" is not
// "cafÃ©". These two are the crossing for names and paths.
QString FromFileName(std::string_view systemName);
std::string ToFileName(const QString& name);

// A real path (as the file layer resolves it) for Qt's file classes, and back: the system's own
// encoding of names, UTF-16 on Windows and the locale's bytes elsewhere.
QString FromPath(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& path);

} // namespace vv::shell
