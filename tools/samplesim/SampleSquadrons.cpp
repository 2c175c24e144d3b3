/*
 * Fills a table of squadron records in which the index is the squadron's number. plans() lists
 * most of the squadrons with their formation date and aircraft, and generated() turns each plan
 * into a record, drawing skill, bases and moves from dice with a fixed seed. The records written
 * out by hand are then laid over the table. One set of dice runs through the plans in order, so a
 * plan added, dropped or swapped, or one draw more or less in generated(), can change the
 * squadrons after it.
 */
#include "SampleSquadrons.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "SampleDates.h"

namespace vv::samplesim {
namespace {

using fixtures::AircraftPeriod;
using fixtures::Location;
using fixtures::SquadronRecord;

// A nation also picks the column in Redeployment::Nations, so the values must stay 0 to 3 in this
// order.
enum Nation { German = 0, French = 1, British = 2, American = 3 };
enum Type { Bomber = 0, Fighter = 1, Recon = 2, BomberRecon = 3 };
// A region is the row in airfields below, whose codes must keep to the ranges given in the header.
// German squadrons draw theirs as a bare number from 0 to 3.
enum Region { Marne = 0, Flanders = 1, Verdun = 2, Alsace = 3 };

// Airfields the generated squadrons are based at, by region.
const std::array<std::vector<int>, 4> airfields{{
    {6, 12, 19, 27, 33, 41, 49, 58, 66, 74, 81},
    {104, 118, 131, 145, 158, 172, 187, 203, 215, 226, 238, 249, 262, 271, 286, 298, 311, 327, 344, 356},
    {371, 379, 386, 398, 405, 412, 420, 427, 434, 441, 448, 455},
    {470, 477, 488, 495, 502, 510, 517, 525, 533, 541, 549},
}};

// A fixed sequence, so the squadron file is the same on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // Returns 0 to n - 1; n is the divisor and must be above zero.
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        // The product above wraps at 32 bits, which is the modulus of this generator. The lowest
        // bits of such a generator repeat after few steps, so eight are shifted out: seed 1917
        // gives the state 4204798648, shifted 16424994, and below(10) returns 4.
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// Both ends belong to the period. As yymmdd numbers of one century, dates compare by calendar as
// plain integers: 161031 is below 170101.
struct Period {
    int Code;
    int From; // yymmdd
    int To;
};
using Line = std::vector<Period>;

Location based(int code, int yymmdd) {
    return {.Code = code, .Day = DayOf(yymmdd), .Month = MonthOf(yymmdd), .Year = YearOf(yymmdd)};
}

AircraftPeriod flown(const Period& p) {
    return {.Code = p.Code,
            .FromDay = DayOf(p.From),
            .FromMonth = MonthOf(p.From),
            .FromYear = YearOf(p.From),
            .ToDay = DayOf(p.To),
            .ToMonth = MonthOf(p.To),
            .ToYear = YearOf(p.To)};
}

// A squadron's aircraft from its formation on: types retired before it are left out, and the
// first type it flies starts with the squadron.
std::vector<AircraftPeriod> aircraftFrom(int formed, Line line) {
    // Some lists add types at the end, out of date order. The stable sort keeps the list's order
    // for equal start dates, and it works on the by-value copy, not on the plan.
    std::stable_sort(line.begin(), line.end(),
                     [](const Period& a, const Period& b) { return a.From < b.From; });
    std::vector<AircraftPeriod> out;
    for (Period p : line) {
        if (p.To < formed) continue;
        // Jasta 1, formed 160801, gets codes 0 and 5 both from 160801, while code 4 keeps its
        // 160901. The sorted order survives this.
        p.From = std::max(p.From, formed);
        out.push_back(flown(p));
    }
    return out;
}

// Squadrons were moved between fronts before the great offensives; each redeployment takes some
// of the squadrons of the nations that fought there to the region.
struct Redeployment {
    int Date;
    Region To;
    std::array<bool, 4> Nations;
};
// Must stay in date order, because generated() goes through it once and appends each move to the
// squadron's bases.
const std::array<Redeployment, 11> redeployments{{
    {160215, Verdun, {true, true, false, false}},
    {160620, Marne, {true, true, true, false}},
    {161101, Alsace, {true, true, false, false}},
    {170401, Flanders, {true, true, true, false}},
    {170620, Flanders, {true, true, true, false}},
    {171015, Alsace, {true, true, true, false}},
    {180310, Marne, {true, true, true, false}},
    {180409, Flanders, {true, false, true, false}},
    {180628, Marne, {true, true, false, true}},
    {180805, Verdun, {true, true, false, true}},
    {180901, Verdun, {false, false, false, true}},
}};

// What is settled about a squadron before any dice are thrown. Number is its slot in the table,
// not the number in its name; Aircraft still covers the types' whole service and is cut down
// later.
struct Plan {
    int Number;
    std::string Name;
    int Type;
    int Nation;
    int Formed; // yymmdd
    Line Aircraft;
};

// Draws skill, region and first airfield, then one roll for each move open to the squadron and an
// airfield for each move taken. The 20th Aero Squadron, formed 180614, has its month behind it on
// 180714 and is first considered on 180805.
SquadronRecord generated(const Plan& plan, Dice& dice) {
    SquadronRecord r{.Number = plan.Number, .Name = plan.Name, .Type = plan.Type, .Nation = plan.Nation};
    const int roll = dice.below(10);
    // Rolls 0 and 1 give the extremes, skill 4 and skill 0; the other eight draw again for 1 to 3.
    // The number of draws therefore differs between squadrons.
    r.Skill = roll == 0 ? 4 : roll == 1 ? 0 : 1 + dice.below(3);

    // Stays Alsace for American squadrons, which take the default case and make no draw.
    Region region = Alsace;
    switch (plan.Nation) {
    case German:
        region = static_cast<Region>(dice.below(4));
        break;
    case French:
        region = std::array{Verdun, Marne, Alsace}[static_cast<std::size_t>(dice.below(3))];
        break;
    case British:
        region = dice.below(10) < 7 ? Flanders : Marne;
        break;
    default:
        break;
    }
    auto airfieldIn = [&](Region reg) {
        const auto& list = airfields[static_cast<std::size_t>(reg)];
        return list[static_cast<std::size_t>(dice.below(static_cast<int>(list.size())))];
    };
    r.Locations.push_back(based(airfieldIn(region), plan.Formed));
    for (const Redeployment& move : redeployments) {
        // A new squadron settles in for a month before it can be moved.
        if (move.Date <= AddDays(plan.Formed, 30) || !move.Nations[static_cast<std::size_t>(plan.Nation)])
            continue;
        // A squadron already in the region is passed over without a roll; otherwise rolls 0 to 2
        // move it. One taken to Flanders on 170401 is thus not moved again on 170620.
        if (move.To == region || dice.below(10) >= 3) continue;
        region = move.To;
        r.Locations.push_back(based(airfieldIn(region), move.Date));
    }
    r.Aircraft = aircraftFrom(plan.Formed, plan.Aircraft);
    return r;
}

std::string ordinal(int n) {
    // tens holds the last two digits, as the exception for 11 to 13 needs: 13 and 213 take "th",
    // but 103 takes "rd".
    const int tens = n % 100, units = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : units == 1               ? "st"
                         : units == 2               ? "nd"
                         : units == 3               ? "rd"
                                                    : "th";
    return std::to_string(n) + suffix;
}

// --- Aircraft of each nation and role, in the periods they served at the front.

Line germanFighters(int jasta) {
    // These six types are common to the Jagdstaffeln, and the number adds others: Jasta 15 gains
    // codes 10 and 16, Jasta 10 gains 12 and 16, Jasta 2 none. aircraftFrom() later sorts the
    // additions in by date.
    Line line{{0, 150801, 161031}, {5, 160601, 170228}, {4, 160901, 170430},
              {6, 170101, 171031}, {8, 170715, 180630}, {15, 180501, 181111}};
    if (jasta % 3 == 0) line.push_back({10, 171015, 180531});
    if (jasta % 3 == 1) line.push_back({12, 170915, 180731});
    if (jasta % 5 == 0) line.push_back({16, 180815, 181111});
    return line;
}

// index is the place in the fighter list of plans(), 0 to 35, not the escadrille's number.
Line frenchFighters(int index) {
    Line line{{19, 150801, 160531},
              {20, 160101, 161031},
              {21, 160501, 170731},
              {23, 160901, 180430},
              {27, 170701, 181111}};
    if (index % 2 == 0) line.push_back({24, 170301, 171231});
    return line;
}

// A letter without a case of its own gets the naval list, which plans() asks for with 'R'.
Line britishFighters(char kind) {
    switch (kind) {
    case 'S':
        return {{30, 160201, 170430}, {37, 170601, 181111}}; // DH2, then SE5a
    case 'N':
        return {{21, 160401, 171231}, {37, 171201, 181111}}; // Nieuports, then SE5a
    case 'C':
        return {{33, 161101, 170930}, {36, 170701, 181111}}; // Pup, then Camel
    case 'P':
        return {{23, 161001, 180131}, {36, 180101, 181111}}; // SPAD VII, then Camel
    case 'B':
        return {{31, 151001, 170531}, {42, 170401, 181111}}; // FE2b, then Bristol Fighter
    default:
        return {{33, 161001, 170531}, {34, 170201, 171130}, {36, 170801, 181111}}; // naval
    }
}

// --- The squadrons of the demo campaigns.

SquadronRecord jasta11() {
    using namespace airfield;
    // The listed dates take it from Flanders to Marne on 180315, without dice. Codes 4 and 6
    // overlap from 170115 to 170331. plans() fills this slot too, and this record replaces that
    // one.
    return {.Number = Jasta11,
            .Name = "Jasta 11",
            .Type = Fighter,
            .Nation = German,
            .Skill = 4,
            .Locations = {based(Douai, 160928), based(Roucourt, 170110), based(Marcke, 170702),
                          based(Bertangles, 180315), based(Cachy, 180601)},
            .Aircraft = {flown({4, 161001, 170331}), flown({6, 170115, 170930}), flown({8, 170715, 180331}),
                         flown({10, 170901, 180630}), flown({15, 180501, 181111})}};
}

SquadronRecord jasta5() {
    using namespace airfield;
    return {.Number = Jasta5,
            .Name = "Jasta 5",
            .Type = Fighter,
            .Nation = German,
            .Skill = 3,
            .Locations = {based(Bohain, 160821), based(Bellevue, 170301), based(Epinoy, 180315),
                          based(Valheureux, 180801)},
            .Aircraft = {flown({5, 160901, 170228}), flown({4, 161015, 170430}), flown({6, 170201, 171031}),
                         flown({8, 170901, 180531}), flown({15, 180520, 181111})}};
}

SquadronRecord escadrilleN3() {
    using namespace airfield;
    return {.Number = EscadrilleN3,
            .Name = "Escadrille N.3",
            .Type = Fighter,
            .Nation = French,
            .Skill = 4,
            .Locations = {based(Saints, 150815), based(Lemmes, 160301), based(Cachy, 160620),
                          based(Bergues, 170620), based(Epinoy, 180315)},
            .Aircraft = {flown({19, 150815, 160430}), flown({20, 160115, 160930}),
                         flown({21, 160501, 170630}), flown({23, 160901, 180301}),
                         flown({27, 170601, 181111})}};
}

// plans() leaves out slots 112 and 113, so this record and the next are their only source.
SquadronRecord no56() {
    using namespace airfield;
    return {.Number = No56Squadron,
            .Name = "No. 56 Squadron RFC",
            .Type = Fighter,
            .Nation = British,
            .Skill = 4,
            .Locations = {based(VertGalant, 170407), based(Estree, 170531), based(Valheureux, 180315),
                          based(Baizieux, 180901)},
            .Aircraft = {flown({37, 170407, 181111})}};
}

SquadronRecord no48() {
    using namespace airfield;
    return {.Number = No48Squadron,
            .Name = "No. 48 Squadron RFC",
            .Type = Fighter,
            .Nation = British,
            .Skill = 3,
            .Locations = {based(VertGalant, 170308), based(Bellevue, 170701), based(Valheureux, 180321)},
            .Aircraft = {flown({42, 170308, 181111})}};
}

SquadronRecord aero94() {
    using namespace airfield;
    return {.Number = Aero94th,
            .Name = "94th Aero Squadron",
            .Type = Fighter,
            .Nation = American,
            .Skill = 3,
            .Locations = {based(Villeneuve, 180305), based(Gengault, 180407), based(Touquin, 180628),
                          based(Saints, 180709), based(Rembercourt, 180901)},
            .Aircraft = {flown({28, 180305, 180731}), flown({27, 180720, 181111})}};
}

SquadronRecord aero27() {
    using namespace airfield;
    return {.Number = Aero27th,
            .Name = "27th Aero Squadron",
            .Type = Fighter,
            .Nation = American,
            .Skill = 2,
            .Locations = {based(Gengault, 180601), based(Touquin, 180628), based(Saints, 180709),
                          based(Rembercourt, 180901)},
            .Aircraft = {flown({28, 180601, 180815}), flown({27, 180801, 181111})}};
}

// Every squadron but the hand-made ones and the places the program names itself.
std::vector<Plan> plans() {
    // The slots are used as an index into the table, so they must be unique and below
    // SampleSquadronCount. No plan is made for 112, 113, 141, 160, 162, 190 and 191.
    std::vector<Plan> out;
    // German 0..63: Jagdstaffeln, reconnaissance sections, protection flights and bomber wings.
    for (int n = 1; n <= 48; ++n) {
        // Four waves, each with its own first day and spacing. Jasta 7 comes 36 days after 160801,
        // on 160906; Jasta 48 comes 200 days after 170601, on 171218.
        const int formed = n <= 7    ? AddDays(160801, (n - 1) * 6)
                           : n <= 20 ? AddDays(161001, (n - 8) * 6)
                           : n <= 37 ? AddDays(170101, (n - 21) * 5)
                                     : AddDays(170601, (n - 38) * 20);
        // Jasta n sits in slot n - 1, as Jasta5 = 4 and Jasta11 = 10 in the header expect. Those
        // two are replaced later, but leaving them out here would shift the dice for the squadrons
        // that follow.
        out.push_back({n - 1, "Jasta " + std::to_string(n), Fighter, German, formed, germanFighters(n)});
    }
    const std::array<int, 8> flightSections{201, 207, 210, 221, 233, 250, 258, 263};
    for (int i = 0; i < 8; ++i)
        out.push_back({48 + i,
                       "FA (A) " + std::to_string(flightSections[static_cast<std::size_t>(i)]),
                       Recon,
                       German,
                       AddDays(150801, i * 25),
                       {{1, 150801, 160930}, {2, 160301, 170630}, {7, 170301, 181111}}});
    const std::array<int, 4> protection{1, 4, 11, 15};
    for (int i = 0; i < 4; ++i)
        out.push_back({56 + i,
                       "Schusta " + std::to_string(protection[static_cast<std::size_t>(i)]),
                       BomberRecon,
                       German,
                       AddDays(170101, i * 30),
                       {{3, 160801, 171031}, {13, 170801, 181111}, {11, 180201, 181111}}});
    for (int i = 0; i < 4; ++i)
        out.push_back({60 + i,
                       "Bogohl " + std::to_string(1 + 2 * i),
                       Bomber,
                       German,
                       AddDays(150901, i * 60),
                       {{1, 150801, 161231}, {9, 170301, 181111}}});

    // French 64..111: fighter, reconnaissance and bomber escadrilles.
    const std::array<int, 36> fighters{3,  12, 15, 23, 26, 31, 37, 38, 48, 49, 57,  62,
                                       65, 67, 68, 69, 73, 75, 76, 77, 78, 79, 80,  81,
                                       82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 124, 150};
    for (int i = 0; i < 36; ++i) {
        // The prefix follows the formation date: with 18 days between units, number 86 falls on
        // 161217 and is an "N.", and the next, 87, falls on 170104 and is a "SPA."
        const int formed = AddDays(150801, i * 18);
        const std::string prefix = formed < 170101 ? "N." : "SPA.";
        out.push_back({64 + i, "Escadrille " + prefix + std::to_string(fighters[static_cast<std::size_t>(i)]),
                       Fighter, French, formed, frenchFighters(i)});
    }
    const std::array<int, 8> observation{1, 10, 16, 33, 39, 40, 122, 277};
    for (int i = 0; i < 8; ++i)
        out.push_back({100 + i,
                       "Escadrille SAL." + std::to_string(observation[static_cast<std::size_t>(i)]),
                       Recon,
                       French,
                       AddDays(150901, i * 40),
                       {{32, 160601, 171231}, {25, 180101, 181111}}});
    const std::array<int, 4> bombers{29, 66, 111, 117};
    for (int i = 0; i < 4; ++i)
        out.push_back({108 + i,
                       "Escadrille BR." + std::to_string(bombers[static_cast<std::size_t>(i)]),
                       Bomber,
                       French,
                       AddDays(160301, i * 60),
                       {{32, 160601, 171031}, {26, 170901, 181111}}});

    // British 112..159 (141 is the program's): Royal Flying Corps and naval squadrons.
    struct BritishUnit {
        // Goes into the name only; the slot comes from britishNumbers.
        int Number;
        char Kind;
    };
    // The place in this list decides both slot and formation date, from No. 1 on 150901 to No. 22
    // on 170314. An entry put in the middle moves those behind it.
    const std::array<BritishUnit, 29> rfc{{{1, 'N'},  {3, 'C'},  {19, 'P'}, {20, 'B'}, {23, 'P'}, {24, 'S'},
                                           {29, 'N'}, {32, 'S'}, {40, 'N'}, {41, 'S'}, {43, 'C'}, {45, 'C'},
                                           {46, 'C'}, {54, 'C'}, {60, 'N'}, {64, 'S'}, {65, 'C'}, {66, 'C'},
                                           {70, 'C'}, {73, 'C'}, {74, 'S'}, {79, 'C'}, {80, 'C'}, {84, 'S'},
                                           {85, 'S'}, {87, 'C'}, {92, 'S'}, {11, 'B'}, {22, 'B'}}};
    // The British slots still free, 45 of them: 112 and 113 are hand-made, and 141 only gets a
    // name at the end.
    std::vector<int> britishNumbers;
    for (int n = 114; n <= 159; ++n)
        if (n != 141) britishNumbers.push_back(n);
    // Runs on through the fighter, naval, corps and bomber squadrons, whose 29 + 5 + 8 + 3 units
    // use up the 45 slots exactly; one more unit needs one more slot. The hole at 141 shows at the
    // 28th unit, No. 11, which gets 142.
    std::size_t next = 0;
    for (std::size_t i = 0; i < rfc.size(); ++i) {
        // A copy for this unit, so the extra type of No. 43 does not reach the other 'C'
        // squadrons.
        Line line = britishFighters(rfc[i].Kind);
        if (rfc[i].Number == 43) line.push_back({40, 180915, 181111}); // the first Snipes
        out.push_back({britishNumbers[next++], "No. " + std::to_string(rfc[i].Number) + " Squadron RFC",
                       Fighter, British, AddDays(150901, static_cast<int>(i) * 20), line});
    }
    const std::array<int, 5> naval{1, 3, 8, 9, 10};
    for (int i = 0; i < 5; ++i)
        out.push_back({britishNumbers[next++],
                       "No. " + std::to_string(naval[static_cast<std::size_t>(i)]) + " Squadron RNAS",
                       Fighter, British, AddDays(161001, i * 40), britishFighters('R')});
    const std::array<int, 8> corps{4, 5, 7, 9, 12, 13, 16, 21};
    for (int i = 0; i < 8; ++i)
        out.push_back({britishNumbers[next++],
                       "No. " + std::to_string(corps[static_cast<std::size_t>(i)]) + " Squadron RFC",
                       Recon,
                       British,
                       AddDays(150801, i * 30),
                       {{29, 150801, 170831}, {35, 170101, 181111}}});
    out.push_back(
        {britishNumbers[next++], "No. 27 Squadron RFC", Bomber, British, 151101, {{38, 170301, 181111}}});
    out.push_back(
        {britishNumbers[next++], "No. 55 Squadron RFC", Bomber, British, 170301, {{38, 170301, 181111}}});
    out.push_back({britishNumbers[next++],
                   "No. 100 Squadron RFC",
                   Bomber,
                   British,
                   170201,
                   {{31, 170201, 180831}, {39, 180815, 181111}}});

    // American 160..189: pursuit, observation and bombardment squadrons of 1918.
    const std::array<int, 18> pursuit{94, 95, 27,  147, 22, 13,  139, 28,  49,
                                      41, 93, 103, 213, 17, 148, 25,  138, 185};
    for (int i = 0; i < 18; ++i) {
        const int n = pursuit[static_cast<std::size_t>(i)];
        // Slot and formation date both come from i, so skipping these two leaves 160 and 162 open
        // and moves no other squadron.
        if (n == 94 || n == 27) continue; // hand-made
        Line line = n == 17 || n == 148 ? Line{{36, 180601, 181111}}
                    : n == 25           ? Line{{37, 180801, 181111}}
                                        : Line{{28, 180301, 180731}, {27, 180701, 181111}};
        out.push_back(
            {160 + i, ordinal(n) + " Aero Squadron", Fighter, American, AddDays(180215, i * 6), line});
    }
    const std::array<int, 9> observers{1, 12, 88, 91, 135, 50, 24, 90, 8};
    for (int i = 0; i < 9; ++i) {
        const int n = observers[static_cast<std::size_t>(i)];
        Line line = n == 1 || n == 12    ? Line{{32, 180201, 180630}, {25, 180501, 181111}}
                    : n == 88 || n == 91 ? Line{{25, 180501, 181111}}
                                         : Line{{38, 180701, 181111}};
        out.push_back(
            {178 + i, ordinal(n) + " Aero Squadron", Recon, American, AddDays(180201, i * 15), line});
    }
    const std::array<int, 3> bombardment{11, 20, 96};
    for (int i = 0; i < 3; ++i) {
        const int n = bombardment[static_cast<std::size_t>(i)];
        out.push_back({187 + i, ordinal(n) + " Aero Squadron", Bomber, American, AddDays(180515, i * 30),
                       n == 96 ? Line{{26, 180601, 181111}} : Line{{38, 180801, 181111}}});
    }
    return out;
}

} // namespace

std::vector<SquadronRecord> SampleSquadrons() {
    std::vector<SquadronRecord> table(SampleSquadronCount);
    // Slots without a plan need their number too, so all are numbered first.
    for (int n = 0; n < SampleSquadronCount; ++n) table[static_cast<std::size_t>(n)].Number = n;
    Dice dice(1917);
    for (const Plan& plan : plans()) table[static_cast<std::size_t>(plan.Number)] = generated(plan, dice);
    // Must come after the generated records: slots 4, 10 and 64 are filled by both, and the later
    // one stays. Elements of an initializer list are const, so the loop takes copies, and those
    // can be moved from.
    for (SquadronRecord r : {jasta5(), jasta11(), escadrilleN3(), no56(), no48(), aero94(), aero27()})
        table[static_cast<std::size_t>(r.Number)] = std::move(r);
    // The program names these itself; the simulator's file holds placeholders without bases.
    table[141].Name = "In Hospital";
    table[190].Name = "On Leave";
    table[191].Name = "Player's Pilot";
    return table;
}

} // namespace vv::samplesim
