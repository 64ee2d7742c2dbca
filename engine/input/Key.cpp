/*
 * Converts keys to their script names and back through one table indexed by the enum's value, so
 * both directions agree.
 */
#include "engine/input/Key.h"

#include "engine/core/Assert.h"

#include <array>

namespace engine {
namespace {

// Entries must stand in the enum's order, as position is the only link: Alpha0 has value 26 and
// reads the 27th entry. A missing entry would still compile, shifting later names and leaving an
// empty one at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",       "B",         "C",         "D",         "E",          "F",           "G",
    "H",       "I",         "J",         "K",         "L",          "M",           "N",
    "O",       "P",         "Q",         "R",         "S",          "T",           "U",
    "V",       "W",         "X",         "Y",         "Z",          "Alpha0",      "Alpha1",
    "Alpha2",  "Alpha3",    "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",  "UpArrow",   "DownArrow", "LeftArrow", "RightArrow", "Space",       "Escape",
    "Enter",   "Backspace", "Tab",       "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "F1",        "F2",        "F3",         "F4",          "F5",
    "F6",      "F7",        "F8",        "F9",        "F10",        "F11",         "F12",
};

}  // namespace

std::string_view KeyName(Key key) {
    TB_CHECK(key < Key::Count, "KeyName needs a key, not Key::Count");
    return kKeyNames[static_cast<size_t>(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Scans in enum order, so if two entries were equal the lower key would win.
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
