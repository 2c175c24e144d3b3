#pragma once
// The program's own switches in "cmprefs.txt".

#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv {

class AppState;
struct Preferences;

inline constexpr const char* PreferencesFile = "cmprefs.txt";

// Applies the lines of the file to the switches. Only a whole line "key=1" sets a switch; nothing
// read ever clears one.
void ApplyPreferenceLines(Preferences& prefs, const std::vector<std::string>& lines);
// The lines WritePreferences stores, in their fixed order.
std::vector<std::string> PreferenceLines(const Preferences& prefs);

// Reads "cmprefs.txt" (created empty when missing) into app.prefs.
void ReadPreferences(AppState& app);
// Rewrites "cmprefs.txt" from app.prefs, atomically. Fails when it could not be written.
files::Result WritePreferences(AppState& app);

} // namespace vv
