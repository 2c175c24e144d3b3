// The writers of an open campaign's save, on any save: each changes only the bytes it names (and
// the squadron and file names every reading of the campaign writes), never grows or cuts the file except by
// the medal entries Next Event inserts, and leaves a save that reads as it did.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "campaigns/CampaignAdvance.h"
#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"

using namespace vv;

namespace {

struct Range {
    std::uint64_t from, to; // [from, to)
};

Bytes current() {
    auto bytes = files::ReadAll("..\\campaign\\campgn00.dat");
    if (!bytes) std::abort();
    return *bytes;
}

// Every byte outside the ranges is as it was.
void onlyChanged(const Bytes& before, const Bytes& after, std::vector<Range> ranges) {
    if (after.size() != before.size()) std::abort();
    ranges.push_back({16, 68}); // the squadron name and the save's own file name the reading writes
    for (std::uint64_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        bool named = false;
        for (const Range& r : ranges) named = named || (i >= r.from && i < r.to);
        if (!named) {
            std::fprintf(stderr, "byte %llu changed from %u to %u\n", static_cast<unsigned long long>(i),
                         before[i], after[i]);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    fuzz::FuzzFolder();
    const int op = data[0] % 5;
    const int p = data[1];
    const std::span<const std::uint8_t> save(data + 2, size - 2);
    fuzz::Put("campaign/campgn00.dat", save);

    AppState app; // silent: questions are answered No
    app.CurrentSlot = 0;
    SetCampaignFileNames(app);
    const Bytes before(save.begin(), save.end());
    const CampaignValues c = ReadCampaignSave(save);
    const std::string day = std::to_string(p % 32), month = std::to_string(p / 32 % 13), year = "17";

    // Accepted or refused, the edit may change only its own bytes: what the OKs answer is not looked at.
    switch (op) {
    case 0:
        (void)campaigns::AcceptChangeHour(app, p < 200 ? std::optional<int>(p % 24) : std::nullopt);
        onlyChanged(before, current(), {{3204, 3208}});
        break;
    case 1: {
        campaigns::AcceptPilotStatus(app, p < 240 ? std::optional(static_cast<campaigns::StatusOption>(p % 6))
                                                  : std::nullopt);
        const std::uint64_t status =
            PlayerRecordStart + record::FixedSize - 1 +
            record::EntrySize * static_cast<std::uint64_t>(c.VictoryCount + c.MedalCount);
        onlyChanged(before, current(), {{status, status + 1}});
        break;
    }
    case 2:
        (void)campaigns::AcceptChangeDate(app, day, month, year);
        onlyChanged(before, current(), {{3200, 3202}});
        break;
    case 3:
        (void)campaigns::AcceptEnlistmentDate(app, day, month, "16");
        onlyChanged(before, current(), {{3291, 3293}});
        break;
    default: {
        app.prefs.awardDecorations = 1;
        app.prefs.StepTime = p % 2;
        app.prefs.MinStep = "1";
        app.prefs.MaxStep = "10";
        campaigns::NextEvent(app);
        const Bytes after = current();
        if (after.size() < before.size() || (after.size() - before.size()) % 16 != 0) std::abort();
        const std::uint64_t inserted = (after.size() - before.size()) / 16;
        if (inserted != 0 && !c.Complete) std::abort();
        const CampaignValues again = ReadCampaignSave(after);
        if (again.Loaded != c.Loaded || again.VictoryCount != c.VictoryCount ||
            again.MedalCount != c.MedalCount + static_cast<int>(inserted) || again.StatusCode != c.StatusCode)
            std::abort();
        // Before the player's record only the squadron name and the date may change.
        const Bytes head(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                            before.size(), PlayerRecordStart)));
        onlyChanged(Bytes(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(head.size())), head,
                    {{3200, 3202}});
        break;
    }
    }
    return 0;
}
