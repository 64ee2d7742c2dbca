#pragma once

// Counts every heap allocation of the program: each form of operator new, and Bullet's own through
// its allocator hooks. Include this header in exactly one source file of a benchmark program (it
// replaces the global allocation functions) and call CountBulletAllocations() first thing in main.
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_allocations {

std::atomic<uint64_t> newCalls{0};
std::atomic<uint64_t> bulletCalls{0};

void* AllocateOrNull(std::size_t size, std::size_t alignment) {
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(std::max<std::size_t>(size, 1));
    return posix_memalign(&memory, alignment, std::max<std::size_t>(size, 1)) == 0 ? memory : nullptr;
}

void* CountedNew(std::size_t size, std::size_t alignment) noexcept {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    return AllocateOrNull(size, alignment);
}

void* CountedNewOrThrow(std::size_t size, std::size_t alignment) {
    if (void* memory = CountedNew(size, alignment)) return memory;
    throw std::bad_alloc();
}

void* CountedBulletAlloc(std::size_t size) {
    bulletCalls.fetch_add(1, std::memory_order_relaxed);
    return AllocateOrNull(size, 1);
}

void* CountedBulletAlignedAlloc(std::size_t size, int alignment) {
    bulletCalls.fetch_add(1, std::memory_order_relaxed);
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}

void BulletFree(void* memory) {
    std::free(memory);
}

}  // namespace bench_allocations

void* operator new(std::size_t size) {
    return bench_allocations::CountedNewOrThrow(size, 1);
}
void* operator new[](std::size_t size) {
    return bench_allocations::CountedNewOrThrow(size, 1);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench_allocations::CountedNew(size, 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench_allocations::CountedNew(size, 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench_allocations::CountedNewOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench_allocations::CountedNewOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench_allocations::CountedNew(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench_allocations::CountedNew(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace bench {

struct AllocationCounts {
    uint64_t news;
    uint64_t bullet;
    static AllocationCounts Now() {
        return {bench_allocations::newCalls.load(std::memory_order_relaxed),
                bench_allocations::bulletCalls.load(std::memory_order_relaxed)};
    }
};

// Before anything of Bullet's exists, so that every block it frees came from here.
inline void CountBulletAllocations() {
    btAlignedAllocSetCustom(bench_allocations::CountedBulletAlloc, bench_allocations::BulletFree);
    btAlignedAllocSetCustomAligned(bench_allocations::CountedBulletAlignedAlloc,
                                   bench_allocations::BulletFree);
}

}  // namespace bench
