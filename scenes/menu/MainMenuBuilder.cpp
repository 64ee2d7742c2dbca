/*
 * Builds the main menu panel and its settings, privacy and exit dialogs, and connects their
 * controls to MainMenuManager and ManageMainMenu. Each dialog method creates its widgets, binds
 * the clicks to manager methods, then stores the dialog in the manager's field so that those
 * methods can reach it. Widgets made later are drawn over earlier ones, and the code leans on
 * this: glows and marks come before the buttons they surround, and dialogs meant to cover a panel
 * need to be built after it.
 */
#include "scenes/menu/MainMenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/FirstTimeGame.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ManageMainMenu.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

namespace trailbus {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kButtonBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec2 kSmallButton{210.0f, 64.0f};

// `layout` made `by` larger on each axis about the same centre.
UiLayout Grown(UiLayout layout, float by) {
    // Growing a box moves it unless its pivot is the middle, so the position makes up for it. For
    // the PLAY card, with its pivot at the bottom right, 24 moves the corner from -60 to -48
    // across while the width goes from 320 to 344: 12 more on either side.
    layout.position += by * (layout.pivot - glm::vec2(0.5f));
    layout.size += glm::vec2(by);
    return layout;
}

// A highlight frame just larger than `layout`'s box, made before the button it frames so that it is
// drawn behind it; hidden until its setting is chosen.
engine::GameObject& Mark(UiFactory& widgets, const char* name, engine::GameObject& parent, UiLayout layout) {
    // Twelve in all, so the frame shows 6 beyond the box on each side.
    layout = Grown(layout, 12.0f);
    engine::GameObject& mark = widgets.Panel(name, parent, layout, MenuLook::kMark);
    // The frame is decoration and must not take clicks meant for the controls around it.
    mark.GetComponent<engine::Image>()->raycastTarget = false;
    mark.SetActive(false);
    return mark;
}

engine::Text& Heading(UiFactory& widgets, engine::GameObject& card, const char* name, const char* text,
                      float y) {
    // Headings fill a column from x 40 to 240 on the card; the controls beside them begin at 260.
    engine::Text& heading =
        widgets.Label(name, card, UiLayout::At({0.0f, 0.0f}, {40.0f, y}, {200.0f, 50.0f}), text, 28.0f);
    heading.alignment = engine::TextAlignment::MiddleLeft;
    return heading;
}

}  // namespace

engine::GameObject& MainMenuBuilder::BuildPanel(engine::GameObject& canvas) {
    UiFactory& widgets = widgets_.factory();
    // A bare node without a background, so the garage set stays visible behind the menu.
    engine::GameObject& panel = widgets.Node("MainMenuPanel", canvas, UiLayout::Fill());
    engine::Text& title = widgets.Label(
        "Title", panel, UiLayout::At({0.0f, 0.0f}, {40.0f, 30.0f}, {600.0f, 110.0f}), "TRAILBUS", 92.0f);
    title.alignment = engine::TextAlignment::MiddleLeft;
    title.color = MenuLook::kSunshine;
    widgets
        .Label("Subtitle", panel, UiLayout::At({0.0f, 0.0f}, {44.0f, 130.0f}, {600.0f, 40.0f}),
               "OFF-ROAD BUS DRIVING & PARKING", 26.0f)
        .alignment = engine::TextAlignment::MiddleLeft;
    menu_.coinTexts.push_back(widgets_.CoinBadge(panel));

    const UiLayout play = UiLayout::At({1.0f, 1.0f}, {-60.0f, -150.0f}, {320.0f, 120.0f});
    // Made before the button so that only its rim of 12 shows around the card.
    engine::Image& playGlow = widgets.Picture("PlayGlow", panel, Grown(play, 24.0f), "", MenuLook::kSunshine);
    playGlow.gameObject().AddComponent<FirstTimeGame>();
    BindPanel(widgets_.Button("PlayButton", panel, play, "PLAY", MenuLook::kGo), menu_,
              &ManageMainMenu::ModeSelectionPanel);
    // On a plate of its own, centred over the PLAY card and clear of its glow: it reads over whatever
    // part of the garage set stands behind it.
    engine::GameObject& hint = widgets.Panel(
        "PlayHint", panel, UiLayout::At({1.0f, 1.0f}, {-20.0f, -310.0f}, {400.0f, 48.0f}), MenuLook::kCard);
    hint.GetComponent<engine::Image>()->raycastTarget = false;
    widgets.Label("PlayHintText", hint, UiLayout::Fill(), "TAP PLAY FOR YOUR FIRST ROUTE", 22.0f).color =
        MenuLook::kSunshine;
    // The hint is handed to the menu's list; nothing here shows or hides it again.
    menu_.tutObjects.push_back(hint);

    // One entry per button: object name, caption, method to call and the label registered with the
    // click. The label repeats the method's name as text, so rename the two together.
    const struct {
        const char* name;
        const char* caption;
        void (MainMenuManager::*operation)();
        const char* label;
    } row[] = {
        {"SettingsButton", "SETTINGS", &MainMenuManager::ShowSettingsPanel, "ShowSettingsPanel"},
        {"MoreGamesButton", "MORE GAMES", &MainMenuManager::MoreGamesEvent, "MoreGamesEvent"},
        {"RateUsButton", "RATE US", &MainMenuManager::RateUsButtonEvent, "RateUsButtonEvent"},
        {"ExitButton", "EXIT", &MainMenuManager::QuitBtnEvent, "QuitBtnEvent"},
    };
    for (size_t i = 0; i < std::size(row); ++i) {
        // Steps of 230 leave 20 between buttons 210 wide: they start at 40, 270, 500 and 730. The
        // row ends at 940, so a further button would come nearer to the PLAY card on the right.
        const UiLayout at =
            UiLayout::At({0.0f, 1.0f}, {40.0f + 230.0f * static_cast<float>(i), -40.0f}, kSmallButton);
        BindClick(widgets_.Button(row[i].name, panel, at, row[i].caption, kButtonBlue), manager_,
                  row[i].operation, row[i].label);
    }
    return panel;
}

void MainMenuBuilder::BuildSettings(engine::GameObject& canvas) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& dialog = widgets_.Dialog("settingPannel", canvas, "SETTINGS", {820.0f, 540.0f});
    engine::GameObject& card = MenuWidgets::CardOf(dialog);

    Heading(widgets, card, "SoundHeading", "SOUND", 120.0f);
    engine::GameObject& track =
        widgets.Panel("volume_value", card, UiLayout::At({0.0f, 0.0f}, {260.0f, 127.0f}, {500.0f, 36.0f}),
                      MenuLook::kTrack);
    auto& slider = track.AddComponent<engine::Slider>();
    // The listener drops the slider's value, since SettingVolume takes no argument. It holds a Ref
    // and checks it on every change, so a slider that outlives the manager does nothing instead of
    // calling into a dead object.
    slider.onValueChanged.AddListener(
        [ref = engine::Ref<MainMenuManager>(manager_)](float) {
            if (MainMenuManager* live = ref.Get()) live->SettingVolume();
        },
        "SettingVolume");
    // Assigned after the listener is added, so do not set the slider's value between the two:
    // SettingVolume could then run before the manager knows its slider.
    manager_.volume_value = slider;

    Heading(widgets, card, "ControlsHeading", "CONTROLS", 220.0f);
    // Each layout serves both the button and its mark, which keeps the frame fitted when the
    // button is moved. The buttons are 20 apart, so two marks reaching out 6 each still leave 8
    // between them.
    const UiLayout steering = UiLayout::At({0.0f, 0.0f}, {260.0f, 210.0f}, {240.0f, 70.0f});
    const UiLayout arrows = UiLayout::At({0.0f, 0.0f}, {520.0f, 210.0f}, {240.0f, 70.0f});
    manager_.steeringGlow = Mark(widgets, "steeringGlow", card, steering);
    manager_.arrowGlow = Mark(widgets, "arrowGlow", card, arrows);
    // SelectControlls tells the choices apart by this number: 0 for steering, 1 for arrows.
    BindClick(widgets_.Button("SteeringButton", card, steering, "STEERING", kButtonBlue), manager_,
              &MainMenuManager::SelectControlls, 0, "SelectControlls");
    BindClick(widgets_.Button("ArrowsButton", card, arrows, "ARROWS", kButtonBlue), manager_,
              &MainMenuManager::SelectControlls, 1, "SelectControlls");

    Heading(widgets, card, "GraphicsHeading", "GRAPHICS", 330.0f);
    BindClick(widgets_.Button("SettingLeftClick", card,
                              UiLayout::At({0.0f, 0.0f}, {260.0f, 325.0f}, {60.0f, 60.0f}), "<", kButtonBlue),
              manager_, &MainMenuManager::SettingLeftClick, "SettingLeftClick");
    BindClick(widgets_.Button("SettingRightClick", card,
                              UiLayout::At({0.0f, 0.0f}, {700.0f, 325.0f}, {60.0f, 60.0f}), ">", kButtonBlue),
              manager_, &MainMenuManager::SettingRightClick, "SettingRightClick");
    // Pairs each quality level with the manager field that keeps its mark, so that one loop can
    // fill three different members.
    const struct {
        const char* mark;
        const char* caption;
        engine::Ref<engine::GameObject> MainMenuManager::*field;
    } levels[] = {{"lMark", "LOW", &MainMenuManager::lMark},
                  {"MMark", "MEDIUM", &MainMenuManager::MMark},
                  {"HMark", "HIGH", &MainMenuManager::HMark}};
    for (size_t i = 0; i < std::size(levels); ++i) {
        // The boxes start at 335, 457 and 579 and the last ends at 689. With their marks they take
        // 329 to 695, which just fits between the arrow buttons ending at 320 and starting at 700.
        const UiLayout at =
            UiLayout::At({0.0f, 0.0f}, {335.0f + 122.0f * static_cast<float>(i), 330.0f}, {110.0f, 50.0f});
        // The order matters: mark, then box, then caption, each drawn over the one before.
        manager_.*levels[i].field = Mark(widgets, levels[i].mark, card, at);
        // The boxes only display the level and take no clicks; the setting is changed with the two
        // arrow buttons.
        widgets.Panel(std::string(levels[i].caption) + "Box", card, at, MenuLook::kTrack)
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        widgets.Label(levels[i].caption, card, at, levels[i].caption, 22.0f);
    }

    BindClick(widgets_.Button("BackfromSettingPannel", card,
                              UiLayout::At({0.5f, 1.0f}, {0.0f, -30.0f}, kSmallButton), "BACK", kButtonBlue),
              manager_, &MainMenuManager::BackfromSettingPannel, "BackfromSettingPannel");
    manager_.settingPannel = dialog;
}

// Also passes the web addresses to the manager, so it has to run even for the parts of the menu
// that never open this dialog.
void MainMenuBuilder::BuildPrivacyDialog(engine::GameObject& canvas, const WebLinks& links) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& dialog = widgets_.Dialog("PrivacyDialog", canvas, "PRIVACY POLICY", {780.0f, 420.0f});
    engine::GameObject& card = MenuWidgets::CardOf(dialog);
    widgets.Label("Body", card, UiLayout::At(kCentre, {0.0f, -20.0f}, {680.0f, 160.0f}),
                  "Your progress stays on this computer. Read how we handle data in our privacy policy, "
                  "and accept it to play.",
                  28.0f);
    // Centred 140 to either side of the middle and 250 wide, the two buttons leave 30 between
    // them. A wider caption box would need larger offsets.
    BindClick(widgets_.Button("VisitWebSitePolicy", card,
                              UiLayout::At({0.5f, 1.0f}, {-140.0f, -36.0f}, {250.0f, 70.0f}), "READ POLICY",
                              kButtonBlue),
              manager_, &MainMenuManager::VisitWebSitePolicy, "VisitWebSitePolicy");
    BindClick(
        widgets_.Button("AcceptPolicy", card, UiLayout::At({0.5f, 1.0f}, {140.0f, -36.0f}, {250.0f, 70.0f}),
                        "ACCEPT", MenuLook::kGo),
        manager_, &MainMenuManager::AcceptPolicy, "AcceptPolicy");
    manager_.PrivacyDialog = dialog;
    manager_.privacyPolicyUrl = links.privacyPolicy;
    // This address and the store page's have no button in this dialog, yet this is the only place
    // in the builder that sets them.
    manager_.developerPageUrl = links.developerPage;
    manager_.storePageUrl = links.storePage;
}

void MainMenuBuilder::BuildExitDialog(engine::GameObject& canvas) {
    engine::GameObject& dialog = widgets_.Dialog("ExitDialog", canvas, "QUIT TRAILBUS?", {600.0f, 300.0f});
    engine::GameObject& card = MenuWidgets::CardOf(dialog);
    // Binds NO and YES to separate manager methods. The buttons are 200 wide at 120 on either side
    // of the middle, which leaves 40 between them.
    BindClick(widgets_.Button("No", card, UiLayout::At({0.5f, 1.0f}, {-120.0f, -40.0f}, {200.0f, 70.0f}),
                              "NO", kButtonBlue),
              manager_, &MainMenuManager::No, "No");
    BindClick(widgets_.Button("Yes", card, UiLayout::At({0.5f, 1.0f}, {120.0f, -40.0f}, {200.0f, 70.0f}),
                              "YES", {0.8f, 0.25f, 0.2f, 1.0f}),
              manager_, &MainMenuManager::Yes, "Yes");
    manager_.ExitDialog = dialog;
}

}  // namespace trailbus
