#pragma once
// The campaigns of the sample sets: the saves, their backups (the campaign as it stood before its
// last mission), the mission files and the program's own per-campaign files.

#include <string>
#include <vector>

#include "Bitmaps.h"
#include "fixtures/Fixtures.h"

namespace vv::samplesim {

struct SampleCampaign {
    fixtures::Save Save;   // campgnNN.dat
    fixtures::Save Backup; // backupNN.dat
    int EnlistedOn = 0;    // yymmdd; its day number goes into the player's record at +83
    std::string Mission;   // campgnNN.mis (made-up text, CR LF)
    std::string BackupMission;
    std::vector<std::string> Journal;          // pilots\campgnNN\journal.txt, none when empty
    std::vector<std::string> PatchesLastInUse; // pilots\campgnNN\ptchlist.txt, none when empty
};

// Slots 0..6 of the demo: a German ace with 24 victories and three medals (a fourth is due) whose
// roster holds five pilots with victories and photos, a French, a British and an American pilot,
// a German killed in action, a British prisoner of war and a fresh American without victories.
std::vector<SampleCampaign> DemoCampaigns();
// Slots 0..count-1 of plain German campaigns in Jasta 11: the pilot of slot k is called by the
// k-th letter ("Anton Adler", "Bruno Becker", ...), has k victories and flies a week after slot
// k - 1 began; no roster.
std::vector<SampleCampaign> SimpleCampaigns(int count);

// The save with the enlistment date in place.
fixtures::Bytes SaveBytes(const fixtures::Save& save, int enlistedOn);

// The simulator's pilot list for the demo: the roster pilots of every campaign, numbered as in the
// saves, with their victories, their medals and, as the third list, the squadrons they joined
// (every other pilot of a roster came from another squadron of his nation before).
std::vector<fixtures::RosterFilePilot> RosterFileOf(const std::vector<SampleCampaign>& campaigns);

// Every photo the saves name (players and roster pilots) with how it is drawn.
struct SamplePhoto {
    std::string Name;
    PortraitLook Look;
};
std::vector<SamplePhoto> PhotosOf(const std::vector<SampleCampaign>& campaigns);

} // namespace vv::samplesim
