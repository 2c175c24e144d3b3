#include "settings/PreferencesSettings.h"

#include <limits>

#include "model/Dates.h"
#include "model/Files.h"
#include "model/Preferences.h"
#include "patches/Originals.h"

namespace vv {
namespace {

bool isTicked(const std::optional<std::string>& value) {
    if (!value) return false;
    std::string_view v = *value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v == "1";
}

} // namespace

std::optional<int> GunneryValue(const GunnerySetting& setting, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // Any number of digits: a value far out of range is clamped like a near one.
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (magnitude <= std::numeric_limits<int>::max()) magnitude = magnitude * 10 + (text[i] - '0');
    const long long value = negative ? -magnitude : magnitude;
    if (value < setting.Min) return setting.Min;
    if (value > setting.Max) return setting.Max;
    return static_cast<int>(value);
}

SimulatorSettings ReadSimulatorSettings(const std::vector<std::string>& simulatorIni,
                                        const std::vector<std::string>& campaignIni) {
    SimulatorSettings s;
    for (std::size_t k = 0; k < GunneryCount; ++k) {
        const GunnerySetting& g = GunnerySettings[k];
        if (const auto text = LastIniValue(simulatorIni, g.Key)) s.Gunnery[k] = GunneryValue(g, *text);
    }
    s.Bunny = isTicked(LastIniValue(simulatorIni, "bunny"));
    s.RudderIsThirdAxis = isTicked(LastIniValue(simulatorIni, "RudderIsThirdAxis"));
    s.Missions = LastIniValue(campaignIni, "missions").value_or(std::string());
    return s;
}

std::vector<std::string> UpdatedSimulatorIni(const std::vector<std::string>& lines,
                                             const SimulatorSettings& s) {
    IniSection flyer{FlyerSection, {}};
    for (std::size_t k = 0; k < GunneryCount; ++k) {
        std::optional<std::string> value;
        if (s.Gunnery[k]) value = std::to_string(*s.Gunnery[k]);
        flyer.settings.push_back({GunnerySettings[k].Key, value});
    }
    flyer.settings.push_back({"bunny", s.Bunny ? std::optional<std::string>("1") : std::nullopt});
    IniSection controls{ControlsSection, {{"RudderIsThirdAxis", s.RudderIsThirdAxis ? "1" : "0"}}};
    return UpdateIniLines(lines, {flyer, controls});
}

std::vector<std::string> UpdatedCampaignIni(const std::vector<std::string>& lines,
                                            const SimulatorSettings& s) {
    return UpdateIniLines(lines, {{CampaignSection, {{"missions", s.Missions}}}});
}

bool StepRangeAccepted(const Preferences& switches) {
    if (switches.StepTime != 1) return true;
    return LeadingNumber(switches.MinStep) - LeadingNumber(switches.MaxStep) < 0;
}

PreferencesForm LoadPreferencesForm(AppState& app) {
    ReadPreferences(app);
    PreferencesForm form;
    form.Switches = app.prefs;
    form.Simulator = ReadSimulatorSettings(ReadIniFile(SimulatorIniFile).value_or(std::vector<std::string>{}),
                                           ReadIniFile(CampaignIniFile).value_or(std::vector<std::string>{}));
    return form;
}

bool SavePreferencesForm(AppState& app, const PreferencesForm& form) {
    const Preferences& p = form.Switches;
    if (!StepRangeAccepted(p)) {
        app.ui().Message(StepRangeRefused);
        return false;
    }

    // A source file the program folder lacks is skipped: the simulator's own icon or sight stays.
    // One that is there but cannot be put in place (or taken out) is named with the other files.
    // The simulator's file is kept in the originals store before the program's covers it, and
    // comes back when the program takes its own away; a file of the player's that the switch
    // removes is kept there too.
    std::vector<std::string> failed;
    const auto place = [&failed](const char* source, const char* target,
                                 const std::vector<std::string>& own) {
        if (files::Length(source).value_or(0) > 0 &&
            !(patches::KeepOriginal(target, own) && files::Copy(source, target)))
            failed.push_back(target);
    };
    const auto remove = [&failed](const char* target, const std::vector<std::string>& own) {
        const bool programs = files::Exists(target) && patches::SameAsAny(target, own);
        const bool done = programs ? patches::PutBackOrDelete(target, own)
                                   : patches::KeepOriginal(target, own) && files::Delete(target);
        if (!done) failed.push_back(target);
    };
    const std::vector<std::string> icons = {BlankMapIconSource, CrossMapIconSource};
    const std::vector<std::string> sights = {GunSightSource};
    if (p.mapIconInvisible == 1)
        place(BlankMapIconSource, MapIconFile, icons);
    else if (p.mapIconCross == 1)
        place(CrossMapIconSource, MapIconFile, icons);
    else
        remove(MapIconFile, icons);
    if (p.crosshairsVisible == 1)
        place(GunSightSource, GunSightFile, sights);
    else
        remove(GunSightFile, sights);

    // BackupsPerformed is not the screen's: it keeps what the backup function set.
    const int backups = app.prefs.BackupsPerformed;
    app.prefs = p;
    app.prefs.BackupsPerformed = backups;
    if (!WritePreferences(app)) failed.push_back(PreferencesFile);
    ReadPreferences(app);

    // Each file is read again now, so that what the simulator wrote while the screen was open stays.
    // One that cannot be read is left as it is: written from nothing, it would lose the player's
    // other settings.
    const auto simulatorIni = ReadIniFile(SimulatorIniFile);
    if (!simulatorIni ||
        !files::WriteLines(SimulatorIniFile, UpdatedSimulatorIni(*simulatorIni, form.Simulator)))
        failed.push_back(SimulatorIniFile);
    const auto campaignIni = ReadIniFile(CampaignIniFile);
    if (!campaignIni || !files::WriteLines(CampaignIniFile, UpdatedCampaignIni(*campaignIni, form.Simulator)))
        failed.push_back(CampaignIniFile);
    // The other files were still written; the player must not take these settings for saved.
    if (!failed.empty()) {
        std::string text = SettingsNotSaved;
        for (const std::string& f : failed) text += "\n" + files::NativePath(f);
        app.ui().Message(text);
    }
    return true;
}

} // namespace vv
