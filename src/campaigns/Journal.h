#pragma once
// The pilot's journal and victory notes (plain text files in the campaign's pilot folder) and the
// combat report that "Append Report" adds to the journal from the backup save and the mission file.

#include <optional>
#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv {
class AppState;
}

namespace vv::campaigns {

// The whole file as it stands; a missing file is created empty (and gives "").
std::string ReadTextFile(const std::string& programPath);
// The text followed by one CR LF, replacing the file in one piece. Fails when it could not be written.
files::Result SaveTextFile(const std::string& programPath, const std::string& text);

// pilots\campgnNN\vicN.txt of the open campaign (n from 1).
std::string VictoryNoteFile(const AppState& app, int n);

// The combat report of the last mission, one entry a line, as written to "temp.txt". nullopt when
// there is no backup save (the user has been told). Reads the campaign, the backup save and the
// mission file on the way.
std::optional<std::vector<std::string>> CombatReport(AppState& app);

} // namespace vv::campaigns
