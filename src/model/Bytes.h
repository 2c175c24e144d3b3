#pragma once
// The bytes of a file as the program holds them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vv {

// An allocator whose vectors leave the bytes they grow by uninitialised, as the reads that fill
// them write every byte: a save is read whole each time it is shown, and zero-filling it first
// costs as much as copying it.
template <typename T> struct UninitialisedAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using Bytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

} // namespace vv
