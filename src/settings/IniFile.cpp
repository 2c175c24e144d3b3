#include "settings/IniFile.h"

#include "model/Files.h"

namespace vv {
namespace {

bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlankChar(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlankChar(text.back())) text.remove_suffix(1);
    return text;
}

bool isBlankLine(std::string_view line) {
    return trimmed(line).empty();
}

} // namespace

std::optional<std::vector<std::string>> ReadIniFile(std::string_view programPath) {
    // Empty or just made, unless what stands there is no file at all.
    if (files::Probe(programPath) == 0)
        return files::Length(programPath) ? std::optional(std::vector<std::string>{}) : std::nullopt;
    const auto bytes = files::ReadAll(programPath);
    if (!bytes) return std::nullopt;
    return files::SplitAnyLines(*bytes);
}

std::optional<std::string> IniSectionName(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(trimmed(t.substr(1, close - 1)));
}

std::optional<std::string> IniKeyValue(std::string_view line, std::string_view key) {
    if (key.empty() || line.size() <= key.size() || line[key.size()] != '=') return std::nullopt;
    if (!files::EqualsNoCase(line.substr(0, key.size()), key)) return std::nullopt;
    return std::string(line.substr(key.size() + 1));
}

std::optional<std::string> LastIniValue(const std::vector<std::string>& lines, std::string_view key) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (auto value = IniKeyValue(*line, key)) return value;
    return std::nullopt;
}

std::vector<std::string> UpdateIniLines(const std::vector<std::string>& lines,
                                        const std::vector<IniSection>& owned) {
    struct Progress {
        std::vector<bool> done; // the key has its line in the output
        bool seen = false;      // the section's first block has started
    };
    std::vector<Progress> progress(owned.size());
    for (std::size_t s = 0; s < owned.size(); ++s) progress[s].done.assign(owned[s].settings.size(), false);

    // Which owned line a line of the file is, if any.
    struct Owner {
        std::size_t section;
        std::size_t key;
    };
    auto ownerOf = [&](const std::string& line) -> std::optional<Owner> {
        for (std::size_t s = 0; s < owned.size(); ++s)
            for (std::size_t k = 0; k < owned[s].settings.size(); ++k)
                if (IniKeyValue(line, owned[s].settings[k].key)) return Owner{s, k};
        return std::nullopt;
    };
    // A key the file holds anywhere is updated where it first stands, never added to its section.
    std::vector<std::vector<bool>> present(owned.size());
    for (std::size_t s = 0; s < owned.size(); ++s) present[s].assign(owned[s].settings.size(), false);
    for (const std::string& line : lines)
        if (const auto o = ownerOf(line)) present[o->section][o->key] = true;

    std::vector<std::string> out;
    out.reserve(lines.size() + 16);

    auto addMissing = [&](std::size_t s, std::size_t at) {
        std::vector<std::string> added;
        for (std::size_t k = 0; k < owned[s].settings.size(); ++k) {
            const IniSetting& setting = owned[s].settings[k];
            if (progress[s].done[k] || present[s][k] || !setting.value) continue;
            added.push_back(setting.key + "=" + *setting.value);
            progress[s].done[k] = true;
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    };

    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none;       // the owned section the lines belong to now
    std::size_t firstBlockHeader = 0; // index in `out` of the header of the block being closed
    bool inFirstBlock = false;
    auto closeBlock = [&] {
        if (current == none || !inFirstBlock) return;
        // New keys go after the block's last non-blank line, before the blank lines that separate it
        // from the next section.
        std::size_t at = out.size();
        while (at > firstBlockHeader + 1 && isBlankLine(out[at - 1])) --at;
        addMissing(current, at);
        inFirstBlock = false;
    };

    for (const std::string& line : lines) {
        if (const auto name = IniSectionName(line)) {
            closeBlock();
            current = none;
            for (std::size_t s = 0; s < owned.size(); ++s) {
                if (!files::EqualsNoCase(*name, owned[s].name)) continue;
                current = s;
                if (!progress[s].seen) {
                    progress[s].seen = true;
                    inFirstBlock = true;
                    firstBlockHeader = out.size();
                }
                break;
            }
            out.push_back(line);
            continue;
        }
        if (const auto o = ownerOf(line)) {
            const IniSetting& setting = owned[o->section].settings[o->key];
            if (setting.value && !progress[o->section].done[o->key])
                out.push_back(setting.key + "=" + *setting.value);
            progress[o->section].done[o->key] = true;
            continue;
        }
        out.push_back(line);
    }
    closeBlock();

    for (std::size_t s = 0; s < owned.size(); ++s) {
        if (progress[s].seen) continue;
        if (out.empty() || !isBlankLine(out.back())) out.emplace_back();
        out.push_back("[" + owned[s].name + "]");
        progress[s].seen = true;
        addMissing(s, out.size());
    }
    return out;
}

} // namespace vv
