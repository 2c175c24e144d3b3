/*
 * Hashes bytes to 64 bits, in one call or piece by piece, with the same two steps behind both.
 * Whole 32-byte blocks are folded into four lanes, eight bytes to each; then the lanes, the total
 * length and the leftover bytes, 31 at most, are mixed into one value. The stream starts from the
 * same lane values and holds back an incomplete block between calls, so blocks fall at the same
 * offsets however the input is split.
 */
#include "model/Checksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vv {
namespace {

constexpr std::uint64_t p1 = 0x9E3779B185EBCA87ull, p2 = 0xC2B2AE3D27D4EB4Full, p3 = 0x165667B19E3779F9ull;

inline std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

inline std::uint64_t word(const std::uint8_t* at) {
    std::uint64_t w = 0;
    std::memcpy(&w, at, sizeof w);
    // Words count as little-endian, so a big-endian machine gets the same checksum.
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The whole 32-byte blocks of `bytes` into the lanes; gives how many bytes they took.
inline std::size_t blocks(std::uint64_t (&lane)[4], const std::uint8_t* bytes, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) lane[k] = rotl(lane[k] + word(bytes + i + 8 * static_cast<std::size_t>(k)) * p2, 31) * p1;
    return i;
}

// The lanes, the bytes after the last whole block and the total length into the checksum.
inline std::uint64_t finished(const std::uint64_t (&lane)[4], const std::uint8_t* tail, std::size_t tailSize,
                              std::uint64_t length) {
    std::uint64_t h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18) + length;
    for (std::size_t i = 0; i < tailSize; ++i) h = rotl(h ^ (tail[i] * p3), 11) * p1;
    h ^= h >> 33;
    h *= p2;
    h ^= h >> 29;
    h *= p3;
    h ^= h >> 32;
    return h;
}

} // namespace

std::uint64_t ContentChecksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t lane[4] = {p1 + p2, p2, 0, 0 - p1};
    const std::size_t done = blocks(lane, bytes.data(), bytes.size());
    return finished(lane, bytes.data() + done, bytes.size() - done, bytes.size());
}

ChecksumStream::ChecksumStream() : lane_{p1 + p2, p2, 0, 0 - p1}, pending_{} {}

void ChecksumStream::add(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    // With 20 bytes pending, a piece of 50 gives 12 to complete the block, 32 go straight from the
    // input and 6 stay pending.
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(left, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, at, take);
        pendingSize_ += take;
        at += take;
        left -= take;
        if (pendingSize_ < sizeof pending_) return;
        blocks(lane_, pending_, sizeof pending_);
        pendingSize_ = 0;
    }
    const std::size_t done = blocks(lane_, at, left);
    pendingSize_ = left - done;
    if (pendingSize_ > 0) std::memcpy(pending_, at + done, pendingSize_);
}

// Changes nothing in the stream, so more bytes can be added afterwards and the checksum taken
// again.
std::uint64_t ChecksumStream::finish() const {
    return finished(lane_, pending_, pendingSize_, length_);
}

} // namespace vv
