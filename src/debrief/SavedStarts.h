#pragma once
// The start time of the mission of a saved debrief copy. A debrief file holds no clock, so the
// program keeps the start of every copy it saves in the copy's folder, in "debtimes.txt": one line
// a copy, "LENGTH H:MM NAME". A copy loaded later counts its times from its own mission's start;
// one of another name or length (renamed, replaced by hand, saved by an older version) has none.

#include <optional>
#include <string_view>

#include "debrief/Towns.h"
#include "model/FileResult.h"

namespace vv::debrief {

inline constexpr std::string_view SavedStartsFile = "debtimes.txt";

// Records the start of the copy at `copyPath` as it is now; nullopt forgets what was recorded for
// it. Fails when the folder's list could not be written.
files::Result RecordSavedStart(std::string_view copyPath, std::optional<Clock> start);

// Saves a copy of the debrief data at `from` as `target` and keeps its mission's start beside it.
// The start is not recorded when the copy failed.
struct SavedCopy {
    files::Result Copied;
    files::Result StartKept;
};
[[nodiscard]] SavedCopy SaveDebriefCopy(std::string_view from, std::string_view target, std::optional<Clock> start);

// The recorded start of the copy at `copyPath`, when its name and length are as recorded.
std::optional<Clock> SavedStart(std::string_view copyPath);

} // namespace vv::debrief
