#include "scenes/gameplay/HudPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "game/level/GameController.h"
#include "game/menu/HideRect.h"
#include "game/state/RewardedAdPanel.h"
#include "game/ui/LevelCompleteScript.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/ui/ButtonBinding.h"
#include "scenes/ui/CongratulationsBuilder.h"
#include "scenes/ui/UiFactory.h"
#include "services/ads/Adscaller_Brix.h"
#include "services/ads/RectBannerManager.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kPanelSize{760.0f, 520.0f};
constexpr glm::vec2 kPauseColumnSize{320.0f, 440.0f};
// Opaque: nothing of the level or the HUD shows through a dialog.
constexpr glm::vec4 kPanelColor{0.04f, 0.04f, 0.05f, 1.0f};
constexpr glm::vec2 kButtonSize{200.0f, 70.0f};
constexpr float kButtonSpacing = 20.0f;
constexpr float kPanelMargin = 20.0f;  // between the panel's edges and its buttons
constexpr float kCountStepSeconds = 0.05f;
// The medium rectangle takes the bottom-left corner of the screen, 300 wide; and a margin.
constexpr float kMRecClearance = 310.0f;

// The reward types of the panels' advert buttons.
constexpr int kDoubleRewardAd = 5;
constexpr int kRespawnAd = 12;
constexpr int kSixtySecondsAd = 13;
constexpr int kSkipLevelAd = 14;

// A hidden dialog box in the middle of the screen, with its title.
engine::GameObject& Dialog(UiFactory& widgets, engine::GameObject& canvas, const char* name,
                           const char* title) {
    engine::GameObject& panel =
        widgets.Panel(name, canvas, UiLayout::At(kCenter, {0.0f, 0.0f}, kPanelSize), kPanelColor);
    widgets.Label("Title", panel, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {700.0f, 70.0f}), title, 48.0f);
    panel.SetActive(false);
    return panel;
}

// The row along a dialog's bottom edge that lays its shown buttons out inside the dialog, centred.
engine::GameObject& ButtonRow(UiFactory& widgets, engine::GameObject& panel, const char* name = "Buttons") {
    engine::GameObject& row = widgets.Node(
        name, panel,
        UiLayout::At({0.5f, 1.0f}, {0.0f, -40.0f}, {kPanelSize.x - 2.0f * kPanelMargin, kButtonSize.y}));
    auto& layout = row.AddComponent<engine::RowLayout>();
    layout.childWidth = kButtonSize.x;
    layout.spacing = kButtonSpacing;
    return row;
}

// A button of a row: the row gives it its place and width.
UiLayout InRow() {
    return UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, kButtonSize);
}

}  // namespace

void HudPanels::Build(engine::GameObject& canvas) {
    BuildObjective(canvas);
    BuildPause(canvas);
    BuildComplete(canvas);
    BuildFail(canvas);
    BuildTimeUp(canvas);
    BuildLoading(canvas);
    CongratulationsBuilder(world_, widgets_).Build();
}

void HudPanels::BuildObjective(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "ObjectivePanel", "OBJECTIVE");
    ui_.objectiveText = widgets_.Label("objectiveText", panel,
                                       UiLayout::At(kCenter, {0.0f, 0.0f}, {680.0f, 260.0f}), "", 32.0f);
    engine::Button& close = widgets_.Button("CloseButton", ButtonRow(widgets_, panel), InRow(), "OK");
    // The panel also closes by itself, so the click belongs to the button and not to the operation.
    close.onClick.AddListener(&GameController::ButtonSFX, "ButtonSFX");
    BindClick(close, ui_, &UIManagerObject::DisableObjectivePanel, "DisableObjectivePanel");
    close.gameObject().AddComponent<engine::ButtonShortcut>();
    ui_.ObjectivePanel = panel;
}

void HudPanels::BuildPause(engine::GameObject& canvas) {
    // A column at the left edge, so a paused player still sees the bus in the middle of the view.
    engine::GameObject& panel = widgets_.Panel(
        "pauseMenu", canvas, UiLayout::At({0.0f, 0.5f}, {30.0f, 0.0f}, kPauseColumnSize), kPanelColor);
    panel.SetActive(false);
    widgets_.Label("Title", panel, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {300.0f, 70.0f}), "PAUSED",
                   48.0f);
    engine::GameObject& buttons = widgets_.Node("Buttons", panel, UiLayout::Fill());
    const auto inColumn = [](int row) {
        return UiLayout::At({0.5f, 0.0f},
                            {0.0f, 140.0f + (kButtonSize.y + kButtonSpacing) * static_cast<float>(row)},
                            {kPauseColumnSize.x - 2.0f * kPanelMargin, kButtonSize.y});
    };
    BindClick(widgets_.Button("ResumeButton", buttons, inColumn(0), "RESUME"), ui_,
              &UIManagerObject::HidePauseMenu, "HidePauseMenu");
    BindClick(widgets_.Button("ReplayButton", buttons, inColumn(1), "RESTART"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("HomeButton", buttons, inColumn(2), "HOME"), ui_,
              &UIManagerObject::RedirectHome, "RedirectHome");
    ui_.pauseMenu = panel;
}

void HudPanels::BuildComplete(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "levelCompleteMenu", "LEVEL COMPLETE");
    auto& bookkeeping = panel.AddComponent<LevelCompleteScript>();
    auto& counter = panel.AddComponent<MoneyCounterAdd>();
    auto& coinsSource = panel.AddComponent<engine::AudioSource>();
    // The panel carries the medium rectangle, standing clear of it to its right.
    panel.GetComponent<engine::RectTransform>()->anchoredPosition.x =
        kMRecClearance - (engine::Canvas::kReferenceSize.x - kPanelSize.x) / 2.0f;
    panel.AddComponent<RectBannerManager>();

    static constexpr const char* kFigureCaptions[] = {"COINS COLLECTED", "LEVEL REWARD", "TOTAL COINS"};
    for (int i = 0; i < 3; ++i) {
        const float y = -110.0f + 70.0f * static_cast<float>(i);
        widgets_.Label(fmt::format("Caption{}", i), panel,
                       UiLayout::At(kCenter, {-150.0f, y}, {320.0f, 56.0f}), kFigureCaptions[i], 28.0f);
        counter.rewradMoneyText[static_cast<size_t>(i)] =
            widgets_.Label(fmt::format("rewradMoneyText{}", i), panel,
                           UiLayout::At(kCenter, {170.0f, y}, {240.0f, 56.0f}), "0", 32.0f);
    }

    // The buttons show once the reward has counted up, and only then, from level 2 on, is an
    // interstitial asked for: it never covers the count.
    engine::GameObject& buttons = ButtonRow(widgets_, panel, "AllButton");
    buttons.SetActive(false);
    buttons.AddComponent<Adscaller_Brix>().IsLevelDependant = true;
    BindClick(widgets_.Button("HomeButton", buttons, InRow(), "HOME"), ui_, &UIManagerObject::RedirectToHome,
              "RedirectToHome");
    BindClick(widgets_.Button("ReplayButton", buttons, InRow(), "REPLAY"), bookkeeping,
              &LevelCompleteScript::ReplayButtonEvent, "ReplayButtonEvent");
    engine::Button& doubleReward = widgets_.Button("DoubleRewardBtn", buttons, InRow(), "2X REWARD");
    BindClick(doubleReward, adverts_, &RewardedAdPanel::RewardedAd, kDoubleRewardAd, "RewardedAd");
    engine::Button& next = widgets_.Button("nextbutton", buttons, InRow(), "NEXT");
    BindClick(next, bookkeeping, &LevelCompleteScript::NextButtonEvent, "NextButtonEvent");

    bookkeeping.nextbutton = next.gameObject();
    counter.AllButton = buttons;
    counter.DoubleRewardBtn = doubleReward.gameObject();
    counter.coinsSource = coinsSource;
    counter.coinsCountSound = engine::ClipSynth::Tone("coin", 1400.0f, 0.04f, 0.35f);
    counter.rate = kCountStepSeconds;
    ui_.levelCompleteMenu = panel;
}

void HudPanels::BuildFail(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "levelFailMenu", "LEVEL FAILED");
    // The interstitial comes as the panel opens, never seconds later: one that came up while the
    // player reached for a button would take the press meant for that button.
    panel.AddComponent<Adscaller_Brix>().IsLevelDependant = true;
    ui_.LevelfailSetment = widgets_.Label("LevelfailSetment", panel,
                                          UiLayout::At(kCenter, {0.0f, -40.0f}, {680.0f, 160.0f}), "", 32.0f);
    engine::GameObject& buttons = ButtonRow(widgets_, panel);
    BindClick(widgets_.Button("HomeButton", buttons, InRow(), "HOME"), ui_, &UIManagerObject::RedirectHome,
              "RedirectHome");
    BindClick(widgets_.Button("ReplayButton", buttons, InRow(), "REPLAY"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("ContinueButton", buttons, InRow(), "CONTINUE"), ui_,
              &UIManagerObject::ShowContinue, "ShowContinue");
    engine::Button& skip = widgets_.Button("skipLevelButton", buttons, InRow(), "SKIP LEVEL");
    BindClick(skip, adverts_, &RewardedAdPanel::RewardedAd, kSkipLevelAd, "RewardedAd");
    ui_.skipLevelButton = skip.gameObject();
    ui_.levelFailMenu = panel;

    // Continue from the last checkpoint, paid by a rewarded advert.
    engine::GameObject& resume = Dialog(widgets_, canvas, "ContinuePannel", "CONTINUE?");
    widgets_.Label("OfferText", resume, UiLayout::At(kCenter, {0.0f, -40.0f}, {680.0f, 160.0f}),
                   "Watch an advert to drive on from the last checkpoint.", 32.0f);
    engine::GameObject& offer = ButtonRow(widgets_, resume);
    BindClick(widgets_.Button("CloseButton", offer, InRow(), "NO THANKS"), ui_,
              &UIManagerObject::HideContinue, "HideContinue");
    BindClick(widgets_.Button("RespawnButton", offer, InRow(), "WATCH AD"), adverts_,
              &RewardedAdPanel::RewardedAd, kRespawnAd, "RewardedAd");
    ui_.ContinuePannel = resume;
}

void HudPanels::BuildTimeUp(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "timeupsDialog", "TIME UP");
    engine::GameObject& buttons = ButtonRow(widgets_, panel);
    BindClick(widgets_.Button("HomeButton", buttons, InRow(), "HOME"), ui_, &UIManagerObject::RedirectHome,
              "RedirectHome");
    BindClick(widgets_.Button("ReplayButton", buttons, InRow(), "REPLAY"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("GetTimeButton", buttons, InRow(), "+60 SECONDS"), adverts_,
              &RewardedAdPanel::RewardedAd, kSixtySecondsAd, "RewardedAd");
    ui_.timeupsDialog = panel;
}

void HudPanels::BuildLoading(engine::GameObject& canvas) {
    engine::GameObject& overlay =
        widgets_.Panel("Loading", canvas, UiLayout::Fill(), {0.05f, 0.05f, 0.08f, 1.0f});
    // The advert views are drawn above the level's canvas: the medium rectangle of the complete
    // panel would stand over the loading screen.
    overlay.AddComponent<HideRect>();
    widgets_.Label("LoadingText", overlay, UiLayout::At(kCenter, {0.0f, 0.0f}, {600.0f, 80.0f}), "LOADING...",
                   48.0f);
    overlay.SetActive(false);
    ui_.Loading = overlay;

    engine::GameObject& loaderObject = world_.CreateObject("LoadingScript", &canvas);
    auto& loader = loaderObject.AddComponent<LoadingScreenLoader>();
    loader.loadingOverlay = overlay;
    ui_.LoadingScript = loader;
}

}  // namespace trailbus
