// Inserting a medal into a save: the result is the save with exactly one 16-byte entry put in after
// the existing medals and the count raised, and it reads again with the new medal last.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "campaigns/CampaignAdvance.h"
#include "model/CampaignSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int code = data[0] % 15;
    const std::span<const std::uint8_t> save(data + 1, size - 1);
    const vv::CampaignValues before = vv::ReadCampaignSave(save);
    if (!before.Loaded) return 0;
    const auto out =
        vv::campaigns::InsertMedal(save, before.VictoryCount, before.MedalCount, 11, 4, 1917, code);
    if (!out) return 0;

    const std::uint64_t countAt = 3347 + 16ull * static_cast<std::uint64_t>(before.VictoryCount);
    const std::uint64_t at =
        3348 + 16ull * static_cast<std::uint64_t>(before.VictoryCount + before.MedalCount);
    if (out->size() != save.size() + 16) std::abort();
    for (std::uint64_t i = 0; i < save.size() + 16; ++i) {
        const std::uint8_t got = (*out)[i];
        if (i == countAt) {
            if (got != static_cast<std::uint8_t>(before.MedalCount + 1)) std::abort();
        } else if (i < at) {
            if (got != save[i]) std::abort();
        } else if (i >= at + 16) {
            if (got != save[i - 16]) std::abort();
        }
    }
    const vv::CampaignValues after = vv::ReadCampaignSave(*out);
    if (!after.Loaded || after.MedalCount != before.MedalCount + 1 ||
        after.VictoryCount != before.VictoryCount)
        std::abort();
    if (after.Medals.empty() || after.Medals.back().Code != code || after.Medals.back().Day != 11 ||
        after.Medals.back().Month != 4 || after.Medals.back().Year != 1917)
        std::abort();
    if (after.StatusCode != before.StatusCode || after.LastName != before.LastName) std::abort();
    return 0;
}
