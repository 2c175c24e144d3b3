#pragma once
// The sample "squadron.dat": 192 squadrons (0..191) of the four nations with their bases from 1915
// to 1918 and the aircraft they flew. The squadrons the sample campaigns serve in are written out
// by hand so that a campaign's region and next event follow from its date; the others are made from
// each nation's aircraft of the time and a fixed list of redeployments before the great offensives.

#include <vector>

#include "fixtures/Fixtures.h"

namespace vv::samplesim {

inline constexpr int SampleSquadronCount = 192;

// Squadrons of the demo campaigns.
inline constexpr int Jasta5 = 4;
inline constexpr int Jasta11 = 10;
inline constexpr int EscadrilleN3 = 64;
inline constexpr int No56Squadron = 112;
inline constexpr int No48Squadron = 113;
inline constexpr int Aero94th = 160;
inline constexpr int Aero27th = 162;

// Airfields of each region (location codes, Marne 0..85, Flanders 86..362, Verdun 363..463,
// Alsace 464 and above) used by the hand-made squadrons and the campaigns in them.
namespace airfield {
inline constexpr int Touquin = 12;      // Marne
inline constexpr int Saints = 27;       // Marne
inline constexpr int Cachy = 33;        // Marne
inline constexpr int Bertangles = 41;   // Marne
inline constexpr int Epinoy = 58;       // Marne
inline constexpr int Valheureux = 66;   // Marne
inline constexpr int Baizieux = 74;     // Marne
inline constexpr int VertGalant = 104;  // Flanders
inline constexpr int Bergues = 131;     // Flanders
inline constexpr int Douai = 158;       // Flanders
inline constexpr int Roucourt = 187;    // Flanders
inline constexpr int Estree = 203;      // Flanders
inline constexpr int Marcke = 226;      // Flanders
inline constexpr int Bohain = 249;      // Flanders
inline constexpr int Bellevue = 271;    // Flanders
inline constexpr int Lemmes = 398;      // Verdun
inline constexpr int Rembercourt = 412; // Verdun
inline constexpr int Villeneuve = 470;  // Alsace
inline constexpr int Gengault = 488;    // Alsace
} // namespace airfield

// Records of squadrons 0..191 in number order.
std::vector<fixtures::SquadronRecord> SampleSquadrons();

} // namespace vv::samplesim
