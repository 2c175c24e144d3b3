#pragma once
// Moving an open campaign on between missions, by writing its save directly: "Next Event" awards
// the decorations the pilot's victories have earned and steps the date; "Request Leave" jumps to
// the day before the pilot's situation next changes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/Files.h"

namespace vv {

class AppState;

namespace campaigns {

// The medals due for a victory count that the pilot does not hold yet, in increasing code order.
std::vector<int> DueMedals(int nationality, int victories, const std::vector<int>& held);

// The save with one medal entry inserted after the existing ones and the medal count raised: 16
// bytes longer. nullopt when the save is too short to hold the fields the insertion moves, or ends
// inside the medal entries it already has.
std::optional<Bytes> InsertMedal(std::span<const std::uint8_t> save, int victoryCount, int medalCount, int day,
                                 int month, int year, int code);

// The days Next Event moves the clock: the time step, held back to the day before the limit day.
// Negative when the campaign already stands at or after the limit.
std::int32_t StepDays(int timeStepDays, std::int32_t currentDay, std::int32_t limitDay);

// The two buttons. Both re-read the campaign first and tell the user what they did; neither writes
// a save that could not be read.
void NextEvent(AppState& app);
void RequestLeave(AppState& app);

} // namespace campaigns
} // namespace vv
