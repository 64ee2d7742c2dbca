#pragma once

#include <cstdint>

namespace engine {

// Bullet's heap. Every block Bullet asks for comes from here, and a block it frees is kept, by size,
// for the next request instead of going back to the system: a contact that begins (each new pair of
// touching bodies makes a few small arrays) reuses what an ended one left. Memory is taken from the
// system through operator new, so allocation counters see it, and kept until the program ends.
// Installed into Bullet's allocator hooks before main runs, ahead of any Bullet object. Thread-safe.
class BulletBlockPool {
public:
    // Makes sure every small size has free blocks ready for a burst of new contacts, so the memory is
    // taken now (a level being built) rather than in a frame that is driven.
    static void ReserveHeadroom();
    // How often memory was taken from the system: a chunk of small blocks, or one large block.
    static uint64_t systemAllocations();
};

}  // namespace engine
