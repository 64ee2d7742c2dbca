/*
 * Drives the main menu's two components through a real frame and checks what they show, store and
 * pass on to the device and the audio. MenuFixture builds the sound objects at once but the menu
 * itself in Start(), so a test first writes preferences, then starts the menu, then calls its
 * button handlers directly. Results are read from the active state of the objects, from
 * PrefsManager and from the test world. The preferences belong to the fixture's world, so a loop
 * that builds a new fixture for each case begins without the values of the case before.
 */
#include "game/menu/DogSelectionManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/SoundManager.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

// The two menu components with the objects they switch, a sound manager, and a device of
// `memory` MB. Nothing runs until Start() is called, so a test can store what a player left behind.
struct MenuFixture {
    // The memory size has to be on the device before Start(), because the menu picks its graphics
    // level from it when it starts. Clicks have their own source in the child object, apart from
    // the looping source of the music, so Clicked() can stop one without touching the other.
    explicit MenuFixture(int memory = 4096) {
        w.world.device().systemMemorySize = memory;
        engine::GameObject& soundObject = w.world.CreateObject("SoundManager");
        soundObject.AddComponent<engine::AudioSource>().loop = true;
        sound = &soundObject.AddComponent<SoundManager>();
        sound->resource = w.world.CreateObject("resource", &soundObject).AddComponent<engine::AudioSource>();
        sound->click = engine::ClipSynth::Tone("click", 1000.0f, 0.05f);
        sound->menuSound = engine::ClipSynth::Tone("menu", 300.0f, 4.0f);
    }

    // All the fields are wired before the single frame at the end, so the menu's start code finds
    // its panels, marks and texts in place. Only the main panel of the four begins shown.
    void Start() {
        engine::GameObject& canvas = w.world.CreateObject("MenuCanvas");
        menu = &canvas.AddComponent<ManageMainMenu>();
        manager = &canvas.AddComponent<MainMenuManager>();
        menu->MainMenuPanel = Child("MainMenuPanel", canvas, true);
        menu->ModeSelectionPanel = Child("ModeSelectionPanel", canvas, false);
        menu->LevelSelectionPanel = Child("LevelSelectionPanel", canvas, false);
        menu->CarSelectionPanel = Child("CarSelectionPanel", canvas, false);
        menu->Environment = Child("Environment", canvas, true);
        menu->tutObjects = {Child("Hint", canvas, false)};
        menu->coinTexts = {&Child("coins0", canvas, true)->AddComponent<engine::Text>(),
                           &Child("coins1", canvas, true)->AddComponent<engine::Text>()};
        // Each field gets an object of its own, hidden at first, so a mark or dialog found active
        // later was switched on by the menu.
        for (engine::Ref<engine::GameObject>* field :
             {&manager->lMark, &manager->MMark, &manager->HMark, &manager->steeringGlow, &manager->arrowGlow,
              &manager->PrivacyDialog, &manager->ExitDialog, &manager->settingPannel, &manager->dailyreward})
            *field = Child("mark", canvas, false);
        manager->volume_value = &Child("volume_value", canvas, true)->AddComponent<engine::Slider>();
        // SettingVolume takes no argument, so the listener drops the new value. It captures the
        // fixture itself, which therefore must not be copied or moved after Start().
        manager->volume_value->onValueChanged.AddListener([this](float) { manager->SettingVolume(); });
        manager->privacyPolicyUrl = "https://maker.example/privacy-policy/";
        w.Frames(1);
    }

    engine::GameObject* Child(const char* name, engine::GameObject& parent, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name, &parent);
        object.SetActive(shown);
        return &object;
    }

    // Which of the three graphics marks shows: "l", "M", "H" or several.
    std::string Marks() const {
        std::string shown;
        if (manager->lMark->ActiveSelf()) shown += "l";
        if (manager->MMark->ActiveSelf()) shown += "M";
        if (manager->HMark->ActiveSelf()) shown += "H";
        return shown;
    }
    // A click was played since the last look; the next look starts afresh.
    bool Clicked() {
        // The clip alone would not tell a new click from an old one, so the source must also be
        // playing. Stopping it afterwards makes a second look false unless another click came in
        // between.
        const bool played = sound->resource->clip == sound->click && sound->resource->isPlaying();
        sound->resource->Stop();
        return played;
    }

    // The world is declared before the context that refers to it: members are built in this order
    // and destroyed in reverse, so the context never outlives its world.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    SoundManager* sound = nullptr;
    ManageMainMenu* menu = nullptr;
    MainMenuManager* manager = nullptr;
};

// The cases sit on both sides of each limit: up to 2560 MB gives level 1, 2561 to 3583 gives 3,
// and 3584 or more gives 6. The high-end flag is already 1 at the medium level. The stored 3 must
// give way to 1 or 6 where the memory says so.
TEST(MainMenu, EveryMenuStartSetsTheGraphicsLevelFromMemoryOverTheStoredChoice) {
    const struct {
        int memory;
        int quality;
        int highEnd;
        const char* mark;
    } cases[] = {{2048, 1, 0, "l"}, {2560, 1, 0, "l"}, {2561, 3, 1, "M"},
                 {3583, 3, 1, "M"}, {3584, 6, 1, "H"}, {4096, 6, 1, "H"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        MenuFixture s(c.memory);
        PrefsManager::SetGameQuality(3);  // a medium level the player chose last time
        s.Start();
        EXPECT_EQ(PrefsManager::GetGameQuality(), c.quality);
        EXPECT_EQ(s.w.world.device().qualityLevel, c.quality);
        EXPECT_EQ(PrefsManager::IsHighEnd(), c.highEnd);
        EXPECT_EQ(s.Marks(), c.mark);
    }
}

// Left goes 6, 3, 1 and back to 6, and right goes the other way. A stored 2 is none of the three
// levels and stays 2 in both directions.
TEST(MainMenu, GraphicsStepsGoRoundTheThreeLevelsAndIgnoreOthers) {
    const struct {
        int stored;
        int left;
        int right;
    } cases[] = {{6, 3, 1}, {3, 1, 6}, {1, 6, 3}, {2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MenuFixture s;
        s.Start();
        // Stored after Start(), which would otherwise replace it with the level for the fixture's
        // 4096 MB.
        PrefsManager::SetGameQuality(c.stored);
        // Drops any click left from before, so the next look answers for the left step alone.
        s.Clicked();
        s.manager->SettingLeftClick();
        EXPECT_EQ(PrefsManager::GetGameQuality(), c.left);
        EXPECT_TRUE(s.Clicked()) << "the step clicks even when it changes nothing";
        // The left step has changed the level, so the case's value is put back before stepping
        // right.
        PrefsManager::SetGameQuality(c.stored);
        s.manager->SettingRightClick();
        EXPECT_EQ(PrefsManager::GetGameQuality(), c.right);
    }
}

// Zero comes last, after three choices that light the arrows, so it also shows that the glow moves
// back to the steering wheel.
TEST(MainMenu, AnyControlsChoiceButZeroIsTheArrows) {
    MenuFixture s;
    s.Start();
    for (const int choice : {1, 7, -2, 0}) {
        SCOPED_TRACE(choice);
        s.manager->SelectControlls(choice);
        EXPECT_EQ(PrefsManager::GetControlls(), choice == 0 ? 0 : 1);
        EXPECT_EQ(s.manager->arrowGlow->ActiveSelf(), choice != 0);
        EXPECT_EQ(s.manager->steeringGlow->ActiveSelf(), choice == 0);
    }
}

TEST(MainMenu, TheStoredControlsAndVolumeAreShownAtStartAndTheSliderStoresTheVolume) {
    MenuFixture s;
    PrefsManager::SetControlls(1);
    PrefsManager::SetSound(0.4f);
    s.Start();
    EXPECT_TRUE(s.manager->arrowGlow->ActiveSelf());
    EXPECT_FLOAT_EQ(s.manager->volume_value->value(), 0.4f);
    EXPECT_FLOAT_EQ(s.w.world.audio().listenerVolume(), 0.4f);

    s.manager->volume_value->SetValue(0.7f);  // as a drag moves it
    // Reads the raw key with a default of -1, which no volume can equal, so a value that was not
    // stored cannot pass.
    EXPECT_FLOAT_EQ(s.w.world.prefs().GetFloat("sounds", -1.0f), 0.7f);
    EXPECT_FLOAT_EQ(s.w.world.audio().listenerVolume(), 0.7f);
}

// The dialog needs both a start after the splash and a policy not yet accepted. Showing it uses up
// the splash flag, setting it to 0, so the next menu start stays quiet; when the dialog is not
// shown, the flag keeps its value.
TEST(MainMenu, ThePrivacyDialogShowsOnceAfterTheSplashUntilTheDialogIsAccepted) {
    const struct {
        const char* name;
        int fromSplash;
        int policy;
        bool shown;
    } cases[] = {
        {"first menu after the splash", 1, 0, true},
        {"back from a level", 0, 0, false},
        {"after the splash, policy accepted", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture s;
        PrefsManager::SetComeFromSplash(c.fromSplash);
        PrefsManager::SetPrivacyPolicy(c.policy);
        s.Start();
        EXPECT_EQ(s.manager->PrivacyDialog->ActiveSelf(), c.shown);
        EXPECT_EQ(PrefsManager::GetComeFromSplash(), c.shown ? 0 : c.fromSplash);
    }

    MenuFixture s;
    PrefsManager::SetComeFromSplash(1);
    s.Start();
    s.manager->VisitWebSitePolicy();
    EXPECT_EQ(s.w.world.device().openedUrls(),
              std::vector<std::string>{"https://maker.example/privacy-policy/"});
    s.manager->AcceptPolicy();
    EXPECT_FALSE(s.manager->PrivacyDialog->ActiveSelf());
    EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
}

TEST(MainMenu, FirstTimeGameDecidesBetweenTheHintsAndTheDailyReward) {
    for (const int firstTimeGame : {0, 1}) {
        SCOPED_TRACE(firstTimeGame);
        MenuFixture s;
        PrefsManager::SetFirstTimeGame(firstTimeGame);
        s.Start();
        EXPECT_EQ(s.menu->tutObjects[0]->ActiveSelf(), firstTimeGame == 0);
        EXPECT_EQ(s.manager->dailyreward->ActiveSelf(), firstTimeGame == 1);
    }
}

// IsTrial with an argument stores the flag and without one reads it. The sound is muted before
// Start() so that the last checks prove the menu lifts the mute as well as choosing the clip.
TEST(MainMenu, TheMenuStartsOnItsMainPanelWithItsMusicAndTheTryCleared) {
    MenuFixture s;
    PrefsManager::SetSound(0.5f);
    PrefsManager::IsTrial(1);
    s.sound->MuteSound(true);
    s.Start();
    EXPECT_TRUE(s.menu->MainMenuPanel->ActiveSelf());
    EXPECT_TRUE(s.menu->Environment->ActiveSelf());
    EXPECT_EQ(PrefsManager::IsTrial(), 0);
    EXPECT_EQ(s.sound->_audioSource->clip, s.sound->menuSound);
    EXPECT_TRUE(s.sound->_audioSource->isPlaying());
    EXPECT_FALSE(s.sound->_audioSource->mute);
    EXPECT_FLOAT_EQ(s.sound->_audioSource->volume(), 0.15f);
}

// ToMode(1) leaves a request that the next menu start carries out and clears. The stored parking
// mode is there to show that opening the mode screen this way also puts the game back into the
// career.
TEST(MainMenu, ToModeOpensTheModeScreenOnceInTheCareer) {
    MenuFixture s;
    PrefsManager::ToMode(1);
    PrefsManager::SetGameMode(GameMode::Parking());
    s.Start();
    EXPECT_TRUE(s.menu->ModeSelectionPanel->ActiveSelf());
    EXPECT_FALSE(s.menu->MainMenuPanel->ActiveSelf());
    EXPECT_FALSE(s.menu->Environment->ActiveSelf());
    EXPECT_TRUE(PrefsManager::GetGameMode().IsCareer());
    EXPECT_EQ(PrefsManager::ToMode(), 0);
}

TEST(MainMenu, ManagePanelsShowsOnePanelAndTheGarageSetOnlyBehindTheMainMenuAndTheGarage) {
    MenuFixture s;
    s.Start();
    engine::GameObject& bus = s.w.world.CreateObject("Bus");
    // The current player is a static pointer that outlives this world, so it is set back to null
    // at the end. The checks in between are EXPECTs, which do not leave the test early, so that
    // reset is reached even when one fails.
    DogSelectionManager::currentPlayer = &bus;
    const struct {
        // A pointer to member lets the table name a panel field; it is applied to the fixture's
        // menu with ->* below.
        engine::Ref<engine::GameObject> ManageMainMenu::*panel;
        bool garage;
    } cases[] = {{&ManageMainMenu::ModeSelectionPanel, false},
                 {&ManageMainMenu::CarSelectionPanel, true},
                 {&ManageMainMenu::LevelSelectionPanel, false},
                 {&ManageMainMenu::MainMenuPanel, true}};
    for (const auto& c : cases) {
        s.Clicked();
        s.menu->ManagePanels(*(s.menu->*c.panel));
        EXPECT_TRUE(s.Clicked());
        // One panel shown in total, together with the requested one being active, means the other
        // three are hidden.
        int shown = 0;
        for (auto panel : {&ManageMainMenu::MainMenuPanel, &ManageMainMenu::ModeSelectionPanel,
                           &ManageMainMenu::LevelSelectionPanel, &ManageMainMenu::CarSelectionPanel})
            shown += (s.menu->*panel)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE((s.menu->*c.panel)->ActiveSelf());
        EXPECT_EQ(s.menu->Environment->ActiveSelf(), c.garage);
        EXPECT_EQ(bus.ActiveSelf(), c.garage);
    }
    DogSelectionManager::currentPlayer = nullptr;
}

// No frame runs between the second SetCoinsValue and the checks, so the texts must change within
// that call and not at the next update.
TEST(MainMenu, EveryCoinTextFollowsTheBalanceWhereverItChanges) {
    MenuFixture s;
    PrefsManager::SetCoinsValue(120);
    s.Start();
    EXPECT_EQ(s.menu->coinTexts[1]->text, "120");
    PrefsManager::SetCoinsValue(9000);
    EXPECT_EQ(s.menu->coinTexts[0]->text, "9000");
    EXPECT_EQ(s.menu->coinTexts[1]->text, "9000");
}

// No is tried first to show that closing the dialog asks for no quit. Yes then only has to raise
// the device's request, so the test goes on running.
TEST(MainMenu, TheExitDialogQuitsOnYesAndClosesOnNo) {
    MenuFixture s;
    s.Start();
    s.manager->QuitBtnEvent();
    EXPECT_TRUE(s.manager->ExitDialog->ActiveSelf());
    s.manager->No();
    EXPECT_FALSE(s.manager->ExitDialog->ActiveSelf());
    EXPECT_FALSE(s.w.world.device().quitRequested());
    s.manager->QuitBtnEvent();
    s.manager->Yes();
    EXPECT_TRUE(s.w.world.device().quitRequested());
}

// Single digits are padded, so index 8 reads 09 while index 9 reads 10. The objects are named 1 to
// 12 in child order, so name and position give the same number here.
TEST(MainMenu, DoThisLabelsTheLevelButtonsWithTwoSpacesAndTwoDigits) {
    MenuFixture s;
    s.Start();
    engine::GameObject& parent = s.w.world.CreateObject("Levels");
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& item = s.w.world.CreateObject(std::to_string(i + 1), &parent);
        s.w.world.CreateObject("Label", &item).AddComponent<engine::Text>();
    }
    s.menu->parent = &parent;
    s.menu->DoThis();
    const auto label = [&](int index) {
        // The text sits on the first child of each button, so that child has to come first in the
        // hierarchy.
        return parent.GetChild(index)->GetChild(0)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(label(0), "LEVEL  01");
    EXPECT_EQ(label(8), "LEVEL  09");
    EXPECT_EQ(label(9), "LEVEL  10");
    EXPECT_EQ(label(11), "LEVEL  12");
}

}  // namespace
}  // namespace trailbus
