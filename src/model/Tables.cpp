/*
 * Turns codes into texts by position in constant arrays that only the functions below can reach,
 * so the order of the rows is the meaning of the codes. A code outside its array gives nullopt or,
 * for pilot states, an empty text. Aircraft names are the exception to the fixed texts:
 * AircraftNaming looks for a pilot-names file, loads it into the shared AppState, and AircraftName
 * then reads either that list or the built-in array.
 */
#include "model/Tables.h"

#include <array>

#include "model/AppState.h"
#include "model/NameOverrides.h"

namespace vv {
namespace {

// The row number is the code: 0..18 are side 0 and 19..42 side 1. A row inserted in the middle
// would shift the name and side of every code after it.
constexpr std::array<AircraftType, 43> aircraft{{
    {"Fokker EIII", 0},
    {"Aviatik CI", 0},
    {"Albatros CIII", 0},
    {"Roland CLII", 0},
    {"Albatros DII", 0},
    {"Halberstadt DII", 0},
    {"Albatros DIII", 0},
    {"Rumpler CIV", 0},
    {"Albatros DVa", 0},
    {"Gotha GIV", 0},
    {"Fokker Dr1", 0},
    {"Hannover CLII", 0},
    {"Pfalz DIII", 0},
    {"Halberstadt CLII", 0},
    {"[enemy fighter]", 0},
    {"Fokker DVII", 0},
    {"Pfalz DXII", 0},
    {"[zeppelin]", 0},
    {"[german balloon]", 0},
    {"Morane Saulnier 'N'", 1},
    {"Nieuport 11", 1},
    {"Nieuport 17", 1},
    {"[enemy bomber]", 1},
    {"SPAD VII", 1},
    {"Nieuport 24", 1},
    {"Salmson 2a2", 1},
    {"Breguet 14", 1},
    {"SPAD XIII", 1},
    {"Nieuport 28", 1},
    {"BE2c", 1},
    {"DH2", 1},
    {"FE2b", 1},
    {"Sopwith 1 1/2 Strutter", 1},
    {"Sopwith Pup", 1},
    {"Sopwith Triplane", 1},
    {"RE8", 1},
    {"Sopwith Camel", 1},
    {"SE5a", 1},
    {"DH4", 1},
    {"Handley Page 0/400", 1},
    {"Sopwith Snipe", 1},
    {"[allied balloon]", 1},
    {"Bristol Fighter", 1},
}};

// Indexed by one hexadecimal digit. There are 15 rows, so "e" is the last part and "f", though a
// valid digit, names none.
constexpr std::array<std::string_view, 15> parts{
    "Fuselage  ",
    "Upper Wing, top",
    "Upper Wing, bottom",
    "Middle Wing, top",
    "Middle Wing, bottom",
    "Lower Wing, top",
    "Lower Wing, bottom",
    "Rudder",
    "Wheel",
    "Elevator, top",
    "Elevator, bottom",
    "2nd Elevator, top",
    "2nd Elevator, bottom",
    "Upper Wing, bottom (from cockpit)",
    "Upper Wing, bottom (damaged, from cockpit)",
};

// The literal with \xE9 is split because a hexadecimal escape takes in all the hex digits that
// follow it; unsplit, it would swallow the "da" of "daille".
constexpr std::array<std::string_view, 15> medals{
    "Victoria Cross",
    "Distinguished Service Order",
    "Distinguished Flying Cross",
    "Military Cross",
    "Congressional Medal of Honor",
    "Distinguished Service Cross",
    "Legion d'Honneur",
    "M\xE9"
    "daille Militaire", // Windows-1252 e acute
    "Croix De Guerre",
    "Ordre Pour Le Merite Mit Eichenlaub",
    "Roter Adler Orden",
    "Ordre Pour Le Merite",
    "Ritterkreuz des Hausorden von Hohenzollern",
    "Eisernes Kreuz I Klasse",
    "Eisernes Kreuz II Klasse",
};

// Rows are nationalities, columns rank codes. The empty fifth text fills the shorter rows and
// RankText turns it into nullopt; RankCount must agree with the number of texts that are not
// empty.
constexpr std::array<std::array<std::string_view, 5>, 4> ranks{{
    {"UOf.", "FW.", "Ltn.", "Oblt.", "Hptm."},
    {"Cpl.", "Sgt.", "SLt.", "Lt.", "Cap."},
    {"2Lt.", "Lt.", "Capt.", "Maj.", ""},
    {"2Lt.", "Lt.", "Capt.", "Maj.", ""},
}};
// Same rank codes as row 0 above; only the texts of codes 2 to 4 differ.
constexpr std::array<std::string_view, 5> backupGermanRanks{"UOf.", "FW.", "Lt.", "OLt.", "Haup."};

constexpr std::array<std::string_view, 4> types{"Bomber       ", "Fighter      ", "Recon        ",
                                                "Bomber/Recon "};
constexpr std::array<std::string_view, 4> nations{"German   ", "French   ", "British  ", "American "};
constexpr std::array<std::string_view, 5> skills{"Poor   ", "fair   ", "Average", "Good   ", "Elite  "};

// The shared bounds check of the one-dimensional text tables. With 15 medals, code 14 is the last
// accepted, and 15 or -1 gives nullopt.
template <std::size_t N>
std::optional<std::string_view> pick(const std::array<std::string_view, N>& table, int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) return std::nullopt;
    return table[static_cast<std::size_t>(code)];
}

// Upper-case letters count as no digit, so "2a" is an aircraft code and "2A" is not.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<AircraftType> BuiltinAircraft(int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= aircraft.size()) return std::nullopt;
    return aircraft[static_cast<std::size_t>(code)];
}

std::optional<int> AircraftCodeFromHex(std::string_view hex) {
    if (hex.size() != 2) return std::nullopt;
    const int hi = hexDigit(hex[0]);
    const int lo = hexDigit(hex[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "2a" gives 2 * 16 + 10 = 42, the last aircraft. "2b" gives 43, which has two good digits but
    // no row, so the table lookup below refuses it.
    const int code = hi * 16 + lo;
    if (!BuiltinAircraft(code)) return std::nullopt;
    return code;
}

std::optional<std::string_view> AircraftPartName(std::string_view code) {
    if (code.size() != 1) return std::nullopt;
    const int digit = hexDigit(code[0]);
    return digit < 0 ? std::nullopt : pick(parts, digit);
}

std::optional<std::string_view> MedalText(int code) { return pick(medals, code); }

// The tests run from the highest bound down and each overwrites the one before. Code 50 passes all
// three and ends as "Marne", while 400 passes only the first and stays "Verdun". In the opposite
// order 50 would end as "Verdun".
std::string_view RegionText(int code) {
    std::string_view region = "Alsace";
    if (code <= 463) region = "Verdun";
    if (code <= 362) region = "Flanders";
    if (code <= 85) region = "Marne";
    return region;
}

std::optional<std::string_view> RankText(int nationality, int rankCode, RankSet set) {
    if (nationality < 0 || nationality > 3 || rankCode < 0 || rankCode > 4) return std::nullopt;
    // The set matters for nationality 0 alone; the other nationalities have the same texts in
    // both.
    if (nationality == 0 && set == RankSet::BackupReader) return backupGermanRanks[static_cast<std::size_t>(rankCode)];
    const std::string_view text = ranks[static_cast<std::size_t>(nationality)][static_cast<std::size_t>(rankCode)];
    if (text.empty()) return std::nullopt;
    return text;
}

// Does not check its argument: any value but 0 and 1 gives 4, even one for which RankText has no
// row.
int RankCount(int nationality) { return nationality == 0 || nationality == 1 ? 5 : 4; }

std::string_view StatusText(int statusCode, StatusSet set) {
    switch (statusCode) {
    case 5:
    case 7:
        return "Maimed";
    case 6:
        return "KIA";
    case 8:
        return "POW";
    case 9:
        return "Imprisoned";
    case 10:
        // Outside the open campaign, code 10 gives the same empty text as an active pilot, so a
        // caller cannot tell the two apart by the text.
        return set == StatusSet::OpenCampaign ? "Executed" : "";
    default:
        return "";
    }
}

std::optional<std::string_view> SquadronTypeText(int code) { return pick(types, code); }
std::optional<std::string_view> NationalityText(int code) { return pick(nations, code); }
std::optional<std::string_view> SkillText(int code) { return pick(skills, code); }

std::optional<std::string_view> ProgramSquadronName(int number) {
    switch (number) {
    case 141:
        return "In Hospital";
    case 190:
        return "On Leave";
    case 191:
        return "Player's Pilot";
    case 255:
        return "End of War";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> AircraftName(int code, const NameValues& names) {
    // A pilot-names file replaces the built-in table as a whole. It can name codes up to 255,
    // beyond the built-in 42, and a code it covers never falls back to the built-in name.
    if (!names.PilotNamesFile.empty()) {
        if (code < 0 || code > 255) return std::nullopt;
        return TrimmedPilotName(names.PilotNames[static_cast<std::size_t>(code)]);
    }
    if (const auto type = BuiltinAircraft(code)) return std::string(type->Name);
    return std::nullopt;
}

std::optional<std::string> AircraftNaming::Name(int code) {
    // The search comes first because the test after it reads the file name from the shared names.
    // The flag is set even when no file was found, so a missing file is not searched for again; to
    // notice a file that appears later, use a new AircraftNaming.
    if (!looked_) {
        FindPilotNamesFile(app_);
        if (!app_.names.PilotNamesFile.empty()) LoadPilotNames(app_);
        looked_ = true;
    }
    return AircraftName(code, app_.names);
}

std::optional<std::string> MedalName(int code) {
    if (const auto text = MedalText(code)) return std::string(*text);
    return std::nullopt;
}

} // namespace vv
