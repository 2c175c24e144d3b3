/*
 * Ties a copy's file name and byte length to a mission start in a text list beside the copy.
 * Recording and looking up take the same path: the copy's path gives the list and the name, the
 * list is parsed into entries, and names are compared without regard to case. Recording writes the
 * whole list back, while a lookup also demands the recorded length. The length is measured on
 * disk, so the copy must exist before its start is recorded.
 */
#include "debrief/SavedStarts.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Files.h"

namespace vv::debrief {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::uint64_t Length = 0;
    Clock Start;
    std::string Name;
};

// The whole text has to be a number of zero or more: "12x" stops the conversion before the end,
// and empty or overflowing text reports an error, so each gives nullopt.
std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

// "LENGTH H:MM NAME"; nullopt for a line of any other form.
std::optional<Entry> parse(std::string_view line) {
    const std::size_t blank = line.find(' ');
    // Without a first blank this is npos too, so one test below covers both. The name is all that
    // follows the second blank and may hold blanks itself: "4200 9:05 my flight.dat" names "my
    // flight.dat".
    const std::size_t second = blank == std::string_view::npos ? blank : line.find(' ', blank + 1);
    if (second == std::string_view::npos || second + 1 >= line.size()) return std::nullopt;
    const std::string_view clock = line.substr(blank + 1, second - blank - 1);
    const std::size_t colon = clock.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto length = number(line.substr(0, blank));
    const auto hour = number(clock.substr(0, colon)), minute = number(clock.substr(colon + 1));
    if (!length || !hour || !minute || *minute > 59) return std::nullopt;
    return Entry{static_cast<std::uint64_t>(*length), {*hour, *minute}, std::string(line.substr(second + 1))};
}

// Must stay the inverse of parse, which splits at the first two blanks and the colon.
std::string text(const Entry& e) {
    return std::to_string(e.Length) + " " + std::to_string(e.Start.Hour) + ":" +
           (e.Start.Minute < 10 ? "0" : "") + std::to_string(e.Start.Minute) + " " + e.Name;
}

struct Place {
    std::string List; // the folder's list, a real path
    std::string Name; // the copy's file name
};

Place placeOf(std::string_view copyPath) {
    const fs::path real = files::Resolve(copyPath);
    return {files::SystemName(real.parent_path() / files::SystemPath(SavedStartsFile)),
            files::SystemName(real.filename())};
}

std::vector<Entry> entriesOf(const std::string& list) {
    std::vector<Entry> entries;
    if (!files::Length(list)) return entries;
    // A list of a few lines a copy; anything larger is not this program's.
    const auto bytes = files::ReadAll(list, 1u << 20);
    if (!bytes) return entries;
    for (const std::string& line : files::SplitLines(*bytes))
        if (auto e = parse(line)) entries.push_back(std::move(*e));
    return entries;
}

} // namespace

files::Result RecordSavedStart(std::string_view copyPath, std::optional<Clock> start) {
    const Place place = placeOf(copyPath);
    const auto length = files::Length(copyPath);
    std::vector<Entry> entries = entriesOf(place.List);
    const std::size_t before = entries.size();
    // Dropping the old entry first keeps one entry a name when a copy is saved over again.
    std::erase_if(entries, [&](const Entry& e) { return files::EqualsNoCase(e.Name, place.Name); });
    // Without a start or a measurable file the removal alone is written back.
    if (start && length) entries.push_back({*length, *start, place.Name});
    else if (entries.size() == before) return {}; // nothing recorded, nothing to forget
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Entry& e : entries) lines.push_back(text(e));
    return files::WriteLines(place.List, lines);
}

SavedCopy SaveDebriefCopy(std::string_view from, std::string_view target, std::optional<Clock> start) {
    SavedCopy saved;
    saved.Copied = files::Copy(from, target);
    if (saved.Copied) saved.StartKept = RecordSavedStart(target, start);
    return saved;
}

std::optional<Clock> SavedStart(std::string_view copyPath) {
    const Place place = placeOf(copyPath);
    const auto length = files::Length(copyPath);
    if (!length) return std::nullopt;
    // The first entry of that name decides: recorded with 4200 bytes and now 4300 long, the copy
    // has no start.
    for (const Entry& e : entriesOf(place.List))
        if (files::EqualsNoCase(e.Name, place.Name)) return e.Length == *length ? std::optional(e.Start) : std::nullopt;
    return std::nullopt;
}

} // namespace vv::debrief
