/*
 * Builds the list of differences between a restore point and the campaign's present files.
 * ComparePoint reads both saves into CampaignValues, turns their fields into player-readable text
 * and compares those texts; medals and journal lines are compared by count instead. The mission
 * file and journal are compared even when a save cannot be read. The small helpers give a fallback
 * text for codes or numbers without a name, so a line can still be written.
 */
#include "campaigns/HistoryCompare.h"

#include <algorithm>
#include <map>

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/Tables.h"

namespace vv::campaigns {
namespace {

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string clock(const CampaignValues& c) {
    // Pads single digits only: 7 gives "07", 12 stays "12", and a negative number is written as it
    // is.
    auto two = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
    return two(c.Hour) + ":" + two(c.Minute);
}

// The campaign's own table goes first, then the program's built-in name, and last the bare number.
// The range test must precede the lookup, since the number comes from a save file.
std::string squadronName(const AppState& app, int number) {
    const auto& table = app.squadrons.Table;
    if (number >= 0 && static_cast<std::size_t>(number) < table.size() && table[static_cast<std::size_t>(number)].Present)
        return table[static_cast<std::size_t>(number)].Name;
    if (const auto name = ProgramSquadronName(number)) return std::string(*name);
    return "squadron " + std::to_string(number);
}

std::string statusName(int code) {
    // A code without a status text is shown as "active", so the line never has an empty side.
    const std::string_view text = StatusText(code, StatusSet::OpenCampaign);
    return text.empty() ? "active" : std::string(text);
}

std::string rankName(int nationality, int code) {
    const auto text = RankText(nationality, code);
    return text ? std::string(*text) : "rank " + std::to_string(code);
}

std::string medalName(int code) {
    const auto text = MedalText(code);
    return text ? std::string(*text) : "medal " + std::to_string(code);
}

// Gives "none" both when the save is too short to hold the day number and when the number converts
// to no date.
std::string enlistment(const Bytes& save) {
    const auto n = ByteView(save).u16(EnlistmentOffset);
    const auto date = n ? EnlistmentDayNumberToDate(*n) : std::nullopt;
    return date ? std::to_string(date->Day) + "/" + std::to_string(date->Month) + "/" + std::to_string(date->Year)
                : "none";
}

void changed(std::vector<std::string>& lines, const std::string& what, const std::string& then,
             const std::string& now) {
    // Compares the displayed texts, so two different codes that read the same produce no line.
    if (then != now) lines.push_back(what + ": " + then + " then, " + now + " now");
}

// Each line counted: a line the journal holds more often now was added, less often removed.
void journalLines(std::vector<std::string>& lines, const std::optional<Bytes>& then, const std::optional<Bytes>& now) {
    // Ends up as the count now minus the count then. A line held three times then and once now
    // stands at -2, so its first two occurrences in the old file are reported as removed and the
    // third is not. A line that only moved stands at 0 and is not reported.
    std::map<std::string, int> count;
    const auto thenLines = then ? files::SplitAnyLines(*then) : std::vector<std::string>{};
    const auto nowLines = now ? files::SplitAnyLines(*now) : std::vector<std::string>{};
    for (const std::string& l : thenLines) --count[l];
    for (const std::string& l : nowLines) ++count[l];
    // In the order of the files: removed lines as the point has them, added ones as they are now.
    for (const std::string& l : thenLines)
        if (count[l] < 0) {
            // Each report moves the count one step towards 0, which stops repeated lines from
            // being reported too often.
            ++count[l];
            lines.push_back("Journal line removed: " + l);
        }
    for (const std::string& l : nowLines)
        if (count[l] > 0) {
            --count[l];
            lines.push_back("Journal line added: " + l);
        }
}

} // namespace

std::vector<std::string> ComparePoint(const AppState& app, int slot, const std::string& name) {
    std::string problem;
    const auto point = ReadPointFiles(slot, name, problem);
    if (!point) return {"This restore point cannot be used: " + problem + "."};
    auto present = [&](CampaignFile f) -> std::optional<Bytes> {
        // Gives nullopt when the file cannot be read, which the callers below treat as a missing
        // save or an empty journal.
        return files::ReadAll(CampaignFilePath(slot, f), KeptSizeLimit(f));
    };
    auto kept = [&](CampaignFile f) -> const std::optional<Bytes>& { return point->files[static_cast<std::size_t>(f)]; };

    std::vector<std::string> lines;
    const auto nowSave = present(CampaignFile::Dat);
    const CampaignValues then = ReadCampaignSave(*kept(CampaignFile::Dat));
    // A missing save becomes a default CampaignValues, which must have Loaded false: the
    // enlistment comparison below dereferences nowSave on the strength of now.Loaded.
    const CampaignValues now = nowSave ? ReadCampaignSave(*nowSave) : CampaignValues{};
    if (!now.Loaded || !then.Loaded) {
        lines.push_back(!now.Loaded ? "The campaign save is missing or damaged now."
                                    : "The campaign save of the restore point is damaged.");
    } else {
        // Trailing blanks are cut on both sides, so padding alone is no difference.
        changed(lines, "Date", trimmed(then.DateText), trimmed(now.DateText));
        changed(lines, "Hour", clock(then), clock(now));
        changed(lines, "Squadron", squadronName(app, then.SquadronNumber), squadronName(app, now.SquadronNumber));
        changed(lines, "Status", statusName(then.StatusCode), statusName(now.StatusCode));
        // Each rank is looked up with the nationality of its own save, as the same code can name
        // different ranks.
        changed(lines, "Rank", rankName(then.Nationality, then.RankCode), rankName(now.Nationality, now.RankCode));
        changed(lines, "Victories", std::to_string(then.VictoryCount), std::to_string(now.VictoryCount));
        // Net count by medal code: one held then and three now leaves 2, giving two "added" lines;
        // a negative count gives "removed" lines, and 0 gives none. The dates of the medals play
        // no part.
        std::map<int, int> medals;
        for (const DatedEntry& m : then.Medals) --medals[m.Code];
        for (const DatedEntry& m : now.Medals) ++medals[m.Code];
        for (const auto& [code, n] : medals) {
            for (int k = 0; k < n; ++k) lines.push_back("Medal added: " + medalName(code));
            for (int k = 0; k > n; --k) lines.push_back("Medal removed: " + medalName(code));
        }
        changed(lines, "Enlistment date", enlistment(*kept(CampaignFile::Dat)), enlistment(*nowSave));
    }
    // An empty mission file counts as none on both sides, and only presence is compared, not
    // content.
    const bool missionThen = kept(CampaignFile::Mis) && !kept(CampaignFile::Mis)->empty();
    const bool missionNow = files::ProbeNoTrace(CampaignFilePath(slot, CampaignFile::Mis)) > 0;
    if (missionThen != missionNow) lines.push_back(std::string("Mission file: ") + (missionThen ? "there" : "none") +
                                                   " then, " + (missionNow ? "there" : "none") + " now");
    journalLines(lines, kept(CampaignFile::Journal), present(CampaignFile::Journal));
    if (lines.empty()) lines.emplace_back("No differences.");
    return lines;
}

} // namespace vv::campaigns
