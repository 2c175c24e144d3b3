/*
 * Builds whole sample campaigns in memory from hand-written career tables. Each table function
 * returns a Career, campaignOf turns it into a save, a backup and two mission texts, and finished
 * then numbers the pilots over the whole set, because a roster number depends on the rosters of
 * all earlier slots. RosterFileOf and PhotosOf read the numbers and photo names that finished
 * sets, so they need its output and not a bare campaignOf result. Dates travel as yymmdd integers
 * until they are split into the fixture fields.
 */
#include "SampleCampaigns.h"

#include <algorithm>
#include <cstdio>

#include "SampleDates.h"
#include "SampleSquadrons.h"
#include "model/Slots.h"

namespace vv::samplesim {
namespace {

using fixtures::Entry;
using fixtures::Pilot;

// Aircraft type codes of the reference tables.
namespace ac {
constexpr int AviatikCI = 1, AlbatrosCIII = 2, RolandCLII = 3, AlbatrosDII = 4, HalberstadtDII = 5,
              AlbatrosDIII = 6, RumplerCIV = 7, AlbatrosDVa = 8, FokkerDr1 = 10, PfalzDIII = 12,
              FokkerDVII = 15, GermanBalloon = 18, Nieuport17 = 21, SpadVII = 23, Nieuport24 = 24,
              SpadXIII = 27, BE2c = 29, DH2 = 30, FE2b = 31, Strutter = 32, Pup = 33, Triplane = 34, RE8 = 35,
              Camel = 36, SE5a = 37, DH4 = 38, AlliedBalloon = 41, BristolFighter = 42;
} // namespace ac

// Medal codes.
namespace medal {
// Medals use the same Entry::Code field as victories, and the numbers overlap: 5 is a medal here
// and HalberstadtDII above. Only the list an entry stands in tells them apart, so a medal code
// must never go into Victories.
constexpr int MilitaryCross = 3, DistinguishedServiceCross = 5, MedailleMilitaire = 7, CroixDeGuerre = 8,
              Hohenzollern = 12, IronCross1 = 13, IronCross2 = 14;
} // namespace medal

constexpr int killedInAction = 6;
constexpr int prisonerOfWar = 8;

// Fills only what a career table knows: Squadron is set later by campaignOf, the photo, the
// attributes and a roster pilot's number by finished. The tables use nation 0 for Germans, 1 for
// French, 2 for British and 3 for Americans.
Pilot person(int nation, int rank, std::string first, std::string last, std::vector<Entry> victories = {},
             std::vector<Entry> medals = {}, int status = 0) {
    return {.Nationality = nation,
            .LastName = std::move(last),
            .FirstName = std::move(first),
            .Rank = rank,
            .Victories = std::move(victories),
            .Medals = std::move(medals),
            .Status = status};
}

// Puts an entry's date back into one integer with the year foremost, so that a plain comparison is
// chronological: 170930 is less than 171001.
int dateOf(const Entry& e) {
    return Yymmdd(e.Day, e.Month, e.Year);
}

std::string dateText(int yymmdd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", DayOf(yymmdd), MonthOf(yymmdd), YearOf(yymmdd));
    return buf;
}

std::string timeText(int hour, int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

// What a campaign is made of before it becomes file bytes.
struct Career {
    int Squadron = 0;
    std::string SquadronName;
    int Location = 0;
    int Date = 0; // yymmdd
    int Hour = 10;
    int Minute = 0;
    Pilot Player;
    std::vector<Pilot> Roster;
    int BackupDate = 0; // the day of the mission before the current one
    int Enlisted = 0;
    std::string Orders;
    std::vector<std::string> Journal;
    std::vector<std::string> Patches;
};

// Date and time are parameters because campaignOf calls this twice, for the current mission and
// for the backup's. Squadron and orders are the same in both texts.
std::string missionText(const Career& c, int date, int hour, int minute) {
    return "SKYREACH MISSION ORDERS\r\nSquadron: " + c.SquadronName + "\r\nDate: " + dateText(date) +
           "\r\nTake-off: " + timeText(hour, minute) + "\r\nOrders: " + c.Orders + "\r\n";
}

SampleCampaign campaignOf(int slot, Career c) {
    c.Player.Squadron = c.Squadron;
    // One squadron and one nation per campaign: the nationality a table gives a roster pilot is
    // overwritten, so a mixed roster cannot be made this way.
    for (Pilot& p : c.Roster) {
        p.Squadron = c.Squadron;
        p.Nationality = c.Player.Nationality;
    }
    fixtures::Save save{.LocationCode = c.Location,
                        .SquadronName = c.SquadronName,
                        .FileName = "campgn" + SlotTag(slot) + ".dat",
                        .Day = DayOf(c.Date),
                        .Month = MonthOf(c.Date),
                        .Year = YearOf(c.Date),
                        .Hour = c.Hour,
                        .Minute = c.Minute,
                        .Player = c.Player,
                        .Roster = c.Roster};

    // The backup is the campaign as it stood on the morning of the mission before: what came after
    // it is not there yet, and the pilot was still flying.
    fixtures::Save backup = save;
    backup.Day = DayOf(c.BackupDate);
    backup.Month = MonthOf(c.BackupDate);
    backup.Year = YearOf(c.BackupDate);
    // This fixed 08:30 must match the 8 and 30 passed to missionText for the backup below, or the
    // save and its orders would disagree about the take-off.
    backup.Hour = 8;
    backup.Minute = 30;
    // The comparison is strict, so an entry dated on the backup day itself stays. The ace's last
    // SPAD is of 170818 and his BackupDate is 170818, so both his saves hold all 24 victories.
    auto later = [&](const Entry& e) { return dateOf(e) > c.BackupDate; };
    std::erase_if(backup.Player.Victories, later);
    std::erase_if(backup.Player.Medals, later);
    // Needed for the killed and the captured pilot, whose status 6 or 8 would otherwise be copied
    // into a save dated before their last mission.
    backup.Player.Status = 0;

    return {.Save = save,
            .Backup = backup,
            .EnlistedOn = c.Enlisted,
            .Mission = missionText(c, c.Date, c.Hour, c.Minute),
            .BackupMission = missionText(c, c.BackupDate, 8, 30),
            .Journal = c.Journal,
            .PatchesLastInUse = c.Patches};
}

// Slot 0: an ace of Jasta 11 in Flanders, August 1917. His 24 victories have earned the Pour le
// Merite, which the next "Next Event" awards; the Dr1 arrives on 1 September. One victory, a SPAD
// XIII in August 1917, is counted as a SPAD VII by the demo's name change rule.
Career ace() {
    using namespace ac;
    // Victories are listed oldest first, because RosterFileOf takes the front one as the earliest.
    // Names hold single bytes above 0x7F as hex escapes. The last roster name is split into two
    // literals because a hex escape swallows every hex digit after it, and the c that follows \xFC
    // would be read as part of the number.
    return {
        .Squadron = Jasta11,
        .SquadronName = "Jasta 11",
        .Location = airfield::Marcke,
        .Date = 170823,
        .Hour = 9,
        .Minute = 40,
        .Player = person(0, 3, "Wilhelm", "Falkenrath",
                         {Dated(161022, BE2c),
                          Dated(161109, FE2b),
                          Dated(161123, DH2),
                          Dated(161220, DH2),
                          Dated(170123, FE2b),
                          Dated(170214, BE2c),
                          Dated(170304, Strutter),
                          Dated(170317, FE2b),
                          Dated(170324, SpadVII),
                          Dated(170402, BE2c),
                          Dated(170408, Nieuport17),
                          Dated(170413, RE8),
                          Dated(170422, FE2b),
                          Dated(170429, Triplane),
                          Dated(170507, AlliedBalloon),
                          Dated(170526, Pup),
                          Dated(170618, RE8),
                          Dated(170624, DH4),
                          Dated(170707, Triplane),
                          Dated(170716, Nieuport24),
                          Dated(170727, Camel),
                          Dated(170803, SE5a),
                          Dated(170812, BristolFighter),
                          Dated(170818, SpadXIII)},
                         {Dated(161125, medal::IronCross2), Dated(170220, medal::IronCross1),
                          Dated(170512, medal::Hohenzollern)}),
        .Roster =
            {person(0, 2, "Hans-Georg", "Wendler",
                    {Dated(161104, BE2c), Dated(161216, FE2b), Dated(170124, DH2), Dated(170216, BE2c),
                     Dated(170306, FE2b), Dated(170325, Strutter), Dated(170405, BE2c), Dated(170411, RE8),
                     Dated(170421, Nieuport17), Dated(170430, FE2b), Dated(170524, Pup), Dated(170607, RE8),
                     Dated(170619, Triplane), Dated(170711, DH4), Dated(170729, Camel), Dated(170814, SE5a)},
                    {Dated(161220, medal::IronCross2), Dated(170310, medal::IronCross1),
                     Dated(170620, medal::Hohenzollern)}),
             person(0, 2, "Paul", "Steinhoff",
                    {Dated(170118, BE2c), Dated(170226, FE2b), Dated(170323, Strutter), Dated(170409, BE2c),
                     Dated(170428, RE8), Dated(170513, Nieuport17), Dated(170602, Pup), Dated(170627, DH4),
                     Dated(170718, Triplane), Dated(170801, Camel), Dated(170816, SE5a)},
                    {Dated(170301, medal::IronCross2), Dated(170615, medal::IronCross1)}),
             person(0, 2, "J\xFCrgen", "Albrecht",
                    {Dated(170313, BE2c), Dated(170406, FE2b), Dated(170427, RE8), Dated(170521, Pup),
                     Dated(170630, Nieuport17), Dated(170724, Camel), Dated(170811, Triplane)},
                    {Dated(170420, medal::IronCross2), Dated(170801, medal::IronCross1)}),
             person(0, 1, "Emil", "Krause", {Dated(170411, BE2c), Dated(170503, FE2b), Dated(170710, RE8)},
                    {Dated(170601, medal::IronCross2)}, killedInAction),
             person(0, 0, "Max",
                    "Br\xFC"
                    "ckner")},
        .BackupDate = 170818,
        .Enlisted = 160305,
        .Orders = "Offensive patrol over Ypres at 4000 metres; meet the flight of Ltn. Wendler over Marcke.",
        .Journal = {"18/08/1917 - A SPAD came down near Zillebeke. Rain since noon, no flying.",
                    "23/08/1917 - The new triplanes are promised for next week."},
        .Patches = {"hangars"},
    };
}

// Slot 1: a French pilot of the Cigognes on the Somme, May 1917; the SPAD XIII comes on 1 June.
Career french() {
    using namespace ac;
    // The balloon of 170504 falls on BackupDate and is the one the journal tells of, so these
    // dates belong together. The last roster pilot has no victories, which sends him through the
    // branch of RosterFileOf that counts back from the campaign date: 170512 less 60 days gives
    // 170313.
    return {
        .Squadron = EscadrilleN3,
        .SquadronName = "Escadrille N.3",
        .Location = airfield::Cachy,
        .Date = 170512,
        .Hour = 14,
        .Minute = 15,
        .Player = person(1, 2, "Lucien", "Marchand",
                         {Dated(160714, AviatikCI), Dated(160802, RolandCLII), Dated(160925, AlbatrosCIII),
                          Dated(161117, HalberstadtDII), Dated(170126, AlbatrosDII),
                          Dated(170406, AlbatrosDIII), Dated(170504, GermanBalloon)},
                         {Dated(160930, medal::CroixDeGuerre), Dated(161201, medal::MedailleMilitaire)}),
        .Roster = {person(
                       1, 3, "Ren\xE9", "Dufresne",
                       {Dated(160318, AviatikCI), Dated(160407, AlbatrosCIII), Dated(160522, AviatikCI),
                        Dated(160704, RolandCLII), Dated(160719, AlbatrosCIII), Dated(160812, HalberstadtDII),
                        Dated(160906, RolandCLII), Dated(161002, AlbatrosDII), Dated(161104, HalberstadtDII),
                        Dated(161215, AlbatrosDII), Dated(170203, AlbatrosDII), Dated(170317, AlbatrosDIII),
                        Dated(170414, AlbatrosDIII), Dated(170429, GermanBalloon)},
                       {Dated(160601, medal::CroixDeGuerre), Dated(160901, medal::MedailleMilitaire)}),
                   person(1, 1, "Marcel", "Vautrin",
                          {Dated(160811, AviatikCI), Dated(161023, AlbatrosCIII), Dated(170215, AlbatrosDII),
                           Dated(170422, AlbatrosDIII)},
                          {Dated(161101, medal::CroixDeGuerre)}),
                   person(1, 0, "Henri", "Laborde")},
        .BackupDate = 170504,
        .Enlisted = 160115,
        .Orders = "Barrage patrol between Peronne and Bapaume; balloon attack if the weather allows.",
        .Journal = {"04/05/1917 - The Drachen at Bapaume burned at the second pass."},
        .Patches = {"hangars", "roundels"},
    };
}

// Slot 2: a flight commander of No. 56 Squadron at Estree Blanche, October 1917; no new aircraft is
// due, so the next event is a squadron leaving Flanders.
Career british() {
    using namespace ac;
    // DebriefSampleFiles builds on this career: its files go into the campgn02 folder, its mission
    // starts at 11:30 and its journal speaks of a first Albatros on 23 April and a twelfth victory
    // on 1 October 1917. Those match the hour, the first entry and the twelfth entry here, so
    // change both places together.
    return {
        .Squadron = No56Squadron,
        .SquadronName = "No. 56 Squadron RFC",
        .Location = airfield::Estree,
        .Date = 171005,
        .Hour = 11,
        .Minute = 30,
        .Player =
            person(2, 2, "Geoffrey", "Ashdown",
                   {Dated(170423, AlbatrosDIII), Dated(170506, AlbatrosDIII), Dated(170526, AlbatrosCIII),
                    Dated(170605, RumplerCIV), Dated(170615, AlbatrosDIII), Dated(170712, GermanBalloon),
                    Dated(170728, AlbatrosDVa), Dated(170817, AlbatrosDVa), Dated(170903, PfalzDIII),
                    Dated(170914, RumplerCIV), Dated(170923, FokkerDr1), Dated(171001, AlbatrosDVa)},
                   {Dated(170621, medal::MilitaryCross)}),
        .Roster = {person(
                       2, 2, "Douglas", "Fenwick",
                       {Dated(170424, AlbatrosDIII), Dated(170430, AlbatrosDIII), Dated(170507, AlbatrosCIII),
                        Dated(170525, AlbatrosDIII), Dated(170603, RumplerCIV), Dated(170612, AlbatrosDIII),
                        Dated(170707, AlbatrosDIII), Dated(170713, GermanBalloon), Dated(170727, AlbatrosDVa),
                        Dated(170809, AlbatrosDVa), Dated(170819, RumplerCIV), Dated(170905, PfalzDIII),
                        Dated(170911, AlbatrosDVa), Dated(170921, AlbatrosDVa), Dated(170930, PfalzDIII)},
                       {Dated(170601, medal::MilitaryCross)}),
                   person(2, 1, "Robert", "Hallam",
                          {Dated(170505, AlbatrosDIII), Dated(170607, RumplerCIV),
                           Dated(170628, AlbatrosDIII), Dated(170716, AlbatrosDVa),
                           Dated(170805, AlbatrosDVa), Dated(170822, PfalzDIII), Dated(170912, AlbatrosDVa),
                           Dated(170928, RumplerCIV)},
                          {Dated(170901, medal::MilitaryCross)}),
                   person(2, 0, "Thomas", "Bradwell", {Dated(170926, AlbatrosDVa)})},
        .BackupDate = 171001,
        .Enlisted = 161002,
        .Orders = "Offensive patrol, Roulers to Menin, at 15000 feet.",
        .Journal = {},
        .Patches = {},
    };
}

// Slot 3: an American pursuit pilot near Chateau-Thierry, July 1918; the SPAD XIII is due on
// 20 July.
Career american() {
    using namespace ac;
    return {
        .Squadron = Aero94th,
        .SquadronName = "94th Aero Squadron",
        .Location = airfield::Touquin,
        .Date = 180702,
        .Hour = 7,
        .Minute = 5,
        .Player = person(3, 1, "James", "Whitcomb",
                         {Dated(180519, PfalzDIII), Dated(180602, AlbatrosDVa), Dated(180630, FokkerDVII)}),
        .Roster = {person(3, 2, "Walter", "Kinnaird",
                          {Dated(180429, PfalzDIII), Dated(180508, AlbatrosDVa), Dated(180517, RumplerCIV),
                           Dated(180528, PfalzDIII), Dated(180610, AlbatrosDVa), Dated(180627, FokkerDVII)},
                          {Dated(180615, medal::DistinguishedServiceCross)}),
                   person(3, 1, "Frank", "Delaney", {Dated(180521, RumplerCIV), Dated(180616, PfalzDIII)}),
                   person(3, 0, "Samuel", "Pryor", {Dated(180701, FokkerDVII)})},
        .BackupDate = 180630,
        .Enlisted = 171115,
        .Orders = "Protection patrol for the Salmsons of the 1st Aero over the Marne bridges.",
        .Journal = {},
        .Patches = {},
    };
}

// Slot 4: a German pilot killed in action over the Somme in April 1918 (his backup shows him alive
// two days earlier).
Career killed() {
    using namespace ac;
    // All the player's victories and medals are earlier than 180412, so apart from date and time
    // the status, 6 in the save and 0 in the backup, is the one thing that tells his two records
    // apart.
    return {
        .Squadron = Jasta5,
        .SquadronName = "Jasta 5",
        .Location = airfield::Epinoy,
        .Date = 180414,
        .Hour = 10,
        .Minute = 50,
        .Player =
            person(0, 1, "Otto", "Riemann",
                   {Dated(171130, Camel), Dated(180118, RE8), Dated(180322, SE5a), Dated(180327, Camel)},
                   {Dated(171205, medal::IronCross2)}, killedInAction),
        .Roster = {person(0, 2, "Gustav", "Leonhardt",
                          {Dated(170915, RE8), Dated(171009, Camel), Dated(171104, SE5a),
                           Dated(171130, Camel), Dated(180103, BristolFighter), Dated(180216, Camel),
                           Dated(180321, RE8), Dated(180324, SE5a), Dated(180402, Camel)},
                          {Dated(171010, medal::IronCross2), Dated(180101, medal::IronCross1)}),
                   person(0, 1, "Ludwig", "Sauer", {Dated(180112, RE8), Dated(180325, Camel)})},
        .BackupDate = 180412,
        .Enlisted = 170601,
        .Orders = "Escort for the Schusta over Albert; return by the Roman road.",
        .Journal = {"12/04/1918 - Low clouds. Sauer got a Camel down behind Albert yesterday.",
                    "14/04/1918 - Patrol at first light."},
        .Patches = {},
    };
}

// Slot 5: a Bristol Fighter pilot of No. 48 Squadron taken prisoner in May 1917.
Career prisoner() {
    using namespace ac;
    return {
        .Squadron = No48Squadron,
        .SquadronName = "No. 48 Squadron RFC",
        .Location = airfield::VertGalant,
        .Date = 170505,
        .Hour = 18,
        .Minute = 20,
        .Player = person(2, 1, "Edward", "Thornbury",
                         {Dated(170411, AlbatrosDIII), Dated(170429, AlbatrosDIII)}, {}, prisonerOfWar),
        .Roster = {person(2, 2, "Alan", "Hartigan",
                          {Dated(170409, AlbatrosDIII), Dated(170414, AlbatrosDIII),
                           Dated(170422, AlbatrosCIII), Dated(170424, AlbatrosDIII),
                           Dated(170430, RolandCLII), Dated(170503, AlbatrosDIII)},
                          {Dated(170501, medal::MilitaryCross)}),
                   person(2, 0, "George", "Munro")},
        .BackupDate = 170502,
        .Enlisted = 160920,
        .Orders = "Line patrol Arras to Lens; photographic escort at 18.00.",
        .Journal = {},
        .Patches = {},
    };
}

// Slot 6: a new American pilot a few days at the front, without victories yet.
Career fresh() {
    using namespace ac;
    // Has to stay the last campaign of DemoCampaigns, which removes the photo of whichever player
    // comes last.
    return {
        .Squadron = Aero27th,
        .SquadronName = "27th Aero Squadron",
        .Location = airfield::Saints,
        .Date = 180725,
        .Hour = 16,
        .Minute = 0,
        .Player = person(3, 0, "Charles", "Whitfield"),
        .Roster = {person(3, 1, "Harold", "Vance",
                          {Dated(180701, PfalzDIII), Dated(180714, FokkerDVII), Dated(180719, AlbatrosDVa)}),
                   person(3, 0, "Ernest", "Hollis")},
        .BackupDate = 180722,
        .Enlisted = 180210,
        .Orders = "Practice flight with the flight leader behind the lines.",
        .Journal = {},
        .Patches = {},
    };
}

// Pads to three digits: 1 gives pilot001.bmp and 101 gives pilot101.bmp. Players count from 1 and
// roster pilots from 101, so the two ranges stay apart for up to 100 campaigns.
void photograph(Pilot& p, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "pilot%03d.bmp", number);
    p.Photo = name;
}

// Made-up values for the five attributes the simulator keeps per pilot.
void characterise(Pilot& p, int index) {
    // Each value lies between 20 and 79 as long as the index is not negative, and the same index
    // gives the same values on every run. Index 0 yields 20, 73, 66, 59 and 52; the third comes
    // from 2 * 53 = 106 and 106 % 60 + 20 = 66.
    for (std::size_t i = 0; i < p.Attributes.size(); ++i)
        p.Attributes[i] = static_cast<std::uint32_t>(20 + (index * 37 + static_cast<int>(i) * 53) % 60);
}

// Photos, pilot numbers and attributes, the same way for every set: the players' photos are
// pilot001.bmp, pilot002.bmp... by slot, the roster pilots' pilot101.bmp on, numbered as in the
// simulator's pilot list.
std::vector<SampleCampaign> finished(std::vector<SampleCampaign> campaigns) {
    // Number of the first roster pilot of the current campaign, counted on over all campaigns. In
    // the demo the ace's five pilots get 0 to 4, and the French roster starts at 5 with
    // pilot106.bmp.
    int rosterNumber = 0;
    for (std::size_t slot = 0; slot < campaigns.size(); ++slot) {
        for (fixtures::Save* save : {&campaigns[slot].Save, &campaigns[slot].Backup}) {
            photograph(save->Player, 1 + static_cast<int>(slot));
            characterise(save->Player, static_cast<int>(slot));
            // Starts again from the same value for the backup, so a pilot keeps his number, photo
            // and attributes in both saves. Counting on with rosterNumber itself would give the
            // backup's pilots new ones.
            int number = rosterNumber;
            for (Pilot& p : save->Roster) {
                p.Number = number;
                photograph(p, 101 + number);
                // Roster pilots count from 50, players from 0. The pattern repeats every 60
                // indexes, so number 10, with index 60, has the same values as the player of slot
                // 0.
                characterise(p, 50 + number);
                ++number;
            }
        }
        rosterNumber += static_cast<int>(campaigns[slot].Save.Roster.size());
    }
    return campaigns;
}

} // namespace

// The order of the list below is the slot order, and other data counts on it: british() must be
// slot 2 for the campgn02 files of DebriefSampleFiles, and fresh() must come last.
std::vector<SampleCampaign> DemoCampaigns() {
    std::vector<SampleCampaign> out;
    int slot = 0;
    for (Career c : {ace(), french(), british(), american(), killed(), prisoner(), fresh()})
        out.push_back(campaignOf(slot++, std::move(c)));
    // Runs before the photo is cleared, since it names a photo for every player and would put this
    // one back.
    out = finished(std::move(out));
    // The newest pilot has not had his photograph taken yet: his save names no photo.
    out.back().Save.Player.Photo.clear();
    // The backup is cleared too, or it would name pilot007.bmp, which PhotosOf does not list
    // because it looks at the current saves and skips empty names.
    out.back().Backup.Player.Photo.clear();
    return out;
}

// Gives at most six campaigns, one per name; a larger count is cut down, and zero or less gives an
// empty list.
std::vector<SampleCampaign> SimpleCampaigns(int count) {
    static const char* const names[][2] = {{"Anton", "Adler"}, {"Bruno", "Becker"}, {"Conrad", "Claus"},
                                           {"Dieter", "Dorn"}, {"Emil", "Eck"},     {"Fritz", "Fink"}};
    constexpr int nameCount = static_cast<int>(std::size(names));
    std::vector<SampleCampaign> out;
    for (int slot = 0; slot < std::min(count, nameCount); ++slot) {
        // Slot 0 flies on 170402, slot 1 on 170409 and slot 5 on 170507. AddDays goes through the
        // day number, so the step over the end of April works; adding 35 to the integer itself
        // would give 170437.
        const int date = AddDays(170402, 7 * slot);
        std::vector<Entry> victories;
        for (int k = 0; k < slot; ++k) victories.push_back(Dated(AddDays(170401, k), ac::BE2c));
        const auto& name = names[slot];
        // Roster, Patches and Minute keep their defaults, so the take-off is on the hour, from
        // 10:00 for slot 0 to 15:00 for slot 5.
        Career c{.Squadron = Jasta11,
                 .SquadronName = "Jasta 11",
                 .Location = airfield::Roucourt,
                 .Date = date,
                 .Hour = 10 + slot,
                 .Player = person(0, 2, name[0], name[1], victories),
                 .BackupDate = AddDays(date, -1),
                 .Enlisted = 160901,
                 .Orders = std::string("Patrol of ") + name[0] + " " + name[1] + ".",
                 .Journal = {std::string("Journal of ") + name[0] + " " + name[1]}};
        out.push_back(campaignOf(slot, std::move(c)));
    }
    return finished(std::move(out));
}

fixtures::Bytes SaveBytes(const fixtures::Save& save, int enlistedOn) {
    fixtures::Bytes bytes = fixtures::CampaignSave(save);
    // An enlistment date of 0 means none and leaves the bytes as CampaignSave made them.
    if (enlistedOn != 0) {
        const std::int32_t day = DayNumberOf(enlistedOn);
        // The day number is stored as 16 bits, low byte first: 0x1234 would be written as 0x34,
        // 0x12. Offset 3291 is field +83 of the player's record, which puts the record's start at
        // 3208. The save must therefore be at least 3293 bytes long, and higher bits of the day
        // number are dropped.
        bytes[3291] = static_cast<std::uint8_t>(day & 0xFF);
        bytes[3292] = static_cast<std::uint8_t>((day >> 8) & 0xFF);
    }
    return bytes;
}

// Reads the current saves, not the backups, and leaves the players out. The pilots come out in
// campaign order, so the numbers finished gave them rise from 0 without gaps.
std::vector<fixtures::RosterFilePilot> RosterFileOf(const std::vector<SampleCampaign>& campaigns) {
    std::vector<fixtures::RosterFilePilot> out;
    for (const SampleCampaign& c : campaigns)
        for (std::size_t i = 0; i < c.Save.Roster.size(); ++i) {
            const Pilot& p = c.Save.Roster[i];
            // He joined three weeks before his first victory, or two months before the campaign's date.
            const int firstVictory = p.Victories.empty() ? 0 : dateOf(p.Victories.front());
            // The ace's first roster pilot has his first victory on 161104, so he joined on
            // 161014. The ace's last one has none, so 170823 less 60 days makes it 170624.
            const int joined = firstVictory != 0
                                   ? AddDays(firstVictory, -21)
                                   : AddDays(Yymmdd(c.Save.Day, c.Save.Month, c.Save.Year), -60);
            fixtures::RosterFilePilot r{.Number = p.Number,
                                        .LastName = p.LastName,
                                        .FirstName = p.FirstName,
                                        .Victories = p.Victories};
            // The lists after the victories: medals, squadron transfers (oldest first), promotions.
            r.OtherLists[0] = p.Medals;
            // Every other pilot came from the next squadron of his nation five months before.
            if (i % 2 == 0) r.OtherLists[1].push_back(Dated(AddDays(joined, -150), p.Squadron + 1));
            // Must follow the transfer above, as the list runs oldest first. For the ace's first
            // roster pilot, index 0, the dates are 160517 and then 161014; a pilot with an odd
            // index has only this entry.
            r.OtherLists[1].push_back(Dated(joined, p.Squadron));
            out.push_back(std::move(r));
        }
    return out;
}

// Photos come out in the order the saves are walked, each player before his roster. A look is
// worked out from that position, so adding or removing a pilot changes the faces of those after
// him.
std::vector<SamplePhoto> PhotosOf(const std::vector<SampleCampaign>& campaigns) {
    std::vector<SamplePhoto> out;
    int index = 0;
    auto add = [&](const Pilot& p) {
        if (p.Photo.empty()) return;
        // Each file name is listed once; the first pilot to name it decides the look.
        if (std::any_of(out.begin(), out.end(), [&](const SamplePhoto& s) { return s.Name == p.Photo; }))
            return;
        // French pilots may wear the kepi; the others a cap, a flying helmet or nothing.
        const int headgears = p.Nationality == 1 ? 4 : 3;
        // The French player of the demo has index 6, after the ace and his five roster pilots:
        // headgear (42 + 1) % 4 = 3, a value only a French pilot can get, no moustache as 6 % 3 is
        // 0, and tone 7 % 4 = 3. The number of medals becomes the decorations, so the ace has
        // three.
        out.push_back({p.Photo, PortraitLook{.Nationality = p.Nationality,
                                             .Headgear = (index * 7 + p.Nationality) % headgears,
                                             .Moustache = index % 3 == 1,
                                             .Skin = index % 3,
                                             .Tone = (index + p.Nationality) % 4,
                                             .Decorations = static_cast<int>(p.Medals.size())}});
        ++index;
    };
    for (const SampleCampaign& c : campaigns) {
        add(c.Save.Player);
        for (const Pilot& p : c.Save.Roster) add(p);
    }
    return out;
}

} // namespace vv::samplesim
