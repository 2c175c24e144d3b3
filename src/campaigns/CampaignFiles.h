#pragma once
// Copying and deleting whole campaigns: the four save files of a slot in the simulator's campaign
// folder and the program's own pilot folder. A player's career is in these files, so every step
// checks its result and an operation stops at the first failure, before anything that depends on
// it is deleted. Before anything changes, every file an operation will read, replace or delete is
// checked, and a problem refuses the whole operation with a message naming the file.

#include <optional>
#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv {

class AppState;

namespace campaigns {

// The first slot whose save is missing or empty (an empty file left by a probe is deleted), or
// nullopt when all 100 slots hold campaigns.
std::optional<int> FirstFreeSlot();

// Copies the campaign of `slot` with its pilot folder into `target`, and writes the target's slot
// digits into the copy's own file name (offsets 62 and 63). The copy's save file is written last,
// so a failure leaves the target slot free.
files::Result DuplicateCampaign(AppState& app, int slot, int target);

// Deletes the campaign of `slot`, which is the last one: its four files and its pilot folder. The
// message on success is the pilot folder's path + " removed".
files::Result DeleteLastCampaign(AppState& app, int slot);

// Deletes the campaign of `slot` and moves every later campaign one slot down with its pilot
// folder, up to the first free slot. Leaves app.CurrentSlot at the last slot it looked at.
files::Result DeleteCampaignClosingGap(AppState& app, int slot);

// What a delete that closes the gap says when it stops while moving the campaign of slot `k` into
// slot k - 1: the failure, and then which slot holds which campaign now (in the list's numbering).
enum class DeleteStage {
    Save,   // copying the save file failed: slot k - 1 is as it was
    Copy,   // copying the other files failed: slot k - 1 holds part of the campaign of slot k
    Cleanup // removing the moved files failed: slot k - 1 holds it all, slot k still part of it
};
files::Result StoppedDelete(int selected, int k, DeleteStage stage, const std::string& failure);

// "squads\squadNN\caption.txt": the caption a squadron folder may carry for its background.
std::string SquadronCaptionFile(int squadron);

} // namespace campaigns
} // namespace vv
