#pragma once
// What the Preferences screen edits and where it keeps it: the program's switches in "cmprefs.txt",
// the simulator's gunnery and control keys in "..\sk2sim.ini", its number of campaign missions in
// "..\campaign.ini", and the map icon and gun sight files the switches install.

#include <array>
#include <cstdint>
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
    // A gunnery setting is "set" while the simulator reads a value of its own for it (not its
    // default) or once its slider was moved; its value is the slider's, within the slider's range.
    std::array<std::optional<int>, GunneryCount> Gunnery{};
    bool RudderIsThirdAxis = false;
    bool Bunny = false;
    std::string Missions; // as typed, in the simulator's code page

    bool operator==(const SimulatorSettings&) const = default;
};

// Everything the screen shows and saves. Switches.BackupsPerformed is not the screen's: saving keeps
// the one the backup function set. Opened is what the screen showed of the simulator's settings
// when it opened: only what differs from it is written into the ini files.
struct PreferencesForm {
    Preferences Switches;
    SimulatorSettings Simulator;
    SimulatorSettings Opened;
};

// A gunnery value as the simulator reads it (ProfileNumber), brought into the slider's range.
int GunneryValue(const GunnerySetting& setting, std::int32_t read);

// The settings as the simulator reads them from its two files: a gunnery key is set when the
// simulator reads a value for it; a box is ticked when the simulator reads the number 1.
SimulatorSettings ReadSimulatorSettings(const IniText& simulatorIni, const IniText& campaignIni);

// The files with what the player changed (`now` against `opened`) written where the simulator reads
// it, and the keys the simulator needs (RudderIsThirdAxis, missions) set where it reads no value; every
// other byte stays.
void UpdateSimulatorIni(IniText& text, const SimulatorSettings& opened, const SimulatorSettings& now);
void UpdateCampaignIni(IniText& text, const SimulatorSettings& opened, const SimulatorSettings& now);

// The text boxes that take whole numbers, with their ranges.
inline constexpr int MaxMissions = 250;
inline constexpr int MaxStepDays = 365;

// Why the form may not be saved as it stands: a box that holds no whole number in its range (the
// step boxes while Step Time is ticked or while they hold text, the mission number when it was
// changed: a file's own value is the player's), then a step range that does not rise. The box is
// the control's name ("Text1", "Text3", "Text2"), empty for the step range.
struct FormRefusal {
    std::string Box;
    std::string Message;
};
std::optional<FormRefusal> RefusedForm(const PreferencesForm& form);

// True when the step range of the switches may be saved: with Step Time on, the minimum must lie
// below the maximum.
bool StepRangeAccepted(const Preferences& switches);

// Fills the form as the main menu opens the screen: ReadPreferences, then the two ini files.
PreferencesForm LoadPreferencesForm(AppState& app);

// The screen's OK. Refuses a form that RefusedForm refuses (its message is shown and nothing is
// written); otherwise installs or removes the map icon and the gun sight, stores the switches with
// WritePreferences and reads them back, and rewrites both ini files atomically where they change.
// Failures of the single file steps do not stop the others; a settings file that could not be
// written is named in a message. True when the screen may close.
[[nodiscard]] bool SavePreferencesForm(AppState& app, const PreferencesForm& form);

} // namespace vv
