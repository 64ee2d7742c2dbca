/*
 * Builds the canvas with the coin and unlock pop-ups and hands their parts to the SupportCanvas
 * component, which is where the rest of the game reaches them. Both pop-ups come from one local
 * helper that makes a hidden shade with a card on it. Contents are placed on the card, while the
 * component is given the shade, so that switching a pop-up also switches its backdrop.
 */
#include "scenes/ui/CongratulationsBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/SupportCanvas.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec4 kPopUpCardColor{0.07f, 0.08f, 0.11f, 1.0f};

}  // namespace

void CongratulationsBuilder::Build() {
    engine::GameObject& canvas = world_.CreateObject("SupportCanvas");
    // A fixed sort order places this canvas relative to the scene's other canvases; one that must
    // appear above the pop-ups has to be ordered against this 10.
    canvas.AddComponent<engine::Canvas>().sortOrder = 10;
    auto& popUp = canvas.AddComponent<SupportCanvas>();
    popUp.audioSource = canvas.AddComponent<engine::AudioSource>();
    popUp.audioClip = engine::ClipSynth::Tone("coin", 1400.0f, 0.04f, 0.35f);

    // Each pop-up covers the whole screen with a faint shade, so nothing under it is pressed while
    // it counts.
    auto popUpPanel = [&](const char* name) -> engine::GameObject& {
        engine::GameObject& shade = widgets_.Panel(name, canvas, UiLayout::Fill(), {0.0f, 0.0f, 0.0f, 0.35f});
        // Only the shade is switched off; the card keeps its own active state and appears with its
        // parent.
        shade.SetActive(false);
        // Opaque, so that a result panel underneath does not show its figures through the card.
        return widgets_.Panel("Card", shade, UiLayout::At(kCenter, {0.0f, 0.0f}, {600.0f, 360.0f}),
                              kPopUpCardColor);
    };
    engine::GameObject& card = popUpPanel("CongratulationsPanel");
    widgets_.Label("Title", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {560.0f, 70.0f}),
                   "CONGRATULATIONS", 44.0f);
    popUp.CoinValueTxt = widgets_.Label("CoinValueTxt", card,
                                        UiLayout::At(kCenter, {0.0f, 20.0f}, {400.0f, 90.0f}), "0", 64.0f);
    engine::GameObject& confetti = world_.CreateObject("confettiParticles", &card);
    // Inactive by itself, so showing the pop-up does not start the confetti; it has to be
    // activated separately.
    confetti.SetActive(false);
    popUp.confettiParticles = confetti;
    // The helper returned the card, so its parent is the shade that covers the screen.
    popUp.CongratulationsPanel = card.parent();

    engine::GameObject& unlock = popUpPanel("CongratulationsUnlockPanel");
    widgets_.Label("Title", unlock, UiLayout::At(kCenter, {0.0f, 0.0f}, {560.0f, 90.0f}), "UNLOCKED!", 52.0f);
    popUp.CongratulationsUnlockPanel = unlock.parent();
}

}  // namespace trailbus
