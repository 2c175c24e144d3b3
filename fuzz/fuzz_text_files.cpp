// The program's text parsers on any bytes: the delete list gives only plain names, the name-change
// rules give a code or none, the preference lines survive a write and a read unchanged, and the
// first number of "lastdate.txt" is a date number or 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/AppState.h"
#include "model/DatedTransfer.h"
#include "model/Files.h"
#include "model/NameOverrides.h"
#include "model/Preferences.h"

using namespace vv;

namespace {

bool samePrefs(const Preferences& a, const Preferences& b) {
    return a.awardDecorations == b.awardDecorations && a.awardPromotions == b.awardPromotions &&
           a.mapIconInvisible == b.mapIconInvisible && a.mapIconCross == b.mapIconCross &&
           a.crosshairsVisible == b.crosshairsVisible && a.StepTime == b.StepTime && a.MinStep == b.MinStep &&
           a.MaxStep == b.MaxStep && a.dateChecks == b.dateChecks && a.BackupsPerformed == b.BackupsPerformed &&
           a.HistoryLimit == b.HistoryLimit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto lines = files::SplitLines(bytes);

    for (const std::string& name : transfer::DeleteListNames(lines))
        if (!files::IsPlainName(name) || name.find_first_of("\\/:") != std::string::npos || name == "..")
            std::abort();

    for (int code : {0, 1, 0x2a, 255})
        for (std::int32_t date : {0, 150801, 170401, 181111}) {
            const auto to = RuleCode(lines, code, date);
            if (to && (*to < 0 || *to > 255)) std::abort();
        }

    Preferences read;
    ApplyPreferenceLines(read, lines);
    std::string written;
    for (const std::string& line : PreferenceLines(read)) written += line + "\r\n";
    Preferences again;
    ApplyPreferenceLines(again, files::SplitLines(std::span(
                                    reinterpret_cast<const std::uint8_t*>(written.data()), written.size())));
    if (!samePrefs(read, again)) std::abort();

    if (files::FirstNumber(bytes) < 0) std::abort();

    // A name shown to the user is never longer than the system's.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (files::ShownName(text).size() > text.size()) std::abort();
    return 0;
}
