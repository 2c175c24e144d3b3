#pragma once
// What a restore point would change: the differences between its files and the campaign's present
// files, in the terms a player knows (date, squadron, medals...), not in bytes.

#include <string>
#include <vector>

namespace vv {

class AppState;

namespace campaigns {

// One line per difference between point `name` of `slot` and the present files: date, hour,
// squadron, status, rank, victories, medals added or removed (by name), enlistment date, the
// mission file, journal lines added or removed. "No differences." when there are none; the problem
// when the point cannot be used.
std::vector<std::string> ComparePoint(const AppState& app, int slot, const std::string& name);

} // namespace campaigns
} // namespace vv
