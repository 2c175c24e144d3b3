/*
 * Writes a chosen sample set to disk as a simulator folder with the program folder inside it.
 * Layout checks the set's name, makes both folders and hands two Output writers, one rooted at
 * each, to the function that composes the set. Failures are not reported call by call: each Output
 * remembers its first error and skips its later writes, and Layout asks both at the end. The
 * resource files are copied only after that, so they replace pictures of the same name.
 */
#include "SampleSim.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "Bitmaps.h"
#include "model/Files.h"
#include "SampleCampaigns.h"
#include "SampleDebrief.h"
#include "SamplePatches.h"
#include "SampleSettings.h"
#include "SampleSounds.h"
#include "SampleSquadrons.h"
#include "SampleUop.h"
#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/Preferences.h"
#include "model/Slots.h"
#include "model/Tables.h"

namespace fs = std::filesystem;

namespace vv::samplesim {
namespace {

// Writes below one folder ("/"-separated relative names) and keeps the first failure; after it
// nothing more is written.
class Output {
public:
    explicit Output(fs::path root) : root_(std::move(root)) {}

    // Empty as long as every write so far has succeeded; once set, the text is not replaced by a
    // later failure.
    const std::string& error() const { return error_; }

    void folder(const std::string& relative) {
        if (!error_.empty()) return;
        std::error_code ec;
        const fs::path path = root_ / files::SystemPath(relative);
        // Makes missing parents too and accepts a folder that already exists, so callers may name
        // the same folder repeatedly and in any order.
        fs::create_directories(path, ec);
        if (ec) error_ = "cannot create " + files::SystemName(path) + ": " + ec.message();
    }

    void file(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = root_ / files::SystemPath(relative);
        // The parent is cut back to a name below the root because folder() puts the root in front
        // again: "campaign/campgn00.dat" asks for "campaign". folder() does nothing after an
        // earlier failure and records its own, so the one check that follows covers both cases.
        folder(files::SystemName(path.parent_path().lexically_relative(root_)));
        if (!error_.empty()) return;
        // Binary mode keeps line ends and data bytes exactly as given, and an existing file is
        // replaced as a whole.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test comes after it; a disk that fills up during the
        // flush would otherwise go unnoticed. A failed open or write leaves the stream in a failed
        // state too, so one test covers all three.
        out.close();
        if (!out) error_ = "cannot write " + files::SystemName(path);
    }

    void text(const std::string& relative, const std::string& content) {
        file(relative, std::vector<std::uint8_t>(content.begin(), content.end()));
    }

    // Text files of the simulator and the program: every line ends in CR LF.
    void lines(const std::string& relative, const std::vector<std::string>& lines) {
        std::string content;
        for (const std::string& line : lines) content += line + "\r\n";
        text(relative, content);
    }

    void picture(const std::string& relative, const Canvas& canvas) { file(relative, BmpFile(canvas)); }

private:
    fs::path root_;
    std::string error_;
};

// Copies the files directly inside the resource folder and leaves its subfolders out. Returns an
// empty text on success, and also when no resource folder was given.
std::string copyResources(const fs::path& resources, const fs::path& program) {
    if (resources.empty()) return {};
    std::error_code ec;
    for (fs::directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::copy_file(it->path(), program / it->path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + files::SystemName(it->path()) + ": " + ec.message();
    }
    // The loop ends both at the last entry and when the folder cannot be opened or read further;
    // the error code tells the two apart.
    return ec ? "cannot read " + files::SystemName(resources) + ": " + ec.message() : std::string();
}

// The folders every installed simulator has.
void simulatorFolders(Output& sim) {
    for (const char* folder : {"campaign", "data/simpatch", "data/shellpat", "data/3dpatch", "data/shellsnd"})
        sim.folder(folder);
}

// A campaign's position in the list is its slot, so reordering the list renames its files. The
// pilot folder is made for every slot, but a journal or patch list only where there is one, so
// that a missing file is not turned into an empty one. Photos are gathered once from the whole
// list after the slots are written.
void campaigns(Output& sim, const std::vector<SampleCampaign>& list) {
    const std::string program = std::string(ProgramFolderName) + "/";
    for (std::size_t slot = 0; slot < list.size(); ++slot) {
        const SampleCampaign& c = list[slot];
        const std::string tag = SlotTag(static_cast<int>(slot));
        sim.file("campaign/campgn" + tag + ".dat", SaveBytes(c.Save, c.EnlistedOn));
        sim.text("campaign/campgn" + tag + ".mis", c.Mission);
        sim.file("campaign/backup" + tag + ".dat", SaveBytes(c.Backup, c.EnlistedOn));
        sim.text("campaign/backup" + tag + ".mis", c.BackupMission);
        const std::string folder = program + "pilots/campgn" + tag;
        sim.folder(folder);
        if (!c.Journal.empty()) sim.lines(folder + "/journal.txt", c.Journal);
        if (!c.PatchesLastInUse.empty()) sim.lines(folder + "/ptchlist.txt", c.PatchesLastInUse);
    }
    for (const SamplePhoto& photo : PhotosOf(list))
        sim.picture("data/shellpat/" + photo.Name, Portrait(photo.Look));
}

fixtures::Bytes pilotNames() {
    std::vector<fixtures::PilotName> names;
    // Codes without a built-in aircraft are skipped, so a name's position in the list need not
    // equal its code. That is why the renaming below compares the code instead of indexing.
    for (int code = 0; code <= 42; ++code)
        if (const auto type = BuiltinAircraft(code)) names.push_back({code, std::string(type->Name)});
    // An add-on's spelling of a few types.
    for (auto& n : names) {
        if (n.Code == 10) n.Name = "Fokker Dr.I";
        if (n.Code == 36) n.Name = "Sopwith F.1 Camel";
        if (n.Code == 37) n.Name = "RAF SE5a";
        if (n.Code == 42) n.Name = "Bristol F.2b";
    }
    return fixtures::PilotNamesFile(names);
}

std::vector<std::string> preferences() {
    // Only the settings that differ for the demo are assigned; the others keep what a new
    // Preferences object holds.
    Preferences prefs;
    prefs.awardDecorations = 1;
    prefs.StepTime = 1;
    prefs.MinStep = "1";
    prefs.MaxStep = "10";
    prefs.dateChecks = 1;
    return PreferenceLines(prefs);
}

// The program folder's libraries of files by date, season and hour (copied into the patch folders
// by the dated transfer), each file a small tile of what it stands for.
void datedLibraries(Output& program) {
    const Rgb black{20, 20, 20}, linen{214, 206, 184};
    program.picture("date/160301/camo16.bmp", Tile(TileKind::Stripes, {124, 112, 70}, {70, 92, 56}));
    program.picture("date/170401/lozenge.bmp", Tile(TileKind::Lozenge, {92, 80, 124}, {62, 96, 72}));
    // markings.bmp stands in this folder and in 171001 on different grounds, so the picture itself
    // shows which date it came from. The delfile.txt of 180415 names it as well.
    program.picture("date/170401/markings.bmp", Tile(TileKind::Cross, linen, black));
    program.picture("date/171001/markings.bmp", Tile(TileKind::Cross, {180, 172, 150}, black));
    // The straight cross replaced the old markings in April 1918.
    program.picture("date/180415/balken.bmp", Tile(TileKind::Cross, {236, 236, 230}, black, 48));
    program.lines("date/180415/delfile.txt", {"markings.bmp"});

    // The seasons reuse one file name with a different colour each, and the hours below do the
    // same with sky3d.bmp, so a copy from a later folder takes the place of the earlier one.
    program.picture("season/0301/ground.bmp", Tile(TileKind::Plain, {112, 122, 72}, {}));
    program.picture("season/0601/ground.bmp", Tile(TileKind::Plain, {82, 132, 60}, {}));
    program.picture("season/1101/ground.bmp", Tile(TileKind::Plain, {220, 222, 226}, {}));
    program.picture("season/110118/sky.bmp", Tile(TileKind::Sky, {60, 70, 112}, {200, 140, 120}));
    program.picture("season3d/0301/terrain.bmp", Tile(TileKind::Plain, {102, 124, 70}, {}, 64));
    program.picture("season3d/1101/terrain.bmp", Tile(TileKind::Plain, {224, 226, 230}, {}, 64));
    program.picture("season3d/1101/snow.bmp", Tile(TileKind::Stripes, {236, 238, 242}, {200, 206, 214}));
    program.picture("time3d/06/sky3d.bmp", Tile(TileKind::Sky, {120, 130, 172}, {240, 190, 150}, 64));
    program.picture("time3d/12/sky3d.bmp", Tile(TileKind::Sky, {90, 140, 210}, {190, 215, 240}, 64));
    program.picture("time3d/18/sky3d.bmp", Tile(TileKind::Sky, {50, 60, 112}, {230, 140, 90}, 64));
}

void squadronFolder(Output& program) {
    // Folder number 10 is decimal for owner 0A, the one whose name is Jasta 11.
    program.lines(
        "squads/squad10/caption.txt",
        {"Jasta 11", "",
         "Formed in the autumn of 1916 at Douai, Jagdstaffel 11 flew its first patrols over the Arras",
         "front with Albatros fighters. By the spring of 1917 its aircraft wore red noses and tails,",
         "and no German squadron had more victories. In July 1917 it moved to Marcke near Courtrai to",
         "meet the British offensive in Flanders; the first triplanes are promised for September."});
    program.picture("squads/squad10/backgrnd.bmp", AirfieldScene({176, 30, 30}));
}

void demo(Output& sim, Output& program) {
    simulatorFolders(sim);
    // The saves, the photos and pilots.dat all come from this one list, so the roster agrees with
    // the campaigns.
    const std::vector<SampleCampaign> list = DemoCampaigns();
    campaigns(sim, list);
    sim.file("data/squadron.dat", fixtures::SquadronFile(SampleSquadrons()));
    sim.file("data/pilots.dat", fixtures::PilotsFile(RosterFileOf(list)));
    sim.file("data/pnames.dat", pilotNames());
    // A SPAD XIII claimed before the type reached the front was a SPAD VII.
    sim.lines("data/simpatch/pnamechg.txt", {"1B 170801 170915 17"});
    sim.file("data/lastsave.dat", fixtures::LastSaveFile("01"));
    // These lists hold paths from the simulator folder, with the program folder's name already in
    // them where needed, so they go through sim; the other writer would nest a second program
    // folder.
    for (const SampleFile& f : PatchFiles()) sim.file(f.Path, f.Bytes);
    for (const SampleFile& music : SampleMusicFiles()) sim.file(music.Path, music.Bytes);
    // Written as plain text since each file brings its own line ends; lines() would add CR LF to
    // the file that uses LF alone.
    for (const auto& [path, bytes] : SampleSettingsFiles()) sim.text(path, bytes);

    program.lines("cmprefs.txt", preferences());
    program.lines("skaero.txt", SkaeroLines());
    datedLibraries(program);
    squadronFolder(program);
    for (const SampleFile& f : DebriefSampleFiles()) sim.file(f.Path, f.Bytes);
    // The position is the nation number passed to NationalityBackground: german.bmp is drawn for
    // 0, american.bmp for 3.
    const std::array<const char*, 4> backgrounds{"german.bmp", "french.bmp", "british.bmp", "american.bmp"};
    for (int nation = 0; nation < 4; ++nation)
        program.picture(backgrounds[static_cast<std::size_t>(nation)], NationalityBackground(nation));
}

void uop(Output& sim, Output& program, bool cutShort) {
    simulatorFolders(sim);
    const UopSample files = UopSampleFiles(cutShort);
    sim.file("data/squadron.dat", files.Squadrons);
    sim.file("data/pilots.dat", files.Pilots);
    // The text is passed on unchanged, so a file cut inside a record keeps its broken end.
    program.text("skaero.txt", files.Skaero);
}

void patchNames(Output& sim, Output& program) {
    simulatorFolders(sim);
    const std::string cafe = "caf\xC3\xA9";                      // UTF-8, as the system writes it
    const std::string road = "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C"; // Cyrillic
    program.lines("patches/" + cafe + "/simpatch/" + cafe + ".txt", {"menu"});
    program.lines("patches/" + road + "/shellpat/road.dat", {"road"});
    // Has the same relative name as the file of the second patch but other content, so the two can
    // be told apart after a transfer.
    sim.lines("data/shellpat/road.dat", {"the simulator's road"});
    program.lines("ptchlist.txt", {road, "gone"});
}

// Every file says in its text whose it is, so the content of a shared name shows which patch
// supplied it. hangar.dat is in all three patches, tower.dat in alpha and beta; the simulator has
// no tower.dat, flag.dat or smoke.dat of its own.
void sharedPatches(Output& sim, Output& program) {
    simulatorFolders(sim);
    program.lines("patches/alpha/simpatch/hangar.dat", {"alpha hangar"});
    program.lines("patches/alpha/simpatch/tower.dat", {"alpha tower"});
    program.lines("patches/beta/simpatch/hangar.dat", {"beta hangar"});
    program.lines("patches/beta/simpatch/tower.dat", {"beta tower"});
    program.lines("patches/beta/simpatch/field.dat", {"beta field"});
    program.lines("patches/beta/simpatch/flag.dat", {"beta flag"});
    program.lines("patches/gamma/simpatch/hangar.dat", {"gamma hangar"});
    program.lines("patches/gamma/shellpat/smoke.dat", {"gamma smoke"});
    sim.lines("data/simpatch/hangar.dat", {"the simulator's hangar"});
    sim.lines("data/simpatch/field.dat", {"the simulator's field"});
    sim.lines("data/simpatch/notes.txt", {"the player's own tower"});
    // The same text as the simulator's hangar.dat above, so the backup agrees with the installed
    // file.
    program.lines("skbackup/data/simpatch/hangar.dat", {"the simulator's hangar"});
}

// Two downloaded patch archives beside the simulator: a good one whose files sit in a top folder,
// and one with an entry that climbs out of the patch folder.
void patchArchives(Output& sim) {
    simulatorFolders(sim);
    sim.lines("data/simpatch/field.dat", {"the simulator's field"});
    // The name with a trailing slash and no content is the entry of the top folder itself.
    sim.file("downloads/airfield.zip", fixtures::ZipFile({
                                           {"Airfield/", ""},
                                           {"Airfield/simpatch/field.dat", "the patch's field\r\n"},
                                           {"Airfield/shellpat/smoke.dat", "the patch's smoke\r\n"},
                                       }));
    // The second entry goes one folder down and four up, which ends three levels above the folder
    // it is unpacked in.
    sim.file("downloads/climber.zip", fixtures::ZipFile({
                                          {"simpatch/field.dat", "a field\r\n"},
                                          {"simpatch/../../../../evil.dat", "outside\r\n"},
                                      }));
}

void simple(Output& sim, int count) {
    simulatorFolders(sim);
    campaigns(sim, SimpleCampaigns(count));
    sim.file("data/squadron.dat", fixtures::SquadronFile(SampleSquadrons()));
}

} // namespace

// Layout accepts exactly these names. A new set needs its branch there as well: a name without one
// would pass the check and yield just the program folder and the resources, with no error.
std::vector<std::string> SetNames() {
    return {"empty", "demo",    "debrief-cut", "three-campaigns", "five-campaigns",
            "uop",   "uop-cut", "patch-names", "short-patrol", "shared-patches", "patch-archives"};
}

std::string Layout(const fs::path& simulator, const std::string& set, const fs::path& resources) {
    const std::vector<std::string> sets = SetNames();
    // Tested before anything is created, so a misspelt name leaves the disk untouched.
    if (std::find(sets.begin(), sets.end(), set) == sets.end()) return "unknown sample set: " + set;
    std::error_code ec;
    const fs::path program = simulator / ProgramFolderName;
    // Creates the simulator folder on the way, as the parent of the program folder.
    fs::create_directories(program, ec);
    if (ec) return "cannot create " + files::SystemName(program) + ": " + ec.message();
    // Returns ahead of the resource copy, so this set stays empty even when resources are given.
    if (set == "empty") return {};

    Output sim(simulator);
    Output own(program);
    // The cut variant is laid out as the full demo first; its debrief.dat is written afterwards.
    if (set == "demo" || set == "debrief-cut") {
        demo(sim, own);
        if (set == "debrief-cut") {
            // Copied while the simulator was still writing: 17 bytes of the next record.
            std::vector<std::uint8_t> debrief = PatrolDebrief();
            debrief.insert(debrief.end(), debrief.begin(), debrief.begin() + 17);
            sim.file("debrief.dat", debrief);
        }
    } else if (set == "three-campaigns") {
        simple(sim, 3);
    } else if (set == "five-campaigns") {
        simple(sim, 5);
    } else if (set == "uop" || set == "uop-cut") {
        uop(sim, own, set == "uop-cut");
    } else if (set == "patch-names") {
        patchNames(sim, own);
    } else if (set == "shared-patches") {
        sharedPatches(sim, own);
    } else if (set == "patch-archives") {
        patchArchives(sim);
    } else if (set == "short-patrol") {
        simulatorFolders(sim);
        sim.file("data/squadron.dat", fixtures::SquadronFile(SampleSquadrons()));
        for (const SampleFile& f : ShortPatrolFiles()) sim.file(f.Path, f.Bytes);
    }
    // The writers fail independently, so one may go on after the other has stopped; if both
    // failed, the simulator's error is the one returned.
    if (!sim.error().empty()) return sim.error();
    if (!own.error().empty()) return own.error();
    // Resources last: the program's real pictures win over anything drawn here.
    return copyResources(resources, program);
}

} // namespace vv::samplesim
