#pragma once
// Add-on patches may rename aircraft types ("pnames.dat") and may count victories of a period as
// another type ("..\data\simpatch\pnamechg.txt"). This file finds and loads both and applies the
// rules to a victory entry of a save.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vv {

class AppState;
struct DatedEntry;

inline constexpr const char* PilotNamesPlaces[] = {"..\\data\\simpatch\\pnames.dat", "..\\data\\shellpat\\pnames.dat",
                                                   "..\\data\\pnames.dat"};
inline constexpr const char* NameChangesFile = "..\\data\\simpatch\\pnamechg.txt";

// Sets app.names.PilotNamesFile to the first non-empty pilot-names file, or empty text. Leaves no
// empty file behind.
void FindPilotNamesFile(AppState& app);
// Loads app.names.PilotNames from PilotNamesFile (when DetailSwitch is 1 and a file was found).
void LoadPilotNames(AppState& app);
// The names a pilot-names file holds, by code; records past the end of a short file are missing.
std::array<std::string, 256> ParsePilotNames(std::span<const std::uint8_t> bytes);
// A loaded name with the unprintable padding at its end removed.
std::string TrimmedPilotName(const std::string& name);

// Loads app.names.NameChangeRules from "..\data\simpatch\pnamechg.txt" (created empty if missing).
void LoadNameChanges(AppState& app);
// The new code the first applying rule gives a victory of aircraft code `code` on yymmdd `date`.
std::optional<int> RuleCode(const std::vector<std::string>& rules, int code, std::int32_t date);
// Applies the rules to one victory entry: its code changes, and the new code byte is written into
// `saveFile` at the entry's CodeOffset. True when the entry changed.
bool ApplyNameRules(AppState& app, DatedEntry& entry, const std::string& saveFile);

} // namespace vv
