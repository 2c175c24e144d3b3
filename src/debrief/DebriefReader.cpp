#include "debrief/DebriefReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "debrief/SavedStarts.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "model/Tables.h"

namespace vv::debrief {
namespace {

constexpr const char* noDebriefMessage =
    "No debrief data file ('debrief.dat') for the last mission was found (Skyreach actually deletes this "
    "file when you exit the game. If you want to view a mission after completing it, please ensure Skyreach "
    "is still running). Please select a Region from one of the 4 buttons to the left, then choose 'Load "
    "Data' to load a previously saved debrief data file.";

constexpr const char* missionNames[] = {
    "Bombing",        "Reconnaissance",  "Ground Attack",    "Artillery Spotting", "Combat Air Patrol",
    "Barrage Patrol", "Balloon Attack",  "Escort",           "Protect Balloons",   "Protect Infantry",
    "Attack Support", "Barrage Support", "Offensive Patrol", "Lone Wolf Patrol",
};

std::uint32_t u24(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16);
}

// A number's digits in a small buffer, to be appended without a temporary string.
class Digits {
public:
    explicit Digits(std::int64_t value, int base = 10) {
        size_ = static_cast<std::size_t>(std::to_chars(buf_, buf_ + sizeof buf_, value, base).ptr - buf_);
    }
    // Upper-case hexadecimal digits without leading zeros ("0" for 0 and below), as Hex gives them.
    static Digits hex(int value) {
        Digits d(std::max(value, 0), 16);
        for (std::size_t i = 0; i < d.size_; ++i)
            if (d.buf_[i] >= 'a') d.buf_[i] = static_cast<char>(d.buf_[i] - 'a' + 'A');
        return d;
    }
    operator std::string_view() const { return {buf_, size_}; }

private:
    char buf_[24];
    std::size_t size_ = 0;
};

template <class... Pieces> void append(std::string& out, const Pieces&... pieces) {
    (out.append(std::string_view(pieces)), ...);
}

void appendClock(std::string& out, const Clock& c) {
    append(out, Digits(c.Hour), ":", Digits(c.Minute));
}

// The names a debrief gives its aircraft, from the flight tables; the player is the given flight and
// slot (from 1).
class Naming {
public:
    Naming(const FlightTables& flights, int playerFlight, int playerSlot)
        : t_(flights), playerFlight_(playerFlight), playerSlot_(playerSlot) {
        if (!t_.Known) return;
        flightWords_.reserve(t_.Flights.size());
        for (const Flight& f : t_.Flights) flightWords_.push_back(f.Squadron + " " + f.Mission);
    }

    bool isPlayer(int flight, int slot) const { return flight == playerFlight_ && slot + 1 == playerSlot_; }
    bool known(int flight) const {
        return t_.Known && flight >= 0 && static_cast<std::size_t>(flight) < t_.Flights.size();
    }
    // Squadron and mission of a flight; a flight the tables do not hold is named by its number.
    void appendFlightWord(std::string& out, int flight) const {
        if (known(flight))
            out += flightWords_[static_cast<std::size_t>(flight)];
        else
            append(out, "Flight ", Digits(flight + 1));
    }
    // " " and the aircraft type of a slot (from 0); nothing for a flight the tables do not hold.
    void appendAircraft(std::string& out, int flight, int slot) const {
        if (!known(flight)) return;
        const Flight& f = t_.Flights[static_cast<std::size_t>(flight)];
        out += ' ';
        if (static_cast<std::size_t>(slot) < f.SlotAircraft.size())
            out += f.SlotAircraft[static_cast<std::size_t>(slot)];
    }
    // "Player", or flight, ", #", the number and the aircraft type.
    void appendName(std::string& out, int flight, int slot, std::string_view number) const {
        if (isPlayer(flight, slot)) {
            out += "Player";
            return;
        }
        appendFlightWord(out, flight);
        append(out, ", #", number);
        appendAircraft(out, flight, slot);
    }
    // The player's own "Player" before a number, or the flight's name.
    void appendWho(std::string& out, int flight, int slot) const {
        if (isPlayer(flight, slot))
            out += "Player";
        else
            appendFlightWord(out, flight);
    }

private:
    const FlightTables& t_;
    int playerFlight_;
    int playerSlot_;
    std::vector<std::string> flightWords_; // "Squadron Mission" of each flight of the tables
};

// What a hit line says: who was hit by whom. Equal hits are counted by these fields, and the text of
// each is made once.
struct Hit {
    int Event = 0; // GroundFireHit or BulletHit
    int Flight = 0;
    int Slot = 0;
    int Byte22 = 0;
    int Byte23 = 0;

    // Each field is one byte of a record, so the five make one number: the hits are counted in a
    // hash table of these, keyed by a single integer.
    std::uint64_t key() const {
        return static_cast<std::uint64_t>(Event) << 32 | static_cast<std::uint64_t>(Flight) << 24 |
               static_cast<std::uint64_t>(Slot) << 16 | static_cast<std::uint64_t>(Byte22) << 8 |
               static_cast<std::uint64_t>(Byte23);
    }
    static Hit fromKey(std::uint64_t key) {
        const auto byte = [key](int shift) { return static_cast<int>((key >> shift) & 0xFF); };
        return {byte(32), byte(24), byte(16), byte(8), byte(0)};
    }
};

std::string hitLine(const Naming& naming, const Hit& h) {
    std::string line;
    if (h.Event == GroundFireHit) {
        naming.appendWho(line, h.Flight, h.Slot);
        append(line, ", #", Digits::hex(h.Slot + 1));
        naming.appendAircraft(line, h.Flight, h.Slot);
        append(line, "  hit by ground unit, ", Digits::hex(h.Byte23), ", #", Digits::hex(h.Byte22));
        return line;
    }
    if (h.Byte22 > 20)
        append(line, "Balloon/ground unit, ", Digits::hex(h.Byte23), ", #", Digits::hex(h.Byte22));
    else
        naming.appendName(line, h.Byte23, h.Byte22, Digits::hex(h.Byte22 + 1));
    line += "  hit by ";
    naming.appendName(line, h.Flight, h.Slot, Digits::hex(h.Slot + 1));
    return line;
}

std::string squadronName(const AppState& app, int code) {
    const auto& table = app.squadrons.Table;
    if (code < 0 || static_cast<std::size_t>(code) >= table.size()) return {};
    std::string name = table[static_cast<std::size_t>(code)].Name;
    while (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

} // namespace

std::vector<DebriefRecord> DebriefRecords(std::span<const std::uint8_t> bytes) {
    // Each record is made in place from its bytes: none is first zeroed only to be overwritten.
    std::vector<DebriefRecord> records;
    const std::size_t count = bytes.size() / RecordSize;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* r = bytes.data() + i * RecordSize;
        DebriefRecord& d = records.emplace_back();
        d.Other = r[0];
        d.Event = r[1];
        d.X = u24(r + 2);
        d.Y = u24(r + 6);
        d.Altitude = u24(r + 10);
        d.Slot = r[14];
        d.Flight = r[15];
        d.Byte19 = r[18];
        d.Byte21 = r[20];
        d.Byte22 = r[21];
        d.Byte23 = r[22];
    }
    return records;
}

std::string Hex(int value) {
    return std::string(std::string_view(Digits::hex(value)));
}

std::string MissionTypeName(int code) {
    if (code >= 0 && code < static_cast<int>(std::size(missionNames))) return missionNames[code];
    return Hex(code);
}

FlightTables ParseMissionFile(AppState& app, std::span<const std::uint8_t> bytes,
                              const FlightTables& previous) {
    FlightTables t;
    t.Known = true;
    t.MissionStartHour = previous.MissionStartHour;
    t.MissionStartMinute = previous.MissionStartMinute;
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    // Positions are 1-based, as in the file's description.
    const auto at = [&](std::int64_t pos) -> std::optional<int> {
        if (pos < 1 || pos > size) return std::nullopt;
        return bytes[static_cast<std::size_t>(pos - 1)];
    };
    AircraftNaming naming(app);
    // A code nothing names keeps the name read before it.
    std::string lastName;
    const auto aircraftName = [&](int code) {
        if (auto named = naming.Name(code)) lastName = std::move(*named);
        return lastName;
    };
    // A flight's record: squadron at +4, mission type at +20, start time at +24..+27, aircraft at +28.
    const auto readRecord = [&](std::int64_t start, int index) {
        Flight& f = t.Flights[static_cast<std::size_t>(index)];
        if (const auto code = at(start + 4)) f.Squadron = squadronName(app, *code);
        if (const auto mission = at(start + 20)) f.Mission = MissionTypeName(*mission);
        if (index == t.PlayerFlight) {
            const auto b0 = at(start + 24), b1 = at(start + 25), b2 = at(start + 26), b3 = at(start + 27);
            if (b0 && b1 && b2 && b3) {
                const std::uint32_t m =
                    static_cast<std::uint32_t>(*b0) | (static_cast<std::uint32_t>(*b1) << 8) |
                    (static_cast<std::uint32_t>(*b2) << 16) | (static_cast<std::uint32_t>(*b3) << 24);
                // Whole hours and minutes of the milliseconds, in whole numbers: through a fraction
                // of a day 21:16 would come out as 21:15.
                t.MissionStartHour = static_cast<int>(m / 3'600'000u);
                t.MissionStartMinute = static_cast<int>(m % 3'600'000u / 60'000u);
            }
        }
        if (const auto count = at(start + 28)) {
            f.AircraftCount = *count;
            f.SlotAircraft.assign(static_cast<std::size_t>(*count), std::string());
        }
    };

    const auto player = at(9), slot = at(13), count = at(14);
    if (!player || !slot || !count) return t;
    t.PlayerFlight = *player;
    t.PlayerSlot = *slot + 1;
    t.FlightCount = *count;
    t.Flights.resize(static_cast<std::size_t>(std::max(1, t.FlightCount)));
    // Flight 0's record sits in the header: its squadron byte is position 22.
    readRecord(18, 0);

    // The aircraft codes of a flight stand 4 bytes apart before the 255 255 marker that ends it.
    const auto readSlots = [&](std::int64_t base, int flight) -> std::optional<std::int64_t> {
        std::int64_t k = 1;
        while (base + k + 1 <= size && k <= 1234567 && !(at(base + k) == 255 && at(base + k + 1) == 255)) ++k;
        if (base + k + 1 > size || k > 1234567) return std::nullopt; // the file ends before the marker
        Flight& f = t.Flights[static_cast<std::size_t>(flight)];
        for (int s = f.AircraftCount; s >= 1; --s)
            if (const auto code = at(base + k - 4 * s))
                f.SlotAircraft[static_cast<std::size_t>(s - 1)] = aircraftName(*code);
        return k;
    };

    std::int64_t base = 22;
    int f = 1;
    for (; f < t.FlightCount; ++f) {
        const auto marker = readSlots(base, f - 1);
        if (!marker) break;
        std::int64_t k = *marker + 164;
        bool found = false;
        for (std::int64_t j = k; j >= k - 164; --j) {
            const auto here = at(base + j), before = at(base + j - 1), twoBefore = at(base + j - 2);
            if (here && before && twoBefore && *here != *before && *before == 255 && *twoBefore == 255) {
                readRecord(base + j, f);
                base += k;
                found = true;
                break;
            }
        }
        if (!found) break;
    }
    // The last flight's aircraft end with a marker too.
    if (f >= t.FlightCount)
        t.Complete = t.FlightCount >= 1 && t.PlayerFlight < t.FlightCount &&
                     readSlots(base, static_cast<int>(t.Flights.size()) - 1).has_value();
    return t;
}

bool ReadMissionFile(AppState& app) {
    const std::string& path = app.files.CampaignMis;
    if (files::ProbeNoTrace(path) == 0) {
        // Tables left from another campaign's mission would name the wrong aircraft: without a
        // mission file the flights are unknown (and named by number).
        app.flights = FlightTables{};
        app.ui().Message(
            "The  data file " + files::NativePath(path) +
            " was not found for the last flown mission. If you have just flown a mission then go "
            "to the Skyreach Main Menu and then try this function again.");
        return false;
    }
    const auto bytes = files::ReadAll(path);
    FlightTables flights = bytes ? ParseMissionFile(app, *bytes, app.flights) : FlightTables{};
    if (!flights.Complete) {
        // Text or a file cut short: what it would name is noise (" , #1 hit by , #2"). The flights
        // are unknown, as without a file.
        app.flights = FlightTables{};
        app.ui().Message("The mission file " + files::NativePath(path) +
                         " could not be read: it does not hold the flights of a mission. The aircraft are "
                         "named by their flights, and the times count from 0:00.");
        return false;
    }
    app.flights = std::move(flights);
    return true;
}

bool CollatesBefore(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const auto la = static_cast<unsigned char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i]);
        const auto lb = static_cast<unsigned char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i]);
        if (la != lb) return la < lb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// The positions of the lines in the one collation; equal lines keep their order. Each line's folded
// form is made once, not at every comparison: all of them in one string, the lines side by side.
std::vector<std::size_t> collatedOrder(const std::vector<std::string>& list) {
    std::string joined;
    std::size_t length = 0;
    for (const std::string& line : list) length += line.size();
    joined.reserve(length);
    for (const std::string& line : list) joined += line;
    const std::string folded = files::LowerAscii(joined);
    std::vector<std::string_view> keys;
    keys.reserve(list.size());
    std::size_t at = 0;
    for (const std::string& line : list) {
        keys.push_back(std::string_view(folded).substr(at, line.size()));
        at += line.size();
    }
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int c = keys[a].compare(keys[b]); c != 0) return c < 0;
        return list[a] < list[b];
    });
    return order;
}

} // namespace

void SortLines(std::vector<std::string>& list) {
    const std::vector<std::size_t> order = collatedOrder(list);
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const std::size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

DebriefResults ParseDebrief(const std::vector<DebriefRecord>& records, const FlightTables& flights,
                            std::string_view region, const std::string& lastName,
                            std::optional<Location>& lastLocation) {
    DebriefResults r;
    int playerFlight = flights.PlayerFlight;
    int playerSlot = flights.PlayerSlot;
    std::size_t crashes = 0;
    for (const DebriefRecord& rec : records) {
        crashes += rec.Event == Crash;
        if (rec.IsPlayerSample()) {
            ++r.SampleCount;
            // Without a mission file the player is still known: his samples carry his flight and slot.
            if (!flights.Known && r.SampleCount == 1) {
                playerFlight = rec.Flight;
                playerSlot = rec.Slot + 1;
            }
        }
    }
    const Naming naming(flights, playerFlight, playerSlot);
    const double n = r.SampleCount;
    r.Profile.resize(static_cast<std::size_t>(r.SampleCount));
    r.Track.resize(static_cast<std::size_t>(r.SampleCount));
    r.Samples.resize(static_cast<std::size_t>(r.SampleCount));
    r.ProfileCrashes.reserve(crashes);
    r.ReportLines.reserve(crashes);
    // How often each hit (by its key) occurred, and when and where the first of them did.
    struct HitTally {
        int count = 0;
        LineMoment first;
    };
    std::unordered_map<std::uint64_t, HitTally> hits;
    // When and where each report line's event happened, for the report's list: one per line of
    // r.ReportLines, and every wound in file order.
    std::vector<LineMoment> reportMoments;
    reportMoments.reserve(crashes);
    std::vector<LineMoment> casualtyMoments;

    std::string casualties; // the report's lines of the player's wounds, in the order they happened
    // A crash is placed by its nearest town alone; the full reading is taken of the last one placed.
    // Until one is placed, the last reading stands (it is replaced only after the records).
    std::optional<NearestTown> place;
    if (lastLocation) place = NearestOf(*lastLocation);
    std::optional<std::pair<std::int64_t, std::int64_t>> lastPlaced;
    int k = 0; // the player's samples so far
    // A crash before any sample (or in a file without samples) is marked at the left edge.
    const auto profileX = [&] { return n > 0 ? ProfileWidth * k / n : 0; };
    // The report's clock counts 5 seconds for every sample before a record.
    const auto moment = [&](const DebriefRecord& rec) {
        return LineMoment{static_cast<std::int64_t>(k) * 5, rec.X, rec.Y};
    };
    const auto clock = [&] {
        return ClockTime(flights.MissionStartHour, flights.MissionStartMinute, k / 12);
    };
    const auto countHit = [&](const DebriefRecord& rec) {
        const auto [tally, first] =
            hits.try_emplace(Hit{rec.Event, rec.Flight, rec.Slot, rec.Byte22, rec.Byte23}.key());
        if (first) tally->second.first = moment(rec);
        ++tally->second.count;
    };
    for (const DebriefRecord& rec : records) {
        switch (rec.Event) {
        case PositionSample:
            if (rec.IsPlayerSample()) {
                const auto i = static_cast<std::size_t>(k);
                r.Profile[i] = {profileX(), ProfileHeight * (1 - rec.Altitude / AltitudeTop)};
                r.Track[i] = {PixelX(rec.X), PixelY(rec.Y)};
                r.Samples[i] = {rec.X, rec.Y, rec.Altitude};
                ++k;
            }
            break;
        case GroundFireHit:
            if (naming.isPlayer(rec.Flight, rec.Slot)) ++r.OwnStrikes;
            countHit(rec);
            break;
        case BulletHit:
            if (naming.isPlayer(rec.Flight, rec.Slot)) ++r.PlayerStrikes;
            if (rec.Byte22 <= 20 && naming.isPlayer(rec.Byte23, rec.Byte22)) ++r.OwnStrikes;
            countHit(rec);
            break;
        case Crash: {
            r.ProfileCrashes.push_back({profileX(), 0, rec.Other == 0});
            // Placed from its own world units: through a map pixel and back it would lose one.
            if (const auto where = LocateNearest(region, rec.X, rec.Y)) {
                place = where;
                lastPlaced = {rec.X, rec.Y};
            }
            std::string sentence;
            sentence.reserve(128); // room for the longest names and places: no regrowth
            naming.appendWho(sentence, rec.Flight, rec.Slot);
            append(sentence, ", #", Digits(rec.Slot + 1));
            naming.appendAircraft(sentence, rec.Flight, rec.Slot);
            sentence += " was observed to crash ";
            if (place) {
                AppendCrashPlaceText(sentence, *place);
                sentence += ' ';
            }
            sentence += "at ";
            appendClock(sentence, clock());
            if (place && !place->FrontSide.empty()) append(sentence, " on the ", place->FrontSide);
            sentence += '.';
            reportMoments.push_back(moment(rec));
            r.ReportLines.push_back(std::move(sentence));
            break;
        }
        case Wounded:
        case Maimed:
        case Died:
            casualtyMoments.push_back(moment(rec));
            casualties += "At ";
            appendClock(casualties, clock());
            append(casualties, " ", lastName,
                   rec.Event == Wounded  ? " Wounded"
                   : rec.Event == Maimed ? " Maimed "
                                         : " Died ",
                   "\r\n");
            break;
        default:
            break;
        }
    }
    if (lastPlaced) lastLocation = LocatePoint(region, lastPlaced->first, lastPlaced->second);
    r.MissionMinutes = r.SampleCount / 12;

    // The hit lines in the one collation. Hits of different aircraft can read alike (two flights of
    // one squadron on the same mission); such lines stand together and become one with their counts.
    struct HitText {
        std::string line;
        int count = 0;
        LineMoment first;
    };
    std::vector<HitText> lines;
    // In the order of their keys, so that the sort below meets them in the same order every time.
    std::vector<std::pair<std::uint64_t, HitTally>> tallies(hits.begin(), hits.end());
    std::sort(tallies.begin(), tallies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lines.reserve(tallies.size());
    for (const auto& [key, tally] : tallies)
        lines.push_back({hitLine(naming, Hit::fromKey(key)), tally.count, tally.first});
    std::sort(lines.begin(), lines.end(),
              [](const HitText& a, const HitText& b) { return CollatesBefore(a.line, b.line); });
    std::vector<LineMoment> hitMoments;
    for (HitText& h : lines) {
        if (!r.HitLines.empty() && r.HitLines.back() == h.line) {
            r.HitCount.back() += h.count;
            if (h.first.Seconds < hitMoments.back().Seconds) hitMoments.back() = h.first;
        } else {
            r.HitLines.push_back(std::move(h.line));
            r.HitCount.push_back(h.count - 1);
            hitMoments.push_back(h.first);
        }
    }
    r.ReportLines.reserve(r.ReportLines.size() + r.HitLines.size());
    reportMoments.reserve(r.ReportLines.size() + r.HitLines.size());
    for (std::size_t i = 0; i < r.HitLines.size(); ++i) {
        std::string reportLine = r.HitLines[i];
        append(reportLine, " ", Digits(r.HitCount[i] + 1), " bullet hits");
        reportMoments.push_back(hitMoments[i]);
        r.ReportLines.push_back(std::move(reportLine));
    }
    // Sorted with their moments: equal lines keep theirs in file order.
    {
        const std::vector<std::size_t> order = collatedOrder(r.ReportLines);
        std::vector<std::string> sortedLines;
        std::vector<LineMoment> sortedMoments;
        sortedLines.reserve(order.size());
        sortedMoments.reserve(order.size());
        for (const std::size_t i : order) {
            sortedLines.push_back(std::move(r.ReportLines[i]));
            sortedMoments.push_back(reportMoments[i]);
        }
        r.ReportLines = std::move(sortedLines);
        reportMoments = std::move(sortedMoments);
    }

    std::string& text = r.ReportText;
    std::size_t length = casualties.size() + 256; // room for the totals between the rules
    for (const std::string& line : r.ReportLines) length += line.size() + 5;
    text.reserve(length);
    text += casualties;
    r.LineMoments.assign(casualtyMoments.begin(), casualtyMoments.end());
    r.LineMoments.resize(r.LineMoments.size() + 5); // the totals between the rules
    append(text, "______________________________\r\n", "Total mission time : ", Digits(r.MissionMinutes),
           " min\r\n", "No. of bullet strikes on aircraft/ground targets: ", Digits(r.PlayerStrikes), "\r\n",
           "No. of bullet strikes on own aircraft: ", Digits(r.OwnStrikes), "\r\n",
           "______________________________\r\n");
    for (std::size_t i = 0; i < r.ReportLines.size(); ++i) {
        append(text, r.ReportLines[i], " \r\n");
        r.LineMoments.emplace_back(reportMoments[i]);
        // A blank line between lines that differ in their first 13 characters.
        if (i + 1 < r.ReportLines.size() && std::string_view(r.ReportLines[i]).substr(0, 13) !=
                                                std::string_view(r.ReportLines[i + 1]).substr(0, 13)) {
            text += "\r\n";
            r.LineMoments.emplace_back();
        }
    }
    return r;
}

DebriefOutcome ReadDebrief(AppState& app, DebriefValues& d) {
    if (files::ProbeNoTrace(d.DebriefFile) == 0) {
        d.results = {};
        app.ui().Message(noDebriefMessage);
        return DebriefOutcome::NotFound;
    }
    const auto bytes = files::ReadAll(d.DebriefFile, DebriefMaximumSize);
    if (!bytes) {
        // The file is there: saying that none was found would send the user looking for it.
        d.results = {};
        const std::string shown = files::NativePath(d.DebriefFile);
        if (files::TooLarge(d.DebriefFile, DebriefMaximumSize))
            app.ui().Message("The debrief data file " + shown + " is larger than " +
                             std::to_string(DebriefMaximumSize) + " bytes (" +
                             std::to_string(DebriefMaximumSize >> 20) +
                             " MB), the most a debrief data file can hold, so it was not read.");
        else
            app.ui().Message("The debrief data file " + shown + " could not be read.");
        return DebriefOutcome::Unreadable;
    }
    d.results = ParseDebrief(DebriefRecords(*bytes), app.flights, d.DebriefRegion,
                             app.CampaignSummary.LastName, d.lastLocation);
    if (!files::WriteAtomic("crash.txt", d.results.ReportText))
        app.ui().Message("The report could not be written to " + files::NativePath("crash.txt") + ".");
    return DebriefOutcome::Read;
}

std::optional<DebriefOutcome> OpenDebrief(AppState& app, DebriefValues& d) {
    d.DebriefFile = "..\\debrief.dat";
    if (files::ProbeNoTrace(d.DebriefFile) == 0) {
        // The reader's message, which tells the user what to do.
        (void)ReadDebrief(app, d);
        return std::nullopt;
    }
    if (app.CurrentSlot == NoCampaign) {
        // No campaign is open: the last mission may not be a campaign's at all, so no mission file
        // names its flights. The player is still known from his own position samples.
        d.DebriefRegion = "Alsace";
        app.flights = FlightTables{};
        d.Start.reset();
    } else {
        if (ReadMissionFile(app))
            d.Start = Clock{app.flights.MissionStartHour, app.flights.MissionStartMinute};
        else
            d.Start.reset();
        const std::string copy = files::Join(app.files.PilotFolder, "debrief.dat");
        if (files::Copy(d.DebriefFile, copy)) {
            d.DebriefFile = copy;
            // An empty copy (the simulator's file was emptied meanwhile) is not kept.
            (void)files::ProbeNoTrace(copy);
            // Looked at again later, the copy's times are this mission's. Failing to keep them loses
            // only the clock of that later look, so it goes untold.
            (void)RecordSavedStart(copy, d.Start);
        }
    }
    BusyScope busy(app.ui());
    return ReadDebrief(app, d);
}

std::vector<ProfilePoint> FlightPath(const std::vector<DebriefRecord>& records) {
    std::vector<ProfilePoint> path;
    if (records.empty()) return path;
    path.push_back({PixelX(records.front().X), PixelY(records.front().Y)});
    for (const DebriefRecord& rec : records)
        if (rec.IsPlayerSample()) path.push_back({PixelX(rec.X), PixelY(rec.Y)});
    return path;
}

std::vector<CrashMark> MapCrashes(const std::vector<DebriefRecord>& records) {
    std::vector<CrashMark> marks;
    for (const DebriefRecord& rec : records)
        if (rec.Event == Crash) marks.push_back({PixelX(rec.X), PixelY(rec.Y), rec.Other == 0});
    return marks;
}

int ReadoutFeet(double pixelY) {
    // 16111 (145 - y) / 14500 is a whole number only at the bottom edge (y = 145), where the double
    // is exact too: the cut is never a hundred off at a whole pixel.
    return static_cast<int>(std::floor(16111 * (1 - pixelY / 145) / 100)) * 100;
}

int ReadoutMinutes(int pixelX, int missionMinutes) {
    // The whole part of (x / 583) x minutes, in whole numbers so that the right end reads the end.
    return static_cast<int>(static_cast<std::int64_t>(std::max(pixelX, 0)) * missionMinutes / 583);
}

std::optional<ProfilePoint> TrackAt(const DebriefResults& results, int pixelX) {
    if (results.Track.empty()) return std::nullopt;
    const auto n = static_cast<std::int64_t>(results.Track.size());
    const auto k = std::clamp<std::int64_t>(std::max<std::int64_t>(pixelX, 0) * n / 583, 0, n - 1);
    return results.Track[static_cast<std::size_t>(k)];
}

} // namespace vv::debrief
