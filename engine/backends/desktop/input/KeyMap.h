#pragma once

#include "engine/input/Key.h"

#include <optional>

namespace engine {

// The engine key at an SDL scancode (a key's position, so letters follow the US layout whatever
// the keyboard's labels); none for keys the game does not read.
class KeyMap {
public:
    static std::optional<Key> FromScancode(int scancode);
};

}  // namespace engine
