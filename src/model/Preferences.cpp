/*
 * Turns the program's switches into "key=value" lines and back, and carries those lines to and
 * from the preferences file. Reading lays the lines over what app.prefs already holds, so a key
 * that is absent leaves its value alone. Writing builds the list anew from the struct, so a line
 * with an unknown key is gone after the next write.
 */
#include "model/Preferences.h"

#include "model/AppState.h"
#include "model/Files.h"

namespace vv {

void ApplyPreferenceLines(Preferences& p, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line == "awardDecorations=1") p.awardDecorations = 1;
        else if (line == "awardPromotions=1") p.awardPromotions = 1;
        else if (line == "mapIconInvisible=1") p.mapIconInvisible = 1;
        else if (line == "mapIconCross=1") p.mapIconCross = 1;
        else if (line == "crosshairsVisible=1") p.crosshairsVisible = 1;
        else if (line == "StepTime=1") p.StepTime = 1;
        else if (line == "dateChecks=1") p.dateChecks = 1;
        else if (line.compare(0, 8, "MinStep=") == 0) p.MinStep = line.substr(8);
        else if (line.compare(0, 8, "MaxStep=") == 0) p.MaxStep = line.substr(8);
        else if (line == "BackupsPerformed=Yes") p.BackupsPerformed = 1;
        else if (line.compare(0, 13, "HistoryLimit=") == 0) p.HistoryLimit = line.substr(13);
    }
}

std::vector<std::string> PreferenceLines(const Preferences& p) {
    std::vector<std::string> lines;
    // No line at all stands for backups not yet made, since the reader knows only the "Yes" form.
    if (p.BackupsPerformed == 1) lines.emplace_back("BackupsPerformed=Yes");
    auto flag = [&](const char* key, int value) { lines.push_back(std::string(key) + std::to_string(value)); };
    flag("awardDecorations=", p.awardDecorations);
    flag("awardPromotions=", p.awardPromotions);
    flag("mapIconInvisible=", p.mapIconInvisible);
    flag("mapIconCross=", p.mapIconCross);
    flag("crosshairsVisible=", p.crosshairsVisible);
    flag("StepTime=", p.StepTime);
    lines.push_back("MinStep=" + p.MinStep);
    lines.push_back("MaxStep=" + p.MaxStep);
    flag("dateChecks=", p.dateChecks);
    // Only a limit the user set is kept: a file without one goes on meaning the default.
    if (!p.HistoryLimit.empty()) lines.push_back("HistoryLimit=" + p.HistoryLimit);
    return lines;
}

void ReadPreferences(AppState& app) { ApplyPreferenceLines(app.prefs, files::ReadLines(PreferencesFile)); }

files::Result WritePreferences(AppState& app) { return files::WriteLines(PreferencesFile, PreferenceLines(app.prefs)); }

} // namespace vv
