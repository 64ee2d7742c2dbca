#pragma once

namespace engine {

// The machine's physical memory in MB, or `fallback` when the system does not say.
int SystemMemoryMegabytes(int fallback);

}  // namespace engine
