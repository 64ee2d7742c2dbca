/*
 * Flattens the world's UI trees into one list. Walk goes depth first, handing each child its
 * parent's rectangle, clip and nearest canvas, and Collect then sorts the result by canvas order.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {
namespace {

// `canvas` is the nearest canvas above `node`, or null outside any UI tree.
void Walk(const GameObject& node, const Canvas* canvas, const Rect& parentRect, const Rect& clip,
          std::vector<UiDrawItem>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (const Canvas* own = node.GetComponent<Canvas>()) {
        // Leaves out the whole subtree, nested canvases included.
        if (!own->enabled()) return;
        // A nested canvas brings its own sort order but keeps the clip it inherited.
        canvas = own;
    }
    const Rect rect = RectTransform::NodeRect(node, parentRect);
    if (canvas) {
        for (const auto& component : node.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->IsActiveAndEnabled())
                out.push_back({graphic, rect, clip, canvas->sortOrder});
        }
    }
    Rect childClip = clip;
    // Narrows the clip for the children only; graphics on the scroll object itself keep the outer
    // one.
    if (const ScrollRect* scroll = node.GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
        childClip = clip.Intersect(rect);
    for (const GameObject* child : node.children()) Walk(*child, canvas, rect, childClip, out);
}

}  // namespace

void UiDrawList::Collect(World& world, std::vector<UiDrawItem>& out) {
    out.clear();
    for (const GameObject* root : world.RootObjects())
        Walk(*root, nullptr, Canvas::ScreenRect(), Canvas::ScreenRect(), out);
    // Must be stable: equal sort orders keep the walk's order, which puts parents behind their
    // children.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiDrawItem& a, const UiDrawItem& b) { return a.sortOrder < b.sortOrder; });
}

}  // namespace engine
