#pragma once

#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

class Graphic;
class World;

// One graphic to draw, with its place on the reference screen.
struct UiDrawItem {
    Graphic* graphic = nullptr;  // valid until the end of the frame
    Rect rect;
    Rect clip;          // only the part of `rect` inside this is visible (and can be hit)
    int sortOrder = 0;  // of the graphic's canvas
};

// The UI of a world in drawing order, back to front: canvases by sort order (equal orders in
// creation order), and within a canvas parents before children and children in order. Only
// graphics that are active and enabled, below an active and enabled canvas, are listed.
class UiDrawList {
public:
    // Replaces the contents of `out`.
    static void Collect(World& world, std::vector<UiDrawItem>& out);
};

}  // namespace engine
