#pragma once
// A folder the program owns (a campaign's history), held open while a routine makes many small
// changes inside it: every entry is named relative to the folder, so no path is walked again, and
// nothing is ever followed through a link. Where the system has no folder handles (Windows), the
// folder's path stands in for one, with the same checks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bytes.h"

namespace vv {

class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // The folder at `real`, which must be a folder and not a link to one; false (and nothing held)
    // otherwise.
    bool Open(const std::filesystem::path& real);
    // The entry `name` of `parent`, held the same way.
    bool Open(const HeldFolder& parent, std::string_view name);
    // The folder at `relative` ("a/b/c", from the current directory), refusing a link anywhere on
    // the way as well as at its end.
    bool OpenBelow(std::string_view relative);
    bool IsOpen() const;

    // The names of the entries, in the folder's own order.
    std::vector<std::string> Names() const;
    // What tells whether the folder's entries are still as they were when it was last looked at:
    // which folder it is, its times, its length and its number of subfolders, all of which a change
    // of its entries moves. nullopt where the system gives no such look at a held folder.
    std::optional<std::string> Stamp() const;

    // An entry as it is, not followed if it is a link.
    struct Entry {
        enum class Kind { File, Folder, Other } kind = Kind::Other;
        std::uint64_t size = 0;
        std::uint64_t device = 0, inode = 0; // which file it is (zero where the system does not say)
        bool SameFileAs(const Entry& other) const {
            return inode != 0 && device == other.device && inode == other.inode;
        }
    };
    std::optional<Entry> Look(std::string_view name) const;

    // The whole of a plain file (not a link) of at most `limit` bytes; false, `into` empty, otherwise.
    bool Read(std::string_view name, std::uint64_t limit, Bytes& into) const;
    // A new file: fails where the name is taken. `written`, where given, gets the file as written.
    bool WriteNew(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written = nullptr) const;
    // The file `name` with `bytes`: one that is there and has no other name is written over in
    // place (its room on the disk reused), anything else under the name is replaced by a new file.
    bool WriteOver(std::string_view name, std::span<const std::uint8_t> bytes, Entry* written = nullptr) const;
    // A second name here for the plain file `name` of `from`.
    bool LinkFrom(const HeldFolder& from, std::string_view name) const;
    bool MakeFolder(std::string_view name) const;
    // Renames an entry within the folder; an entry under the new name is replaced where the system
    // allows it.
    bool Rename(std::string_view from, std::string_view to) const;
    // Removes an entry: a file or a link (never what it leads to), or a folder with all it holds.
    bool Remove(std::string_view name) const;

private:
#if defined(_WIN32)
    std::filesystem::path path_;
#else
    int fd_ = -1;
#endif
};

} // namespace vv
