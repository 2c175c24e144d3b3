#pragma once
// What the Preferences screen edits and where it keeps it: the program's switches in "cmprefs.txt",
// the simulator's gunnery and control keys in "..\sk2sim.ini", its number of campaign missions in
// "..\campaign.ini", and the map icon and gun sight files the switches install.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AppState.h"
#include "settings/IniFile.h"

namespace vv {

inline constexpr const char* SimulatorIniFile = "..\\sk2sim.ini";
inline constexpr const char* CampaignIniFile = "..\\campaign.ini";
inline constexpr const char* MapIconFile = "..\\data\\shellpat\\planicon.pba";
inline constexpr const char* BlankMapIconSource = "blank.pba";
inline constexpr const char* CrossMapIconSource = "cross.pba";
inline constexpr const char* GunSightFile = "..\\data\\sk2sight.inf";
inline constexpr const char* GunSightSource = "sk2sight.inf";

inline constexpr const char* FlyerSection = "Flyer";
inline constexpr const char* ControlsSection = "Controls";
inline constexpr const char* CampaignSection = "campaign";

inline constexpr const char* StepRangeRefused = "Max Step Time must be greater than Min Step Time";
// Followed by the files, one a line.
inline constexpr const char* SettingsNotSaved =
    "These files could not be written, so the settings they hold are not saved:";

// A gunnery key of "..\sk2sim.ini" with its slider's range, the simulator's own default and the
// name its value label shows.
struct GunnerySetting {
    const char* Key; // as written, without the "="
    int Min;
    int Max;
    int Default;
    const char* Name;
};

// In the order the keys are written.
enum GunneryIndex {
    BulletMassFactor,
    GroundGunnerNoise,
    GroundGunnerBase,
    GroundGunnerConvergence,
    TailGunnerNoise,
    TailGunnerBase,
    TailGunnerConvergence,
    GunneryCount
};

inline constexpr std::array<GunnerySetting, GunneryCount> GunnerySettings{{
    {"bulletMassFactor", 1, 3000, 180, "Mass Factor"},
    {"groundGunnerNoise", 1, 800, 180, "Noise"},
    {"groundGunnerBase", 1, 3000, 800, "Base"},
    {"groundGunnerConvergence", 1, 800, 160, "Convergence"},
    {"tailGunnerNoise", 1, 800, 180, "Noise"},
    {"tailGunnerBase", 1, 3000, 800, "Base"},
    {"tailGunnerConvergence", 1, 800, 160, "Convergence"},
}};

// The simulator's settings as the screen holds them.
struct SimulatorSettings {
    // A gunnery setting is "set" once a value was read from the file or its slider was moved; only
    // set settings are written, the others are left to the simulator's defaults.
    std::array<std::optional<int>, GunneryCount> Gunnery{};
    bool RudderIsThirdAxis = false;
    bool Bunny = false;
    std::string Missions; // as typed, in the simulator's code page
};

// Everything the screen shows and saves. Switches.BackupsPerformed is not the screen's: saving keeps
// the one the backup function set.
struct PreferencesForm {
    Preferences Switches;
    SimulatorSettings Simulator;
};

// A gunnery value as the file holds it: its leading whole number, brought into the slider's range.
// nullopt when the text starts with no number (the setting is then not set).
std::optional<int> GunneryValue(const GunnerySetting& setting, std::string_view text);

SimulatorSettings ReadSimulatorSettings(const std::vector<std::string>& simulatorIni,
                                        const std::vector<std::string>& campaignIni);

// The files' lines with the screen's keys set and every other line kept (see UpdateIniLines).
std::vector<std::string> UpdatedSimulatorIni(const std::vector<std::string>& lines,
                                             const SimulatorSettings& s);
std::vector<std::string> UpdatedCampaignIni(const std::vector<std::string>& lines,
                                            const SimulatorSettings& s);

// True when the step range of the switches may be saved: with Step Time on, the minimum must lie
// below the maximum.
bool StepRangeAccepted(const Preferences& switches);

// Fills the form as the main menu opens the screen: ReadPreferences, then the two ini files.
PreferencesForm LoadPreferencesForm(AppState& app);

// The screen's OK. Refuses a step range that is not accepted (the message is shown and nothing is
// written); otherwise installs or removes the map icon and the gun sight, stores the switches with
// WritePreferences and reads them back, and rewrites both ini files atomically. Failures of the
// single file steps do not stop the others; a settings file that could not be written is named in
// a message. True when the screen may close.
bool SavePreferencesForm(AppState& app, const PreferencesForm& form);

} // namespace vv
