/*
 * Checks that KeyMap::FromScancode turns SDL scancodes, which stand for places on the keyboard and
 * not for printed letters, into engine keys.
 */
#include "engine/backends/desktop/input/KeyMap.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(DesktopKeyMap, KeysAreFoundByTheirPosition) {
    // Both ends of the runs A to Z, 1 to 9 and F1 to F12 are here. SDL numbers 0 after 9, so it
    // needs a row of its own. Caps Lock expects an empty result.
    const std::pair<int, std::optional<Key>> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_CAPSLOCK, std::nullopt},
    };
    for (const auto& [scancode, key] : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
        EXPECT_EQ(KeyMap::FromScancode(scancode), key);
    }
}

}  // namespace
}  // namespace engine::testing
