#include "debrief/DebriefReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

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

// Four bytes in little-endian order, read at once where the machine's order is that one.
std::uint32_t u32(const std::uint8_t* b) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t v;
        std::memcpy(&v, b, sizeof v);
        return v;
    } else {
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
}

// Three bytes of a record; the byte after them is in the record too, so all four are read.
std::uint32_t u24(const std::uint8_t* b) {
    return u32(b) & 0xFFFFFF;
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

void appendHitLine(std::string& line, const Naming& naming, const Hit& h) {
    if (h.Event == GroundFireHit) {
        naming.appendWho(line, h.Flight, h.Slot);
        append(line, ", #", Digits::hex(h.Slot + 1));
        naming.appendAircraft(line, h.Flight, h.Slot);
        append(line, "  hit by ground unit, ", Digits::hex(h.Byte23), ", #", Digits::hex(h.Byte22));
        return;
    }
    if (h.Byte22 > 20)
        append(line, "Balloon/ground unit, ", Digits::hex(h.Byte23), ", #", Digits::hex(h.Byte22));
    else
        naming.appendName(line, h.Byte23, h.Byte22, Digits::hex(h.Byte22 + 1));
    line += "  hit by ";
    naming.appendName(line, h.Flight, h.Slot, Digits::hex(h.Slot + 1));
}

// A record read where it lies among the file's bytes: each field is taken only where it is used.
class RecordBytes {
public:
    explicit RecordBytes(const std::uint8_t* r) : r_(r) {}
    int other() const { return r_[0]; }
    int event() const { return r_[1]; }
    std::uint32_t x() const { return u24(r_ + 2); }
    std::uint32_t y() const { return u24(r_ + 6); }
    std::uint32_t altitude() const { return u24(r_ + 10); }
    int slot() const { return r_[14]; }
    int flight() const { return r_[15]; }
    int byte22() const { return r_[21]; }
    int byte23() const { return r_[22]; }
    bool isPlayerSample() const { return r_[1] == PositionSample && r_[18] == 23 && r_[20] == 4; }

    DebriefRecord record() const {
        return {.Other = other(),
                .Event = event(),
                .X = x(),
                .Y = y(),
                .Altitude = altitude(),
                .Slot = slot(),
                .Flight = flight(),
                .Byte19 = r_[18],
                .Byte21 = r_[20],
                .Byte22 = byte22(),
                .Byte23 = byte23()};
    }

private:
    const std::uint8_t* r_;
};

std::string squadronName(const AppState& app, int code) {
    const auto& table = app.squadrons.Table;
    if (code < 0 || static_cast<std::size_t>(code) >= table.size()) return {};
    std::string name = table[static_cast<std::size_t>(code)].Name;
    while (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

} // namespace

std::vector<DebriefRecord> DebriefRecords(std::span<const std::uint8_t> bytes) {
    std::vector<DebriefRecord> records;
    const std::size_t count = bytes.size() / RecordSize;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) records.push_back(RecordBytes(bytes.data() + i * RecordSize).record());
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

// Lines side by side in one buffer, each known by where it lies, so that a list of hundreds of
// report lines is not hundreds of strings; sorted in the one collation through a folded copy of
// the buffer made once, not at every comparison.
class LineBuffer {
public:
    struct Line {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        std::uint32_t index = 0; // the how-manieth added
        LineMoment moment;
    };

    void reserve(std::size_t lines, std::size_t bytes) {
        lines_.reserve(lines);
        text_.reserve(bytes);
    }
    std::string& text() { return text_; }
    // The text added to the buffer since `start` is a line.
    void endLine(std::size_t start, const LineMoment& moment) {
        lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text_.size() - start),
                          static_cast<std::uint32_t>(lines_.size()), moment});
    }
    std::string_view view(const Line& l) const { return {text_.data() + l.offset, l.size}; }
    const std::vector<Line>& lines() const { return lines_; }
    std::size_t size() const { return text_.size(); }

    // In the one collation; lines that read alike keep the order they were added in.
    void sort() {
        folded_.resize(text_.size());
        std::transform(text_.begin(), text_.end(), folded_.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        const char* folded = folded_.data();
        const char* text = text_.data();
        std::sort(lines_.begin(), lines_.end(), [folded, text](const Line& a, const Line& b) {
            const std::size_t n = std::min(a.size, b.size);
            if (const int c = std::memcmp(folded + a.offset, folded + b.offset, n); c != 0) return c < 0;
            if (a.size != b.size) return a.size < b.size;
            if (const int c = std::memcmp(text + a.offset, text + b.offset, n); c != 0) return c < 0;
            return a.index < b.index;
        });
    }

private:
    std::string text_;
    std::string folded_;
    std::vector<Line> lines_;
};

// Small numbers (a record's bytes put together) to the places of what was made for them, in the
// order first met: open addressing in a table kept at most half full. A mission holds thousands of
// hits and crashes of a few dozen kinds; finding one is a probe or two.
class KeyIndex {
public:
    // The place of `key`, and whether it is new (it is then the next place, size() - 1). The look
    // alone is kept small, to be made where it is asked for; adding a key is the rare case.
    std::pair<std::size_t, bool> insert(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.keyAfter == key + 1) return {slot.place, false};
            if (slot.keyAfter == 0) return {add(i, key), true};
        }
    }
    std::uint64_t key(std::size_t place) const { return keys_[place]; }
    std::size_t size() const { return keys_.size(); }

private:
    // The key and its place side by side, so that a look costs one read; keys are below 2^40, so
    // key + 1 is never 0, which marks an empty slot.
    struct Slot {
        std::uint64_t keyAfter = 0;
        std::uint32_t place = 0;
    };
    // The top bits of the product, where every byte of the key has a say.
    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The key in the empty slot where its look ended; the table is then grown if more than half full.
    std::size_t add(std::size_t slot, std::uint64_t key) {
        slots_[slot] = {key + 1, static_cast<std::uint32_t>(keys_.size())};
        keys_.push_back(key);
        if (2 * keys_.size() > slots_.size()) grow();
        return keys_.size() - 1;
    }
    void grow() {
        slots_.assign(2 * slots_.size(), Slot{});
        shift_ = 64 - std::countr_zero(slots_.size());
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            std::size_t i = slotOf(keys_[k]);
            while (slots_[i].keyAfter != 0) i = (i + 1) & mask;
            slots_[i] = {keys_[k] + 1, static_cast<std::uint32_t>(k)};
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    int shift_ = 64 - 6;
    std::vector<std::uint64_t> keys_;
};

// How often one kind of hit occurred, and when and where the first of them did.
struct HitTally {
    int count = 0;
    std::size_t firstRecord = 0;
    LineMoment first;
};

// A player's sample, or a record the report tells of (a wound, a crash, a hit): 1 or 0, to be
// added without a branch.
std::size_t isSampleRecord(const std::uint8_t* r) {
    // Bytes 19 and 21 (from 1) are 23 and 4.
    return static_cast<std::size_t>((r[1] == PositionSample) & ((u32(r + 18) & 0xFF00FF) == 0x040017));
}
std::size_t isEventRecord(const std::uint8_t* r) {
    constexpr std::uint32_t told = 1u << Wounded | 1u << Maimed | 1u << Died | 1u << Crash | 1u << GroundFireHit |
                                   1u << BulletHit;
    return static_cast<std::size_t>((r[1] < 32) & (told >> (r[1] & 31)));
}

// An event record and how many samples came before it (the report's clock); a sample's place and
// height. Left unset when made, for lists that are written before they are read.
struct EventAt {
    std::uint32_t record;
    std::uint32_t samplesBefore;
};
struct RawSample {
    std::uint32_t x, y, altitude;
};

// The one collation over text in two pieces (start and end), through folded copies of both: -1, 0
// or 1 as memcmp gives it, a text that begins another before it.
int compareJoined(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2) {
    for (;;) {
        if (a1.empty()) std::swap(a1, a2);
        if (b1.empty()) std::swap(b1, b2);
        if (a1.empty() || b1.empty()) return a1.empty() ? (b1.empty() ? 0 : -1) : 1;
        const std::size_t n = std::min(a1.size(), b1.size());
        if (const int c = std::memcmp(a1.data(), b1.data(), n); c != 0) return c;
        a1.remove_prefix(n);
        b1.remove_prefix(n);
    }
}

// The report's lines before they are sorted, each a start that several lines share (the words
// before a crash's place, the same for every crash of one aircraft) and an end of its own, kept in
// two buffers. Lines that begin alike are sorted by their ends alone: the starts are sorted once,
// and where no start begins another, a line's start decides its place among lines of other starts.
class ReportLines {
public:
    struct Line {
        std::uint32_t start = 0;     // among the starts
        std::uint32_t endOffset = 0; // in the ends' text
        std::uint32_t endSize = 0;
        std::uint32_t index = 0; // the how-manieth added
        LineMoment moment;
    };

    void reserve(std::size_t lines, std::size_t endBytes) {
        lines_.reserve(lines);
        ends_.resize(endBytes);
    }
    // The place of a start, for the lines that begin with it.
    std::uint32_t addStart(std::string_view text) {
        starts_.push_back({static_cast<std::uint32_t>(startText_.size()), static_cast<std::uint32_t>(text.size())});
        startText_ += text;
        return static_cast<std::uint32_t>(starts_.size() - 1);
    }
    // Pieces of the end of the next line. The buffer of the ends is grown ahead, so that a piece
    // is copied in without a question of room.
    template <class... Pieces> void putEnd(const Pieces&... pieces) {
        const std::size_t total = (std::string_view(pieces).size() + ...);
        if (ends_.size() - endsUsed_ < total) ends_.resize(std::max(2 * ends_.size(), endsUsed_ + total + 256));
        char* to = ends_.data() + endsUsed_;
        ((to = copyOf(to, std::string_view(pieces))), ...);
        endsUsed_ += total;
    }
    // A line of the start and the pieces put since the last line.
    void addLine(std::uint32_t start, const LineMoment& moment) {
        lines_.push_back({start, static_cast<std::uint32_t>(lineEnd_), static_cast<std::uint32_t>(endsUsed_ - lineEnd_),
                          static_cast<std::uint32_t>(lines_.size()), moment});
        lineEnd_ = endsUsed_;
    }
    std::size_t size(const Line& l) const { return starts_[l.start].second + l.endSize; }
    void appendTo(std::string& out, const Line& l) const {
        out.append(startText_, starts_[l.start].first, starts_[l.start].second);
        out.append(ends_, l.endOffset, l.endSize);
    }

    // In the one collation; lines that read alike keep the order they were added in.
    const std::vector<Line>& sorted() {
        foldedStarts_ = folded(startText_, startText_.size());
        foldedEnds_ = folded(ends_, endsUsed_);
        std::vector<std::uint32_t> order(starts_.size());
        for (std::uint32_t s = 0; s < order.size(); ++s) order[s] = s;
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            if (const int c = compareStarts(a, b); c != 0) return c < 0;
            return a < b;
        });
        // Starts that read alike byte for byte share a rank; a start that begins the next one
        // (folded) would leave the order to the ends, and then the lines are sorted whole.
        std::vector<std::uint32_t> rank(starts_.size());
        std::uint32_t ranks = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k > 0 && startOf(startText_, order[k - 1]) != startOf(startText_, order[k])) {
                const std::string_view before = startOf(foldedStarts_, order[k - 1]);
                if (startOf(foldedStarts_, order[k]).starts_with(before)) return sortedWhole();
                ++ranks;
            }
            rank[order[k]] = ranks;
        }
        // The lines by the rank of their start, in the order they were added; then each rank's
        // lines by their ends.
        std::vector<std::uint32_t> first(ranks + 2, 0);
        for (const Line& l : lines_) ++first[rank[l.start] + 1];
        for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
        std::vector<Line> byRank(lines_.size());
        for (const Line& l : lines_) byRank[first[rank[l.start]]++] = l;
        for (std::size_t from = 0; from < byRank.size();) {
            std::size_t to = from + 1;
            while (to < byRank.size() && rank[byRank[to].start] == rank[byRank[from].start]) ++to;
            if (to - from > 1)
                std::sort(byRank.begin() + static_cast<std::ptrdiff_t>(from), byRank.begin() + static_cast<std::ptrdiff_t>(to),
                          [this](const Line& a, const Line& b) {
                              if (const int c = compareEnds(a, b); c != 0) return c < 0;
                              return a.index < b.index;
                          });
            from = to;
        }
        lines_ = std::move(byRank);
        return lines_;
    }

private:
    static char* copyOf(char* to, std::string_view piece) {
        std::memcpy(to, piece.data(), piece.size());
        return to + piece.size();
    }
    static std::string folded(const std::string& text, std::size_t size) {
        std::string f(size, '\0');
        std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size), f.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return f;
    }
    std::string_view startOf(const std::string& text, std::uint32_t s) const {
        return {text.data() + starts_[s].first, starts_[s].second};
    }
    std::string_view endOf(const std::string& text, const Line& l) const {
        return {text.data() + l.endOffset, l.endSize};
    }
    int compareStarts(std::uint32_t a, std::uint32_t b) const {
        if (const int c = startOf(foldedStarts_, a).compare(startOf(foldedStarts_, b)); c != 0) return c;
        return startOf(startText_, a).compare(startOf(startText_, b));
    }
    int compareEnds(const Line& a, const Line& b) const {
        if (const int c = endOf(foldedEnds_, a).compare(endOf(foldedEnds_, b)); c != 0) return c;
        return endOf(ends_, a).compare(endOf(ends_, b));
    }
    const std::vector<Line>& sortedWhole() {
        std::sort(lines_.begin(), lines_.end(), [this](const Line& a, const Line& b) {
            const auto compare = [&](const std::string& starts, const std::string& ends) {
                return compareJoined(startOf(starts, a.start), endOf(ends, a), startOf(starts, b.start), endOf(ends, b));
            };
            if (const int c = compare(foldedStarts_, foldedEnds_); c != 0) return c < 0;
            if (const int c = compare(startText_, ends_); c != 0) return c < 0;
            return a.index < b.index;
        });
        return lines_;
    }

    std::string startText_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starts_; // offset and size in startText_
    std::string ends_;          // grown ahead: only the first endsUsed_ bytes are text
    std::size_t endsUsed_ = 0;
    std::size_t lineEnd_ = 0; // where the end of the next line begins
    std::string foldedStarts_, foldedEnds_;
    std::vector<Line> lines_;
};

} // namespace

void SortLines(std::vector<std::string>& list) {
    LineBuffer buffer;
    std::size_t length = 0;
    for (const std::string& line : list) length += line.size();
    buffer.reserve(list.size(), length);
    for (const std::string& line : list) {
        const std::size_t start = buffer.size();
        buffer.text() += line;
        buffer.endLine(start, {});
    }
    buffer.sort();
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const LineBuffer::Line& l : buffer.lines()) sorted.emplace_back(buffer.view(l));
    list = std::move(sorted);
}

DebriefResults ParseDebrief(std::span<const std::uint8_t> bytes, const FlightTables& flights,
                            std::string_view region, const std::string& lastName,
                            std::optional<Location>& lastLocation) {
    DebriefResults r;
    // The records are read where they lie, and nothing is made per record but what it adds.
    const std::size_t count = bytes.size() / RecordSize;
    const std::uint8_t* const data = bytes.data();
    const auto record = [data](std::size_t i) { return RecordBytes(data + i * RecordSize); };

    int playerFlight = flights.PlayerFlight;
    int playerSlot = flights.PlayerSlot;
    // Without a mission file the player is still known: his samples carry his flight and slot.
    if (!flights.Known)
        for (std::size_t i = 0; i < count; ++i)
            if (const RecordBytes rec = record(i); rec.isPlayerSample()) {
                playerFlight = rec.flight();
                playerSlot = rec.slot() + 1;
                break;
            }
    const Naming naming(flights, playerFlight, playerSlot);

    // The samples are most of the records and the events come among them in no set order: both
    // are taken out in one pass without a branch on what a record is. Every record is written to
    // the next place of both lists, and only a record of the list's kind moves that place on (so
    // each list has one place to spare); the samples are then copied out at their number.
    const std::unique_ptr<RawSample[]> sampled(new RawSample[count + 1]);
    std::vector<EventAt> events;
    std::size_t crashes = 0;
    {
        const std::unique_ptr<EventAt[]> told(new EventAt[count + 1]);
        RawSample* sample = sampled.get();
        EventAt* event = told.get();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = data + i * RecordSize;
            *sample = {u24(p + 2), u24(p + 6), u24(p + 10)};
            sample += isSampleRecord(p);
            *event = {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(sample - sampled.get())};
            event += isEventRecord(p);
            crashes += p[1] == Crash;
        }
        r.Samples.resize(static_cast<std::size_t>(sample - sampled.get()));
        std::transform(sampled.get(), sample, r.Samples.begin(),
                       [](const RawSample& s) { return TrackSample{s.x, s.y, s.altitude}; });
        events.assign(told.get(), event);
    }

    r.ProfileCrashes.reserve(crashes);

    KeyIndex hitKinds;
    std::vector<HitTally> hits; // by the place of their kind in hitKinds
    // The report's lines are made of a start shared by several of them (the words before a crash's
    // place, the same for every crash of an aircraft) and an end of their own.
    ReportLines report;
    report.reserve(crashes + 64, crashes * 48);
    KeyIndex crashedAircraft;
    std::vector<std::uint32_t> aircraftStart; // the start of each aircraft's crash sentences
    std::string start;
    std::vector<LineMoment> casualtyMoments;
    std::string casualties; // the report's lines of the player's wounds, in the order they happened

    // A crash is placed by its nearest town alone; the full reading is taken of the last one placed.
    // Until one is placed, the last reading stands (it is replaced only after the records).
    const RegionTowns towns(region);
    std::optional<NearestTown> place;
    if (lastLocation) place = NearestOf(*lastLocation);
    std::optional<std::pair<std::int64_t, std::int64_t>> lastPlaced;
    for (const EventAt& e : events) {
        const RecordBytes rec = record(e.record);
        // The report's clock counts 5 seconds for every sample before a record.
        const LineMoment moment{static_cast<std::int64_t>(e.samplesBefore) * 5, rec.x(), rec.y()};
        const auto clock = [&] {
            return ClockTime(flights.MissionStartHour, flights.MissionStartMinute, e.samplesBefore / 12);
        };
        switch (rec.event()) {
        case GroundFireHit:
        case BulletHit: {
            if (rec.event() == BulletHit) {
                r.PlayerStrikes += naming.isPlayer(rec.flight(), rec.slot());
                r.OwnStrikes += rec.byte22() <= 20 && naming.isPlayer(rec.byte23(), rec.byte22());
            } else {
                r.OwnStrikes += naming.isPlayer(rec.flight(), rec.slot());
            }
            const Hit hit{rec.event(), rec.flight(), rec.slot(), rec.byte22(), rec.byte23()};
            const auto [kind, fresh] = hitKinds.insert(hit.key());
            if (fresh) hits.push_back({0, e.record, moment});
            ++hits[kind].count;
            break;
        }
        case Crash: {
            // Marked on the profile where the samples so far end (its place is known at the end).
            r.ProfileCrashes.push_back({static_cast<double>(e.samplesBefore), 0, rec.other() == 0});
            // Placed from its own world units: through a map pixel and back it would lose one.
            if (towns.known()) {
                place = towns.nearest(rec.x(), rec.y());
                lastPlaced = {rec.x(), rec.y()};
            }
            const auto [aircraft, fresh] =
                crashedAircraft.insert(static_cast<std::uint64_t>(rec.flight()) << 8 | rec.slot());
            if (fresh) {
                // "who, #slot aircraft was observed to crash ", made once for each aircraft.
                start.clear();
                naming.appendWho(start, rec.flight(), rec.slot());
                append(start, ", #", Digits(rec.slot() + 1));
                naming.appendAircraft(start, rec.flight(), rec.slot());
                start += " was observed to crash ";
                aircraftStart.push_back(report.addStart(start));
            }
            if (place) {
                if (place->Miles == 0)
                    report.putEnd("at ", place->Name);
                else if (place->Miles == 1)
                    report.putEnd("1 mile ", place->Direction, " of ", place->Name);
                else
                    report.putEnd(Digits(place->Miles), " miles ", place->Direction, " of ", place->Name);
                report.putEnd(" ");
            }
            const Clock c = clock();
            report.putEnd("at ", Digits(c.Hour), ":", Digits(c.Minute));
            if (place && !place->FrontSide.empty()) report.putEnd(" on the ", place->FrontSide);
            report.putEnd(".");
            report.addLine(aircraftStart[aircraft], moment);
            break;
        }
        default: // a wound
            casualtyMoments.push_back(moment);
            casualties += "At ";
            appendClock(casualties, clock());
            append(casualties, " ", lastName,
                   rec.event() == Wounded  ? " Wounded"
                   : rec.event() == Maimed ? " Maimed "
                                           : " Died ",
                   "\r\n");
            break;
        }
    }
    if (lastPlaced) lastLocation = LocatePoint(region, lastPlaced->first, lastPlaced->second);
    r.SampleCount = static_cast<int>(r.Samples.size());
    r.MissionMinutes = r.SampleCount / 12;

    // The altitude profile over the samples, and the crashes on it. A crash before any sample (or
    // in a file without samples) is marked at the left edge.
    const double n = r.SampleCount;
    // The numerators first, then each point's two divisions side by side, which the compiler can
    // make one instruction (the quotients are the same).
    r.Profile.resize(r.Samples.size());
    for (std::size_t s = 0; s < r.Samples.size(); ++s)
        r.Profile[s] = {ProfileWidth * static_cast<double>(s), static_cast<double>(r.Samples[s].Altitude)};
    for (ProfilePoint& p : r.Profile) p = {p.X / n, ProfileHeight * (1 - p.Y / AltitudeTop)};
    for (CrashMark& c : r.ProfileCrashes) c.X = n > 0 ? ProfileWidth * c.X / n : 0;

    // The hit lines in the one collation, each kind's text made once. Hits of different aircraft
    // can read alike (two flights of one squadron on the same mission); such lines stand together
    // and become one with their counts, and the moment of the first of them in the file.
    LineBuffer hitText;
    hitText.reserve(hits.size(), hits.size() * 96);
    for (std::size_t kind = 0; kind < hits.size(); ++kind) {
        const std::size_t from = hitText.size();
        appendHitLine(hitText.text(), naming, Hit::fromKey(hitKinds.key(kind)));
        hitText.endLine(from, hits[kind].first);
    }
    hitText.sort();
    std::vector<LineMoment> hitMoments;
    std::size_t firstRecord = 0;
    for (const LineBuffer::Line& l : hitText.lines()) {
        const HitTally& tally = hits[l.index];
        const std::string_view line = hitText.view(l);
        if (!r.HitLines.empty() && r.HitLines.back() == line) {
            r.HitCount.back() += tally.count;
            if (tally.firstRecord < firstRecord) {
                firstRecord = tally.firstRecord;
                hitMoments.back() = tally.first;
            }
        } else {
            r.HitLines.emplace_back(line);
            r.HitCount.push_back(tally.count - 1);
            hitMoments.push_back(tally.first);
            firstRecord = tally.firstRecord;
        }
    }
    for (std::size_t h = 0; h < r.HitLines.size(); ++h) {
        start.clear();
        append(start, r.HitLines[h], " ", Digits(r.HitCount[h] + 1), " bullet hits");
        report.addLine(report.addStart(start), hitMoments[h]);
    }

    // The report, made once: the wounds, the totals between the rules, and the sorted lines.
    const std::vector<ReportLines::Line>& lines = report.sorted();
    r.ReportLines.resize(lines.size());
    std::size_t length = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = r.ReportLines[i];
        line.reserve(report.size(lines[i]));
        report.appendTo(line, lines[i]);
        length += line.size() + 5;
    }
    std::string& text = r.ReportText;
    text.reserve(casualties.size() + 256 + length);
    text += casualties;
    r.LineMoments.reserve(casualtyMoments.size() + 5 + 2 * lines.size());
    r.LineMoments.assign(casualtyMoments.begin(), casualtyMoments.end());
    r.LineMoments.resize(r.LineMoments.size() + 5); // the totals between the rules
    append(text, "______________________________\r\n", "Total mission time : ", Digits(r.MissionMinutes),
           " min\r\n", "No. of bullet strikes on aircraft/ground targets: ", Digits(r.PlayerStrikes), "\r\n",
           "No. of bullet strikes on own aircraft: ", Digits(r.OwnStrikes), "\r\n",
           "______________________________\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = r.ReportLines[i];
        append(text, line, " \r\n");
        r.LineMoments.emplace_back(lines[i].moment);
        // A blank line between lines that differ in their first 13 characters.
        if (i + 1 < lines.size() && line.substr(0, 13) != std::string_view(r.ReportLines[i + 1]).substr(0, 13)) {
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
    d.results = ParseDebrief(*bytes, app.flights, d.DebriefRegion,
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
    if (results.Samples.empty()) return std::nullopt;
    const auto n = static_cast<std::int64_t>(results.Samples.size());
    const auto k = std::clamp<std::int64_t>(std::max<std::int64_t>(pixelX, 0) * n / 583, 0, n - 1);
    const TrackSample& s = results.Samples[static_cast<std::size_t>(k)];
    return ProfilePoint{PixelX(s.X), PixelY(s.Y)};
}

MapDrawing ReadMapDrawing(const std::string& path) {
    MapDrawing drawing;
    if (files::ProbeNoTrace(path) == 0) return drawing;
    const auto bytes = files::ReadAll(path);
    if (!bytes) {
        drawing.Outcome = DebriefOutcome::Unreadable;
        return drawing;
    }
    drawing.Outcome = DebriefOutcome::Read;
    const std::vector<DebriefRecord> records = DebriefRecords(*bytes);
    drawing.Path = FlightPath(records);
    drawing.Crashes = MapCrashes(records);
    return drawing;
}

bool HoldsDebriefRecords(std::string_view path) {
    const auto size = files::Length(path);
    return size && *size >= RecordSize;
}

} // namespace vv::debrief
