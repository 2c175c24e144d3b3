// "..\sk2sim.ini" and "..\campaign.ini": any bytes are a text; reading the screen's settings from it
// and saving them unchanged must keep every byte, and a change must read back as it was made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/PreferencesSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vv::IniText original(bytes);
    if (original.bytes() != bytes) std::abort();
    const vv::SimulatorSettings read = vv::ReadSimulatorSettings(original, original);
    for (std::size_t k = 0; k < vv::GunneryCount; ++k)
        if (read.Gunnery[k] &&
            (*read.Gunnery[k] < vv::GunnerySettings[k].Min || *read.Gunnery[k] > vv::GunnerySettings[k].Max))
            std::abort();

    // Saving what was read changes nothing but the keys the simulator needs, and reads the same.
    vv::IniText simulator = original;
    vv::UpdateSimulatorIni(simulator, read, read);
    vv::IniText campaign = original;
    vv::UpdateCampaignIni(campaign, read, read);
    if (vv::ReadSimulatorSettings(simulator, campaign) != read) std::abort();

    // Every setting changed reads back as set; a second save of it changes nothing.
    vv::SimulatorSettings changed = read;
    for (std::size_t k = 0; k < vv::GunneryCount; ++k)
        changed.Gunnery[k] = k % 2 ? std::nullopt : std::optional<int>(vv::GunnerySettings[k].Min + 1);
    changed.Bunny = !read.Bunny;
    changed.RudderIsThirdAxis = !read.RudderIsThirdAxis;
    changed.Missions = "42";
    vv::UpdateSimulatorIni(simulator, read, changed);
    vv::UpdateCampaignIni(campaign, read, changed);
    if (vv::ReadSimulatorSettings(simulator, campaign) != changed) std::abort();
    const std::string once = simulator.bytes();
    vv::UpdateSimulatorIni(simulator, changed, changed);
    if (simulator.bytes() != once) std::abort();
    return 0;
}
