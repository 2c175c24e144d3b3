/*
 * Unpacks an archive into a new patch folder by reading it twice. The first pass collects each
 * entry's path parts and kind in a list and adds up the declared sizes; that list then decides
 * whether a wrapping top folder is dropped. The second pass opens the archive again, holds each
 * entry against the list by position, and writes the bytes to a temporary folder under a running
 * count. A rename to the final name comes last, so the patch folder appears under its own name
 * only after the loop has ended without a failure.
 */
#include "patches/PatchArchive.h"

#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "model/Files.h"
#include "patches/PatchManager.h"

namespace vv::patches {
namespace {

namespace fs = std::filesystem;

using Reader = std::unique_ptr<ArchiveReader>;

// The parts of an entry's name, or nullopt for one that could lead out of the patch folder: an
// absolute name, a drive, "..", or a part that is no plain name.
std::optional<std::vector<std::string>> safeParts(const std::string& name) {
    // Both slash kinds count as separators here and below, whichever system made the archive.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the last character so that the final part is closed like the others.
    // "a//./b\c.dat" gives a, b, c.dat: empty parts and "." are dropped, and a folder's trailing
    // slash adds nothing.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..") return std::nullopt;
            if (!part.empty() && part != ".") {
                if (!files::IsPlainName(part)) return std::nullopt;
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += name[i];
        }
    }
    // A name such as "./" leaves no part and is refused too, so an accepted entry has at least one
    // part and front() on it is valid.
    if (parts.empty()) return std::nullopt;
    return parts;
}

// What the first pass keeps of an entry. The position in the list matters: the second pass
// compares its k-th entry with the k-th one here.
struct Entry {
    std::vector<std::string> parts;
    bool folder = false;
};

// The type folders whose files may lie one folder deeper, as in "date/170415/x.bmp". Their depth
// alone looks like a wrapped patch, so the top folder test has to know them by name.
bool isDatedOrPaint(const std::string& type) {
    for (const char* t : {"date", "season", "season3d", "paint"})
        if (files::EqualsNoCase(type, t)) return true;
    return false;
}

std::string refused(const std::string& archiveName, const std::string& why) {
    return "The archive " + archiveName + " was not unpacked: " + why + " Nothing of it was written.";
}

} // namespace

// Only the last extension goes: "winter.v2.zip" gives "winter.v2".
std::string ArchivePatchName(const fs::path& archive) {
    return files::SystemName(archive.stem());
}

UnpackOutcome UnpackPatchArchive(OpenArchiveFunction open, const fs::path& archive, const std::string& name) {
    // The state starts as Refused, so the early returns below need to set only the message.
    UnpackOutcome outcome;
    const std::string shownArchive = files::ShownName(files::SystemName(archive.filename()));
    if (!files::IsPlainName(name)) {
        outcome.message = refused(shownArchive, "\"" + files::ShownName(name) + "\" is no name for a patch folder.");
        return outcome;
    }
    const std::string target = files::Join(PatchStore, name);
    // Checked before the archive is opened: an existing patch folder is left alone, and NameTaken
    // carries no message.
    if (files::Exists(target)) {
        outcome.state = UnpackOutcome::State::NameTaken;
        return outcome;
    }
    std::error_code ec;
    const std::uintmax_t archiveSize = fs::file_size(archive, ec);
    if (ec) {
        outcome.message = refused(shownArchive, "it cannot be read.");
        return outcome;
    }
    // The smaller of the two limits holds. An archive of 10,000 bytes may unpack to 10,000,000;
    // one of 3,000,000 would reach 3,000,000,000 by the ratio, so the fixed 2,147,483,648 applies.
    // An empty file counts as one byte.
    const std::uint64_t limit =
        std::min<std::uint64_t>(ArchiveSizeLimit, std::max<std::uint64_t>(archiveSize, 1) * ArchiveRatioLimit);
    const std::string bomb = "it would unpack to more than " +
                             std::string(limit == ArchiveSizeLimit ? "2 GB" : "1000 times its size") + ".";

    // First every entry's name, kind and size; nothing is written yet.
    std::vector<Entry> entries;
    {
        // The reader is owned by this block and closed at its end, before the archive is opened a
        // second time.
        Reader reader(open(archive.c_str()));
        if (!reader) {
            outcome.message = refused(shownArchive, "it is damaged, or no .zip or .7z archive.");
            return outcome;
        }
        std::uint64_t declared = 0;
        for (;;) {
            const ArchiveReader::Step step = reader->Next();
            if (step == ArchiveReader::Step::End) break;
            if (step != ArchiveReader::Step::Entry) {
                outcome.message = refused(shownArchive, "it is damaged.");
                return outcome;
            }
            const std::string entryName = reader->Name();
            const std::string entryShown = files::ShownName(entryName);
            const auto parts = safeParts(entryName);
            if (!parts) {
                outcome.message = refused(shownArchive, "its entry \"" + entryShown + "\" would lie outside the patch folder.");
                return outcome;
            }
            const ArchiveReader::Kind type = reader->Type();
            if (type == ArchiveReader::Kind::Other) {
                outcome.message =
                    refused(shownArchive, "its entry \"" + entryShown + "\" is a link or a device, not a file.");
                return outcome;
            }
            // A negative size means none was declared and adds nothing; the second pass counts the
            // real bytes. The sum is tested after each addition, so it is never above the limit
            // when the next size is added and cannot wrap.
            if (const std::int64_t size = reader->DeclaredSize(); size >= 0) declared += static_cast<std::uint64_t>(size);
            if (declared > limit) {
                outcome.message = refused(shownArchive, bomb + " (at \"" + entryShown + "\")");
                return outcome;
            }
            entries.push_back({*parts, type == ArchiveReader::Kind::Folder});
            if (!reader->Skip()) {
                outcome.message = refused(shownArchive, "it is damaged at \"" + entryShown + "\".");
                return outcome;
            }
        }
    }

    // One top folder holding the type folders (no files of its own, and no type folder itself):
    // the patch is what lies inside it.
    std::size_t strip = 0;
    if (!entries.empty()) {
        const std::string& top = entries.front().parts.front();
        // "MyPatch/simpatch/a.dat" has three parts and loses "MyPatch". "simpatch/a.dat" has two,
        // so its top folder is the type folder and stays. One file directly in the top folder,
        // such as "MyPatch/readme.txt", also keeps everything as it is.
        bool single = !isDatedOrPaint(top);
        bool nested = false;
        for (const Entry& e : entries) {
            if (!files::EqualsNoCase(e.parts.front(), top) || (!e.folder && e.parts.size() < 3)) single = false;
            // Without this, an archive holding nothing but the entry of one folder would lose that
            // folder.
            if (e.parts.size() >= 2) nested = true;
        }
        if (single && nested) strip = 1;
    }

    // Then the files, into a temporary folder beside the store.
    (void)files::CreateFolder(PatchStore); // a failure shows in the writes below
    // Lies in the same folder as the target, so the final rename has no file contents to move.
    const fs::path temporary = files::Resolve(files::Join(PatchStore, "~" + name + ".unpacking"));
    (void)files::RemoveTreeReal(temporary); // a leftover of an unpacking that was cut off
    const auto fail = [&](const std::string& why) {
        // What was written goes: the archive is refused as a whole.
        (void)files::RemoveTreeReal(temporary);
        outcome.state = UnpackOutcome::State::Refused;
        outcome.message = refused(shownArchive, why);
        return outcome;
    };
    fs::create_directories(temporary, ec);
    if (ec) return fail("the folder " + files::ShownName(files::SystemName(temporary)) + " cannot be made.");
    Reader reader(open(archive.c_str()));
    if (!reader) return fail("it is damaged, or no .zip or .7z archive.");
    std::uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (std::size_t k = 0;; ++k) {
        const ArchiveReader::Step step = reader->Next();
        if (step == ArchiveReader::Step::End) break;
        // The kind and the strip count come from the first pass, so an entry beyond that list, or
        // one with other parts, ends the unpacking.
        if (step != ArchiveReader::Step::Entry || k >= entries.size()) return fail("it is damaged.");
        const std::string entryName = reader->Name();
        const std::string entryShown = files::ShownName(entryName);
        const auto parts = safeParts(entryName);
        if (!parts || *parts != entries[k].parts) return fail("it is damaged at \"" + entryShown + "\".");
        // With a top folder dropped, its own entry has no path left to make.
        if (parts->size() <= strip) continue;
        fs::path path = temporary;
        for (std::size_t p = strip; p < parts->size(); ++p) path /= files::SystemPath((*parts)[p]);
        if (entries[k].folder) {
            fs::create_directories(path, ec);
            if (ec) return fail("\"" + entryShown + "\" cannot be written.");
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is made for each
        // file.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (ec || !out) return fail("\"" + entryShown + "\" cannot be written.");
        for (;;) {
            const std::int64_t got = reader->Read(buffer.data(), buffer.size());
            if (got == 0) break;
            if (got < 0) return fail("it is damaged at \"" + entryShown + "\".");
            // Counts what is really unpacked, over all files together, and is tested before the
            // block is written.
            written += static_cast<std::uint64_t>(got);
            if (written > limit) return fail(bomb + " (at \"" + entryShown + "\")");
            if (!out.write(buffer.data(), got)) return fail("\"" + entryShown + "\" cannot be written.");
        }
        // Closing flushes what the stream still buffers, so a full disk may show only here; the
        // stream is tested once more afterwards.
        out.close();
        if (!out) return fail("\"" + entryShown + "\" cannot be written.");
    }
    fs::rename(temporary, files::Resolve(target), ec);
    if (ec) return fail("the folder " + files::NativePath(target) + " cannot be made.");
    outcome.state = UnpackOutcome::State::Unpacked;
    return outcome;
}

} // namespace vv::patches
