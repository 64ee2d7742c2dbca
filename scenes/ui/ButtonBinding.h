#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

namespace trailbus {

// Adds a click listener to `button`, labelled `label` (the operation's name, so tools can find
// the button by what it does), that calls `operation` on `target` while the target exists.
template <class T>
void BindClick(engine::Button& button, T& target, void (T::*operation)(), std::string label) {
    button.onClick.AddListener(
        [ref = engine::Ref<T>(target), operation] {
            if (T* live = ref.Get()) (live->*operation)();
        },
        std::move(label));
}

// The same for an operation that takes a fixed `argument`, as a reward button takes its reward type.
template <class T>
void BindClick(engine::Button& button, T& target, void (T::*operation)(int), int argument,
               std::string label) {
    button.onClick.AddListener(
        [ref = engine::Ref<T>(target), operation, argument] {
            if (T* live = ref.Get()) (live->*operation)(argument);
        },
        std::move(label));
}

}  // namespace trailbus
