/*
 * Builds the level selection screen: one panel with a career list and a parking list, each a
 * sideways scrolling row of numbered items. Build stores the level counts, has BuildList make each
 * list, and BuildList calls BuildItem once per level. The parts are then wired to the components
 * that run them: the panel's handler gets both lists, and each item's LevelLockingCheck gets its
 * badges, stars, lock and frames. Both lists and the panel are returned hidden, so other code
 * decides what is shown.
 */
#include "scenes/menu/LevelListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/LevelLockingCheck.h"
#include "game/menu/LevelSelecionHandler.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/RectHandler.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

#include <algorithm>
#include <string>

namespace trailbus {

namespace {

constexpr float kItemHeight = 230.0f;
constexpr float kListTop = 230.0f;
constexpr glm::vec4 kItemFace{0.25f, 0.55f, 0.85f, 1.0f};
constexpr glm::vec4 kGrey{0.45f, 0.47f, 0.5f, 1.0f};
constexpr float kGlowBar = 6.0f;
// An item is drawn as a raised key with a darker lip under its face, this deep.
constexpr float kKeyLip = 0.06f * LevelListBuilder::kItemWidth;
constexpr float kGlowGap = 4.0f;  // between the key and its frame
constexpr float kGlowReach = kGlowGap + kGlowBar;
// Room above and below the items inside the list's view, for the frame and the lip.
constexpr float kViewMargin = 24.0f;

// Returns the object it was given, so a part can be hidden in the same expression that stores or
// returns it.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

// Three stars side by side in the middle of an item.
engine::GameObject& Stars(UiFactory& widgets, engine::GameObject& item, const char* name, glm::vec4 color) {
    engine::GameObject& stars =
        widgets.Node(name, item, UiLayout::At({0.5f, 0.5f}, {0.0f, 35.0f}, {130.0f, 36.0f}));
    // The offsets are -42, 0 and 42. With stars 36 wide that leaves gaps of 6 and a row of 120,
    // which fits the 130 wide node.
    for (int i = 0; i < 3; ++i)
        widgets.Picture(
            "Star", stars,
            UiLayout::At({0.5f, 0.5f}, {(static_cast<float>(i) - 1.0f) * 42.0f, 0.0f}, {36.0f, 36.0f}),
            "star", color);
    return stars;
}

// A frame of four bars just outside the key, its lip included, so it covers nothing of the item.
engine::GameObject& GlowFrame(UiFactory& widgets, engine::GameObject& item) {
    // Stretched over the item and enlarged. The lip adds 10.8 to the height only, and moving the
    // box down by half of that leaves 10 clear above and 20.8 below. Both fit in the view's margin
    // of 24; a thicker bar or wider gap needs a larger margin.
    engine::GameObject& frame = widgets.Node("glowImg", item,
                                             {{0.0f, 0.0f},
                                              {1.0f, 1.0f},
                                              {0.5f, 0.5f},
                                              {0.0f, kKeyLip / 2.0f},
                                              {2.0f * kGlowReach, 2.0f * kGlowReach + kKeyLip}});
    auto& look = frame.AddComponent<engine::Image>();  // the newest level's pressed look
    look.color = {MenuLook::kSunshine.r, MenuLook::kSunshine.g, MenuLook::kSunshine.b, 0.35f};
    // The frame covers the whole item, so it must let clicks through to the button underneath.
    look.raycastTarget = false;
    // Only the tint is switched off, not the object, so the four bars can show without it.
    look.SetEnabled(false);
    // Top, bottom, left and right. Each bar's pivot lies on the edge it follows, so its thickness
    // of 6 grows inwards and leaves the gap of 4 to the key.
    const UiLayout bars[] = {
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kGlowBar}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kGlowBar}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {kGlowBar, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {kGlowBar, 0.0f}},
    };
    for (const UiLayout& bar : bars) widgets.Picture("Bar", frame, bar, "", MenuLook::kSunshine);
    return frame;
}

}  // namespace

engine::GameObject& LevelListBuilder::Build(engine::GameObject& canvas, DogSelectionManager& garage,
                                            size_t careerLevels, size_t parkingLevels) {
    // Stored before the lists are built, because BuildList passes both counts on to every item.
    careerLevels_ = careerLevels;
    parkingLevels_ = parkingLevels;
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& panel =
        widgets.Panel("LevelSelectionPanel", canvas, UiLayout::Fill(), MenuLook::kNight);
    auto& handler = panel.AddComponent<LevelSelecionHandler>();
    widgets_.Title(panel, "CHOOSE A LEVEL");
    menu_.coinTexts.push_back(widgets_.CoinBadge(panel));

    engine::GameObject* careerItems = nullptr;
    engine::GameObject* parkingItems = nullptr;
    // Career comes first and parking second, matching the modes 0 and 1 given here, and
    // `levelContent` must keep the same order. These calls also fill careerItems and parkingItems,
    // which are null until then.
    handler.Levels = {BuildList(panel, "CareerLevels", "CAREER", 0, careerLevels, garage, careerItems),
                      BuildList(panel, "ParkingLevels", "PARKING", 1, parkingLevels, garage, parkingItems)};
    handler.levelContent = {careerItems, parkingItems};
    // The labels are written once here; the career list is the one the menu keeps as its `parent`.
    menu_.parent = parkingItems;
    // DoThis takes no argument, so `parent` has to be set before each call, and the items must
    // already exist.
    menu_.DoThis();
    menu_.parent = careerItems;
    menu_.DoThis();

    BindPanel(
        widgets_.Button("BackButton", panel, UiLayout::At({0.0f, 0.0f}, {24.0f, 24.0f}, {110.0f, 64.0f}),
                        "BACK", {0.15f, 0.45f, 0.85f, 1.0f}),
        menu_, &ManageMainMenu::ModeSelectionPanel);
    return Hidden(panel);
}

engine::GameObject& LevelListBuilder::BuildList(engine::GameObject& panel, const char* name,
                                                const char* title, int mode, size_t levels,
                                                DogSelectionManager& garage, engine::GameObject*& items) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& list = widgets.Node(name, panel, UiLayout::Fill());
    widgets
        .Label("ListTitle", list, UiLayout::At({0.5f, 0.0f}, {0.0f, 160.0f}, {600.0f, 50.0f}),
               std::string(title) + " LEVELS", 34.0f)
        .color = MenuLook::kSunshine;

    // The last item has no gap after it, hence the subtraction. Four levels need 140 + 800 - 20 =
    // 920 and get a viewport that wide; five need 1120, so the viewport stops at 1100 and the list
    // scrolls by 20.
    const float contentWidth =
        2.0f * kListPadding + static_cast<float>(levels) * (kItemWidth + kItemGap) - kItemGap;
    // A short list gets a viewport of its own width, centred, so it stands in the middle unscrolled.
    const float viewportWidth = std::min(kWidestViewport, contentWidth);
    engine::GameObject& viewport = widgets.Panel(
        "LevelList", list,
        UiLayout::At({0.5f, 0.0f}, {0.0f, kListTop}, {viewportWidth, kItemHeight + 2.0f * kViewMargin}),
        {1.0f, 1.0f, 1.0f, 0.04f});
    // Anchored and pivoted at the viewport's left middle, so an unscrolled list starts with level
    // 1, and the margin is shared equally above and below.
    engine::GameObject& content = widgets.Node(
        "Content", viewport,
        UiLayout{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {contentWidth, kItemHeight}});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.content = content.GetComponent<engine::RectTransform>();
    scroll.vertical = false;
    auto& scroller = viewport.AddComponent<RectHandler>();
    scroller.mode = mode;
    scroller.maxLevels = static_cast<int>(levels);
    scroller.parentTransform = content;

    // Level numbers start at 1, while the loop counts from 0.
    for (size_t i = 0; i < levels; ++i)
        BuildItem(content, static_cast<int>(i) + 1, careerLevels_, parkingLevels_, garage);
    // Set for the caller, which needs the container as well as the returned list node.
    items = &content;
    return Hidden(list);
}

void LevelListBuilder::BuildItem(engine::GameObject& items, int number, size_t careerLevels,
                                 size_t parkingLevels, DogSelectionManager& garage) {
    UiFactory& widgets = widgets_.factory();
    // Item 1 starts at 70 and item 3 at 470. In a list of five the last one ends at 1050, leaving
    // the same padding of 70 before the content's edge at 1120. The formula must agree with
    // contentWidth in BuildList.
    const float x = kListPadding + static_cast<float>(number - 1) * (kItemWidth + kItemGap);
    engine::GameObject& item = widgets.Node(
        std::to_string(number), items,
        UiLayout{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {kItemWidth, kItemHeight}});
    auto& face = item.AddComponent<engine::Image>();
    face.color = kItemFace;
    auto& button = item.AddComponent<engine::Button>();
    button.targetGraphic = face;
    // The number is bound into the click, so all the items share one handler.
    BindClick(button, garage, &DogSelectionManager::SetLevelValue, number, "SetLevelValue");
    auto& state = item.AddComponent<LevelLockingCheck>();
    state.ID = number;
    // An item gets the counts of both modes, whichever list it belongs to.
    state.careerLevelCount = static_cast<int>(careerLevels);
    state.parkingLevelCount = static_cast<int>(parkingLevels);

    // The children's order is the item's contract: the label, the unlock badge, the try badge.
    state.levelText = widgets.Label("LevelText", item,
                                    UiLayout::At({0.5f, 0.0f}, {0.0f, 14.0f}, {170.0f, 40.0f}), "", 28.0f);
    // Both badges use this one place at the item's foot, so they cover each other if shown
    // together.
    const UiLayout badge = UiLayout::At({0.5f, 1.0f}, {0.0f, -12.0f}, {160.0f, 46.0f});
    engine::Button& unlock = widgets_.Button("videoImg", item, badge, "UNLOCK", MenuLook::kAdvert);
    ClickFirst(unlock);
    state.videoImg = unlock.gameObject();
    engine::Button& once = widgets_.Button("trialImg", item, badge, "PLAY ONCE", MenuLook::kAdvert);
    ClickFirst(once);
    state.trialImg = once.gameObject();

    // The pressed look of a finished or locked level; only its image is used.
    engine::Image& completed =
        widgets.Picture("completedImg", item, UiLayout::Fill(), "", {1.0f, 1.0f, 1.0f, 0.25f});
    state.completedImg = Hidden(completed.gameObject());
    state.glowImg = GlowFrame(widgets, item);
    // Grey and golden stars fill the same box, and the golden ones are made later so that they are
    // drawn on top.
    state.greyStars = Stars(widgets, item, "greyStars", kGrey);
    state.goldenStars = Stars(widgets, item, "goldenStars", MenuLook::kSunshine);
    // Spans 50 above to 6 below the item's middle. The stars take 17 to 53 below it and the badges
    // start at 57, so the three can show together without overlapping.
    state.lockImg = widgets
                        .Picture("lockImg", item, UiLayout::At({0.5f, 0.5f}, {0.0f, -22.0f}, {56.0f, 56.0f}),
                                 "lock", {1.0f, 1.0f, 1.0f, 0.95f})
                        .gameObject();
    // Made last, so it lies over everything else in the item; the button receives it as its
    // highlight.
    engine::Image& pressed =
        widgets.Picture("Highlight", item, UiLayout::Fill(), "", {1.0f, 1.0f, 1.0f, 0.25f});
    button.highlight = Hidden(pressed.gameObject());
}

}  // namespace trailbus
