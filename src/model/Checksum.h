#pragma once
// A fast 64-bit checksum over four lanes: files are checked with it every time they are used (a
// restore point's, a placed patch file's), and taking it must cost little more than reading them.

#include <cstdint>
#include <span>

namespace vv {

std::uint64_t ContentChecksum(std::span<const std::uint8_t> bytes);

} // namespace vv
