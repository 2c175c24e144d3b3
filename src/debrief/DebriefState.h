#pragma once
// What the windows of one debrief share: the debrief data being shown and what was read out of it.
// The flights it names come from the application's state (model/MissionFlights.h).

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "debrief/Towns.h"
#include "model/MissionFlights.h"

namespace vv::debrief {

using vv::Flight;
using vv::FlightTables;

struct ProfilePoint {
    double X = 0;
    double Y = 0;
};

// A crash on the altitude profile (a vertical line) or on the map (a dot).
struct CrashMark {
    double X = 0;
    double Y = 0;     // map only
    bool Own = false; // the player's own aircraft
};

// A sample of the player's position, in world and simulator units as the file holds them.
struct TrackSample {
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Altitude = 0;
};

// When and where the event of a report line happened: the moment the report's clock counts (5
// seconds a sample before it) and its place in world units. A merged hit line has its first hit's.
struct LineMoment {
    std::int64_t Seconds = 0;
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
};

// Lines that are pieces of one text (the report's lines within the report), kept as that text and
// where each line lies in it: the hundreds of lines of a report are not a string apiece. Read as a
// list of string_views, valid while the list is unchanged.
class TextLines {
public:
    // Where a line lies in the text.
    struct Span {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    TextLines() = default;
    // Every span lies within the text.
    TextLines(std::string text, std::vector<Span> lines) : text_(std::move(text)), lines_(std::move(lines)) {
        for (Span& l : lines_) {
            l.offset = std::min(l.offset, text_.size());
            l.size = std::min(l.size, text_.size() - l.offset);
        }
    }
    TextLines(std::initializer_list<std::string_view> lines)
        : TextLines(std::vector<std::string_view>(lines)) {}
    explicit TextLines(const std::vector<std::string_view>& lines) {
        std::size_t length = 0;
        for (std::string_view line : lines) length += line.size();
        text_.reserve(length);
        lines_.reserve(lines.size());
        for (std::string_view line : lines) {
            lines_.push_back({text_.size(), line.size()});
            text_ += line;
        }
    }

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t i) const {
        return {text_.data() + lines_[i].offset, lines_[i].size};
    }
    std::string_view at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("TextLines::at");
        return (*this)[i];
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }

    // The same lines, wherever they lie.
    friend bool operator==(const TextLines& a, const TextLines& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextLines* lines, std::size_t i) : lines_(lines), i_(i) {}
        std::string_view operator*() const { return (*lines_)[i_]; }
        std::string_view operator[](difference_type n) const {
            return (*lines_)[i_ + static_cast<std::size_t>(n)];
        }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --*this;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const TextLines* lines_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::string text_;
    std::vector<Span> lines_;
};

struct DebriefResults {
    int SampleCount = 0;
    int MissionMinutes = 0;
    int PlayerStrikes = 0;
    int OwnStrikes = 0;
    TextLines HitLines;                // merged, sorted
    std::vector<int> HitCount;         // extra copies merged into each hit line
    TextLines ReportLines;             // crash sentences and hit lines with counts, sorted
    std::vector<ProfilePoint> Profile; // altitude profile, 583 x 143 pixels
    std::vector<CrashMark> ProfileCrashes;
    std::string ReportText;           // the content of "crash.txt"
    std::vector<TrackSample> Samples; // the player's samples, in order
    // One per line of ReportText: the moment of a line that tells of a wound, a crash or a hit.
    std::vector<std::optional<LineMoment>> LineMoments;
};

struct DebriefValues {
    std::string DebriefFile = "..\\debrief.dat";
    std::string DebriefRegion;
    DebriefResults results;
    // The start time of the mission the data belongs to, where it is known (from the mission file
    // of the open campaign, or recorded beside a saved copy); the report's clocks count from it.
    std::optional<Clock> Start;
    // The last LocatePoint result, kept for a crash read while no region is chosen.
    std::optional<Location> lastLocation;
};

} // namespace vv::debrief
