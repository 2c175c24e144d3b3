#pragma once
// The three UOP list files of the program folder: which aircraft types each squadron and each roster
// pilot of "..\data\pilots.dat" flies ("planesq.dat"), and which bitmap parts of those aircraft
// belong to each owner ("filelist.dat", and "except.dat" with every record twice). Also the text
// list of "skaero.txt" that the UOP window shows and saves as "datfiles.txt".

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/AppState.h"
#include "model/Files.h"

namespace vv {

inline constexpr const char* PlanesqFile = "planesq.dat";
inline constexpr const char* FilelistFile = "filelist.dat";
inline constexpr const char* ExceptFile = "except.dat";
inline constexpr const char* SkaeroFile = "skaero.txt";
inline constexpr const char* DatFilesText = "datfiles.txt";

// Every file starts with a header of this size; its records follow.
inline constexpr std::size_t UopHeaderSize = 100;
// Owner numbers: squadrons 0..191, then 192 + p for the p-th pilot of "..\data\pilots.dat".
inline constexpr int UopLastSquadron = 191;
inline constexpr int UopFirstPilotOwner = 192;

// The bitmap part numbers of an aircraft type, ascending (0 fuselage, 1 upper wing top ...).
std::vector<int> UopPartNumbers(int aircraftCode);

// Upper-case hexadecimal without leading zeros, and the same with at least two digits.
std::string UopHex(int n);
std::string UopHex2(int n);
// The key of an (owner, aircraft type) pair: Hex(code) "000" Hex(owner).
std::string UopKey(int code, int owner);

// The three files' bytes, headers included, and the window's lines for the records, in order.
struct UopOutput {
    Bytes Planesq;
    Bytes Filelist;
    Bytes Except;
    std::vector<std::string> Lines;
};

// The name shown beside an aircraft type.
using AircraftNameOf = std::function<std::string(int code)>;

// Builds the files from the squadron tables (owners 0..191) and the pilots of "..\data\pilots.dat"
// (owners 192 + p, at most 64). A type an owner has already got is skipped. A pilot flies the types
// of each squadron he was posted to whose period overlaps his posting there, from one transfer to
// the next (his last transfer has no end, so it adds nothing). Record counts go into the headers
// (16-bit, as the format holds them: see UopMaxRecords).
UopOutput BuildUopFiles(const std::vector<Squadron>& squadrons, const std::vector<PilotsDatRecord>& pilots,
                        const AircraftNameOf& nameOf);

// The header's record count (offsets 20 and 21), and the most it can say.
int UopRecordCount(std::span<const std::uint8_t> file);
inline constexpr std::size_t UopMaxRecords = 65535;

// Read: the lines of "skaero.txt" and the squadron and roster tables Create needs.
struct UopReadResult {
    std::vector<std::string> SkaeroLines;
    // Files that end inside a record: the whole records before it were read.
    std::vector<std::string> CutShort;
    // Files that are empty or larger than their kind can be: not read, and Create writes nothing
    // until a Read finds them usable. Refused holds what the user is told about each.
    std::vector<std::string> Unusable;
    std::vector<std::string> Refused;
};
// The end of each Refused message.
inline constexpr const char* UopNotWritten =
    " No UOP file is written from it: Planesq.dat, Filelist.dat and Except.dat stay as they are.";
// "skaero.txt" (probed, so a missing one is created empty) is split at CR LF, LF or CR alike, and
// text after the last line end is a line too. The squadron file is found as for a campaign and
// loaded into app.squadrons.Table with the program-given squadrons; "..\data\pilots.dat" into
// app.pilotsDat. No save is read or written.
UopReadResult ReadUopSources(AppState& app);

// Adds `lines` to a list kept sorted without regard to ASCII case, each after its equals.
void AddSorted(std::vector<std::string>& list, const std::vector<std::string>& lines);

// Create: builds the files from app.squadrons.Table and app.pilotsDat (aircraft names as
// AircraftName gives them; an unknown type has no name) and puts the three in place together:
// all of them or, when one cannot be written, none (Written fails with the message that names it,
// as the player is told it). A file with more records than
// its 16-bit count can say would be read wrongly: then TooMany names it and no file is written (the
// lines still come). With `unusable` (the last Read's Unusable) nothing is built or written, and
// Unusable names them.
struct UopCreateResult {
    std::vector<std::string> Lines;
    files::Result Written;
    std::vector<std::string> TooMany;
    std::vector<std::string> Unusable;
};
UopCreateResult CreateUopFiles(AppState& app, const std::vector<std::string>& unusable = {});
// What the window's status says after Create: the files written and their records; empty when
// a file was not written (the messages tell that).
std::string UopCreatedText(const UopCreateResult& created);

// A file of the program folder as a message names it: the folder spelled out (as the system gives
// its name, in the code page of the program's texts), then the name.
std::string UopProgramFile(const char* name);

// Save as Text: writes `lines` to "datfiles.txt" (CR LF), atomically. Fails, with what the player
// is told, when it could not.
files::Result SaveUopText(const std::vector<std::string>& lines);

} // namespace vv
