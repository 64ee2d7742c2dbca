/*
 * Tests the UI layer by building small scenes in a TestWorld and comparing placement, pointer
 * hits, clicks and stored values with expected ones. Rectangles are compared as text through
 * Describe, so a failure shows both in pixels. UiTest supplies canvases, widgets and buttons, and
 * UiHitTestScene adds a fixed screen with overlapping buttons, a popup and a scrolled list. Tests
 * that depend on waking, layout or key input run frames between changing a scene and checking it,
 * so the order of those calls matters. The last part writes small PNG heads to a temporary folder
 * and checks which of them become sprites.
 */
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"

#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Comparing the text is an exact comparison with no tolerance, so the cases use numbers whose
// results come out whole. A whole float prints without a fraction: {{110, 60}, {380, 180}} becomes
// "(110, 60) 380x180".
std::string Describe(const Rect& r) {
    return fmt::format("({}, {}) {}x{}", r.position.x, r.position.y, r.size.x, r.size.y);
}

struct UiTest : ::testing::Test {
    TestWorld w;

    GameObject& MakeCanvas(std::string name, int sortOrder) {
        GameObject& object = w.world.CreateObject(std::move(name));
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // A widget whose top-left corner sits `topLeft` pixels from its parent's.
    GameObject& Widget(std::string name, GameObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& object = w.world.CreateObject(std::move(name), &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's top-left corner, sizeDelta is the plain
        // size and anchoredPosition the plain offset. Separate anchors would add a share of the
        // parent's size.
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = topLeft;
        rect.sizeDelta = size;
        return object;
    }

    // No frame runs here, so the new button is not woken yet and refuses Press until the caller
    // runs one.
    Button& MakeButton(std::string name, GameObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& object = Widget(std::move(name), parent, topLeft, size);
        Image& image = object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.targetGraphic = &image;
        return button;
    }
};

// The expected size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. The
// position is the parent's corner, plus the anchor point picked by the pivot, plus
// anchoredPosition, minus pivot times size. For the 10 px inset the width is 400 - 20 = 380 and x
// is 100 + 200 - 190 = 110; for "centre" x is 100 + 200 + 10 - 100 = 210.
TEST(UiRectTransform, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    const Rect parent{{100, 50}, {400, 200}};
    const Case cases[] = {
        {"stretch over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
        {"stretch with a 10 px inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {{110, 60}, {380, 180}}},
        {"stretch moved right", {0, 0}, {1, 1}, {0, 0}, {30, 0}, {0, 0}, {{130, 50}, {400, 200}}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {{210, 120}, {200, 100}}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {{105, 55}, {50, 30}}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {{445, 215}, {50, 30}}},
        {"bar along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {{100, 50}, {400, 40}}},
        {"column on the right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {60, 0}, {{440, 50}, {60, 200}}},
    };
    TestWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rect = w.world.CreateObject(c.what).AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        EXPECT_EQ(Describe(rect.RectIn(parent)), Describe(c.expected));
    }
}

TEST_F(UiTest, ScreenRectanglesFollowTheChainUpToTheCanvasAndSkipPlainGroups) {
    GameObject& canvas = MakeCanvas("Hud", 0);
    canvas.AddComponent<RectTransform>().sizeDelta = {10, 10};  // a canvas always covers the screen
    GameObject& panel = Widget("Panel", canvas, {100, 50}, {400, 200});
    GameObject& group = w.world.CreateObject("Group", &panel);
    RectTransform& badge = w.world.CreateObject("Badge", &group).AddComponent<RectTransform>();
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.sizeDelta = {20, 20};
    // The panel covers (100, 50) to (500, 250). Anchored and pivoted at its bottom-right corner,
    // the 20x20 badge starts at 500 - 20 = 480 and 250 - 20 = 230.
    EXPECT_EQ(Describe(badge.ScreenRect()), Describe({{480, 230}, {20, 20}}));

    RectTransform& loose = w.world.CreateObject("Loose").AddComponent<RectTransform>();
    loose.anchorMin = {0, 0};
    loose.anchorMax = {1, 1};
    loose.sizeDelta = {0, 0};
    EXPECT_EQ(Describe(loose.ScreenRect()), Describe(Canvas::ScreenRect()))
        << "outside a canvas the screen is the parent";
}

TEST_F(UiTest, PressClicksOnlyWhileActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        bool woken, active, enabled, interactable, clicks;
    };
    const Case cases[] = {
        {"usable", true, true, true, true, true},
        {"not interactable", true, true, true, false, false},
        {"component disabled", true, true, false, true, false},
        {"object inactive", true, false, true, true, false},
        {"not woken yet", false, true, true, true, false},
    };
    GameObject& canvas = MakeCanvas("Hud", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button& button = MakeButton(c.what, canvas, {0, 0}, {10, 10});
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; }, "Count");
        // The first frame wakes the button. SetActive, SetEnabled and interactable are changed
        // only afterwards, so the other failing rows test a button that was woken and then
        // switched off.
        if (c.woken) w.Frames(1);
        button.gameObject().SetActive(c.active);
        button.SetEnabled(c.enabled);
        button.interactable = c.interactable;
        EXPECT_EQ(button.Press(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(UiTest, AListenerThatRemovesItselfIsCalledOnce) {
    Button& button = MakeButton("Next", MakeCanvas("Hud", 0), {0, 0}, {10, 10});
    w.Frames(1);
    std::vector<std::string> calls;
    // Declared before the listener because the lambda captures it by reference: the id is assigned
    // when AddListener returns and read only when the click calls the lambda.
    SceneEvent<>::ListenerId once = 0;
    once = button.onClick.AddListener(
        [&] {
            calls.push_back("once");
            button.onClick.RemoveListener(once);
        },
        "ShowTutorial");
    button.onClick.AddListener([&] { calls.push_back("always"); }, "NextButtonEvent");
    EXPECT_TRUE(button.Press());
    EXPECT_TRUE(button.Press());
    // Removing a listener in the middle of a call must not skip the one after it. The first press
    // gives "once" and "always", the second only "always".
    EXPECT_THAT(calls, ElementsAre("once", "always", "always"));
    EXPECT_FALSE(button.onClick.HasListenerLabelled("ShowTutorial"));
    EXPECT_TRUE(button.onClick.HasListenerLabelled("NextButtonEvent"));
}

TEST_F(UiTest, AListenerThatHidesTheButtonLetsTheRestOfTheClickRunAndBlocksTheNext) {
    GameObject& panel = Widget("PausePanel", MakeCanvas("Hud", 0), {0, 0}, {1280, 720});
    Button& button = MakeButton("Resume", panel, {0, 0}, {10, 10});
    w.Frames(1);
    std::vector<std::string> calls;
    button.onClick.AddListener(
        [&] {
            calls.push_back("hide");
            // Hides the button through its parent while the click is still being delivered. The
            // listeners already due still run, which gives "sound", but the next Press finds an
            // inactive ancestor and returns false.
            panel.SetActive(false);
        },
        "HidePauseMenu");
    button.onClick.AddListener([&] { calls.push_back("sound"); }, "PlayClick");
    EXPECT_TRUE(button.Press());
    EXPECT_FALSE(button.Press());
    EXPECT_THAT(calls, ElementsAre("hide", "sound"));
}

TEST_F(UiTest, AHoldButtonShowsItsHighlightWhileHeldAndIsLetGoWhenHidden) {
    GameObject& canvas = MakeCanvas("Controls", 0);
    Button& pedal = MakeButton("Throttle", canvas, {1100, 500}, {150, 200});
    GameObject& glow = Widget("Glow", pedal.gameObject(), {0, 0}, {150, 200});
    pedal.highlight = &glow;
    std::vector<std::string> events;
    pedal.onPointerDown.AddListener([&] { events.push_back("down"); });
    pedal.onPointerUp.AddListener([&] { events.push_back("up"); });
    w.Frames(1);
    EXPECT_FALSE(glow.ActiveSelf()) << "the highlight starts hidden";

    EXPECT_TRUE(pedal.PointerDown());
    EXPECT_FALSE(pedal.PointerDown()) << "a second finger on a held button";
    EXPECT_TRUE(pedal.pressed());
    EXPECT_TRUE(glow.ActiveSelf());
    pedal.PointerUp();
    pedal.PointerUp();
    EXPECT_FALSE(pedal.pressed());
    EXPECT_FALSE(glow.ActiveSelf());

    pedal.PointerDown();
    // Hiding an ancestor releases the held button as PointerUp would: the highlight goes out and
    // onPointerUp fires, which is the second "up" in the list.
    canvas.SetActive(false);
    EXPECT_FALSE(pedal.pressed());
    EXPECT_FALSE(glow.ActiveSelf());
    canvas.SetActive(true);
    EXPECT_FALSE(glow.ActiveSelf()) << "showing the controls again does not show a stale highlight";

    pedal.interactable = false;
    EXPECT_FALSE(pedal.PointerDown());
    EXPECT_THAT(events, ElementsAre("down", "up", "down", "up"));
}

TEST_F(UiTest, SelectionShowsTheHighlightToo) {
    Button& button = MakeButton("Play", MakeCanvas("Menu", 0), {0, 0}, {10, 10});
    GameObject& frame = Widget("Frame", button.gameObject(), {0, 0}, {10, 10});
    button.highlight = &frame;
    w.Frames(1);
    // Selection and pressing both light the same highlight. Releasing the pointer ends only the
    // press, so the frame stays visible until the selection is cleared as well.
    button.SetSelected(true);
    button.PointerDown();
    button.PointerUp();
    EXPECT_TRUE(frame.ActiveSelf()) << "still selected after the press";
    button.SetSelected(false);
    EXPECT_FALSE(frame.ActiveSelf());
}

// A fixed screen for hit tests, built from two canvases. The members are initialized in
// declaration order after the UiTest base, so the world exists when MakeCanvas is called and the
// popup is made before the HUD.
struct UiHitTestScene : UiTest {
    GameObject& popup = MakeCanvas("Popup", 5);  // made first, yet on top by its sort order
    GameObject& hud = MakeCanvas("Hud", 0);
    ScrollRect* list = nullptr;

    UiHitTestScene() {
        Image& background = w.world.CreateObject("Background", &hud).AddComponent<Image>();
        background.raycastTarget = false;
        MakeButton("Pedal", hud, {0, 0}, {200, 200});
        Button& horn = MakeButton("Horn", hud, {100, 100}, {200, 200});
        Widget("Label", horn.gameObject(), {0, 0}, {200, 50}).AddComponent<Text>().text = "HORN";
        MakeButton("Under", hud, {400, 0}, {100, 100});
        MakeButton("Off", hud, {400, 0}, {100, 100}).gameObject().SetActive(false);
        MakeButton("Locked", hud, {600, 0}, {100, 100}).interactable = false;
        MakeButton("Menu", hud, {1000, 0}, {100, 100});

        // The panel spans x 1000 to 1280 and y 0 to 200, which hides the HUD's Menu button at
        // (1000, 0). Its Close button starts at x = 1000 + 180 = 1180.
        GameObject& panel = Widget("Panel", popup, {1000, 0}, {280, 200});
        panel.AddComponent<Image>();
        MakeButton("Close", panel, {180, 0}, {100, 100});

        // The viewport shows y 400 to 500 of the screen, while the content is three times as tall.
        // Row0 fills the view, and Row2 lies at y 600 to 700 until the list is scrolled.
        GameObject& viewport = Widget("List", hud, {0, 400}, {300, 100});
        list = &viewport.AddComponent<ScrollRect>();
        GameObject& content = Widget("Content", viewport, {0, 0}, {300, 300});
        list->content = content.GetComponent<RectTransform>();
        MakeButton("Row0", content, {0, 0}, {300, 100});
        MakeButton("Row2", content, {0, 200}, {300, 100});
        w.Frames(1);
    }

    std::string At(glm::vec2 point) {
        Button* button = UiHitTest::TopmostButton(w.world, point);
        return button ? button->gameObject().name : "";
    }
};

TEST_F(UiHitTestScene, APointerReachesTheTopmostButtonUnderIt) {
    struct Case {
        glm::vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{50, 50}, "Pedal"},    // alone
        {{150, 180}, "Horn"},   // both overlap: the later sibling draws on top
        {{150, 120}, "Horn"},   // on the label, which belongs to the button
        {{450, 50}, "Under"},   // the one above it is inactive
        {{650, 50}, "Locked"},  // found; Press refuses it
        {{1050, 50}, ""},       // covered by the popup's panel
        {{1200, 50}, "Close"},  // on the popup, which sorts above the HUD
        {{10, 450}, "Row0"},    // inside the list's viewport
        {{10, 650}, ""},        // a row scrolled out of the viewport is clipped
        {{700, 700}, ""},       // only the background, which takes no hits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({c.point, {0, 0}}));
        EXPECT_EQ(At(c.point), c.expected);
    }

    // Scrolled fully down, the content moves up by 300 - 100 = 200, so Row2 goes from y 600 to y
    // 400, under the point that hit Row0 before.
    list->SetNormalizedPosition({0, 1});
    EXPECT_EQ(At({10, 450}), "Row2") << "scrolled to the end";
    popup.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(At({1050, 50}), "Menu") << "a disabled canvas neither draws nor blocks";
}

TEST_F(UiHitTestScene, AClickAtThePointerPressesTheButtonUnderIt) {
    Button* horn = w.world.Find("Hud/Horn")->GetComponent<Button>();
    int honks = 0;
    horn->onClick.AddListener([&] { ++honks; }, "Honk");
    Input& input = w.world.input();
    input.SetPointerPosition({150, 180});
    input.SetPointerButton(PointerButton::Left, true);
    ASSERT_TRUE(input.GetPointerButtonDown(PointerButton::Left));
    Button* hit = UiHitTest::TopmostButton(w.world, input.pointerPosition());
    ASSERT_EQ(hit, horn);
    EXPECT_TRUE(hit->onClick.HasListenerLabelled("Honk"));
    EXPECT_TRUE(hit->Press());
    EXPECT_EQ(honks, 1);
    // Hit testing does not look at interactable: the locked button is found and only Press
    // refuses.
    Button* locked = UiHitTest::TopmostButton(w.world, {650, 50});
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->Press());
}

TEST_F(UiTest, AShortcutClicksItsButtonOnlyWhileNothingCoversIt) {
    struct Case {
        const char* what;
        bool covered;
        bool shownWithThePress;  // the card comes up in the very frame the key goes down
        Key key;
        int clicks;
    };
    const Case cases[] = {
        {"shown and uncovered", false, false, Key::Enter, 1},
        {"under a panel", true, false, Key::Enter, 0},
        {"shown in the frame of the press", false, true, Key::Enter, 0},
        {"another key", false, false, Key::Escape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& hud = MakeCanvas("Hud", 0);
        GameObject& popup = MakeCanvas("Popup", 5);
        GameObject& card = Widget("Card", hud, {100, 100}, {300, 150});
        Button& ok = MakeButton("Ok", card, {70, 90}, {160, 50});
        ok.gameObject().AddComponent<ButtonShortcut>();
        Widget("Cover", popup, {0, 0}, {600, 400}).AddComponent<Image>().gameObject().SetActive(c.covered);
        int clicks = 0;
        ok.onClick.AddListener([&] { ++clicks; }, "Count");

        if (c.shownWithThePress) card.SetActive(false);
        w.Frames(2);
        // The card appears after the last frame without the key, so the button's first visible
        // frame is also the one in which Enter goes down. That press must not click it.
        if (c.shownWithThePress) card.SetActive(true);
        w.world.input().SetKey(c.key, true);
        w.Frames(1);
        w.world.input().SetKey(c.key, false);
        w.Frames(2);
        EXPECT_EQ(clicks, c.clicks);
        // The listener holds a reference to this iteration's `clicks`, so its button has to be
        // gone before the next case sends Enter.
        w.world.Destroy(hud);
        w.world.Destroy(popup);
        w.Frames(1);
    }
}

TEST_F(UiTest, ASliderKeepsItsValueInRangeAndReportsOnlyChanges) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},  {"above", 0, 1, false, 2.0f, 1.0f},
        {"below", 5, 10, false, -3.0f, 5.0f},   {"rounds down", 0, 10, true, 3.4f, 3.0f},
        {"rounds up", 0, 10, true, 3.6f, 4.0f}, {"whole and above", 0, 10, true, 12.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slider& slider = w.world.CreateObject(c.what).AddComponent<Slider>();
        std::vector<float> reported;
        slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
        // Sliders start inside 0 to 1, so the range 5 to 10 already moves the value to 5 and
        // reports it. Setting -3 is then clamped to 5, which is no change, and the list still
        // holds one entry.
        slider.SetRange(c.min, c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        // The repeated call settles on the value already held, so it must stay silent. With 2.0 in
        // a range of 0 to 1, the comparison has to use the clamped 1.0.
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
        EXPECT_THAT(reported, ElementsAre(c.expected)) << "reported once, with the value it took";
    }
}

TEST_F(UiTest, ASliderReportsWhenANewRangeMovesItsValue) {
    Slider& volume = w.world.CreateObject("Volume").AddComponent<Slider>();
    std::vector<float> reported;
    volume.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    volume.SetValueWithoutNotify(0.75f);
    volume.SetRange(0.0f, 0.5f);
    volume.SetRange(0.0f, 2.0f);
    volume.SetNormalizedValue(0.5f);
    volume.SetNormalizedValue(3.0f);
    // 0.75 is set silently. The range 0 to 0.5 cuts it to 0.5 (reported), and 0 to 2 leaves it
    // alone (silent). Normalized 0.5 of that range is 1.0, and normalized 3.0 is clamped to 1,
    // which gives 2.0.
    EXPECT_THAT(reported, ElementsAre(0.5f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(volume.normalizedValue(), 1.0f);

    AssertHandler previous = SetAssertHandler(
        [](std::string_view message, const char*, int) { throw std::logic_error(std::string(message)); });
    EXPECT_THROW(volume.SetRange(2.0f, 1.0f), std::logic_error);
    // The handler would outlive this test, so the previous one is put back. EXPECT_THROW does not
    // leave the function when it fails, so this line is reached either way.
    SetAssertHandler(std::move(previous));
}

// A row 640 wide of children 200 wide, 20 apart: the shown children are centred and narrowed to
// fit, and a child hidden during a frame gives its place up before the frame is drawn.
TEST_F(UiTest, ARowCentresItsShownChildrenInsideItself) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& rowObject = Widget("Row", canvas, {100.0f, 500.0f}, {640.0f, 70.0f});
    auto& row = rowObject.AddComponent<RowLayout>();
    row.childWidth = 200.0f;
    row.spacing = 20.0f;
    std::vector<GameObject*> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(&Widget(fmt::format("Child{}", i), rowObject, {}, {50, 70}));
    const auto placed = [&] {
        std::vector<std::string> rects;
        for (GameObject* child : children) {
            if (child->ActiveSelf())
                rects.push_back(Describe(child->GetComponent<RectTransform>()->ScreenRect()));
        }
        return rects;
    };

    // Two children take 200 + 20 + 200 = 420, which leaves 110 on either side, so the first starts
    // at 100 + 110 = 210 and the second 220 further on. Four at full width would need 860, so each
    // gets (640 - 3 * 20) / 4 = 145 and they start 165 apart.
    const struct {
        int shown;
        std::vector<std::string> rects;
    } cases[] = {
        {1, {"(320, 500) 200x70"}},
        {2, {"(210, 500) 200x70", "(430, 500) 200x70"}},
        {3, {"(100, 500) 200x70", "(320, 500) 200x70", "(540, 500) 200x70"}},
        {4, {"(100, 500) 145x70", "(265, 500) 145x70", "(430, 500) 145x70", "(595, 500) 145x70"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (int i = 0; i < 4; ++i) children[static_cast<size_t>(i)]->SetActive(i < c.shown);
        w.Frames(1);
        EXPECT_EQ(placed(), c.rects);
    }
}

TEST_F(UiTest, ImageFillStaysBetweenEmptyAndFull) {
    Image& gauge = w.world.CreateObject("Gauge").AddComponent<Image>();
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (auto [set, expected] : cases) {
        gauge.SetFillAmount(set);
        EXPECT_FLOAT_EQ(gauge.fillAmount(), expected) << "set " << set;
    }
}

TEST_F(UiTest, AScrollRectMovesItsContentOnlyAlongAllowedAxes) {
    GameObject& viewport = Widget("Levels", MakeCanvas("Menu", 0), {100, 100}, {400, 300});
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    RectTransform& content = *Widget("Grid", viewport, {0, 0}, {1200, 900}).GetComponent<RectTransform>();
    scroll.content = &content;
    scroll.vertical = false;
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(0, 0));

    // The content can travel 1200 - 400 = 800 sideways, so 0.5 moves it left by 400, from x = 100
    // to -300. The vertical part is dropped while that axis is off, and reads back as 0.
    scroll.SetNormalizedPosition({0.5f, 1.0f});
    EXPECT_EQ(Describe(content.ScreenRect()), Describe({{-300, 100}, {1200, 900}}));
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(0.5f, 0.0f));

    scroll.vertical = true;
    scroll.SetNormalizedPosition({4.0f, 1.0f});
    EXPECT_EQ(content.ScreenRect().max(), glm::vec2(500, 400)) << "the far corners line up";
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(1, 1));

    scroll.content = nullptr;
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NE(std::find_if(w.lines.begin(), w.lines.end(),
                           [](const std::string& l) {
                               return l.find("'Levels' has no content") != std::string::npos;
                           }),
              w.lines.end());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The first 29 bytes of a PNG file of the given size: its signature and header chunk.
std::string PngHead(uint32_t width, uint32_t height) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. These 16 bytes, two sizes of 4 and the last 5 make up the 29.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Writes each size with its highest byte first, as PNG requires: 512 becomes 0, 0, 2, 0.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST(UiSprite, OnlyPngPicturesWithinTheSizeLimitAreTakenFromFiles) {
    TempFolder folder;
    struct Case {
        std::string name;
        std::string bytes;
        bool taken;
    };
    const uint32_t side = Sprite::kMaxFileSide;
    // Only the head decides: "icon.png" is accepted although no real picture data follows it. The
    // cut-short file ends after the width (16 + 4 bytes), and the GIF marker pushes the PNG
    // signature 6 bytes out of place.
    const std::vector<Case> cases = {
        {"icon.png", PngHead(512, 512) + "pixels", true},
        {"largest.png", PngHead(side, side), true},
        {"too-wide.png", PngHead(side + 1, 1), false},
        {"too-tall.png", PngHead(1, side + 1), false},
        {"empty-picture.png", PngHead(0, 16), false},
        {"cut-short.png", PngHead(16, 16).substr(0, 20), false},
        {"not-a-png.png", "GIF89a" + PngHead(16, 16), false},
        {"empty.png", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before FromPngFile reads it.
        std::ofstream(folder.Path() / c.name, std::ios::binary) << c.bytes;
        const std::optional<Sprite> sprite = Sprite::FromPngFile(folder.Path() / c.name);
        EXPECT_EQ(sprite.has_value(), c.taken);
        if (sprite) {
            EXPECT_EQ(sprite->file, folder.Path() / c.name);
        }
    }
    EXPECT_FALSE(Sprite::FromPngFile(folder.Path() / "missing.png"));

    Image image;
    // Uses the file written by the first row above. A sprite comes either from a file or from a
    // name, and setting one kind clears the other.
    image.SetSprite(*Sprite::FromPngFile(folder.Path() / "icon.png"));
    EXPECT_EQ(image.sprite, "");
    EXPECT_EQ(image.spriteFile, folder.Path() / "icon.png");
    image.SetSprite(Sprite::Named("coin"));
    EXPECT_EQ(image.sprite, "coin");
    EXPECT_TRUE(image.spriteFile.empty());
}

}  // namespace
}  // namespace engine::testing
