#pragma once
// Reading a .zip or .7z archive entry by entry: the archive library's part of unpacking a patch
// (patches/PatchArchive.cpp holds the rules). The library and the dozen it brings along live in a
// module of their own that the program loads only when an archive is unpacked, so the reader is a
// small interface of plain types across that boundary.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vv::patches {

class ArchiveReader {
public:
    enum class Step { Entry, End, Damaged };
    enum class Kind { File, Folder, Other }; // Other: a link, a device...

    virtual ~ArchiveReader() = default;
    // To the next entry's header; End past the last one.
    virtual Step Next() = 0;
    // The current entry's name (UTF-8 where the archive says so, else as stored; never null),
    // valid until the next call.
    virtual const char* Name() = 0;
    virtual Kind Type() = 0;
    // The size the entry's header declares, or -1 where it declares none.
    virtual std::int64_t DeclaredSize() = 0;
    // Past the current entry's data; false where it is damaged.
    virtual bool Skip() = 0;
    // The next bytes of the current entry: their count, 0 at its end, -1 for damaged data.
    virtual std::int64_t Read(char* buffer, std::size_t size) = 0;
};

// Opens an archive (a real path) for reading; nullptr for one that cannot be read or is no .zip or
// .7z archive. The caller deletes the reader.
using OpenArchiveFunction = ArchiveReader* (*)(const std::filesystem::path::value_type* file);

// The archive module's file name beside the program, and the function it exports.
#ifdef _WIN32
inline constexpr const char* ArchiveModuleName = "vovevir_archive.dll";
#else
inline constexpr const char* ArchiveModuleName = "libvovevir_archive.so";
#endif
inline constexpr const char* OpenArchiveSymbol = "vovevir_open_archive";

} // namespace vv::patches

// The archive module's reader (patches/ArchiveModule.cpp); tests and fuzzers link it directly.
extern "C" vv::patches::ArchiveReader* vovevir_open_archive(const std::filesystem::path::value_type* file);
