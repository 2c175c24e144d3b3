#include "debrief/DebriefReader.h"

#include <algorithm>
#include <array>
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

// Two bytes in little-endian order.
std::uint16_t u16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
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

    bool isPlayer(int flight, int slot) const {
        return (flight == playerFlight_) & (slot + 1 == playerSlot_);
    }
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

    // Each field is one byte of a record, so the five make one number, taken from the record as it
    // lies (the event, then slot and flight side by side, then bytes 22 and 23 side by side): the
    // hits are counted in a hash table of these, keyed by a single integer.
    static std::uint64_t keyOf(const std::uint8_t* record) {
        return std::uint64_t{record[1]} << 32 | std::uint64_t{u16(record + 14)} << 16 | u16(record + 21);
    }
    static Hit fromKey(std::uint64_t key) {
        const auto byte = [key](int shift) { return static_cast<int>((key >> shift) & 0xFF); };
        return {
            .Event = byte(32), .Flight = byte(24), .Slot = byte(16), .Byte22 = byte(0), .Byte23 = byte(8)};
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
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(RecordBytes(bytes.data() + i * RecordSize).record());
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

namespace {

// The one collation's view of a byte: ASCII letters in lower case, every other byte as it is.
constexpr std::array<unsigned char, 256> foldTable = [] {
    std::array<unsigned char, 256> t{};
    for (std::size_t c = 0; c < t.size(); ++c)
        t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return t;
}();
unsigned char fold(char c) {
    return foldTable[static_cast<unsigned char>(c)];
}

// The one collation over text in pieces (a line's start and end), folding as it goes: below 0, 0
// or above 0. Without regard to case first; then a text that begins another before it; then bytes.
template <std::size_t N> int compareCollated(const std::string_view (&a)[N], const std::string_view (&b)[N]) {
    std::size_t aSize = 0, bSize = 0;
    for (std::size_t k = 0; k < N; ++k) aSize += a[k].size(), bSize += b[k].size();
    const auto compare = [&](auto view) {
        std::size_t ai = 0, bi = 0, aAt = 0, bAt = 0;
        for (std::size_t done = std::min(aSize, bSize); done > 0; --done) {
            while (aAt == a[ai].size()) ++ai, aAt = 0;
            while (bAt == b[bi].size()) ++bi, bAt = 0;
            const unsigned char ca = view(a[ai][aAt++]), cb = view(b[bi][bAt++]);
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        return 0;
    };
    if (const int c = compare(fold); c != 0) return c;
    if (aSize != bSize) return aSize < bSize ? -1 : 1;
    return compare([](char c) { return static_cast<unsigned char>(c); });
}
// The first place below n where a and b differ (n where they do not): bytes alike are passed over
// eight at a time. Lines that are sorted share long starts ("56 Squadron Offensive Patrol, #1 ...").
std::size_t firstUnlike(const char* a, const char* b, std::size_t i, std::size_t n) {
    for (std::uint64_t x, y; i + 8 <= n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
            break; // the bytes are looked at one by one below
        }
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

int compareCollated(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Bytes alike are alike folded too.
    for (std::size_t i = firstUnlike(a.data(), b.data(), 0, n); i < n;
         i = firstUnlike(a.data(), b.data(), i + 1, n))
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The first eight bytes of a text folded, in an integer that orders as the one collation orders
// them; a shorter text is padded with zeros, which none of the texts it is used for holds.
std::uint64_t foldedPrefix(std::string_view text) {
    std::uint64_t key = 0;
    if (text.size() >= 8) {
        // All eight folded at once: a byte below 128 from 'A' to 'Z' gains 32. Adding 128 - 'A'
        // (and 128 - 'Z' - 1) to a byte's low seven bits sets its top bit where it is at least 'A'
        // (above 'Z'), and carries into no other byte.
        constexpr std::uint64_t ones = 0x0101010101010101u, tops = 0x8080808080808080u;
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data(), 8);
        const std::uint64_t low = bytes & ~tops;
        const std::uint64_t upper =
            (low + ones * (128 - 'A')) & ~(low + ones * (128 - 'Z' - 1)) & ~bytes & tops;
        const std::uint64_t folded = bytes | upper >> 2;
        if constexpr (std::endian::native == std::endian::big) return folded;
        // The first byte the most significant, as the collation compares them.
        for (int i = 0; i < 8; ++i) key = key << 8 | (folded >> (8 * i) & 0xFF);
        return key;
    }
    for (std::size_t i = 0; i < 8; ++i) key = key << 8 | (i < text.size() ? fold(text[i]) : 0u);
    return key;
}

// Whether `text` begins with `prefix` without regard to case.
bool beginsFolded(std::string_view text, std::string_view prefix) {
    const std::size_t n = prefix.size();
    if (n > text.size()) return false;
    for (std::size_t i = firstUnlike(text.data(), prefix.data(), 0, n); i < n;
         i = firstUnlike(text.data(), prefix.data(), i + 1, n))
        if (fold(text[i]) != fold(prefix[i])) return false;
    return true;
}

} // namespace

bool CollatesBefore(std::string_view a, std::string_view b) {
    return compareCollated(a, b) < 0;
}

namespace {

// Lines side by side in one buffer, each known by where it lies, so that a list of lines is not a
// string apiece; sorted in the one collation.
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
        std::sort(lines_.begin(), lines_.end(), [this](const Line& a, const Line& b) {
            if (const int c = compareCollated(view(a), view(b)); c != 0) return c < 0;
            return a.index < b.index;
        });
    }

private:
    std::string text_;
    std::vector<Line> lines_;
};

// Small numbers (a record's bytes put together) to the places of what was made for them, in the
// order first met: open addressing in a table kept at most half full. A mission holds hundreds of
// crashes of a few dozen aircraft; finding one is a probe or two, made in place.
class KeyIndex {
public:
    // The place of `key`, and whether it is new (it is then the next place, size() - 1).
    [[gnu::always_inline]] std::pair<std::size_t, bool> insert(std::uint64_t key) {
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
    // The key in the empty slot where its look ended; the table is then grown if more than half
    // full. The rare case, kept out of the look's way.
    [[gnu::noinline]] std::size_t add(std::size_t slot, std::uint64_t key) {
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

// An event record and how many samples came before it (the report's clock), in one word, so that
// it is written at once. Left unset when made, for a list that is written before it is read.
class EventAt {
public:
    EventAt() = default;
    EventAt(std::uint32_t record, std::uint32_t samplesBefore)
        : bits_(static_cast<std::uint64_t>(samplesBefore) << 32 | record) {}
    // The word itself: the samples before above, the record below.
    static EventAt fromBits(std::uint64_t bits) {
        EventAt e;
        e.bits_ = bits;
        return e;
    }
    std::uint32_t record() const { return static_cast<std::uint32_t>(bits_); }
    std::uint32_t samplesBefore() const { return static_cast<std::uint32_t>(bits_ >> 32); }

private:
    std::uint64_t bits_;
};

// Text written where room for it was made: pieces copied without a question of room, numbers
// without a temporary.
class Writer {
public:
    // The most a number takes.
    static constexpr std::size_t numberRoom = 20;

    explicit Writer(char* at) : at_(at) {}
    [[gnu::always_inline]] Writer& operator<<(std::string_view piece) {
        std::memcpy(at_, piece.data(), piece.size());
        at_ += piece.size();
        return *this;
    }
    [[gnu::always_inline]] Writer& operator<<(std::int64_t value) {
        if (value >= 0 && value < 100) {
            if (value >= 10) *at_++ = static_cast<char>('0' + value / 10);
            *at_++ = static_cast<char>('0' + value % 10);
        } else {
            at_ = std::to_chars(at_, at_ + numberRoom, value).ptr;
        }
        return *this;
    }
    char* at() const { return at_; }

private:
    char* at_;
};

// Text written at its end through a Writer. The buffer is grown ahead, so that room is asked for
// once a line, not once a piece.
class TextBuffer {
public:
    explicit TextBuffer(std::size_t bytes = 0) : text_(bytes, '\0') {}
    // A writer at the end, with room for `bytes` more.
    Writer room(std::size_t bytes) {
        if (text_.size() - used_ < bytes) text_.resize(std::max(2 * text_.size(), used_ + bytes + 256));
        return Writer(text_.data() + used_);
    }
    // The text is now what was written up to the writer's place.
    void written(const Writer& w) { used_ = static_cast<std::size_t>(w.at() - text_.data()); }
    std::size_t size() const { return used_; }
    std::string_view view() const { return {text_.data(), used_}; }
    std::string_view view(std::size_t from, std::size_t size) const { return {text_.data() + from, size}; }
    // The text, without the room ahead.
    std::string release() && {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    std::string text_; // only the first used_ bytes are text
    std::size_t used_ = 0;
};

// The report's lines before they are sorted, each a start that several lines share (the words
// before a crash's place, the same for every crash of one aircraft) and an end of its own, kept in
// two buffers. Lines that begin alike are sorted by their ends alone: the starts are sorted once,
// and where no start begins another, a line's start decides its place among lines of other starts.
class ReportDraft {
public:
    struct Line {
        std::uint32_t start = 0; // among the starts
        std::uint32_t endSize = 0;
        std::size_t endOffset = 0; // in the ends' text
        std::uint32_t index = 0;   // the how-manieth added
        LineMoment moment;
    };

    explicit ReportDraft(std::size_t lines, std::size_t endBytes) : ends_(endBytes) { lines_.reserve(lines); }
    // The place of a start, for the lines that begin with it.
    std::uint32_t addStart(std::string_view text) {
        starts_.push_back({startText_.size(), text.size()});
        startText_ += text;
        return static_cast<std::uint32_t>(starts_.size() - 1);
    }
    // Where the end of the next line is written, with room for `bytes`.
    Writer endRoom(std::size_t bytes) { return ends_.room(bytes); }
    // A line of the start and the end written up to `written`.
    void addLine(std::uint32_t start, const Writer& written, const LineMoment& moment) {
        const std::size_t from = ends_.size();
        ends_.written(written);
        // Set member by member in its place: a line put together aside in pieces and copied in
        // whole is read back before its pieces are written, and waits for them.
        Line& l = lines_.emplace_back();
        l.start = start;
        l.endSize = static_cast<std::uint32_t>(ends_.size() - from);
        l.endOffset = from;
        l.index = static_cast<std::uint32_t>(lines_.size() - 1);
        l.moment = moment;
    }
    std::string_view startOf(const Line& l) const { return startOf(l.start); }
    std::string_view endOf(const Line& l) const { return ends_.view(l.endOffset, l.endSize); }
    std::size_t size(const Line& l) const { return starts_[l.start].second + l.endSize; }

    // In the one collation; lines that read alike keep the order they were added in.
    const std::vector<Line>& sorted() {
        std::vector<std::uint32_t> order(starts_.size());
        for (std::uint32_t s = 0; s < order.size(); ++s) order[s] = s;
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            if (const int c = compareCollated(startOf(a), startOf(b)); c != 0) return c < 0;
            return a < b;
        });
        // Starts that read alike byte for byte share a rank; a start that begins the next one
        // (folded) would leave the order to the ends, and then the lines are sorted whole.
        std::vector<std::uint32_t> rank(starts_.size());
        std::uint32_t ranks = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k > 0 && startOf(order[k - 1]) != startOf(order[k])) {
                if (beginsFolded(startOf(order[k]), startOf(order[k - 1]))) return sortedWhole();
                ++ranks;
            }
            rank[order[k]] = ranks;
        }
        // The lines by the rank of their start, in the order they were added; then each rank's
        // lines by their ends.
        std::vector<std::uint32_t> first(ranks + 2, 0);
        for (const Line& l : lines_) ++first[rank[l.start] + 1];
        for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
        // What is sorted is a small key of each line (the lines are larger, and are then put in
        // place once): the first 16 bytes of its end folded (foldedPrefix), where most ends differ,
        // and the line. The ends are read here, long after they were written piece by piece: read
        // at once, the pieces would still be on their way to the memory.
        struct EndKey {
            std::uint64_t first[2];
            std::uint32_t line; // its place in lines_, the order it was added in
        };
        std::vector<EndKey> keys(lines_.size());
        for (std::uint32_t i = 0; i < lines_.size(); ++i) {
            const std::string_view end = endOf(lines_[i]);
            keys[first[rank[lines_[i].start]]++] = {
                {foldedPrefix(end), foldedPrefix(end.substr(std::min<std::size_t>(end.size(), 8)))}, i};
        }
        for (std::size_t from = 0; from < keys.size();) {
            const std::uint32_t here = rank[lines_[keys[from].line].start];
            std::size_t to = from + 1;
            while (to < keys.size() && rank[lines_[keys[to].line].start] == here) ++to;
            if (to - from > 1)
                std::sort(keys.begin() + static_cast<std::ptrdiff_t>(from),
                          keys.begin() + static_cast<std::ptrdiff_t>(to),
                          [this](const EndKey& a, const EndKey& b) {
                              if (a.first[0] != b.first[0]) return a.first[0] < b.first[0];
                              if (a.first[1] != b.first[1]) return a.first[1] < b.first[1];
                              const int c = compareCollated(endOf(lines_[a.line]), endOf(lines_[b.line]));
                              if (c != 0) return c < 0;
                              return a.line < b.line;
                          });
            from = to;
        }
        std::vector<Line> byRank;
        byRank.reserve(lines_.size());
        for (const EndKey& k : keys) byRank.push_back(lines_[k.line]);
        lines_ = std::move(byRank);
        return lines_;
    }

private:
    std::string_view startOf(std::uint32_t s) const {
        return {startText_.data() + starts_[s].first, starts_[s].second};
    }
    const std::vector<Line>& sortedWhole() {
        std::sort(lines_.begin(), lines_.end(), [this](const Line& a, const Line& b) {
            if (const int c = compareCollated<2>({startOf(a), endOf(a)}, {startOf(b), endOf(b)}); c != 0)
                return c < 0;
            return a.index < b.index;
        });
        return lines_;
    }

    std::string startText_;
    std::vector<std::pair<std::size_t, std::size_t>> starts_; // offset and size in startText_
    TextBuffer ends_;
    std::vector<Line> lines_;
};

// Where the records the report tells of lie: the hits, and the crashes and wounds.
struct EventLists {
    std::unique_ptr<EventAt[]> hits;
    std::unique_ptr<EventAt[]> others;
    std::size_t hitCount = 0;
    std::size_t otherCount = 0;
};

// What a record is, by its event byte: a hit, or a crash or a wound.
constexpr std::uint8_t hitKind = 1, crashOrWoundKind = 2;
constexpr std::array<std::uint8_t, 256> recordKinds = [] {
    std::array<std::uint8_t, 256> k{};
    k[GroundFireHit] = k[BulletHit] = hitKind;
    k[Wounded] = k[Maimed] = k[Died] = k[Crash] = crashOrWoundKind;
    return k;
}();

// The player's samples into `samples`, and where the events lie. The samples are most of the
// records, and the hits most of the rest; they come among each other in no set order. All are
// taken out in one pass without a branch on what a record is: every record is written to the next
// place of each list, and only a record of the list's kind moves that place on (so each list has
// one place to spare).
EventLists takeRecords(const std::uint8_t* data, std::size_t count, std::vector<TrackSample>& samples) {
    // One slot more than the records, for the bytes written past the last (below).
    samples.resize(count + 2);
    TrackSample* const sampled = samples.data();
    EventLists e{std::unique_ptr<EventAt[]>(new EventAt[count + 1]),
                 std::unique_ptr<EventAt[]>(new EventAt[count + 1])};
    EventAt* const hits = e.hits.get();
    EventAt* const others = e.others.get();
    std::size_t sampleCount = 0;
    std::size_t hitCount = 0, otherCount = 0;
    // The event word of the record in hand, kept up as the records pass: the samples so far
    // above, the record's number below. A record's number fits its half: 4 G records are far
    // beyond the largest file read.
    std::uint64_t here = 0;
    const std::uint8_t* p = data;
    for (std::size_t i = 0; i < count; ++i, p += RecordSize, ++here) {
        if constexpr (std::endian::native == std::endian::little && sizeof(TrackSample) == 12) {
            // X, Y and the altitude are three bytes each, 4 apart from byte 2 on: the 16 bytes
            // from there, masked, are the sample and 4 bytes more, which the next one overwrites.
            std::uint32_t words[4];
            std::memcpy(words, p + 2, sizeof words);
            for (std::uint32_t& w : words) w &= 0xFFFFFF;
            std::memcpy(static_cast<void*>(sampled + sampleCount), words, sizeof words);
        } else {
            sampled[sampleCount] = {u24(p + 2), u24(p + 6), u24(p + 10)};
        }
        // A player's sample: event 0, and bytes 19 and 21 (from 1) 23 and 4.
        const bool sample = (p[1] == PositionSample) & ((u32(p + 18) & 0xFF00FF) == 0x040017);
        sampleCount += sample;
        here += std::uint64_t{sample} << 32;
        const unsigned kind = recordKinds[p[1]];
        hits[hitCount] = EventAt::fromBits(here);
        others[otherCount] = EventAt::fromBits(here);
        hitCount += kind & hitKind;
        otherCount += kind >> 1;
    }
    samples.resize(sampleCount);
    // A file of events alone would keep room for samples it does not hold.
    if (samples.capacity() / 2 > samples.size()) samples.shrink_to_fit();
    e.hitCount = hitCount;
    e.otherCount = otherCount;
    return e;
}

// The moment of a record: 5 seconds for every sample before it, and its place.
LineMoment momentOf(const RecordBytes& rec, const EventAt& e) {
    return {static_cast<std::int64_t>(e.samplesBefore()) * 5, rec.x(), rec.y()};
}

// One kind of hit, how often it occurred, and the first of them.
struct HitKind {
    std::uint64_t key = 0;
    EventAt first;
    int count = 0;
};

// The table a kind of hit is looked up in: its key and its count side by side, in open addressing
// kept at most a quarter full, so that a hit is one look and one add. A mission holds thousands of
// hits of a few dozen kinds.
struct HitSlot {
    std::uint64_t keyAfter = 0; // the key + 1; keys are below 2^40, so 0 marks an empty slot
    std::uint32_t count = 0;
    std::uint32_t kind = 0; // among the kinds
};
std::size_t hitSlotOf(std::uint64_t key, int shift) {
    // The top bits of the product, where every byte of the key has a say.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}
// The table twice as large, its keys where they now belong; the slot of `key`.
[[gnu::noinline]] std::size_t growHitSlots(std::vector<HitSlot>& slots, int& shift, std::uint64_t key) {
    std::vector<HitSlot> larger(2 * slots.size());
    shift = 64 - std::countr_zero(larger.size());
    const std::size_t mask = larger.size() - 1;
    for (const HitSlot& s : slots)
        if (s.keyAfter != 0) {
            std::size_t i = hitSlotOf(s.keyAfter - 1, shift);
            while (larger[i].keyAfter != 0) i = (i + 1) & mask;
            larger[i] = s;
        }
    slots = std::move(larger);
    std::size_t i = hitSlotOf(key, shift);
    while (slots[i].keyAfter != key + 1) i = (i + 1) & mask;
    return i;
}

// A hit whose slot is not the first looked at: further along, or in an empty slot as a kind not
// met before (the table then grown if a quarter full). Counted here, out of the way of the common
// look, which finds its slot at once.
[[gnu::noinline]] void countFurther(std::vector<HitSlot>& slots, int& shift, std::vector<HitKind>& kinds,
                                    std::uint64_t key, const EventAt& hit, std::size_t i) {
    HitSlot* table = slots.data();
    while (table[i].keyAfter != key + 1) {
        if (table[i].keyAfter == 0) {
            table[i] = {key + 1, 0, static_cast<std::uint32_t>(kinds.size())};
            kinds.push_back({key, hit, 0});
            if (4 * kinds.size() > slots.size()) {
                i = growHitSlots(slots, shift, key);
                table = slots.data();
            }
            break;
        }
        i = (i + 1) & (slots.size() - 1);
    }
    ++table[i].count;
}

// The hits counted by kind, the kinds in the order first met.
std::vector<HitKind> tallyHits(const std::uint8_t* data, std::span<const EventAt> hits) {
    std::vector<HitKind> kinds;
    std::vector<HitSlot> slots(256);
    int shift = 64 - 8;
    for (const EventAt& hit : hits) {
        const std::uint64_t key = Hit::keyOf(data + std::size_t{hit.record()} * RecordSize);
        const std::size_t i = hitSlotOf(key, shift);
        if (HitSlot& slot = slots[i]; slot.keyAfter == key + 1)
            ++slot.count;
        else
            countFurther(slots, shift, kinds, key, hit, i);
    }
    for (const HitSlot& s : slots)
        if (s.keyAfter != 0) kinds[s.kind].count = static_cast<int>(s.count);
    return kinds;
}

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

    const EventLists events = takeRecords(data, count, r.Samples);
    const std::vector<HitKind> hits = tallyHits(data, {events.hits.get(), events.hitCount});
    // The player's strikes, and those on him: a bullet strikes him where the aircraft hit is his;
    // ground fire is his own.
    for (const HitKind& kind : hits) {
        const Hit h = Hit::fromKey(kind.key);
        const bool byPlayer = naming.isPlayer(h.Flight, h.Slot);
        if (h.Event == BulletHit) {
            r.PlayerStrikes += byPlayer ? kind.count : 0;
            r.OwnStrikes += h.Byte22 <= 20 && naming.isPlayer(h.Byte23, h.Byte22) ? kind.count : 0;
        } else {
            r.OwnStrikes += byPlayer ? kind.count : 0;
        }
    }

    const std::span<const EventAt> others(events.others.get(), events.otherCount);
    std::size_t crashes = 0;
    for (const EventAt& e : others) crashes += record(e.record()).event() == Crash;
    r.ProfileCrashes.resize(crashes);
    CrashMark* crashMark = r.ProfileCrashes.data();

    // The report's lines are made of a start shared by several of them (the words before a crash's
    // place, the same for every crash of an aircraft) and an end of their own.
    ReportDraft report(crashes + 64, crashes * 48);
    KeyIndex crashedAircraft;
    std::vector<std::uint32_t> aircraftStart; // the start of each aircraft's crash sentences
    std::string start;
    std::vector<LineMoment> casualtyMoments;
    // The report's lines of the player's wounds, in the order they happened.
    TextBuffer casualties((others.size() - crashes) * (lastName.size() + 24));

    // A crash is placed by its nearest town alone; the full reading is taken of the last one placed.
    // Until one is placed, the last reading stands (it is replaced only after the records).
    const RegionTowns towns(region);
    std::optional<NearestTown> place;
    if (lastLocation) place = NearestOf(*lastLocation);
    std::optional<std::pair<std::int64_t, std::int64_t>> lastPlaced;
    for (const EventAt& e : others) {
        const RecordBytes rec = record(e.record());
        const Clock clock =
            ClockTime(flights.MissionStartHour, flights.MissionStartMinute, e.samplesBefore() / 12);
        if (rec.event() != Crash) { // a wound
            casualtyMoments.push_back(momentOf(rec, e));
            constexpr std::size_t words =
                std::string_view("At :  Wounded\r\n").size() + 2 * Writer::numberRoom;
            Writer line = casualties.room(words + lastName.size());
            line << "At " << clock.Hour << ":" << clock.Minute << " " << lastName
                 << (rec.event() == Wounded  ? " Wounded"
                     : rec.event() == Maimed ? " Maimed "
                                             : " Died ")
                 << "\r\n";
            casualties.written(line);
            continue;
        }
        // Marked on the profile where the samples so far end (its place is known at the end).
        *crashMark++ = {static_cast<double>(e.samplesBefore()), 0, rec.other() == 0};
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
        // "[place ]at H:M[ on the side]."
        constexpr std::size_t words =
            std::string_view(" miles  of  at : on the .").size() + 3 * Writer::numberRoom;
        Writer end = report.endRoom(
            words + (place ? place->Name.size() + place->Direction.size() + place->FrontSide.size() : 0));
        if (place) {
            if (place->Miles == 0)
                end << "at " << place->Name;
            else if (place->Miles == 1)
                end << "1 mile " << place->Direction << " of " << place->Name;
            else
                end << std::int64_t{place->Miles} << " miles " << place->Direction << " of " << place->Name;
            end << " ";
        }
        end << "at " << clock.Hour << ":" << clock.Minute;
        if (place && !place->FrontSide.empty()) end << " on the " << place->FrontSide;
        end << ".";
        report.addLine(aircraftStart[aircraft], end, momentOf(rec, e));
    }
    if (lastPlaced) lastLocation = LocatePoint(region, lastPlaced->first, lastPlaced->second);
    r.SampleCount = static_cast<int>(r.Samples.size());
    r.MissionMinutes = r.SampleCount / 12;

    // The altitude profile over the samples, and the crashes on it. A crash before any sample (or
    // in a file without samples) is marked at the left edge.
    const double n = r.SampleCount;
    // The numerators first, then each point's two divisions side by side, which the compiler can
    // make one instruction (the quotients are the same). The widths are whole numbers below 2^53,
    // so adding up the steps gives each exactly, as multiplying would.
    r.Profile.resize(r.Samples.size());
    double width = 0;
    for (std::size_t s = 0; s < r.Samples.size(); ++s, width += ProfileWidth)
        r.Profile[s] = {width, static_cast<double>(r.Samples[s].Altitude)};
    for (ProfilePoint& p : r.Profile) p = {p.X / n, ProfileHeight * (1 - p.Y / AltitudeTop)};
    for (CrashMark& c : r.ProfileCrashes) c.X = n > 0 ? ProfileWidth * c.X / n : 0;

    // The hit lines in the one collation, each kind's text made once. Hits of different aircraft
    // can read alike (two flights of one squadron on the same mission); such lines stand together
    // and become one with their counts, and the moment of the first of them in the file.
    LineBuffer hitText;
    hitText.reserve(hits.size(), hits.size() * 96);
    for (const HitKind& kind : hits) {
        const std::size_t from = hitText.size();
        appendHitLine(hitText.text(), naming, Hit::fromKey(kind.key));
        hitText.endLine(from, momentOf(record(kind.first.record()), kind.first));
    }
    hitText.sort();
    std::vector<LineMoment> hitMoments;
    std::size_t firstRecord = 0;
    std::vector<std::string_view> hitLines;
    for (const LineBuffer::Line& l : hitText.lines()) {
        const HitKind& kind = hits[l.index];
        const std::string_view line = hitText.view(l);
        if (!hitLines.empty() && hitLines.back() == line) {
            r.HitCount.back() += kind.count;
            if (kind.first.record() < firstRecord) {
                firstRecord = kind.first.record();
                hitMoments.back() = l.moment;
            }
        } else {
            hitLines.push_back(line);
            r.HitCount.push_back(kind.count - 1);
            hitMoments.push_back(l.moment);
            firstRecord = kind.first.record();
        }
    }
    r.HitLines = TextLines(hitLines);
    for (std::size_t h = 0; h < hitLines.size(); ++h) {
        start.clear();
        append(start, hitLines[h], " ", Digits(r.HitCount[h] + 1), " bullet hits");
        report.addLine(report.addStart(start), report.endRoom(0), hitMoments[h]);
    }

    // The report, made once: the wounds, the totals between the rules, and the sorted lines, with
    // a blank line between lines that differ in their first 13 characters. The report's lines are
    // pieces of it.
    const std::vector<ReportDraft::Line>& lines = report.sorted();
    std::size_t length = casualties.size() + 256;
    for (const ReportDraft::Line& l : lines) length += report.size(l) + 5 + Writer::numberRoom;
    TextBuffer text(length);
    Writer out = text.room(length);
    out << casualties.view() << "______________________________\r\n"
        << "Total mission time : " << std::int64_t{r.MissionMinutes} << " min\r\n"
        << "No. of bullet strikes on aircraft/ground targets: " << std::int64_t{r.PlayerStrikes} << "\r\n"
        << "No. of bullet strikes on own aircraft: " << std::int64_t{r.OwnStrikes} << "\r\n"
        << "______________________________\r\n";
    r.LineMoments.reserve(casualtyMoments.size() + 5 + 2 * lines.size());
    r.LineMoments.assign(casualtyMoments.begin(), casualtyMoments.end());
    r.LineMoments.resize(r.LineMoments.size() + 5); // the totals between the rules
    // The first 13 bytes of a line (all of a shorter one), as the blank lines are told by them.
    const auto lead = [&report](const ReportDraft::Line& l, std::array<char, 13>& buffer) {
        const std::string_view first = report.startOf(l), rest = report.endOf(l);
        if (first.size() >= buffer.size()) return first.substr(0, buffer.size());
        const std::size_t more = std::min(rest.size(), buffer.size() - first.size());
        std::memcpy(buffer.data(), first.data(), first.size());
        std::memcpy(buffer.data() + first.size(), rest.data(), more);
        return std::string_view(buffer.data(), first.size() + more);
    };
    std::array<char, 13> leads[2];
    std::string_view before;
    std::vector<TextLines::Span> spans(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view here = lead(lines[i], leads[i % 2]);
        if (i > 0 && here != before) {
            out << "\r\n";
            r.LineMoments.emplace_back();
        }
        before = here;
        spans[i] = {static_cast<std::size_t>(out.at() - text.view().data()), report.size(lines[i])};
        out << report.startOf(lines[i]) << report.endOf(lines[i]) << " \r\n";
        r.LineMoments.emplace_back(lines[i].moment);
    }
    text.written(out);
    r.ReportText = std::move(text).release();
    r.ReportLines = TextLines(r.ReportText, std::move(spans));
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
    d.results =
        ParseDebrief(*bytes, app.flights, d.DebriefRegion, app.CampaignSummary.LastName, d.lastLocation);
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
