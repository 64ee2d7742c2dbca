#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys the game and its tools read. Letters and digits follow the US layout's key
// positions; `Count` is not a key.
enum class Key : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// The key's name as scripts write it: "A", "Alpha1", "UpArrow", "Space", "F11".
std::string_view KeyName(Key key);
// The key with this name, matched exactly; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
