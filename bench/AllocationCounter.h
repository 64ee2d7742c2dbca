#pragma once

// Counts the heap allocations of each thread: each form of operator new. A frame runs on one thread,
// and what other threads allocate meanwhile (sounds made in the background) is not the frame's.
// Bullet's blocks come from the engine's pool, which takes its memory through operator new too; how
// often it did so is counted apart. Include this header in exactly one source file of a benchmark
// program (it replaces the global allocation functions).
#include "engine/physics/BulletBlockPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_allocations {

thread_local uint64_t newCalls = 0;

void* AllocateOrNull(std::size_t size, std::size_t alignment) {
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(std::max<std::size_t>(size, 1));
    return posix_memalign(&memory, alignment, std::max<std::size_t>(size, 1)) == 0 ? memory : nullptr;
}

void* CountedNew(std::size_t size, std::size_t alignment) noexcept {
    ++newCalls;
    return AllocateOrNull(size, alignment);
}

void* CountedNewOrThrow(std::size_t size, std::size_t alignment) {
    if (void* memory = CountedNew(size, alignment)) return memory;
    throw std::bad_alloc();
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
    uint64_t bullet;  // times Bullet's pool took memory (also counted in `news`)
    // The calling thread's.
    static AllocationCounts Now() {
        return {bench_allocations::newCalls,
                engine::BulletBlockPool::systemAllocations()};
    }
};

}  // namespace bench
