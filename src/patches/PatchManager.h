#pragma once
// Installing and removing patches. A patch is a folder "patches\NAME" of the program folder whose
// subfolders name where their files go: "date", "season" and "season3d" into the program's dated
// libraries, "paint" into the simulator's paint folder, any other name T into "..\data\T". The
// patches in use are kept, oldest first, in "ptchlist.txt". Every simulator file a patch replaces
// is kept in the originals store first (patches/Originals.h); a removed patch's files are put back
// from the newest other patch that has them, else from the backup set, else from the originals.

#include <functional>
#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv {

class AppState;

namespace patches {

inline constexpr const char* PatchStore = "patches";

// The two lists of the Patches and Files screen.
struct PatchLists {
    std::vector<std::string> Available; // the folders of the patch store
    std::vector<std::string> InUse;     // PatchesInUse: installed patches, oldest first
};

// The folders of the patch store in their listing order, and "ptchlist.txt" without its empty
// lines.
PatchLists LoadPatchLists();

// What an Add or a Remove did: whether the lists changed, and whether every target file was
// handled; where one could not be copied or deleted, the message naming them (the one the user
// was told at the end).
struct PatchOutcome {
    bool listChanged = false;
    files::Result done;
};

// Shown after each copied bitmap while a patch is installed (the screen's live preview). The path
// is a program path.
using PreviewFn = std::function<void(const std::string& bitmap)>;

// Add: installs the available patch `name` (empty: none selected) after the questions, appends it
// to `inUse` and "ptchlist.txt". Sets LastTransferDate to 0 first, in "lastdate.txt" too.
PatchOutcome AddPatch(AppState& app, std::vector<std::string>& inUse, const std::string& name,
                      const PreviewFn& preview = {});

// Remove: entry `index` of `inUse` (-1: none selected). Every file the patch installed is replaced
// from the newest other patch in use that has it, the backup set or the originals; a file is
// deleted only when it existed nowhere before, and one whose replacement cannot be copied stays as
// it is. The patch leaves `inUse` and "ptchlist.txt" only when all of its files are back, so a
// second Remove retries the rest. An entry with no patch folder leaves the list with a message.
PatchOutcome RemovePatch(AppState& app, std::vector<std::string>& inUse, int index);

// What Remove would do to each file entry `index` of `inUse` placed, one line a file: "x.dat comes
// back from alpha", "... from the backup set", "... from the originals", "... is deleted (the
// simulator had no such file)", or "... was changed since the patch placed it: kept". Empty for no
// entry or one without a patch folder.
std::vector<std::string> RemovalPreview(const std::vector<std::string>& inUse, int index);

// The Conflicts window's lines. One per file placed by more than one patch of `lists` (available or
// in use): "data\simpatch\x.dat: alpha, beta (in place: beta)", the patches in use first, oldest
// first, then the others; "(none in use)" when no patch in use has it.
std::vector<std::string> ConflictLines(const PatchLists& lists);
// The files the available patch `name` would take over from patches in use, from the newest that
// has each: "x.dat from alpha". Empty for a patch in use or no patch.
std::vector<std::string> TakeOverLines(const std::vector<std::string>& inUse, const std::string& name);
// Both, as the Conflicts window shows them together, each patch folder listed once.
struct ConflictView {
    std::vector<std::string> Conflicts;
    std::vector<std::string> TakeOver;
};
ConflictView ConflictViews(const PatchLists& lists, const std::string& available);

// What the description box says about a patch: one line per type folder, with where its files
// go and how many there are. Empty for a name that is no folder of the store.
std::vector<std::string> DescribePatch(const std::string& name);

} // namespace patches
} // namespace vv
