#pragma once
// The demo's patch store and what the patch screen's browser has to show: the patches in the
// program folder, the two of them in use installed in the simulator's data folder, data files on
// both sides of the backup's size limit, the owner names of the aircraft bitmaps and the program
// folder's record tables.

#include <string>
#include <vector>

#include "Bitmaps.h"
#include "SampleSounds.h" // SampleFile

namespace vv::samplesim {

// The patch store "patches" (program folder):
//   hangars   simpatch\hangar.bmp and simpatch\airfield.dat       (in use, installed)
//   roundels  SIMPATCH\roundel.bmp and SIMPATCH\airfield.dat      (in use after hangars, installed;
//             its type folder is written in capitals and shares airfield.dat with hangars)
//   aces      shellpat\03010202.bmp, 030a020a.bmp, 031b1003.bmp   (aircraft bitmaps of owners 02, 0A
//             and the American default scheme)
//   winter    date\171201\snowfld.bmp                             (a date patch)
//   redtails  paint\redtail.bmp and paint\dr1\tail.bmp            (a paint patch)
//   nightsky  3dpatch\night3d.bmp
// "ptchlist.txt" lists hangars and roundels. In the simulator's data folder: alsace.map (599999
// bytes) beside alsace.ted (600000 bytes), shellpat\snames.dat (owner names: the squadron names of
// the squadron table, 0A Jasta 11), and the program folder holds filelist.dat, except.dat (two
// records) and planesq.dat.
std::vector<SampleFile> PatchFiles();

} // namespace vv::samplesim
