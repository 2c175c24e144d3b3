// The campaign save reader: any bytes give a summary (or none) without reading past the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/CampaignSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vv::CampaignValues c = vv::ReadCampaignSave(std::span<const std::uint8_t>(data, size));
    // The list line and the caption are built from every text field the reader sets.
    volatile std::size_t length = vv::CampaignListLine(0, c).size() + vv::SummaryCaptionText(99, c).size();
    (void)length;
    return 0;
}
