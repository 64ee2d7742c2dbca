/*
 * Exercises the bus dashboard and a button's click cooldown in small worlds built afresh for each
 * scene. DashboardScene registers a bus with the level and sets up a dashboard, so that what the
 * dashboard does to the bus lamps can be compared with its own icons, text and sounds.
 * CooldownScene does the same for one button. Time moves when a test steps the world, so anything
 * checked straight after a call must happen inside that call.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/vehicle/AttackDelay.h"
#include "game/vehicle/DashboardController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

// One metre per second is 3.6 km/h, so 10 m/s is 36 km/h and shows as 72 going forward. The
// fraction is dropped after the doubling: 5.55 m/s is 19.98 km/h, doubled 39.96, shown as 39,
// where dropping it first would give 38. In reverse, 0.2 m/s is 0.72 km/h and shows 0.
TEST(DashboardSpeedTest, ForwardShowsTwiceTheKilometresPerHourAndReverseThePlainFigure) {
    const struct {
        float metresPerSecond;
        int figure;
    } cases[] = {{10.0f, 72}, {-10.0f, 36}, {0.0f, 0}, {-0.0f, 0}, {0.2f, 1}, {-0.2f, 0}, {5.55f, 39}};
    for (const auto& c : cases) {
        EXPECT_EQ(DashboardController::SpeedFigure(c.metresPerSecond), c.figure) << c.metresPerSecond;
    }
    // Converting NaN or infinity to an int is undefined in C++, so these must be caught before the
    // conversion.
    EXPECT_EQ(DashboardController::SpeedFigure(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(DashboardController::SpeedFigure(std::numeric_limits<float>::infinity()), 0);
}

// The level registry with a bus whose lamps the dashboard drives, and the dashboard with its icons,
// texts and audio source.
struct DashboardScene {
    // The dashboard's vehicleController, visualEffects and audioSource are left unset; it has to
    // find them by the end of the first frame. The bus is therefore complete and registered as
    // playerObj before the panel exists.
    DashboardScene() {
        auto& level = w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        engine::GameObject& bus = w.world.CreateObject("Bus");
        bus.AddComponent<engine::RigidBody>().isKinematic = true;
        vehicle = &bus.AddComponent<engine::VehicleController>();
        vehicle->SetEnabled(false);  // no physics: the test writes the speed
        lamps = &bus.AddComponent<engine::VehicleVisualEffects>();
        lamps->leftBlinker = Object("leftBlinker", &bus);
        lamps->rightBlinker = Object("rightBlinker", &bus);
        lamps->spot = Object("spot", &bus, false);
        level.playerObj = bus;

        engine::GameObject& panel = w.world.CreateObject("Dashboard");
        source = &panel.AddComponent<engine::AudioSource>();
        dashboard = &panel.AddComponent<DashboardController>();
        dashboard->speedText = &Object("speedText", &panel)->AddComponent<engine::Text>();
        // These icons start shown, as do the bus blinkers, so a test that finds one dark knows
        // that the dashboard switched it off.
        dashboard->LeftBlinker = Object("LeftBlinker", &panel);
        dashboard->RightBlinker = Object("RightBlinker", &panel);
        dashboard->Beam = Object("Beam", &panel);
        dashboard->SeatBelt = Object("SeatBelt", &panel);
        dashboard->seatClip = engine::ClipSynth::Tone("belt", 900.0f, 0.1f);
        dashboard->honkClips = {engine::ClipSynth::Tone("honk low", 300.0f, 0.5f),
                                engine::ClipSynth::Tone("honk high", 500.0f, 0.5f)};
        w.Frames(1);
    }

    engine::GameObject* Object(const char* name, engine::GameObject* parent, bool shown = true) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.SetActive(shown);
        return &object;
    }

    // "L"/"R" for a lit bus lamp, "l"/"r" for a lit dashboard icon.
    std::string Lit() const {
        // The order is fixed, left before right and bus lamp before icon, so a lamp out of step
        // with its icon shows as a missing letter.
        std::string lit;
        if (lamps->leftBlinker->ActiveSelf()) lit += 'L';
        if (dashboard->LeftBlinker->ActiveSelf()) lit += 'l';
        if (lamps->rightBlinker->ActiveSelf()) lit += 'R';
        if (dashboard->RightBlinker->ActiveSelf()) lit += 'r';
        return lit;
    }

    std::vector<std::string> Heard() {
        std::vector<engine::AudioVoice> voices;
        w.world.audio().CollectVoices(voices);
        std::vector<std::string> names;
        for (const engine::AudioVoice& voice : voices) names.push_back(voice.clip->name());
        return names;
    }

    // The world must stay declared before the context: members are destroyed in reverse order, so
    // the context goes while its world is still alive. The pointers below borrow from that world.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::VehicleController* vehicle = nullptr;
    engine::VehicleVisualEffects* lamps = nullptr;
    engine::AudioSource* source = nullptr;
    DashboardController* dashboard = nullptr;
};

TEST(DashboardTest, StartsWithTheBusInPlayAndTheBeamAndBeltOff) {
    DashboardScene scene;
    EXPECT_EQ(scene.dashboard->vehicleController.Get(), scene.vehicle);
    EXPECT_EQ(scene.dashboard->visualEffects.Get(), scene.lamps);
    EXPECT_EQ(scene.dashboard->audioSource.Get(), scene.source);
    EXPECT_FALSE(scene.dashboard->Beam->ActiveSelf());
    EXPECT_FALSE(scene.dashboard->SeatBelt->ActiveSelf());
    EXPECT_EQ(scene.dashboard->speedText->text, "0 KM/H");
}

TEST(DashboardTest, SpeedometerFollowsTheBus) {
    DashboardScene scene;
    scene.vehicle->m_speed = 10.0f;
    scene.w.Frames(1);
    EXPECT_EQ(scene.dashboard->speedText->text, "72 KM/H");
    scene.vehicle->m_speed = -10.0f;
    scene.w.Frames(1);
    EXPECT_EQ(scene.dashboard->speedText->text, "36 KM/H");
}

TEST(DashboardTest, IndicatorsSwitchSidesAndGoOutOnASecondPress) {
    DashboardScene scene;
    scene.dashboard->SetDirection(-1);
    EXPECT_EQ(scene.Lit(), "Ll");
    scene.dashboard->SetDirection(1);
    EXPECT_EQ(scene.dashboard->blinkerDirection, 1);
    EXPECT_EQ(scene.Lit(), "Rr");
    scene.dashboard->SetDirection(1);
    EXPECT_EQ(scene.dashboard->blinkerDirection, 0);
    EXPECT_EQ(scene.Lit(), "");
    // A look straight after the press cannot tell a stopped blink from one that would light again,
    // so the lamps are checked once more later.
    scene.w.Seconds(1.2);
    EXPECT_EQ(scene.Lit(), "");
}

TEST(DashboardTest, HazardAndIndicatorClearEachOther) {
    DashboardScene scene;
    scene.dashboard->SetDirection(-1);
    scene.dashboard->ToggleParking();
    EXPECT_TRUE(scene.dashboard->IsParking);
    EXPECT_EQ(scene.dashboard->blinkerDirection, 0);
    EXPECT_EQ(scene.Lit(), "LlRr");
    scene.w.Seconds(0.55);
    EXPECT_EQ(scene.Lit(), "");

    scene.dashboard->SetDirection(1);
    EXPECT_FALSE(scene.dashboard->IsParking);
    EXPECT_EQ(scene.Lit(), "Rr");

    // Switching the hazard off does not bring back the indicator that it cleared.
    scene.dashboard->ToggleParking();
    scene.dashboard->ToggleParking();
    EXPECT_FALSE(scene.dashboard->IsParking);
    EXPECT_EQ(scene.Lit(), "");
}

// Starts from a dark phase, so lamps lit with no frame in between show that the blink began again
// instead of carrying on.
TEST(DashboardTest, ReapplyingTheSwitchesRestartsTheBlinkLit) {
    DashboardScene scene;
    scene.dashboard->ToggleParking();
    scene.w.Seconds(0.55);
    EXPECT_EQ(scene.Lit(), "");
    scene.dashboard->ManageAllBlinkers();
    EXPECT_EQ(scene.Lit(), "LlRr");
}

// The lamps hang under the bus, not the panel, so hiding the panel does not darken them by itself;
// the dashboard has to reset its switches and put them out.
TEST(DashboardTest, HidingTheDashboardPutsTheLampsOut) {
    DashboardScene scene;
    scene.dashboard->ToggleParking();
    scene.dashboard->gameObject().SetActive(false);
    EXPECT_FALSE(scene.dashboard->IsParking);
    EXPECT_EQ(scene.dashboard->blinkerDirection, 0);
    scene.w.Seconds(1.2);
    EXPECT_FALSE(scene.lamps->leftBlinker->ActiveSelf() || scene.lamps->rightBlinker->ActiveSelf());
}

TEST(DashboardTest, BeamSwitchesTheBusSpotWithItsIcon) {
    DashboardScene scene;
    scene.dashboard->ToggleBeam();
    EXPECT_TRUE(scene.dashboard->Beam->ActiveSelf());
    EXPECT_TRUE(scene.lamps->spot->ActiveSelf());
    scene.dashboard->ToggleBeam();
    EXPECT_FALSE(scene.dashboard->Beam->ActiveSelf());
    EXPECT_FALSE(scene.lamps->spot->ActiveSelf());
}

// No time passes between the calls, so a single belt voice means that the horn, and then the first
// click, were cut off and did not simply run out.
TEST(DashboardTest, SeatBeltClicksAndFlipsItsIconCuttingTheSoundBefore) {
    DashboardScene scene;
    scene.dashboard->Honk();
    scene.dashboard->ToggleSeatBelt();
    EXPECT_TRUE(scene.dashboard->SeatBelt->ActiveSelf());
    EXPECT_THAT(scene.Heard(), ElementsAre("belt"));
    scene.dashboard->ToggleSeatBelt();
    EXPECT_FALSE(scene.dashboard->SeatBelt->ActiveSelf());
    EXPECT_THAT(scene.Heard(), ElementsAre("belt"));
}

TEST(DashboardTest, HornPlaysOneOfItsSoundsAtATimeAndEachInTurn) {
    DashboardScene scene;
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        scene.dashboard->Honk();
        const std::vector<std::string> now = scene.Heard();
        // Guards now[0] below, and shows that a new honk replaces the last one, since no frame
        // runs between presses.
        ASSERT_EQ(now.size(), 1u);
        heard.insert(now[0]);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"honk low", "honk high"}));
}

// A button with its cooldown, on the level given.
struct CooldownScene {
    explicit CooldownScene(int level) {
        // The level must be stored before the first frame, by the end of which the button is
        // hidden or left shown.
        PrefsManager::SetCurrentLevel(level);
        button = &w.world.CreateObject("Horn").AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        delay = &button->gameObject().AddComponent<AttackDelay>();
        w.Frames(1);
    }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::Button* button = nullptr;
    AttackDelay* delay = nullptr;
    int clicks = 0;
};

TEST(AttackDelayTest, HiddenOnLevelOneOnly) {
    for (int level : {1, 2, 25}) {
        CooldownScene scene(level);
        EXPECT_EQ(scene.button->gameObject().ActiveSelf(), level != 1) << level;
    }
}

// Presses fall at 0, 0.9 and 1.1 s. The refused one at 0.9 s must not restart the wait, or the
// last would come just 0.2 s into it and fail too.
TEST(AttackDelayTest, AClickTakesNoFurtherClickForASecond) {
    CooldownScene scene(2);
    EXPECT_TRUE(scene.button->Press());
    EXPECT_FALSE(scene.button->Press());
    scene.w.Seconds(0.9);
    EXPECT_FALSE(scene.button->Press());
    scene.w.Seconds(0.2);
    EXPECT_TRUE(scene.button->Press());
    EXPECT_EQ(scene.clicks, 2);
}

// The press is three seconds old when the button is let go, yet the next one is refused, so the
// wait counts from the release.
TEST(AttackDelayTest, AHeldButtonTakesInputASecondAfterItIsLetGo) {
    CooldownScene scene(2);
    ASSERT_TRUE(scene.button->PointerDown());
    scene.w.Seconds(3.0);
    scene.button->PointerUp();
    EXPECT_FALSE(scene.button->Press());
    scene.w.Seconds(1.1);
    EXPECT_TRUE(scene.button->PointerDown());
}

}  // namespace
}  // namespace trailbus
