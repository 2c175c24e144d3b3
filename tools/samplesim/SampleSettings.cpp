#include "SampleSettings.h"

namespace vv::samplesim {
namespace {

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SampleSettingsFiles() {
    // "sk2sim.ini": two of the gunnery keys set (one in the simulator's own spelling), the rudder on
    // the third axis, and the player's other settings around them.
    const std::string simulator = crlf({
        "; settings of the simulator",
        "[Display]",
        "width=1024",
        "height=768",
        "",
        "[Flyer]",
        "padlock=1",
        "groundGunnerBase=650",
        "TAILGUNNERNOISE=240",
        "blackout=0",
        "",
        "[Controls]",
        "joystick=1",
        "RudderIsThirdAxis=1",
        "",
        "[Sound]",
        "volume=80",
    });
    // "campaign.ini" as saved by an editor that ends lines with LF alone.
    const std::string campaign = "[campaign]\nmissions=120\nnews=1\n";
    return {{"sk2sim.ini", simulator}, {"campaign.ini", campaign}};
}

} // namespace vv::samplesim
