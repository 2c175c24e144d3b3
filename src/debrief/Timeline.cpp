/*
 * Turns the player's samples into positions, clock times, readout texts and a CSV track, and reads
 * another mission's samples for an overlay. A sample's index is its only time: sample k stands at
 * 5 x k seconds, so the vectors must keep the order of the records. The readouts and the CSV share
 * the same altitude, clock and place functions and therefore agree with each other. The arithmetic
 * is in whole numbers, with the direction of rounding chosen for each use.
 */
#include "debrief/Timeline.h"

#include <algorithm>

#include "debrief/SavedStarts.h"
#include "debrief/Towns.h"
#include "model/Files.h"

namespace vv::debrief {
namespace {

// Rounds down, also below zero (a descent between two samples).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Division in C++ cuts towards zero, so a negative quotient with a remainder needs one less:
    // -7 / 2 gives -3 here and -4 as the result.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// To the nearest whole number, halves away from zero.
std::int64_t roundDiv(std::int64_t a, std::int64_t b) {
    // Adding half the divisor before dividing rounds the magnitude, and the sign is put back
    // afterwards: 7 / 2 becomes (14 + 2) / 4 = 4, and -7 / 2 becomes -4. The divisor must not be
    // zero.
    const bool negative = (a < 0) != (b < 0);
    const std::int64_t ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    const std::int64_t q = (2 * ua + ub) / (2 * ub);
    return negative ? -q : q;
}

// Zero takes a plus sign.
std::string signedText(std::int64_t v) {
    return (v < 0 ? "-" : "+") + std::to_string(v < 0 ? -v : v);
}

std::int64_t sampleSeconds(std::size_t k) {
    return static_cast<std::int64_t>(k) * SampleSeconds;
}

// A field of a CSV line, quoted where its text would otherwise be read as several fields.
void appendField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        // A quote inside a quoted field is doubled, or it would end the field.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::vector<TrackSample> PlayerSamples(const std::vector<DebriefRecord>& records) {
    std::vector<TrackSample> samples;
    // Other records are passed over without leaving a gap, so an index counts player samples and
    // not records.
    for (const DebriefRecord& rec : records)
        if (rec.IsPlayerSample()) samples.push_back({rec.X, rec.Y, rec.Altitude});
    return samples;
}

std::int64_t MissionSeconds(const std::vector<TrackSample>& samples) {
    return sampleSeconds(samples.size());
}

// Multiplies before it divides, so only the final cut to hundreds loses anything: 75000 units come
// to 80 whole hundreds, 8000 ft, and -1 unit rounds down to -100 ft.
int AltitudeFeet(std::int64_t altitudeUnits) {
    // The top of the graph's scale is 150000 units and 16,111 feet; cut to hundreds, in integers.
    return static_cast<int>(floorDiv(altitudeUnits * 16111, 150000 * 100) * 100);
}

std::optional<TrackPoint> PositionAt(const std::vector<TrackSample>& samples, std::int64_t seconds) {
    if (samples.empty()) return std::nullopt;
    const std::int64_t s = std::clamp<std::int64_t>(seconds, 0, MissionSeconds(samples));
    const auto k = static_cast<std::size_t>(s / SampleSeconds);
    // The mission lasts 5 seconds beyond its last sample, and that stretch has no next sample to
    // draw towards. With 3 samples, seconds 10 to 15 all give the third one.
    if (k + 1 >= samples.size()) {
        const TrackSample& last = samples.back();
        return TrackPoint{s, last.X, last.Y, last.Altitude};
    }
    const TrackSample& a = samples[k];
    const TrackSample& b = samples[k + 1];
    // Second 7 falls in k = 1 with part 2, two fifths of the way to the next sample: X going from
    // 100 to 93 gives 100 + floor(-14 / 5) = 97.
    const std::int64_t part = s - sampleSeconds(k);
    const auto between = [&](std::int64_t from, std::int64_t to) {
        return from + floorDiv((to - from) * part, SampleSeconds);
    };
    return TrackPoint{s, between(a.X, b.X), between(a.Y, b.Y), between(a.Altitude, b.Altitude)};
}

// Seconds short of a full minute are dropped, so second 119 still reads one minute after the
// start.
Clock MomentClock(const FlightTables& flights, std::int64_t seconds) {
    return ClockTime(flights.MissionStartHour, flights.MissionStartMinute, seconds / 60);
}

std::string HourMinuteText(const Clock& c) {
    return std::to_string(c.Hour) + (c.Minute < 10 ? ":0" : ":") + std::to_string(c.Minute);
}

Place PlaceOf(std::string_view region, std::int64_t worldX, std::int64_t worldY) {
    const auto where = LocatePoint(region, worldX, worldY);
    if (!where) return {};
    std::string text = ReadoutText(*where);
    // The map's label puts a blank before "At"; in a line of several parts the parts have their own.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return {std::move(text), where->FrontSide};
}

std::string MomentText(const FlightTables& flights, std::string_view region, const TrackPoint& at) {
    std::string text = HourMinuteText(MomentClock(flights, at.Seconds)) + "  " +
                       std::to_string(AltitudeFeet(at.Altitude)) + " ft";
    const Place place = PlaceOf(region, at.X, at.Y);
    if (!place.Text.empty()) text += "  " + place.Text;
    if (!place.Side.empty()) text += "  " + place.Side;
    return text;
}

std::optional<std::size_t> HighestSample(const std::vector<TrackSample>& samples) {
    if (samples.empty()) return std::nullopt;
    const auto highest = std::max_element(
        samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.Altitude < b.Altitude; });
    return static_cast<std::size_t>(highest - samples.begin());
}

std::string HighestText(const FlightTables& flights, const std::vector<TrackSample>& samples) {
    const auto k = HighestSample(samples);
    if (!k) return "Highest: none";
    return "Highest: " + std::to_string(AltitudeFeet(samples[*k].Altitude)) + " ft at " +
           HourMinuteText(MomentClock(flights, sampleSeconds(*k)));
}

std::optional<std::size_t> SampleAtColumn(const std::vector<TrackSample>& samples, int column) {
    if (samples.empty()) return std::nullopt;
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::int64_t width = static_cast<std::int64_t>(ProfileWidth);
    // Reverses the profile's spacing: with 100 samples over a width of 583, column 300 gives 30000
    // / 583, sample 51. Columns outside the graph give the first or the last sample.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(floorDiv(column * n, width), 0, n - 1));
}

std::string CursorText(const FlightTables& flights, const std::vector<TrackSample>& samples,
                       std::optional<std::size_t> a, std::optional<std::size_t> b) {
    // A cursor beyond the last sample counts as unset, which keeps the indexing below within the
    // vector.
    if (a && *a >= samples.size()) a.reset();
    if (b && *b >= samples.size()) b.reset();
    const auto part = [&](const char* name, std::size_t k) {
        return std::string(name) + " " + HourMinuteText(MomentClock(flights, sampleSeconds(k))) + " " +
               std::to_string(AltitudeFeet(samples[k].Altitude)) + " ft";
    };
    if (!a && !b) return {};
    if (!b) return part("A", *a);
    if (!a) return part("B", *b);
    const Clock ca = MomentClock(flights, sampleSeconds(*a));
    const Clock cb = MomentClock(flights, sampleSeconds(*b));
    // The minutes between the clocks shown, so that the line adds up as it reads.
    const std::int64_t minutes = (cb.Hour * 60 + cb.Minute) - (ca.Hour * 60 + ca.Minute);
    // Taken from the rounded altitudes, so it equals the difference of the two figures shown.
    const std::int64_t climb = AltitudeFeet(samples[*b].Altitude) - AltitudeFeet(samples[*a].Altitude);
    // The rate uses the samples' own seconds, not the minutes shown: -4200 ft over 840 s is -300
    // ft/min. Both cursors on one sample would divide by zero, hence the rate of 0. With B before
    // A both differences change sign, so the rate still describes time running forward.
    const std::int64_t seconds = sampleSeconds(*b) - sampleSeconds(*a);
    const std::int64_t rate = seconds == 0 ? 0 : roundDiv(climb * 60, seconds);
    return part("A", *a) + ", " + part("B", *b) + ": " + std::to_string(minutes < 0 ? -minutes : minutes) +
           " min, " + signedText(climb) + " ft, " + signedText(rate) + " ft/min";
}

std::string TrackCsv(const FlightTables& flights, std::string_view region,
                     const std::vector<TrackSample>& samples) {
    std::string csv = "clock,seconds,x,y,altitude_ft,place,side\r\n";
    csv.reserve(samples.size() * 64 + csv.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const TrackSample& s = samples[k];
        const Place place = PlaceOf(region, s.X, s.Y);
        csv += HourMinuteText(MomentClock(flights, sampleSeconds(k)));
        csv += ',' + std::to_string(sampleSeconds(k)) + ',' + std::to_string(s.X) + ',' +
               std::to_string(s.Y) + ',' + std::to_string(AltitudeFeet(s.Altitude)) + ',';
        // The place and the side are the free texts of the line; the other fields are numbers and
        // a clock, which need no quoting.
        appendField(csv, place.Text);
        csv += ',';
        appendField(csv, place.Side);
        csv += "\r\n";
    }
    return csv;
}

files::Result WriteTrack(std::string_view path, const FlightTables& flights, std::string_view region,
                         const std::vector<TrackSample>& samples) {
    return files::WriteAtomic(path, TrackCsv(flights, region, samples));
}

OverlayReading ReadOverlay(std::string_view path, std::string_view name, std::string_view shownFile,
                           std::optional<Clock> shownStart) {
    const std::string shown = files::ShownName(path);
    // Tested before anything is read, so an oversized file gets its own message.
    if (const auto size = files::TooLarge(path, files::DefaultReadLimit))
        return {std::nullopt, files::TooLargeMessage(path, *size)};
    const auto size = files::Length(path);
    // A file shorter than one record is not read at all and gets the same message as one that
    // cannot be read.
    const auto bytes = size && *size >= RecordSize ? files::ReadAll(path) : std::nullopt;
    if (!bytes) return {std::nullopt, shown + " is not a debrief data file."};
    OverlayTrack track{std::string(name), std::nullopt, PlayerSamples(DebriefRecords(*bytes))};
    if (track.Samples.empty()) return {std::nullopt, shown + " holds no flight path of the player."};
    track.Start = SavedStart(path);
    // A recorded start wins. The shown file is read last, only when its start could be used, and a
    // failed read never matches because the overlay's bytes are present here.
    if (!track.Start && shownStart && !shownFile.empty() && files::ReadAll(shownFile) == bytes)
        track.Start = shownStart;
    return {std::move(track), {}};
}

std::string LegendText(const OverlayTrack& overlay) {
    return overlay.Name + "  " +
           (overlay.Start ? HourMinuteText(*overlay.Start) : std::string("start unknown"));
}

} // namespace vv::debrief
