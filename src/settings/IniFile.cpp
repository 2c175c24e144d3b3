/*
 * Cuts ini text into lines, looks settings up by section and key, and edits single lines in place.
 * The constructor keeps each line's own end beside its text and bytes() joins them again, so an
 * untouched line goes out as it came in. No index is kept: each lookup classifies the lines afresh
 * through meaningOf, so a line number from keyLine holds only until set or remove changes the
 * lines. value, number and set share keyLine, so a write lands on the line that a read would use.
 * ReadIniFile and WriteIniFile connect this text to the disk.
 */
#include "settings/IniFile.h"

#include "model/Files.h"

namespace vv {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
// GetPrivateProfileIntA reads the value into a buffer of 30 characters, the last for the end mark.
constexpr std::size_t NumberChars = 29;

// What a line is to the profile functions.
struct LineMeaning {
    enum Kind { Blank, Section, Key } kind = Blank;
    // A view into the text given to meaningOf, as is the value: both are good only while that
    // string lives unchanged.
    std::string_view name;                 // section or key name, trimmed
    std::optional<std::string_view> value; // a key's value, trimmed; nullopt without "="
    // Counted in the untrimmed line, because set cuts the line at this place.
    std::size_t valueStart = 0;            // where the value begins in the line's text
};

// For " Base = 12 " this gives the name "Base", the value "12" and valueStart 8.
LineMeaning meaningOf(std::string_view text) {
    LineMeaning m;
    const std::string_view t = ProfileTrimmed(text);
    if (t.empty()) return m;
    if (t.front() == '[') {
        // The last "]" closes the name: "[a]b] x" is the section "a]b", and the text after the
        // bracket is ignored.
        if (const std::size_t close = t.rfind(']'); close != std::string_view::npos) {
            m.kind = LineMeaning::Section;
            m.name = ProfileTrimmed(t.substr(1, close - 1));
            return m;
        }
    }
    m.kind = LineMeaning::Key;
    // Searched in the untrimmed text, so that valueStart is an offset in the whole line. Only the
    // first "=" divides: "a=b=c" has the value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        m.name = t;
        return m;
    }
    m.name = ProfileTrimmed(text.substr(0, equals));
    std::size_t start = equals + 1;
    while (start < text.size() && IsProfileBlank(text[start])) ++start;
    m.valueStart = start;
    // With nothing but blanks after the "=", the value is present but empty, which callers can
    // tell from the nullopt of a line without "=".
    m.value = ProfileTrimmed(text.substr(start));
    return m;
}

// Used only to find the place for a new key; for lookups a ";" line is a key line.
bool isBlankOrComment(std::string_view text) {
    const std::string_view t = ProfileTrimmed(text);
    return t.empty() || t.front() == ';';
}

std::string_view unquoted(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends. One pair is taken at most,
    // and a mixed pair such as 'a" stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

bool IsProfileBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

std::string_view ProfileTrimmed(std::string_view text) {
    while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::int32_t ProfileNumber(std::string_view value) {
    // The cut comes first, so blanks, sign and prefix use up the 29 characters too. "-0x1F" gives
    // 1 * 16 + 15 = 31, negated to -31.
    value = value.substr(0, NumberChars);
    std::size_t i = 0;
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    unsigned base = 10;
    // A lone "0" has no second character and stays decimal. The prefix letters must be lower case:
    // "0X1F" reads the 0, stops at the X and gives 0.
    if (i + 1 < value.size() && value[i] == '0') {
        if (value[i + 1] == 'x')
            base = 16;
        else if (value[i + 1] == 'o')
            base = 8;
        else if (value[i + 1] == 'b')
            base = 2;
        if (base != 10) i += 2;
    }
    std::uint32_t total = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        // 99 is above every base, so a character that is neither digit nor letter ends the number
        // below.
        unsigned digit = 99;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<unsigned>(c - 'a') + 10;
        else if (c >= 'A' && c <= 'Z')
            digit = static_cast<unsigned>(c - 'A') + 10;
        if (digit >= base) break;
        total = total * base + digit; // wraps, as the system's does
    }
    // Negated while unsigned, where wrapping is defined: 2147483648 stays itself and becomes the
    // lowest 32-bit number in the cast.
    if (negative) total = 0u - total;
    return static_cast<std::int32_t>(total);
}

IniText::IniText(std::string_view bytes) {
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) {
        bom_ = Utf8Bom;
        bytes.remove_prefix(Utf8Bom.size());
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        // Only text left after the last line end makes a line without an end; "a\r\n" is one line,
        // not two.
        if (end == std::string_view::npos) {
            lines_.push_back({std::string(bytes.substr(at)), {}});
            break;
        }
        // CR LF counts as one end, while LF CR is two ends with an empty line between them.
        const std::size_t endLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines_.push_back(
            {std::string(bytes.substr(at, end - at)), std::string(bytes.substr(end, endLength))});
        at = end + endLength;
    }
}

std::string IniText::bytes() const {
    std::string out = bom_;
    for (const Line& line : lines_) out += line.text + line.end;
    return out;
}

// The block leaves out the "[...]" line and is empty, with begin equal to end, when another
// section or the end of the file follows at once.
std::optional<IniText::Block> IniText::firstBlock(std::string_view section) const {
    const std::string_view wanted = ProfileTrimmed(section);
    const auto blockFrom = [this](std::size_t begin) {
        std::size_t end = begin;
        while (end < lines_.size() && meaningOf(lines_[end].text).kind != LineMeaning::Section) ++end;
        return Block{begin, end};
    };
    // The lines before the first section are the section without a name, which comes first.
    if (wanted.empty()) return blockFrom(0);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineMeaning m = meaningOf(lines_[i].text);
        if (m.kind == LineMeaning::Section && files::EqualsNoCase(m.name, wanted)) return blockFrom(i + 1);
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::keyLine(std::string_view section, std::string_view key) const {
    const auto block = firstBlock(section);
    if (!block) return std::nullopt;
    const std::string_view wanted = ProfileTrimmed(key);
    for (std::size_t i = block->begin; i < block->end; ++i) {
        const LineMeaning m = meaningOf(lines_[i].text);
        // A line ";Base=1" has the name ";Base", so a commented-out key does not match "Base".
        if (m.kind == LineMeaning::Key && files::EqualsNoCase(m.name, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto line = keyLine(section, key);
    if (!line) return std::nullopt;
    const LineMeaning m = meaningOf(lines_[*line].text);
    if (!m.value) return std::nullopt;
    return std::string(unquoted(*m.value));
}

std::int32_t IniText::number(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const auto text = value(section, key);
    // A value of just two quotes is empty once unquoted and gives the fallback too, whereas "abc"
    // gives 0.
    if (!text || text->empty()) return fallback;
    return ProfileNumber(*text);
}

std::string IniText::newLineEnd() const {
    for (const Line& line : lines_)
        if (!line.end.empty()) return line.end;
    return "\r\n";
}

// The value is written as given, so it must hold no line break, which would split it into several
// lines at the next read.
void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
    if (const auto at = keyLine(section, key)) {
        std::string& text = lines_[*at].text;
        const LineMeaning m = meaningOf(text);
        if (m.value) {
            // All that followed the value's start goes: setting 15 in "Base = 12 ;x" leaves "Base
            // = 15".
            text = text.substr(0, m.valueStart) + std::string(value);
        } else {
            // A key line without "=": the value joins the name.
            while (!text.empty() && IsProfileBlank(text.back())) text.pop_back();
            text += "=" + std::string(value);
        }
        return;
    }
    const std::string end = newLineEnd();
    const std::string line = std::string(key) + "=" + std::string(value);
    std::size_t at;
    // With "a=1", an empty line and ";next" in the block, the place moves back over two lines to
    // just after "a=1". A block of blanks alone puts the key right under its section line.
    if (const auto block = firstBlock(section)) {
        // After the section's last setting, before the blank lines and comments that lead to the next.
        at = block->end;
        while (at > block->begin && isBlankOrComment(lines_[at - 1].text)) --at;
    } else {
        if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
        if (lines_.empty() || !ProfileTrimmed(lines_.back().text).empty()) lines_.push_back({{}, end});
        lines_.push_back({"[" + std::string(ProfileTrimmed(section)) + "]", end});
        at = lines_.size();
    }
    // The line before a new one must end, or the two would run together.
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{line, end});
}

void IniText::remove(std::string_view section, std::string_view key) {
    const auto block = firstBlock(section);
    if (!block) return;
    const std::string_view wanted = ProfileTrimmed(key);
    // Runs backwards, since erasing a line shifts only those after it, which were already looked
    // at.
    for (std::size_t i = block->end; i-- > block->begin;) {
        const LineMeaning m = meaningOf(lines_[i].text);
        if (m.kind == LineMeaning::Key && files::EqualsNoCase(m.name, wanted))
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::optional<IniText> ReadIniFile(std::string_view programPath) {
    // Empty or just made, unless what stands there is no file at all.
    if (files::Probe(programPath) == 0)
        return files::Length(programPath) ? std::optional(IniText()) : std::nullopt;
    const auto bytes = files::ReadAll(programPath);
    if (!bytes) return std::nullopt;
    // A view of the bytes just read; IniText copies its lines out of it, so the result outlives
    // them.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The functions read such a file as UTF-16; the program's edits would be bytes of another code.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return std::nullopt;
    return IniText(text);
}

files::Result WriteIniFile(std::string_view programPath, const IniText& text) {
    return files::WriteAtomic(programPath, text.bytes());
}

} // namespace vv
