#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lays this node's active children out in one row, centred in the node: each child is
// `childWidth` wide (narrower when the row would not fit the node otherwise), keeps its height and
// sits `spacing` from the next. Children shown or hidden during a frame are placed again before it
// is drawn, so the row stays centred whatever its number of children.
class RowLayout : public Component {
public:
    float childWidth = 200.0f;  // reference pixels
    float spacing = 20.0f;      // reference pixels

    // Places the children now; also done when the node is shown and after every frame's updates.
    void Arrange();

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
