/*
 * Fills and uses two independent parts of app.names: a table of 256 names indexed by code, and a
 * list of rule lines that turn one code into another. FindPilotNamesFile has to run before
 * LoadPilotNames, which keeps the parsed table until the file's path, size or write time differs.
 * LoadNameChanges has to run before ApplyNameRules, which asks RuleCode for a new code and puts it
 * into both the save and the entry in memory.
 */
#include "model/NameOverrides.h"

#include <charconv>
#include <filesystem>

#include "model/AppState.h"
#include "model/Dates.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"
#include "model/Notices.h"

namespace vv {
namespace {

// Record k starts at 100 + 41 * k, so record 2 is at 182 and its name takes bytes 186 to 221.
constexpr std::size_t headerSize = 100;
constexpr std::size_t recordSize = 41;
constexpr std::size_t nameOffset = 4;
constexpr std::size_t nameWidth = 36;

// Two digits for codes 0 to 255, padded so that they match a rule's columns: 10 gives "0A", 171
// gives "AB".
std::string hexUpper(int code) {
    static const char digits[] = "0123456789ABCDEF";
    std::string h;
    if (code >= 16) h += digits[(code / 16) % 16];
    h += digits[code % 16];
    if (h.size() == 1) h.insert(h.begin(), '0');
    return h;
}

// The whole text must be a number: a blank or a letter anywhere in it gives nullopt.
std::optional<std::int32_t> number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

void FindPilotNamesFile(AppState& app) {
    app.names.PilotNamesFile.clear();
    for (const char* place : PilotNamesPlaces) {
        if (files::ProbeNoTrace(place) != 0) {
            app.names.PilotNamesFile = place;
            return;
        }
    }
}

std::array<std::string, 256> ParsePilotNames(std::span<const std::uint8_t> bytes) {
    std::array<std::string, 256> names;
    const ByteView view(bytes);
    for (std::size_t k = 0; k < 256; ++k) {
        const std::uint64_t start = headerSize + recordSize * k;
        const auto code = view.u16(start);
        const auto name = view.text(start + nameOffset, nameWidth);
        if (!code || !name) break; // a short file holds fewer records
        // A code above 255 has no slot and is skipped; of two records with the same code, the
        // later one stays.
        if ((*code >> 8) == 0) names[*code & 0xFF] = *name;
    }
    return names;
}

void LoadPilotNames(AppState& app) {
    NameValues& n = app.names;
    if (app.DetailSwitch != 1 || n.PilotNamesFile.empty()) return;
    // The file is looked at on every call, as a patch may be installed while the program runs; it
    // is parsed again only when it changed.
    const auto real = files::Resolve(n.PilotNamesFile);
    std::error_code ec;
    const auto size = std::filesystem::file_size(real, ec);
    if (ec) return;
    // (To the finest the system keeps: a patch copied in within the same second must show.)
    const std::int64_t time = files::WriteTime(real).value_or(0);
    if (n.loadedPath == n.PilotNamesFile && n.loadedSize == size && n.loadedTime == time) return;
    // 256 names of a few bytes each.
    constexpr std::uint64_t largest = 1ull << 20;
    if (size > largest) {
        TellOnce(app, files::TooLargeMessage(n.PilotNamesFile, size));
        return;
    }
    const auto bytes = files::ReadAll(n.PilotNamesFile, largest);
    if (!bytes) return;
    n.PilotNames = ParsePilotNames(*bytes);
    // Noted only after a successful read, so a file that was too large or unreadable is tried
    // again on the next call, with the earlier names kept until then.
    n.loadedPath = n.PilotNamesFile;
    n.loadedSize = size;
    n.loadedTime = time;
}

std::string TrimmedPilotName(const std::string& name) {
    std::string s = name;
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        // Stops at the first printable character from the end, so trailing spaces stay.
        if (c >= 32 && c <= 126) break;
        s.pop_back();
    }
    return s;
}

void LoadNameChanges(AppState& app) { app.names.NameChangeRules = files::ReadLines(NameChangesFile); }

std::optional<int> RuleCode(const std::vector<std::string>& rules, int code, std::int32_t date) {
    if (code < 0 || code > 255) return std::nullopt;
    const std::string h = hexUpper(code);
    for (const std::string& rule : rules) {
        // Fixed columns: old code at 0, first date at 3, last date at 10, new code in the last two
        // characters. With "0A 440101 441231 0B", code 10 on 440601 becomes 11; both end dates
        // count.
        if (rule.size() < 16 || rule.compare(0, 2, h) != 0) continue;
        const auto from = number(std::string_view(rule).substr(3, 6));
        const auto to = number(std::string_view(rule).substr(10, 6));
        if (!from || !to || date < *from || date > *to) continue;
        // The first rule that applies decides, even when its new code names nothing.
        const std::string_view target = std::string_view(rule).substr(rule.size() - 2);
        for (int k = 0; k < 256; ++k)
            if (files::EqualsNoCase(hexUpper(k), target)) return k;
        return std::nullopt;
    }
    return std::nullopt;
}

bool ApplyNameRules(AppState& app, DatedEntry& entry, const std::string& saveFile) {
    const auto code = RuleCode(app.names.NameChangeRules, entry.Code, Yymmdd(entry.Day, entry.Month, entry.Year));
    if (!code || *code == entry.Code) return false;
    const std::uint8_t byte = static_cast<std::uint8_t>(*code);
    // The restore point comes before the write, and the entry changes only after it, so a failure
    // at either step leaves the entry's code as it was.
    if (!KeepRestorePointOnce(app, "Aircraft name rules")) return false;
    if (!files::WriteAt(saveFile, entry.CodeOffset, std::span<const std::uint8_t>(&byte, 1))) return false;
    entry.Code = *code;
    return true;
}

} // namespace vv
