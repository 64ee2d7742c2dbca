/*
 * Builds the music tray as one panel with every control as its child, so that sliding the panel
 * moves them all. The panel also carries the controller that the buttons call and the TraySlide
 * that holds the open and closed positions. The controller is handed the label, the track names
 * and the play and pause buttons, and is returned to the caller.
 */
#include "scenes/gameplay/MusicTrayBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManger.h"
#include "game/menu/BgMusicChangeController.h"
#include "game/menu/TraySlide.h"
#include "scenes/menu/SoundManagerFactory.h"
#include "scenes/ui/ButtonBinding.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

namespace {

constexpr glm::vec2 kTraySize{420.0f, 64.0f};
constexpr float kHandleWidth = 56.0f;
constexpr float kTrayTop = 160.0f;
constexpr glm::vec2 kKeySize{52.0f, 52.0f};

// Places a key by its distance x from the tray's left edge, centred in height. Keys at 8, 66 and
// 124 are 58 apart, which leaves 6 between them.
UiLayout Key(float x) {
    return UiLayout::At({0.0f, 0.5f}, {x, 0.0f}, kKeySize);
}

}  // namespace

BgMusicChangeController& MusicTrayBuilder::Build(UiFactory& widgets, engine::GameObject& canvas) {
    const glm::vec2 open{0.0f, kTrayTop};
    // Shifts the tray left by all but the handle's width: 56 - 420 = -364, so just the last 56
    // units stay in view.
    const glm::vec2 closed{kHandleWidth - kTraySize.x, kTrayTop};
    engine::GameObject& tray = widgets.Panel(
        "MusicTray", canvas, UiLayout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, open, kTraySize},
        {0.05f, 0.07f, 0.12f, 0.8f});
    auto& animator = tray.AddComponent<engine::Animator>();
    // Runs on unscaled time, so slowing or stopping the game's clock does not hold up the slide.
    animator.updateMode = engine::TimeMode::Unscaled;
    auto& slide = tray.AddComponent<TraySlide>();
    slide.openPosition = open;
    slide.closedPosition = closed;
    auto& controller = tray.AddComponent<BgMusicChangeController>();

    BindClick(widgets.Button("PreviousTrack", tray, Key(8.0f), "<"), controller,
              &BgMusicChangeController::PreviousTrack, "PreviousTrack");
    engine::GameObject& play = widgets.Button("playBtn", tray, Key(66.0f), ">").gameObject();
    BindClick(*play.GetComponent<engine::Button>(), controller, &BgMusicChangeController::Play, "Play");
    // Play and pause share the slot at 66, so one of them must be hidden. The tray starts with
    // pause showing.
    play.SetActive(false);
    engine::GameObject& pause = widgets.Button("pauseBtn", tray, Key(66.0f), "II").gameObject();
    BindClick(*pause.GetComponent<engine::Button>(), controller, &BgMusicChangeController::Pause, "Pause");
    BindClick(widgets.Button("NextTrack", tray, Key(124.0f), ">>"), controller,
              &BgMusicChangeController::NextTrack, "NextTrack");
    controller.soundNameText = widgets.Label(
        "soundNameText", tray, UiLayout::At({0.0f, 0.5f}, {186.0f, 0.0f}, {170.0f, 52.0f}), "", 22.0f);
    controller.soundNames = SoundManagerFactory::TrackNames();
    controller.playBtn = play;
    controller.pauseBtn = pause;

    // The handle on the tray's right edge opens a closed tray and closes an open one.
    engine::Button& handle = widgets.Button(
        "MusicHandle", tray, UiLayout::At({1.0f, 0.5f}, {0.0f, 0.0f}, {kHandleWidth, kTraySize.y}), "");
    widgets.Picture("Note", handle.gameObject(), UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}),
                    "circle");
    handle.onClick.AddListener(
        [ref = engine::Ref<BgMusicChangeController>(controller)] {
            // The listener keeps a Ref and not a plain pointer, so a click after the controller is
            // gone does nothing.
            BgMusicChangeController* live = ref.Get();
            if (!live) return;
            // The state is read at each click, so the handle stays right even when something else
            // has moved the tray.
            if (live->IsTrayClosed()) {
                LevelManger::ButtonSFX();
                live->OpenTray();
            } else {
                live->CloseTrayFn();
            }
        },
        "OpenTray");
    return controller;
}

}  // namespace trailbus
