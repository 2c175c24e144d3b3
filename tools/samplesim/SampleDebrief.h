#pragma once
// The demo's last mission: a patrol of No. 56 Squadron (slot 02, Capt. Ashdown) over Flanders, as the
// simulator leaves it in "..\debrief.dat", with the campaign's mission file, a saved copy of an
// earlier debrief in the pilot folder, and his journal with victory notes.

#include <cstdint>
#include <vector>

#include "SampleSounds.h" // SampleFile

namespace vv::samplesim {

// The flight: take-off from Estree Blanche at 11:30, a climb to 15,000 feet, a fight with a Jasta
// over Roulers (hits both ways, an Albatros down on the German side, an SE5a down on the Allied
// side), a balloon attacked near Courtrai, ground fire and a light wound, and the flight home; 84
// minutes of samples.
std::vector<std::uint8_t> PatrolDebrief();

std::vector<SampleFile> DebriefSampleFiles();

// Three short patrols over Flanders, small enough to read every sample of in a transcript: the last
// mission in "debrief.dat" (2 minutes: 24 samples, a crash and a wound) and two saved ones in the
// program folder's "maps" ("dawn.dat", "dusk.dat").
std::vector<SampleFile> ShortPatrolFiles();

} // namespace vv::samplesim
