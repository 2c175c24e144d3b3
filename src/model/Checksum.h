#pragma once
// A fast 64-bit checksum over four lanes: files are checked with it every time they are used (a
// restore point's, a placed patch file's), and taking it must cost little more than reading them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vv {

std::uint64_t ContentChecksum(std::span<const std::uint8_t> bytes);

// The same checksum taken over bytes that come in pieces (a copy's), without holding them all:
// any split of the bytes gives what ContentChecksum gives for the whole.
class ChecksumStream {
public:
    ChecksumStream();
    void add(std::span<const std::uint8_t> bytes);
    std::uint64_t finish() const;

private:
    std::uint64_t lane_[4];
    std::uint64_t length_ = 0;
    std::uint8_t pending_[32]; // a block not yet whole
    std::size_t pendingSize_ = 0;
};

} // namespace vv
