#pragma once
// Where the files of a campaign slot live, and the program's two small state files.

#include <optional>
#include <string>

#include "model/FileResult.h"

namespace vv {

class AppState;

inline constexpr int SlotCount = 100;

// "00".."99".
std::string SlotTag(int slot);
// The slot a two-digit tag names, or nullopt.
std::optional<int> SlotFromTag(const std::string& tag);

// Sets every per-slot file name of app.CurrentSlot and finds "squadron.dat" (in
// "..\data\simpatch", "..\data\shellpat", "..\data"), telling the user when there is none.
void SetCampaignFileNames(AppState& app);
// The per-slot file names alone, keeping the squadron file found before: for a routine that walks
// the slots while no file changes (the search would find the same file for every slot).
void SetSlotFileNames(AppState& app);
// The same with the program folder (files::CurrentFolder) already at hand.
void SetSlotFileNames(AppState& app, const std::string& programFolder);

// The game date at startup: "lastdate.txt" is created holding "0" when missing or empty, and its
// first number goes into LastTransferDate and CampaignDate.
void LoadGameDate(AppState& app);

// The slot tag in bytes 6 and 7 of "..\data\lastsave.dat" (nullopt when the file is too short).
std::optional<std::string> ReadLastSaveTag(const AppState& app);
// Writes the current slot's tag there, in place; no other byte changes. Fails when the file is
// missing or too short.
files::Result WriteLastSaveTag(const AppState& app);

} // namespace vv
