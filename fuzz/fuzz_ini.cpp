// "..\sk2sim.ini" and "..\campaign.ini": any bytes are lines; reading the screen's settings from them
// and putting the settings back must keep every line that is not the screen's, in its order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/Files.h"
#include "settings/PreferencesSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = vv::files::SplitAnyLines(std::span<const std::uint8_t>(data, size));
    const vv::SimulatorSettings read = vv::ReadSimulatorSettings(lines, lines);
    for (std::size_t k = 0; k < vv::GunneryCount; ++k)
        if (read.Gunnery[k] &&
            (*read.Gunnery[k] < vv::GunnerySettings[k].Min || *read.Gunnery[k] > vv::GunnerySettings[k].Max))
            std::abort();

    // Saving what was read gives a file that reads the same and that a second save leaves alone.
    const auto once = vv::UpdatedSimulatorIni(lines, read);
    const auto twice = vv::UpdatedSimulatorIni(once, vv::ReadSimulatorSettings(once, lines));
    if (once != twice) std::abort();
    const auto campaign = vv::UpdatedCampaignIni(lines, read);
    if (vv::ReadSimulatorSettings({}, campaign).Missions != read.Missions) std::abort();
    return 0;
}
