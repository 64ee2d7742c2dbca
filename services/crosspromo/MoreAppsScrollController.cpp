/*
 * Builds the cards of the list in code and places them in a grid. itemCount is the shared state:
 * AddItem derives the next free cell from it, and FitContent derives the content's height. Both
 * AddItem and ClearList end with FitContent, so the scroll range follows each change.
 */
#include "services/crosspromo/MoreAppsScrollController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace trailbus {

namespace {
constexpr float kNameHeight = 48.0f;  // two lines of a long name
}

void MoreAppsScrollController::ClearList() {
    if (content) {
        // Destroyed at the end of the frame, so items added in this frame stay.
        const std::vector<engine::GameObject*> items = content->gameObject().children();
        // Walks its own copy of the child list, so destroying items cannot disturb the loop.
        for (engine::GameObject* item : items) world().Destroy(*item);
    }
    // Reset at once, although the old cards last until the end of the frame, so that the next item
    // takes the first cell.
    itemCount = 0;
    FitContent();
}

void MoreAppsScrollController::AddItem(const ItemContainer& item) {
    TB_CHECK(content, "the more-apps list needs the scroll view's content to put its items in");
    TB_CHECK(columns > 0, "the more-apps list needs at least one column");
    // Cells fill row by row. With 5 columns the eighth item, at count 7, goes to row 1, column 2.
    const int row = itemCount / columns;
    const int column = itemCount % columns;

    engine::GameObject& card = world().CreateObject(fmt::format("Item{}", itemCount), &content->gameObject());
    auto& place = card.AddComponent<engine::RectTransform>();
    place.anchorMin = place.anchorMax = place.pivot = {0.0f, 0.0f};
    place.sizeDelta = itemSize;
    // One spacing as the margin, then whole steps of card plus spacing. With the default sizes,
    // row 1, column 2 lies at 30 + 2 * 180 = 390 across and 24 + 214 = 238 down.
    place.anchoredPosition = spacing + glm::vec2(column, row) * (itemSize + spacing);

    engine::GameObject& iconObject = world().CreateObject("AppIcon", &card);
    auto& iconPlace = iconObject.AddComponent<engine::RectTransform>();
    // A square at the top of the card: icons are square pictures.
    const float iconSide = std::min(itemSize.x, itemSize.y - kNameHeight);
    iconPlace.anchorMin = iconPlace.anchorMax = iconPlace.pivot = {0.5f, 0.0f};
    iconPlace.sizeDelta = {iconSide, iconSide};
    auto& icon = iconObject.AddComponent<engine::Image>();
    icon.SetSprite(item.sprite);
    auto& button = iconObject.AddComponent<engine::Button>();
    button.targetGraphic = &icon;
    if (item.btnAction) button.onClick.AddListener(item.btnAction, "OpenStorePage");

    engine::GameObject& nameObject = world().CreateObject("AppName", &card);
    auto& namePlace = nameObject.AddComponent<engine::RectTransform>();
    // Anchored to both bottom corners, so the name takes the card's full width; the zero in
    // sizeDelta adds nothing to it.
    namePlace.anchorMin = {0.0f, 1.0f};
    namePlace.anchorMax = {1.0f, 1.0f};
    namePlace.pivot = {0.5f, 1.0f};
    namePlace.sizeDelta = {0.0f, kNameHeight};
    auto& name = nameObject.AddComponent<engine::Text>();
    name.text = item.appName;
    name.fontSize = 18.0f;
    name.alignment = engine::TextAlignment::MiddleCenter;
    // Keeps the label from catching pointer input; the button is on the icon.
    name.raycastTarget = false;

    ++itemCount;
    FitContent();
}

void MoreAppsScrollController::FitContent() {
    // ClearList gets here even without content, so this returns quietly where AddItem would fail
    // its checks.
    if (!content || columns <= 0) return;
    // Rounds up so that a part-filled row counts: 7 items in 5 columns give 11 / 5 = 2 rows and a
    // default height of 24 + 2 * 214 = 452. An empty list keeps one spacing.
    const int rows = (itemCount + columns - 1) / columns;
    content->sizeDelta.y = spacing.y + static_cast<float>(rows) * (itemSize.y + spacing.y);
}

}  // namespace trailbus
