#include "settings/PreferencesSettings.h"

#include "model/Dates.h"
#include "model/Files.h"
#include "model/Preferences.h"
#include "patches/Originals.h"

namespace vv {
namespace {

constexpr const char* BunnyKey = "bunny";
constexpr const char* RudderKey = "RudderIsThirdAxis";
constexpr const char* MissionsKey = "missions";

// Digits only, in the range: what a player types for a number of days or missions.
bool isWholeNumberIn(std::string_view text, int min, int max) {
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= min && value <= max;
}

std::string wholeNumberMessage(const char* box, int min, int max) {
    return std::string(box) + " must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ".";
}

} // namespace

int GunneryValue(const GunnerySetting& setting, std::int32_t read) {
    return read < setting.Min ? setting.Min : read > setting.Max ? setting.Max : static_cast<int>(read);
}

SimulatorSettings ReadSimulatorSettings(const IniText& simulatorIni, const IniText& campaignIni) {
    SimulatorSettings s;
    for (std::size_t k = 0; k < GunneryCount; ++k) {
        const GunnerySetting& g = GunnerySettings[k];
        // An empty value is the simulator's default as much as a missing key.
        if (const auto text = simulatorIni.value(FlyerSection, g.Key); text && !text->empty())
            s.Gunnery[k] = GunneryValue(g, ProfileNumber(*text));
    }
    s.Bunny = simulatorIni.number(FlyerSection, BunnyKey, 0) == 1;
    s.RudderIsThirdAxis = simulatorIni.number(ControlsSection, RudderKey, 0) == 1;
    s.Missions = campaignIni.value(CampaignSection, MissionsKey).value_or(std::string());
    return s;
}

void UpdateSimulatorIni(IniText& text, const SimulatorSettings& opened, const SimulatorSettings& now) {
    for (std::size_t k = 0; k < GunneryCount; ++k) {
        if (now.Gunnery[k] == opened.Gunnery[k]) continue;
        if (now.Gunnery[k])
            text.set(FlyerSection, GunnerySettings[k].Key, std::to_string(*now.Gunnery[k]));
        else
            text.remove(FlyerSection, GunnerySettings[k].Key);
    }
    if (now.Bunny != opened.Bunny) {
        if (now.Bunny)
            text.set(FlyerSection, BunnyKey, "1");
        else
            text.remove(FlyerSection, BunnyKey);
    }
    if (now.RudderIsThirdAxis != opened.RudderIsThirdAxis || !text.value(ControlsSection, RudderKey))
        text.set(ControlsSection, RudderKey, now.RudderIsThirdAxis ? "1" : "0");
}

void UpdateCampaignIni(IniText& text, const SimulatorSettings& opened, const SimulatorSettings& now) {
    if (now.Missions != opened.Missions || !text.value(CampaignSection, MissionsKey))
        text.set(CampaignSection, MissionsKey, now.Missions);
}

std::optional<FormRefusal> RefusedForm(const PreferencesForm& form) {
    const Preferences& p = form.Switches;
    // An empty step box means no step while Step Time is off.
    const auto stepRefused = [&p](const std::string& text) {
        return (p.StepTime == 1 || !text.empty()) && !isWholeNumberIn(text, 0, MaxStepDays);
    };
    if (stepRefused(p.MinStep))
        return FormRefusal{"Text1", wholeNumberMessage("Min. time step (days)", 0, MaxStepDays)};
    if (stepRefused(p.MaxStep))
        return FormRefusal{"Text3", wholeNumberMessage("Max. time step (days)", 0, MaxStepDays)};
    if (form.Simulator.Missions != form.Opened.Missions &&
        !isWholeNumberIn(form.Simulator.Missions, 1, MaxMissions))
        return FormRefusal{"Text2", wholeNumberMessage("Missions", 1, MaxMissions)};
    if (!StepRangeAccepted(p)) return FormRefusal{{}, StepRangeRefused};
    return std::nullopt;
}

bool StepRangeAccepted(const Preferences& switches) {
    if (switches.StepTime != 1) return true;
    return LeadingNumber(switches.MinStep) - LeadingNumber(switches.MaxStep) < 0;
}

PreferencesForm LoadPreferencesForm(AppState& app) {
    ReadPreferences(app);
    PreferencesForm form;
    form.Switches = app.prefs;
    form.Simulator = ReadSimulatorSettings(ReadIniFile(SimulatorIniFile).value_or(IniText()),
                                           ReadIniFile(CampaignIniFile).value_or(IniText()));
    form.Opened = form.Simulator;
    return form;
}

bool SavePreferencesForm(AppState& app, const PreferencesForm& form) {
    const Preferences& p = form.Switches;
    if (const auto refusal = RefusedForm(form)) {
        app.ui().Message(refusal->Message);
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
        const bool done = programs ? patches::PutBackOrDelete(target, own).ok()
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
    // other settings. A file the update leaves as it was is not rewritten.
    const auto update = [&failed, &form](const char* file, auto change) {
        auto text = ReadIniFile(file);
        if (!text) {
            failed.push_back(file);
            return;
        }
        const std::string before = text->bytes();
        change(*text, form.Opened, form.Simulator);
        if (text->bytes() != before && !WriteIniFile(file, *text)) failed.push_back(file);
    };
    update(SimulatorIniFile, UpdateSimulatorIni);
    update(CampaignIniFile, UpdateCampaignIni);
    // The other files were still written; the player must not take these settings for saved.
    if (!failed.empty()) {
        std::string text = SettingsNotSaved;
        for (const std::string& f : failed) {
            const auto link = files::LinkOnTheWay(f);
            text += "\n" + (link ? files::LinkLeftAlone(*link) : files::NativePath(f));
        }
        app.ui().Message(text);
    }
    return true;
}

} // namespace vv
