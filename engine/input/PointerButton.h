#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Buttons of the mouse, or of whatever pointer the backend maps onto it. `Count` is not a button.
enum class PointerButton : uint8_t { Left, Right, Middle, Count };

inline constexpr size_t kPointerButtonCount = static_cast<size_t>(PointerButton::Count);

}  // namespace engine
