#pragma once
// The fixed tables that turn the small numbers of the simulator's files into the texts the program
// shows: aircraft types and parts, medals, regions, ranks, pilot states and squadron attributes.
// Texts are in the simulator's code page (Windows-1252).

#include <optional>
#include <string>
#include <string_view>

namespace vv {

class AppState;
struct NameValues;

struct AircraftType {
    std::string_view Name;
    int Side = 0; // 0 German side, 1 Allied side
};

// The built-in aircraft table (codes 0..42); nullopt for other codes.
std::optional<AircraftType> BuiltinAircraft(int code);
// The code written as two lower-case hexadecimal digits ("00".."2a"); nullopt for anything else.
std::optional<int> AircraftCodeFromHex(std::string_view hex);
// Part names of the paint files ("0".."9", "a".."e").
std::optional<std::string_view> AircraftPartName(std::string_view code);

std::optional<std::string_view> MedalText(int code);
// "Marne" 0..85, "Flanders" 86..362, "Verdun" 363..463, "Alsace" otherwise.
std::string_view RegionText(int locationCode);

enum class RankSet { Standard, BackupReader };
// Rank text by nationality (0 German, 1 French, 2 British, 3 American) and rank code; the backup-save
// reader has its own German texts.
std::optional<std::string_view> RankText(int nationality, int rankCode, RankSet set = RankSet::Standard);
// The ranks a nationality has, in code order.
int RankCount(int nationality);

enum class StatusSet { OpenCampaign, Other };
// Pilot status text; empty for an active pilot. Only the open campaign shows 10 as "Executed".
std::string_view StatusText(int statusCode, StatusSet set);

// Squadron attributes, blank-padded to 13, 9 and 7 characters.
std::optional<std::string_view> SquadronTypeText(int code);
std::optional<std::string_view> NationalityText(int code);
std::optional<std::string_view> SkillText(int code);
// Squadrons whose names the program gives (141, 190, 191, 255).
std::optional<std::string_view> ProgramSquadronName(int number);

// The name of an aircraft code. With a pilot-names file (names.PilotNamesFile, loaded into
// names.PilotNames) the name comes from that file, else from the built-in table; nullopt where
// neither names the code.
std::optional<std::string> AircraftName(int code, const NameValues& names);
// AircraftName for the entries one routine names in a row: the pilot-names file is looked for (and
// loaded) on the first name only, as nothing changes the files in between.
class AircraftNaming {
public:
    explicit AircraftNaming(AppState& app) : app_(app) {}
    std::optional<std::string> Name(int code);

private:
    AppState& app_;
    bool looked_ = false;
};
// The medal of a code; nullopt for an unknown one.
std::optional<std::string> MedalName(int code);

} // namespace vv
