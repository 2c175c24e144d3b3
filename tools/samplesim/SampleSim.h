#pragma once
// Lays out simulator folders for the demo, the script runner's fixtures and tests: a simulator
// folder with the program folder "vovevir" inside it. Everything is made up here and written the
// same way on every run (byte for byte).
//
// The sets:
//
// "empty"  just the empty program folder.
//
// "demo"   what `make demo` starts the program in:
//   ..\campaign         seven campaigns, campgn00..06 (.dat, .mis, backup .dat, backup .mis; the
//                       backup is the campaign before its last mission, the .mis files are text):
//                       00 Oblt. Wilhelm Falkenrath, Jasta 11, 23/08/1917 in Flanders, 24 victories,
//                          three medals (the Pour le Merite is due), a roster of five pilots with
//                          victories, medals and photos; the Dr1 arrives on 01/09/1917
//                       01 SLt. Lucien Marchand, Escadrille N.3, 12/05/1917, Marne, 7 victories,
//                          2 medals; the SPAD XIII arrives on 01/06/1917
//                       02 Capt. Geoffrey Ashdown, No. 56 Squadron RFC, 05/10/1917, Flanders,
//                          12 victories; next event: squadrons leave Flanders on 15/10/1917
//                       03 Lt. James Whitcomb, 94th Aero Squadron, 02/07/1918 07:05, Marne,
//                          3 victories; the SPAD XIII arrives on 20/07/1918
//                       04 FW. Otto Riemann, Jasta 5, 14/04/1918, killed in action (status 6)
//                       05 Lt. Edward Thornbury, No. 48 Squadron RFC, 05/05/1917, prisoner (status 8)
//                       06 2Lt. Charles Whitfield, 27th Aero Squadron, 25/07/1918, no victories
//   ..\sk2sim.ini       the simulator's settings with two gunnery keys and the rudder on the third
//                       axis among the player's other sections; ..\campaign.ini with LF line ends
//   ..\data             squadron.dat (192 squadrons, see SampleSquadrons.h), pilots.dat (the roster
//                       pilots with victories, medals and squadron transfers), pnames.dat (the built-in names
//                       with a few renamed: Dr1, Camel, SE5a, Bristol Fighter), lastsave.dat (slot
//                       01), shellpat\pilotNNN.bmp (a photo for every pilot the saves name),
//                       simpatch\pnamechg.txt (SPAD XIII victories of 01/08..15/09/1917 count as
//                       SPAD VII: one of slot 00's), the installed patches and the files the patch
//                       screen shows (SamplePatches.h), 3dpatch, shellsnd
//   ..\shellsnd         the simulator's six shell music files; the program folder's German, British
//                       and (partial) French music sets (SampleSounds.h)
//   vovevir             the --resources files, cmprefs.txt (awardDecorations, StepTime with 1..10
//                       days, dateChecks on), skaero.txt (the flyable aircraft types),
//                       ptchlist.txt ("hangars", "roundels"), the patch store (SamplePatches.h),
//                       german/french/british/american.bmp, pilots\campgnNN (journals
//                       for 00, 01 and 04; patch lists for 00 and 01), squads\squad10
//                       (Jasta 11: caption.txt and backgrnd.bmp), and the dated libraries:
//                       date\160301, 170401, 171001 and 180415 (whose delfile.txt removes the
//                       markings.bmp of the earlier folders), season\0301, 0601, 1101 and 110118
//                       (the hour 18 seed), season3d\0301 and 1101, time3d\06, 12 and 18
//
// "debrief-cut"   the demo, with a "..\debrief.dat" that ends 17 bytes into a record (a copy taken
//   while the simulator was still writing it).
//
// "three-campaigns", "five-campaigns"   slots 0..2 or 0..4 of plain German campaigns in Jasta 11
//   (SimpleCampaigns in SampleCampaigns.h: Anton Adler, Bruno Becker, Conrad Claus, Dieter Dorn,
//   Emil Eck with 0, 1, 2... victories, no roster), each with its backup, mission text, photo and a
//   journal.txt "Journal of " + name in pilots\campgnNN; squadron.dat as in the demo; no
//   lastsave.dat (so no campaign is preselected), no preferences, no libraries; the --resources
//   files.
//
// "uop", "uop-cut"   the small squadron.dat, pilots.dat and skaero.txt of UopSampleFiles
//   (SampleUop.h), whole or each ending inside a record; no campaigns.
//
// "patch-names"   a patch store whose folder names are not ASCII: "café" (simpatch\café.txt) and
//   "Путь" (shellpat\road.dat, over the simulator's own); "ptchlist.txt" lists "Путь" and "gone",
//   which names no folder of the store. No campaigns.
//
// "shared-patches"   three patches of the store sharing files: alpha (simpatch hangar.dat,
//   tower.dat), beta (simpatch hangar.dat, tower.dat, field.dat, flag.dat), gamma (simpatch
//   hangar.dat, shellpat smoke.dat); the simulator has hangar.dat (in the backup set too),
//   field.dat and notes.txt of simpatch. None in use, no campaigns.

#include <filesystem>
#include <string>
#include <vector>

namespace vv::samplesim {

inline constexpr const char* ProgramFolderName = "vovevir";

// The named sets Layout knows ("empty", "demo", ...).
std::vector<std::string> SetNames();

// Creates `simulator` (which must not hold a simulator already) laid out as the named set, and
// copies every file of `resources` (when not empty) into its program folder. Returns an error text,
// empty on success.
std::string Layout(const std::filesystem::path& simulator, const std::string& set,
                   const std::filesystem::path& resources = {});

} // namespace vv::samplesim
