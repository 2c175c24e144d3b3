// The archive module: libarchive behind the ArchiveReader interface (see patches/ArchiveReader.h).

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "patches/ArchiveReader.h"

#ifdef _WIN32
#define VOVEVIR_MODULE_EXPORT __declspec(dllexport)
#else
#define VOVEVIR_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace vv::patches {
namespace {

class LibarchiveReader : public ArchiveReader {
public:
    explicit LibarchiveReader(archive* reader) : reader_(reader) {}
    ~LibarchiveReader() override { archive_read_free(reader_); }
    LibarchiveReader(const LibarchiveReader&) = delete;
    LibarchiveReader& operator=(const LibarchiveReader&) = delete;

    Step Next() override {
        const int status = archive_read_next_header(reader_, &entry_);
        if (status == ARCHIVE_EOF) return Step::End;
        // A warning (an attribute it could not read, say) leaves the entry readable.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return Step::Damaged;
        return Step::Entry;
    }

    const char* Name() override {
        if (const char* utf8 = archive_entry_pathname_utf8(entry_)) return utf8;
        if (const char* raw = archive_entry_pathname(entry_)) return raw;
        return "";
    }

    Kind Type() override {
        switch (archive_entry_filetype(entry_)) {
        case AE_IFREG: return Kind::File;
        case AE_IFDIR: return Kind::Folder;
        default: return Kind::Other;
        }
    }

    std::int64_t DeclaredSize() override {
        return archive_entry_size_is_set(entry_) ? archive_entry_size(entry_) : -1;
    }

    bool Skip() override { return archive_read_data_skip(reader_) == ARCHIVE_OK; }

    std::int64_t Read(char* buffer, std::size_t size) override {
        const la_ssize_t got = archive_read_data(reader_, buffer, size);
        return got < 0 ? -1 : got;
    }

private:
    archive* reader_;
    archive_entry* entry_ = nullptr;
};

} // namespace
} // namespace vv::patches

extern "C" VOVEVIR_MODULE_EXPORT vv::patches::ArchiveReader*
vovevir_open_archive(const std::filesystem::path::value_type* file) {
    archive* reader = archive_read_new();
    if (!reader) return nullptr;
    // The seekable reader trusts the central directory, so a zip cut short anywhere is refused.
    archive_read_support_format_zip_seekable(reader);
    archive_read_support_format_7zip(reader);
    archive_read_support_filter_all(reader);
#ifdef _WIN32
    // The name as the system has it (UTF-16): the narrow form would go through the ANSI code page.
    const int opened = archive_read_open_filename_w(reader, file, 64 * 1024);
#else
    const int opened = archive_read_open_filename(reader, file, 64 * 1024);
#endif
    if (opened != ARCHIVE_OK) {
        archive_read_free(reader);
        return nullptr;
    }
    return new vv::patches::LibarchiveReader(reader);
}
