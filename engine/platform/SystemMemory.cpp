/*
 * Multiplies the physical page count by the page size: 1048576 pages of 4096 bytes give 4096 MB.
 */
#include "engine/platform/SystemMemory.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

namespace engine {

int SystemMemoryMegabytes(int fallback) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return fallback;
    // Widened before multiplying, since long may have 32 bits.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(megabytes, INT_MAX));
}

}  // namespace engine
