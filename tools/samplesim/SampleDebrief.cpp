/*
 * Builds the recording of a patrol as a list of events and wraps it, with a matching mission file,
 * journal and notes, into named sample files. PatrolDebrief keeps one current waypoint: each fly
 * call appends samples and moves it on, and the hits and wounds written between the legs take
 * their place from it, so the order of the statements is the timeline. Map pixels and feet become
 * the recording's units only when a record is made.
 */
#include "SampleDebrief.h"

#include <cmath>

#include "SampleSquadrons.h"
#include "fixtures/DebriefFixtures.h"

namespace vv::samplesim {
namespace {

using fixtures::DebriefEvent;

constexpr int se5a = 37, albatrosDVa = 8, rumplerCIV = 7;
// These are positions in the Flights list of DebriefSampleFiles, so that list must keep this
// order.
constexpr int jasta = 0, player = 1, twoSeaters = 2; // flight indexes
// Counted from 0 in the events; the mission file gets it plus 1.
constexpr int playerSlot = 0;

struct Waypoint {
    double x, y; // map pixels
    double feet; // altitude
    int minutes; // time to reach it from the previous one
};

// 460 map pixels span 0 to 4194303, so pixel 230 gives 2097151. A negative pixel must not come in:
// converting it to an unsigned integer is undefined.
std::uint32_t worldX(double px) {
    return static_cast<std::uint32_t>(px * 4194303.0 / 460);
}
// Flipped, because pixels count downwards: pixel 0 gives 4194303 and pixel 460 gives 0.
std::uint32_t worldY(double py) {
    return static_cast<std::uint32_t>((1 - py / 460) * 4194303.0);
}
// 16111 feet are 150000 units, so 6000 feet become 55862.
std::uint32_t units(double feet) {
    return static_cast<std::uint32_t>(feet / 16111.0 * 150000);
}

std::vector<std::uint8_t> crlf(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> out;
    for (const std::string& l : lines) {
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

// Samples every 5 seconds along the waypoints, with a little weave so the path looks flown.
void fly(std::vector<DebriefEvent>& out, Waypoint& at, const Waypoint& to, double weave) {
    // Twelve samples a minute. The loop starts at 1 because the starting point is already recorded
    // before the leg begins.
    const int steps = to.minutes * 12;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double wobble = weave * std::sin(i * 0.21);
        const double x = at.x + (to.x - at.x) * t + wobble;
        const double y = at.y + (to.y - at.y) * t + wobble * 0.6;
        const double feet = at.feet + (to.feet - at.feet) * t + 60 * std::sin(i * 0.37);
        // The altitude wave can take a leg that ends on the ground below zero, which an unsigned
        // value cannot hold, hence the floor of 0.
        out.push_back(fixtures::Sample(worldX(x), worldY(y), units(std::max(0.0, feet)), player, playerSlot));
    }
    // Continues from the exact waypoint and not from the last wobbling sample, so the weave does
    // not add up over the legs.
    at = to;
}

// Every record carries the place where it happened: hits and wounds are where the player is.
DebriefEvent there(DebriefEvent e, const Waypoint& at) {
    e.X = worldX(at.x);
    e.Y = worldY(at.y);
    e.Altitude = units(at.feet);
    return e;
}

// The place is the player's even when neither aircraft is his.
DebriefEvent hit(int flight, int slot, int byFlight, int bySlot, const Waypoint& at) {
    return there(fixtures::BulletHit(flight, slot, byFlight, bySlot), at);
}

} // namespace

std::vector<std::uint8_t> PatrolDebrief() {
    std::vector<DebriefEvent> e;
    Waypoint at{150, 190, 0, 0}; // Estree Blanche, by Aire
    // fly leaves out its starting point, so the sample on the ground is added here.
    e.push_back(fixtures::Sample(worldX(at.x), worldY(at.y), 0, player, playerSlot));
    fly(e, at, {175, 160, 6000, 10}, 0.5);
    fly(e, at, {215, 125, 12000, 12}, 0.8);
    fly(e, at, {265, 95, 15000, 9}, 1.0); // over the lines north-east of Ypres
    // The fight over Roulers.
    e.push_back(hit(jasta, 2, player, playerSlot, at));
    fly(e, at, {282, 88, 14200, 1}, 3.0);
    e.push_back(hit(jasta, 2, player, playerSlot, at));
    e.push_back(hit(player, playerSlot, jasta, 0, at));
    e.push_back(hit(player, 2, jasta, 1, at));
    fly(e, at, {290, 96, 13500, 1}, 3.0);
    e.push_back(hit(jasta, 2, player, playerSlot, at));
    e.push_back(hit(player, playerSlot, jasta, 0, at));
    e.push_back(hit(player, 2, jasta, 1, at));
    e.push_back(hit(player, 3, jasta, 3, at));
    e.push_back(hit(jasta, 3, player, 3, at));
    fly(e, at, {284, 104, 12800, 1}, 3.0);
    e.push_back(hit(player, playerSlot, jasta, 0, at));
    e.push_back(hit(player, playerSlot, jasta, 0, at));
    // A crash brings its own place; the Albatros, hit three times by the player above, falls away
    // from his track.
    e.push_back(
        fixtures::CrashAt(worldX(292), worldY(84), jasta, 2, false)); // the Albatros goes down by Roulers
    fly(e, at, {275, 110, 12000, 1}, 3.0);
    e.push_back(hit(player, 3, jasta, 3, at));
    e.push_back(fixtures::CrashAt(worldX(228), worldY(118), player, 3, false)); // an SE5a west of Ypres
    // A two-seater is driven off; then down on the balloon by Courtrai.
    fly(e, at, {305, 112, 10500, 4}, 1.5);
    e.push_back(hit(twoSeaters, 1, player, playerSlot, at));
    e.push_back(hit(player, playerSlot, twoSeaters, 1, at));
    fly(e, at, {326, 118, 4000, 5}, 1.0);
    for (int i = 0; i < 3; ++i)
        e.push_back(there(
            {.Other = 1, .Event = 27, .Slot = playerSlot, .Flight = player, .Byte22 = 22, .Byte23 = 3}, at));
    e.push_back(
        there({.Other = 0, .Event = 24, .Slot = playerSlot, .Flight = player, .Byte22 = 5, .Byte23 = 2}, at));
    e.push_back(there({.Other = 0, .Event = 2}, at));
    fly(e, at, {300, 140, 2500, 3}, 1.0);
    // Home low and west, across the lines south of Armentieres.
    fly(e, at, {240, 170, 3500, 7}, 1.0);
    fly(e, at, {190, 182, 3000, 9}, 0.6);
    fly(e, at, {152, 189, 600, 10}, 0.3);
    fly(e, at, {150, 190, 0, 1}, 0.0);
    return fixtures::DebriefFile(e);
}

std::vector<SampleFile> ShortPatrolFiles() {
    // Samples on a straight line from one map pixel to another, climbing steadily.
    const auto patrol = [](double x0, double y0, double x1, double y1, int samples, double feet) {
        std::vector<DebriefEvent> e;
        for (int i = 0; i < samples; ++i) {
            // Needs at least two samples, or this divides by zero; with 24 samples t runs from 0
            // to 23/23.
            const double t = static_cast<double>(i) / (samples - 1);
            e.push_back(fixtures::Sample(worldX(x0 + (x1 - x0) * t), worldY(y0 + (y1 - y0) * t),
                                         units(feet * t), player, playerSlot));
        }
        return e;
    };
    std::vector<DebriefEvent> last = patrol(150, 190, 265, 95, 24, 9000);
    // After 13 samples an Albatros goes down by Roulers; after 20 the player is wounded.
    last.insert(last.begin() + 20, there({.Other = 0, .Event = 2}, Waypoint{251, 107, 7400, 0}));
    // The later position is inserted first. Done the other way round, this record would push the
    // samples along by one and the wound would come after 19 of them.
    last.insert(last.begin() + 13, fixtures::CrashAt(worldX(290), worldY(80), jasta, 2, false));
    const std::string maps = std::string("vovevir/maps/");
    return {
        {"debrief.dat", fixtures::DebriefFile(last)},
        {maps + "dawn.dat", fixtures::DebriefFile(patrol(120, 150, 240, 170, 13, 6000))},
        {maps + "dusk.dat", fixtures::DebriefFile(patrol(200, 260, 330, 120, 9, 4000))},
    };
}

std::vector<SampleFile> DebriefSampleFiles() {
    // The flights need enough aircraft for the slots the events name: jasta slot 3 and two-seater
    // slot 1 are the last of theirs. 41400000 milliseconds are 11.5 hours.
    fixtures::MissionFile mission{
        .PlayerFlight = player,
        .PlayerSlot = playerSlot + 1,
        .Flights = {{.Squadron = Jasta11,
                     .Mission = 5,
                     .Aircraft = {albatrosDVa, albatrosDVa, albatrosDVa, albatrosDVa}},
                    {.Squadron = No56Squadron,
                     .Mission = 12,
                     .Aircraft = {se5a, se5a, se5a, se5a, se5a},
                     .StartMilliseconds = 41400000}, // 11:30
                    {.Squadron = Jasta11 + 16, .Mission = 1, .Aircraft = {rumplerCIV, rumplerCIV}}}};

    // An earlier mission kept in the pilot folder: a short patrol on the Allied side.
    std::vector<DebriefEvent> earlier;
    // 481 samples, 40 minutes at 5 seconds each. The track swings out from (150, 190) to (210,
    // 140) at the middle and back. 3.14159 is just under pi, so the last sine stays positive and
    // the altitude does not go negative.
    for (int i = 0; i <= 12 * 40; ++i) {
        const double t = i / 480.0;
        earlier.push_back(fixtures::Sample(worldX(150 + 60 * std::sin(t * 3.14159)),
                                           worldY(190 - 50 * t * (1 - t) * 4),
                                           units(9000 * std::sin(t * 3.14159)), player, playerSlot));
    }

    const std::string folder = "vovevir/pilots/campgn02/";
    return {
        {"debrief.dat", PatrolDebrief()},
        {"campaign/campgn02.mis", fixtures::MissionFileBytes(mission)},
        {folder + "patrol1.dat", fixtures::DebriefFile(earlier)},
        {folder + "journal.txt",
         crlf({"23 April 1917",
               "First blood at last. An Albatros over Douai, flown well until the end. I followed him down "
               "to 4,000 feet and saw him hit the ground by the canal.",
               "", "1 October 1917", "Number twelve. The Major says I am to have a flight of my own."})},
        {folder + "vic1.txt", crlf({"Albatros DIII over Douai, 23 April 1917. Confirmed by the artillery."})},
        {folder + "vic2.txt", crlf({"Albatros DIII near Lens. He turned into me and I fired first."})},
    };
}

} // namespace vv::samplesim
