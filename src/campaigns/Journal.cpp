#include "campaigns/Journal.h"

#include "debrief/DebriefReader.h"
#include "debrief/Towns.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"

namespace vv::campaigns {

std::string ReadTextFile(const std::string& programPath) {
    if (files::Probe(programPath) == 0) return {};
    const auto bytes = files::ReadAll(programPath);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

files::Result SaveTextFile(const std::string& programPath, const std::string& text) {
    return files::WriteAtomic(programPath, text + "\r\n");
}

std::string VictoryNoteFile(const AppState& app, int n) {
    return files::Join(app.files.PilotFolder, "vic" + std::to_string(n) + ".txt");
}

std::optional<std::vector<std::string>> CombatReport(AppState& app) {
    const SlotFiles& f = app.files;
    RefreshCampaignSummary(app);
    if (files::Length(f.BackupDat) == files::Length(f.CampaignDat))
        app.ui().Message(
            "Since you have restored this campaign pilot and haven't flown a mission since, your Append "
            "Report details may not be accurate.");
    debrief::ReadMissionFile(app);
    if (files::ProbeNoTrace(f.BackupDat) == 0) {
        app.ui().Message(
            "The data file " + files::NativePath(f.BackupDat) +
            " does not exist. If you have just flown a mission then go to the Skyreach Main Menu and then "
            "try this function again. If you haven't yet flown a mission for this career then you will "
            "need to do so before being able to append a report.");
        return std::nullopt;
    }
    ReadBackupInfo(app);
    // The backup's mission file is not read here: an empty one (the simulator's leftover) goes.
    (void)files::ProbeNoTrace(f.BackupMis);

    const debrief::FlightTables& t = app.flights;
    std::string aircraft, duty;
    if (t.PlayerFlight >= 0 && static_cast<std::size_t>(t.PlayerFlight) < t.Flights.size()) {
        const debrief::Flight& mine = t.Flights[static_cast<std::size_t>(t.PlayerFlight)];
        duty = mine.Mission;
        if (t.PlayerSlot >= 1 && static_cast<std::size_t>(t.PlayerSlot) <= mine.SlotAircraft.size())
            aircraft = mine.SlotAircraft[static_cast<std::size_t>(t.PlayerSlot - 1)];
    }
    const CampaignValues& before = app.BackupSummary;
    const CampaignValues& now = app.CampaignSummary;
    std::vector<std::string> lines = {
        "",
        "        COMBATS IN THE AIR",
        "         -*-*-*-*-*-*-*-   ",
        // Most British squadrons' names begin with "No." already.
        (before.SquadronText.rfind("No.", 0) == 0 ? "" : "No. ") + before.SquadronText,
        "Date:  " + before.DateText,
        "Time:  " + debrief::PaddedClockText(t.MissionStartHour, t.MissionStartMinute),
        "Type of Aeroplane: " + aircraft,
        "Locality:          ",
        // Joined as they are: the rank text holds its own spacing, as stored journals show it.
        "Pilot:   " + before.RankText + before.FirstName + before.LastName,
        "Duty:    " + duty,
        "Height:  ",
        "",
        "Result",
    };
    // The victories of the last mission: those the campaign has beyond the backup's count.
    for (int k = before.VictoryCount + 1; k <= now.VictoryCount; ++k)
        if (static_cast<std::size_t>(k) <= now.Victories.size())
            lines.push_back(now.Victories[static_cast<std::size_t>(k - 1)].Name + " - Decisive.");
    for (const char* line : {"", "          ---------------", "Remarks on Hostile Aircraft: Type, etc,", "",
                             "", "NARRATIVE", "", ""})
        lines.emplace_back(line);
    // "temp.txt" is the report kept for the user to copy from; the journal gets the lines themselves.
    if (const files::Result written = files::WriteLines("temp.txt", lines); !written)
        app.ui().Message(written.message());
    return lines;
}

} // namespace vv::campaigns
