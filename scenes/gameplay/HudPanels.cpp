#include "scenes/gameplay/HudPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelCompleteScript.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/ui/ButtonBinding.h"
#include "scenes/ui/UiFactory.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kPanelSize{760.0f, 520.0f};
constexpr glm::vec2 kButtonSize{200.0f, 70.0f};
constexpr float kCountStepSeconds = 0.05f;

// A hidden dialog box in the middle of the screen, with its title.
engine::GameObject& Dialog(UiFactory& widgets, engine::GameObject& canvas, const char* name,
                           const char* title) {
    engine::GameObject& panel = widgets.Panel(name, canvas, UiLayout::At(kCenter, {0.0f, 0.0f}, kPanelSize));
    widgets.Label("Title", panel, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {700.0f, 70.0f}), title, 48.0f);
    panel.SetActive(false);
    return panel;
}

// The place of button `index` of `count` in a row along a dialog's bottom edge.
UiLayout ButtonRow(int index, int count) {
    const float spacing = kButtonSize.x + 30.0f;
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spacing;
    return UiLayout::At({0.5f, 1.0f}, {x, -40.0f}, kButtonSize);
}

}  // namespace

void HudPanels::Build(engine::GameObject& canvas) {
    BuildObjective(canvas);
    BuildPause(canvas);
    BuildComplete(canvas);
    BuildFail(canvas);
    BuildTimeUp(canvas);
    BuildLoading(canvas);
    BuildCongratulations();
}

void HudPanels::BuildObjective(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "ObjectivePanel", "OBJECTIVE");
    ui_.objectiveText = widgets_.Label("objectiveText", panel,
                                       UiLayout::At(kCenter, {0.0f, 0.0f}, {680.0f, 260.0f}), "", 32.0f);
    BindClick(widgets_.Button("CloseButton", panel, ButtonRow(0, 1), "OK"), ui_,
              &UIManagerObject::DisableObjectivePanel, "DisableObjectivePanel");
    ui_.ObjectivePanel = panel;
}

void HudPanels::BuildPause(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "pauseMenu", "PAUSED");
    BindClick(widgets_.Button("ResumeButton", panel, ButtonRow(0, 3), "RESUME"), ui_,
              &UIManagerObject::HidePauseMenu, "HidePauseMenu");
    BindClick(widgets_.Button("ReplayButton", panel, ButtonRow(1, 3), "RESTART"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("HomeButton", panel, ButtonRow(2, 3), "HOME"), ui_,
              &UIManagerObject::RedirectHome, "RedirectHome");
    ui_.pauseMenu = panel;
}

void HudPanels::BuildComplete(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "levelCompleteMenu", "LEVEL COMPLETE");
    auto& bookkeeping = panel.AddComponent<LevelCompleteScript>();
    auto& counter = panel.AddComponent<MoneyCounterAdd>();
    auto& coinsSource = panel.AddComponent<engine::AudioSource>();

    static constexpr const char* kFigureCaptions[] = {"COINS COLLECTED", "LEVEL REWARD", "TOTAL COINS"};
    for (int i = 0; i < 3; ++i) {
        const float y = -110.0f + 70.0f * static_cast<float>(i);
        widgets_.Label(fmt::format("Caption{}", i), panel,
                       UiLayout::At(kCenter, {-150.0f, y}, {320.0f, 56.0f}), kFigureCaptions[i], 28.0f);
        counter.rewradMoneyText[static_cast<size_t>(i)] =
            widgets_.Label(fmt::format("rewradMoneyText{}", i), panel,
                           UiLayout::At(kCenter, {170.0f, y}, {240.0f, 56.0f}), "0", 32.0f);
    }

    engine::GameObject& buttons = widgets_.Node("AllButton", panel, UiLayout::Fill());
    engine::Button& next = widgets_.Button("nextbutton", buttons, ButtonRow(3, 4), "NEXT");
    BindClick(next, bookkeeping, &LevelCompleteScript::NextButtonEvent, "NextButtonEvent");
    BindClick(widgets_.Button("ReplayButton", buttons, ButtonRow(1, 4), "REPLAY"), bookkeeping,
              &LevelCompleteScript::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("HomeButton", buttons, ButtonRow(0, 4), "HOME"), ui_,
              &UIManagerObject::RedirectToHome, "RedirectToHome");
    engine::Button& doubleReward = widgets_.Button("DoubleRewardBtn", buttons, ButtonRow(2, 4), "2X REWARD");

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
    ui_.LevelfailSetment = widgets_.Label("LevelfailSetment", panel,
                                          UiLayout::At(kCenter, {0.0f, -40.0f}, {680.0f, 160.0f}), "", 32.0f);
    BindClick(widgets_.Button("HomeButton", panel, ButtonRow(0, 4), "HOME"), ui_,
              &UIManagerObject::RedirectHome, "RedirectHome");
    BindClick(widgets_.Button("ReplayButton", panel, ButtonRow(1, 4), "REPLAY"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("ContinueButton", panel, ButtonRow(2, 4), "CONTINUE"), ui_,
              &UIManagerObject::ShowContinue, "ShowContinue");
    ui_.skipLevelButton =
        widgets_.Button("skipLevelButton", panel, ButtonRow(3, 4), "SKIP LEVEL").gameObject();
    ui_.levelFailMenu = panel;

    // Continue from the last checkpoint, paid by a rewarded advert.
    engine::GameObject& resume = Dialog(widgets_, canvas, "ContinuePannel", "CONTINUE?");
    widgets_.Button("RespawnButton", resume, ButtonRow(1, 2), "WATCH AD");
    BindClick(widgets_.Button("CloseButton", resume, ButtonRow(0, 2), "NO THANKS"), ui_,
              &UIManagerObject::HideContinue, "HideContinue");
    ui_.ContinuePannel = resume;
}

void HudPanels::BuildTimeUp(engine::GameObject& canvas) {
    engine::GameObject& panel = Dialog(widgets_, canvas, "timeupsDialog", "TIME UP");
    widgets_.Button("GetTimeButton", panel, ButtonRow(2, 3), "+60 SECONDS");
    BindClick(widgets_.Button("ReplayButton", panel, ButtonRow(1, 3), "REPLAY"), ui_,
              &UIManagerObject::ReplayButtonEvent, "ReplayButtonEvent");
    BindClick(widgets_.Button("HomeButton", panel, ButtonRow(0, 3), "HOME"), ui_,
              &UIManagerObject::RedirectHome, "RedirectHome");
    ui_.timeupsDialog = panel;
}

void HudPanels::BuildLoading(engine::GameObject& canvas) {
    engine::GameObject& overlay =
        widgets_.Panel("Loading", canvas, UiLayout::Fill(), {0.05f, 0.05f, 0.08f, 1.0f});
    widgets_.Label("LoadingText", overlay, UiLayout::At(kCenter, {0.0f, 0.0f}, {600.0f, 80.0f}), "LOADING...",
                   48.0f);
    overlay.SetActive(false);
    ui_.Loading = overlay;

    engine::GameObject& loaderObject = world_.CreateObject("LoadingScript", &canvas);
    auto& loader = loaderObject.AddComponent<LoadingScreenLoader>();
    loader.loadingOverlay = overlay;
    ui_.LoadingScript = loader;
}

void HudPanels::BuildCongratulations() {
    engine::GameObject& canvas = world_.CreateObject("SupportCanvas");
    canvas.AddComponent<engine::Canvas>().sortOrder = 10;
    auto& popUp = canvas.AddComponent<SupportCanvas>();
    popUp.audioSource = canvas.AddComponent<engine::AudioSource>();
    popUp.audioClip = engine::ClipSynth::Tone("coin", 1400.0f, 0.04f, 0.35f);

    engine::GameObject& panel =
        widgets_.Panel("CongratulationsPanel", canvas, UiLayout::At(kCenter, {0.0f, 0.0f}, {600.0f, 360.0f}));
    widgets_.Label("Title", panel, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {560.0f, 70.0f}),
                   "CONGRATULATIONS", 44.0f);
    popUp.CoinValueTxt = widgets_.Label("CoinValueTxt", panel,
                                        UiLayout::At(kCenter, {0.0f, 20.0f}, {400.0f, 90.0f}), "0", 64.0f);
    engine::GameObject& confetti = world_.CreateObject("confettiParticles", &panel);
    confetti.SetActive(false);
    popUp.confettiParticles = confetti;
    panel.SetActive(false);
    popUp.CongratulationsPanel = panel;

    engine::GameObject& unlock = widgets_.Panel("CongratulationsUnlockPanel", canvas,
                                                UiLayout::At(kCenter, {0.0f, 0.0f}, {600.0f, 360.0f}));
    widgets_.Label("Title", unlock, UiLayout::At(kCenter, {0.0f, 0.0f}, {560.0f, 90.0f}), "UNLOCKED!", 52.0f);
    unlock.SetActive(false);
    popUp.CongratulationsUnlockPanel = unlock;
}

}  // namespace trailbus
