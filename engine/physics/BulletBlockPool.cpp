#include "engine/physics/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {
namespace {

constexpr size_t kHeaderBytes = 16;  // before every block; keeps Bullet's 16-byte alignment
constexpr size_t kSmallestBlock = 16;
constexpr int kSizeClasses = 9;  // 16 B to 4 KiB; larger blocks go straight to the system
constexpr size_t kChunkBytes = 64 * 1024;
constexpr uint32_t kLargeBlock = 0xFFFFFFFFu;
// Free blocks kept ready per size class after ReserveHeadroom: plenty for the arrays of the
// contacts one vehicle begins in a step, few for the sizes only level building uses.
constexpr size_t kHeadroomSmall = 128;
constexpr size_t kHeadroomLarge = 8;
constexpr int kFirstLargeHeadroomClass = 6;  // 1 KiB

struct Header {
    uint32_t sizeClass;
    uint32_t offset;  // from the system block's start to the block, for large blocks
    uint64_t unused;
};
static_assert(sizeof(Header) == kHeaderBytes);

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Chunk* next;  // every chunk stays listed, so none of them ever reads as leaked
};

constexpr size_t BlockBytes(int sizeClass) {
    return kSmallestBlock << sizeClass;
}

int SizeClassOf(size_t bytes) {
    int sizeClass = 0;
    while (BlockBytes(sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

Header& HeaderOf(void* block) {
    return *reinterpret_cast<Header*>(static_cast<char*>(block) - kHeaderBytes);
}

class Pool {
public:
    void* Allocate(size_t bytes, size_t alignment) {
        if (alignment > kHeaderBytes || bytes > BlockBytes(kSizeClasses - 1))
            return AllocateLarge(bytes, alignment);
        const int sizeClass = SizeClassOf(std::max<size_t>(bytes, 1));
        std::lock_guard lock(mutex_);
        if (!free_[sizeClass]) Refill(sizeClass);
        FreeBlock* block = free_[sizeClass];
        free_[sizeClass] = block->next;
        --freeCount_[sizeClass];
        return block;
    }

    void Free(void* block) {
        if (!block) return;
        const Header& header = HeaderOf(block);
        if (header.sizeClass == kLargeBlock) {
            ::operator delete(static_cast<char*>(block) - header.offset, std::align_val_t(header.offset));
            return;
        }
        std::lock_guard lock(mutex_);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[header.sizeClass];
        free_[header.sizeClass] = freed;
        ++freeCount_[header.sizeClass];
    }

    void ReserveHeadroom() {
        std::lock_guard lock(mutex_);
        for (int sizeClass = 0; sizeClass < kSizeClasses; ++sizeClass) {
            const size_t wanted = sizeClass < kFirstLargeHeadroomClass ? kHeadroomSmall : kHeadroomLarge;
            while (freeCount_[sizeClass] < wanted) Refill(sizeClass);
        }
    }

    uint64_t systemAllocations() {
        std::lock_guard lock(mutex_);
        return systemAllocations_;
    }

private:
    void* AllocateLarge(size_t bytes, size_t alignment) {
        const size_t offset = std::max(alignment, kHeaderBytes);
        char* start = static_cast<char*>(::operator new(offset + bytes, std::align_val_t(offset)));
        void* block = start + offset;
        HeaderOf(block) = {kLargeBlock, static_cast<uint32_t>(offset), 0};
        std::lock_guard lock(mutex_);
        ++systemAllocations_;
        return block;
    }

    // Called with the lock held.
    void Refill(int sizeClass) {
        const size_t stride = kHeaderBytes + BlockBytes(sizeClass);
        const size_t blocks = std::max<size_t>(1, (kChunkBytes - kHeaderBytes) / stride);
        char* memory = static_cast<char*>(
            ::operator new(kHeaderBytes + blocks * stride, std::align_val_t(kHeaderBytes)));
        auto* chunk = reinterpret_cast<Chunk*>(memory);
        chunk->next = chunks_;
        chunks_ = chunk;
        for (size_t i = 0; i < blocks; ++i) {
            void* block = memory + kHeaderBytes + i * stride + kHeaderBytes;
            HeaderOf(block) = {static_cast<uint32_t>(sizeClass), 0, 0};
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = free_[sizeClass];
            free_[sizeClass] = freed;
        }
        freeCount_[sizeClass] += blocks;
        ++systemAllocations_;
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kSizeClasses> free_{};
    std::array<size_t, kSizeClasses> freeCount_{};
    Chunk* chunks_ = nullptr;
    uint64_t systemAllocations_ = 0;
};

// Never destroyed: Bullet objects that outlive static destruction still free into it.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void* AllocateAligned(size_t bytes, int alignment) {
    return ThePool().Allocate(bytes, static_cast<size_t>(alignment));
}

void* AllocateUnaligned(size_t bytes) {
    return ThePool().Allocate(bytes, kHeaderBytes);
}

void FreeBlockOf(void* block) {
    ThePool().Free(block);
}

// Before main, so that no Bullet block predates the pool and is then freed into it.
[[maybe_unused]] const bool kInstalled = [] {
    btAlignedAllocSetCustom(&AllocateUnaligned, &FreeBlockOf);
    btAlignedAllocSetCustomAligned(&AllocateAligned, &FreeBlockOf);
    return true;
}();

}  // namespace

void BulletBlockPool::ReserveHeadroom() {
    ThePool().ReserveHeadroom();
}

uint64_t BulletBlockPool::systemAllocations() {
    return ThePool().systemAllocations();
}

}  // namespace engine
