// The real "MenuScene" built from the shipped buses and links, with level tables as long as the
// full game's: its panels, level lists, mode screen and garage, driven as a player would.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiHitTest.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/LevelLockingCheck.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/ModeSelection.h"
#include "game/menu/RectHandler.h"
#include "game/menu/SoundManager.h"
#include "game/menu/filled.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "scenes/MenuScene.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

constexpr size_t kCareerLevels = 20;
constexpr size_t kParkingLevels = 40;

// Built once, on the first call, and then shared as const by every menu in the tests. The static
// pointer keeps it alive, so references into it stay valid after a returned pointer is gone.
std::shared_ptr<const GameContent> FullLengthContent() {
    static const std::shared_ptr<const GameContent> content = [] {
        GameContent full = *testing::ShippedContent();
        // Levels beyond the shipped ones are copies of the first, so lists get their full length
        // but the added entries differ only by position. The shipped table needs at least one
        // level for front(), and a table longer than the constant would be cut.
        full.career.resize(kCareerLevels, full.career.front());
        full.parking.resize(kParkingLevels, full.parking.front());
        return std::make_shared<const GameContent>(std::move(full));
    }();
    return content;
}

// A world with the menu's two neighbours registered; Load builds the menu and lets it start.
struct MenuWorld {
    // The order of use is to construct the MenuWorld, store the preferences a case needs, then
    // call Load. The preferences belong to the test world, so values stored before construction
    // would not be the ones this menu reads.
    void Load() {
        w.world.scenes().Register("MenuScene", MenuScene::MakeBuilder(FullLengthContent()));
        // Only counts how often the level was requested. The lambda holds `this`, so a MenuWorld
        // must stay where it was constructed once it is loaded.
        w.world.scenes().Register("GamePlay", [this](engine::World&) { ++gamePlayLoads; });
        ASSERT_TRUE(w.world.scenes().LoadScene("MenuScene"));
        w.Frames(2);
        // Read after the two frames, since the scene has to be built and started before these
        // instances are the ones of this menu.
        menu = ManageMainMenu::instance;
        garage = DogSelectionManager::instance;
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(garage, nullptr);
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = w.world.Find(path);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. Callers must
        // pass a path that exists, as the result is dereferenced either way.
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Presses the active button at `path` below the menu canvas, as a click would.
    void Press(const std::string& path) {
        // Both conditions are asserted before pressing, so a hidden or locked button fails with
        // its path. Tests that want to call a handler behind a hidden button must call the method
        // directly instead.
        engine::GameObject& object = Find("MenuCanvas/" + path);
        auto* button = object.GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(object.ActiveInHierarchy() && button->interactable) << path << " cannot be pressed";
        ASSERT_TRUE(button->Press());
        // One frame lets the panels react before the caller looks at them. A test that must see
        // the state right at the press uses Button::Press itself.
        w.Frames(1);
    }

    // The effect source was started on the click since the last look.
    bool Clicked() {
        // Looking also resets: the source is stopped, so a second call without a new click gives
        // false. Tests call it once and drop the result to forget clicks made on the way to a
        // screen. Without a sound manager the answer is false.
        SoundManager* sound = SoundManager::Instance();
        const bool played = sound && sound->resource->clip == sound->click && sound->resource->isPlaying();
        if (sound) sound->resource->Stop();
        return played;
    }

    // Items are named by their level number, counted from 1, so career level 7 is the object "7"
    // under CareerLevels/LevelList/Content.
    engine::GameObject& Item(const char* list, int level) {
        return Find(std::string("MenuCanvas/LevelSelectionPanel/") + list + "/LevelList/Content/" +
                    std::to_string(level));
    }

    // Starts from the main menu panel, which must be showing. 0 opens the career list and any
    // other value the parking list, whose card must already be unlocked or the press fails.
    void OpenList(int selectMode) {
        Press("MainMenuPanel/PlayButton");
        Press(selectMode == 0 ? "ModeSelectionPanel/CareerMode" : "ModeSelectionPanel/parkingMode");
    }

    engine::testing::TestWorld w;
    // Depends on `w`, so it has to follow it in this declaration order.
    GameContext::Scope context{w.world};
    ManageMainMenu* menu = nullptr;
    DogSelectionManager* garage = nullptr;
    int gamePlayLoads = 0;
};

// Inheriting MenuWorld lets a test call Load, Press and the rest directly. Tests that need a new
// menu for each case construct their own MenuWorld instead.
class MenuSceneTest : public ::testing::Test, public MenuWorld {};

// What a level item shows: "open", "newest" or "locked", and its badge: "unlock", "try" or "".
struct ItemLook {
    std::string state;
    std::string badge;
    bool operator==(const ItemLook&) const = default;
};

ItemLook LookOf(engine::GameObject& item) {
    const auto& check = *item.GetComponent<LevelLockingCheck>();
    // Whether the button can be pressed decides between open and locked; the glow then tells the
    // newest open level from the finished ones. For the badge, the video image is asked before the
    // trial image.
    const bool open = item.GetComponent<engine::Button>()->interactable;
    ItemLook look;
    look.state = !open ? "locked" : check.glowImg->ActiveSelf() ? "newest" : "open";
    look.badge = check.videoImg->ActiveSelf() ? "unlock" : check.trialImg->ActiveSelf() ? "try" : "";
    // The lock must show exactly when the button is closed, and the stars exactly on a finished
    // level. A mismatch adds a suffix, so a locked item without its lock reads "locked?lock" and
    // fails against any plain expected look.
    if (check.lockImg->ActiveSelf() == open) look.state += "?lock";
    if (check.goldenStars->ActiveSelf() != (look.state == "open")) look.state += "?stars";
    return look;
}

TEST_F(MenuSceneTest, AFreshInstallOpensLevelOneAndOffersToUnlockLevelTwo) {
    Load();
    OpenList(0);
    EXPECT_EQ(LookOf(Item("CareerLevels", 1)), (ItemLook{"newest", ""}));
    // Only the level right after the newest offers to be unlocked; the ones from 3 up offer a try.
    EXPECT_EQ(LookOf(Item("CareerLevels", 2)), (ItemLook{"locked", "unlock"}));
    for (int level = 3; level <= 20; ++level)
        EXPECT_EQ(LookOf(Item("CareerLevels", level)), (ItemLook{"locked", "try"}));
    // One-digit numbers are padded to two digits, so 7 becomes 07 and 12 stays as it is. The label
    // has two spaces before the number.
    EXPECT_EQ(Item("CareerLevels", 7).GetChild(0)->GetComponent<engine::Text>()->text, "LEVEL  07");
    EXPECT_EQ(Item("CareerLevels", 12).GetChild(0)->GetComponent<engine::Text>()->text, "LEVEL  12");
}

TEST_F(MenuSceneTest, TheNewestLevelsFrameSurroundsItsWholeKeyInsideTheListsView) {
    constexpr float kBar = 6.0f;
    Load();
    OpenList(0);
    engine::GameObject& item = Item("CareerLevels", 1);
    const engine::Rect key = item.GetComponent<engine::RectTransform>()->ScreenRect();
    // The lip is 6 percent of the key's width, so a key 200 wide has a lip of 12. Screen y grows
    // downward, which is why it is added to the maximum y below.
    const float lip = 0.06f * key.size.x;  // the darker edge drawn under a raised key
    const engine::Rect frame =
        item.GetComponent<LevelLockingCheck>()->glowImg->GetComponent<engine::RectTransform>()->ScreenRect();
    // The frame must reach at least kBar beyond the key on each side, so that its bar lies wholly
    // outside the key. At the bottom the distance is measured from the lip.
    EXPECT_LE(frame.min().x + kBar, key.min().x);
    EXPECT_LE(frame.min().y + kBar, key.min().y);
    EXPECT_GE(frame.max().x - kBar, key.max().x);
    EXPECT_GE(frame.max().y - kBar, key.max().y + lip);
    // Evenly around the key, lip included.
    EXPECT_NEAR(key.min().x - frame.min().x, frame.max().x - key.max().x, 0.01f);
    EXPECT_NEAR(key.min().y - frame.min().y, frame.max().y - key.max().y - lip, 0.01f);

    const engine::Rect view = Find("MenuCanvas/LevelSelectionPanel/CareerLevels/LevelList")
                                  .GetComponent<engine::RectTransform>()
                                  ->ScreenRect();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(view.min(), frame.min())) &&
                glm::all(glm::lessThanEqual(frame.max(), view.max())))
        << "the list's view clips the frame";
}

TEST_F(MenuSceneTest, MessagesStandClearOfTheCardsBesideThem) {
    Load();
    const struct {
        const char* message;
        const char* card;
        float clearance = 0.0f;  // reference pixels of free space the message keeps around it
    } cases[] = {
        {"ModeSelectionPanel/parkingMode/Lock/OffAfterLevel", "ModeSelectionPanel/CareerMode"},
        {"ModeSelectionPanel/parkingMode/Lock/OffAfterLevel", "ModeSelectionPanel/parkingMode"},
        {"ModeSelectionPanel/parkingMode/Lock/OffAfterLevel", "ModeSelectionPanel/freeMode"},
        {"successPannel", "CarSelectionPanel/Specifications"},
        {"MainMenuPanel/PlayHint", "MainMenuPanel/PlayGlow", 16.0f},
    };
    // Hidden ones too: each shows only now and then.
    const auto rectOf = [canvas = &Find("MenuCanvas")](const char* path) {
        const engine::GameObject* object = canvas->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    };
    for (const auto& c : cases) {
        engine::Rect around = rectOf(c.message);
        // Moving the corner back by the clearance and adding twice that to the size grows the
        // rectangle on all four sides. With a clearance of 16, a 100 by 40 message becomes 132 by
        // 72.
        around.position -= glm::vec2(c.clearance);
        around.size += glm::vec2(2.0f * c.clearance);
        const engine::Rect overlap = around.Intersect(rectOf(c.card));
        // A width or height of zero or less means the two are apart on that axis, so rectangles
        // that merely touch pass.
        EXPECT_TRUE(overlap.size.x <= 0.0f || overlap.size.y <= 0.0f) << c.message << " covers " << c.card;
    }
}

TEST_F(MenuSceneTest, FinishedLevelsShowGoldAndTheCounterPastTheListIsHeldToItsLength) {
    // A counter of 5 means that levels 1 to 4 are finished and 5 is the newest open one.
    PrefsManager::SetLevelLocking(5);
    Load();
    OpenList(0);
    EXPECT_EQ(LookOf(Item("CareerLevels", 4)), (ItemLook{"open", ""}));
    EXPECT_EQ(LookOf(Item("CareerLevels", 5)), (ItemLook{"newest", ""}));
    EXPECT_EQ(LookOf(Item("CareerLevels", 6)), (ItemLook{"locked", "unlock"}));

    PrefsManager::SetLevelLocking(21);  // every career level won
    // Going back and choosing the mode again reopens the list, which is when the changed counter
    // is taken up. It is then stored back as 20, so level 20 stays the newest and does not turn
    // gold although it was won.
    Press("LevelSelectionPanel/BackButton");
    Press("ModeSelectionPanel/CareerMode");
    EXPECT_EQ(PrefsManager::GetLevelLocking(), 20);
    EXPECT_EQ(LookOf(Item("CareerLevels", 20)), (ItemLook{"newest", ""}));
    EXPECT_EQ(LookOf(Item("CareerLevels", 19)), (ItemLook{"open", ""}));
}

TEST_F(MenuSceneTest, TheListScrollsUntilTheNewestOpenLevelRestsInsideTheBand) {
    Load();
    // Career has to come first: it leaves the career counter at 20, which opens the parking card
    // that the second pass presses.
    for (const int mode : {0, 1}) {
        const size_t count = mode == 0 ? kCareerLevels : kParkingLevels;
        for (int newest = 1; newest <= static_cast<int>(count); ++newest) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", level " << newest);
            if (mode == 0)
                PrefsManager::SetLevelLocking(newest);
            else
                PrefsManager::SetSnowLevelLocking(newest);
            // OpenList starts from the main menu, so each pass returns there first. One menu
            // serves all passes, so each scroll also has to cope with the position left by the
            // previous one.
            menu->ManagePanels(*menu->MainMenuPanel);
            OpenList(mode);
            auto& list = Find(std::string("MenuCanvas/LevelSelectionPanel/") +
                              (mode == 0 ? "CareerLevels" : "ParkingLevels") + "/LevelList");
            auto& scroller = *list.GetComponent<RectHandler>();
            // Waits for the scroller to report its stop, for 60 frames at most. The assertion
            // after it then gives the position at which the list was still moving.
            for (int frame = 0; frame < 60 && !scroller.stop; ++frame) w.Frames(1);
            ASSERT_TRUE(scroller.stop)
                << "still scrolling at " << list.GetComponent<engine::ScrollRect>()->normalizedPosition().x;
            engine::GameObject& item = Item(mode == 0 ? "CareerLevels" : "ParkingLevels", newest);
            // All corners must lie strictly between the limits, so an item that is only partly
            // inside the band fails.
            for (const glm::vec3& corner : item.GetComponent<engine::RectTransform>()->GetWorldCorners()) {
                EXPECT_GT(corner.x, scroller.minimumX);
                EXPECT_LT(corner.x, scroller.maximumX);
            }
        }
    }
}

TEST(MenuScene, ModesOpenWithTheFifthLevelOfTheModeBefore) {
    const struct {
        int career;
        int parking;
        bool parkingOpen;
        // A counter of 5 means four levels won. Career 4 opens nothing, career 5 opens parking,
        // and free mode waits until parking has reached 5 as well.
        bool freeOpen;
    } cases[] = {{4, 1, false, false}, {5, 1, true, false}, {5, 4, true, false}, {5, 5, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.career << " " << c.parking);
        // A new world for each case, so that an unlock stored in one case cannot leak into the
        // next.
        MenuWorld s;
        PrefsManager::SetLevelLocking(c.career);
        PrefsManager::SetSnowLevelLocking(c.parking);
        s.Load();
        s.Press("MainMenuPanel/PlayButton");
        engine::GameObject& parking = s.Find("MenuCanvas/ModeSelectionPanel/parkingMode");
        engine::GameObject& free = s.Find("MenuCanvas/ModeSelectionPanel/freeMode");
        EXPECT_EQ(parking.GetComponent<engine::Button>()->interactable, c.parkingOpen);
        // The first child is the lock on the card, so it shows exactly when the mode is closed.
        EXPECT_EQ(parking.GetChild(0)->ActiveSelf(), !c.parkingOpen);
        EXPECT_EQ(free.GetComponent<engine::Button>()->interactable, c.freeOpen);
        EXPECT_EQ(PrefsManager::ParkingModeUnlocked(), c.parkingOpen ? 1 : 0);
    }
}

// The hint that four career wins open parking shows after one or two wins, and never once parking
// is open, an advert having opened it.
TEST(MenuScene, TheParkingHintGoesOnceParkingIsOpenHoweverItWasOpened) {
    MenuWorld s;
    // One win, which is within the range where the hint shows while parking is still closed.
    PrefsManager::SetLevelLocking(2);
    s.Load();
    s.Press("MainMenuPanel/PlayButton");
    engine::GameObject& hint = s.Find("MenuCanvas/ModeSelectionPanel/parkingMode/Lock/OffAfterLevel");
    EXPECT_TRUE(hint.ActiveInHierarchy());

    // Called directly, with the career counter still at 2, so parking opens without the wins that
    // the hint asks for.
    s.Find("MenuCanvas/ModeSelectionPanel").GetComponent<ModeSelection>()->UnlockParkingMode();
    s.w.Frames(1);
    EXPECT_FALSE(hint.ActiveInHierarchy());
    // Leaving and reopening the panel checks that the hint does not come back when the panel is
    // shown anew.
    s.Press("ModeSelectionPanel/BackButton");
    s.Press("MainMenuPanel/PlayButton");
    EXPECT_FALSE(hint.ActiveInHierarchy());
}

// What the garage offers for the bus on show.
std::string Offer(MenuWorld& s) {
    DogSelectionManager& g = *s.garage;
    std::string offer;
    // The names come out in this fixed order, not in screen order, so an expected string must
    // follow it: "buy unlock price < >". For the price the parent of the text is asked, since the
    // whole tag is switched and not the text alone.
    for (const auto& [name, object] : std::vector<std::pair<const char*, engine::GameObject*>>{
             {"play", g.Play.Get()},
             {"buy", g.unlockPlayerButton.Get()},
             {"try", g.tryButton.Get()},
             {"unlock", g.UnlockButton.Get()},
             {"price", g.PriceText->gameObject().parent()},
             {"<", g.backBtn.Get()},
             {">", g.nextBtn.Get()}}) {
        if (object->ActiveSelf()) offer += std::string(offer.empty() ? "" : " ") + name;
    }
    return offer;
}

// Goes through career level 1, which is open whatever the counter holds, and so also makes 1 the
// current level. The main menu must be showing.
void OpenGarage(MenuWorld& s) {
    s.OpenList(0);
    s.Press("LevelSelectionPanel/CareerLevels/LevelList/Content/1");
}

TEST_F(MenuSceneTest, TheGarageOpensOnTheFirstBusAndBrowsingPastEitherEndOnlyClicks) {
    Load();
    OpenGarage(*this);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 1);
    EXPECT_EQ(Offer(*this), "play >");
    EXPECT_EQ(DogSelectionManager::currentPlayer.Get(), garage->selectionPlayers[0].Get());

    // Drops the clicks made while opening the garage, so the next look sees only the one from the
    // call below.
    Clicked();
    // The back button is hidden on the first bus, so the handler is called directly; Press would
    // fail on it.
    garage->OnBackPressed();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(garage->selectedPlayerValue, 0);
    Press("CarSelectionPanel/nextBtn");
    EXPECT_EQ(Offer(*this), "buy unlock price < >");
    EXPECT_EQ(garage->UnlockButton->GetComponentInChildren<engine::Text>()->text, "0 / 3");
    EXPECT_EQ(garage->PriceText->text, "5000");
    // Browsing alone stores the bus on show, even though this one has not been bought.
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 1);
    Press("CarSelectionPanel/nextBtn");
    // The third bus offers a single try where the second offers unlocking by adverts.
    EXPECT_EQ(Offer(*this), "buy try price < >");
    EXPECT_FALSE(garage->selectionPlayers[1]->ActiveSelf());
    EXPECT_TRUE(garage->selectionPlayers[2]->ActiveSelf());

    const int last = static_cast<int>(FullLengthContent()->buses.size()) - 1;
    while (garage->selectedPlayerValue < last) Press("CarSelectionPanel/nextBtn");
    EXPECT_EQ(Offer(*this), "buy try price <");
    Clicked();
    garage->OnNextPressed();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(garage->selectedPlayerValue, last);
    // Refers into the shared content, which the static pointer keeps alive after this call's own
    // pointer is released.
    const GarageStats& stats = FullLengthContent()->buses[last].stats;
    ASSERT_EQ(garage->sp_bar.size(), 4u);
    // Bar 0 is speed, bar 1 acceleration and bar 3 brake, so the order of the bars matters to
    // these checks.
    EXPECT_FLOAT_EQ(garage->sp_bar[0]->endpoint, static_cast<float>(stats.speed));
    EXPECT_FLOAT_EQ(garage->sp_bar[3]->endpoint, static_cast<float>(stats.brake));
    EXPECT_EQ(garage->sp_bar[1]->value->text, std::to_string(stats.acceleration));
    EXPECT_EQ(garage->PriceText->text, std::to_string(FullLengthContent()->buses[last].price));
}

TEST_F(MenuSceneTest, BuyingWithExactlyThePriceLeavesNoCoinsAndOneCoinShortChangesNothing) {
    // The second bus costs 5000, so these are one coin short and the exact price.
    for (const int coins : {4999, 5000}) {
        SCOPED_TRACE(coins);
        // Each amount gets its own world, because a purchase is stored. The fixture's own world is
        // not loaded in this test.
        MenuWorld s;
        PrefsManager::SetCoinsValue(coins);
        s.Load();
        OpenGarage(s);
        s.Press("CarSelectionPanel/nextBtn");
        s.Press("CarSelectionPanel/unlockPlayerButton");
        if (coins == 5000) {
            EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
            EXPECT_EQ(PrefsManager::GetPlayerState(1), 1);
            EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 1);
            EXPECT_EQ(Offer(s), "play < >");
            EXPECT_EQ(s.garage->successPannel->GetComponentInChildren<engine::Text>()->text,
                      "You have Successfully Unlocked Bus.");
            EXPECT_EQ(s.menu->coinTexts.front()->text, "0");
            // Just over three seconds, after which the success panel must have closed without a
            // press.
            s.w.Seconds(3.1);
            EXPECT_FALSE(s.garage->successPannel->ActiveSelf());
        } else {
            EXPECT_TRUE(s.garage->notCash->ActiveSelf());
            EXPECT_EQ(PrefsManager::GetCoinsValue(), 4999);
            EXPECT_EQ(PrefsManager::GetPlayerState(1), 0);
            EXPECT_FALSE(s.garage->successPannel->ActiveSelf());
            s.Press("notCash/Card/CloseButton");
            EXPECT_FALSE(s.garage->notCash->ActiveSelf());
        }
    }
}

TEST_F(MenuSceneTest, TheThirdAdvertUnlocksTheBusAndAFourthOnlyCounts) {
    Load();
    OpenGarage(*this);
    Press("CarSelectionPanel/nextBtn");
    // Each call stands for one watched advert. After two the count reads "2 / 3" and the offer is
    // unchanged; the third makes the bus playable and records it as the last one unlocked.
    garage->WatchStatus();
    garage->WatchStatus();
    EXPECT_EQ(Offer(*this), "buy unlock price < >");
    EXPECT_EQ(garage->UnlockButton->GetComponentInChildren<engine::Text>()->text, "2 / 3");
    garage->WatchStatus();
    EXPECT_EQ(Offer(*this), "play < >");
    EXPECT_EQ(PrefsManager::GetPlayerState(1), 1);
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 1);
    garage->WatchStatus();
    // The key ends in the bus index, here 1. The count goes on to 4 while the offer and the unlock
    // stay as they were.
    EXPECT_EQ(w.prefs->GetInt("GetBusUnlockCount1", 0), 4);
    EXPECT_EQ(Offer(*this), "play < >");
}

TEST_F(MenuSceneTest, ATriedBusIsPlayableUntilTheNextVisitToTheGarage) {
    Load();
    OpenGarage(*this);
    Press("CarSelectionPanel/nextBtn");
    Press("CarSelectionPanel/nextBtn");
    garage->TryAnimal();
    EXPECT_EQ(Offer(*this), "play < >");
    EXPECT_EQ(PrefsManager::GetTryAnimal(), 1);
    // The trial is stored as a flag and the index of the bus, here 2 for the third one. The bus
    // itself is not unlocked, so the offer returns once the flag is cleared.
    EXPECT_EQ(PrefsManager::GetTryAnimalNo(), 2);
    EXPECT_EQ(garage->successPannel->GetComponentInChildren<engine::Text>()->text,
              "You can now Try this Bus for Once");

    PrefsManager::SetTryAnimal(0);  // what the level scene does as it starts
    // Showing the level list and choosing a level again opens the garage anew, which is when the
    // ended trial takes effect.
    menu->ManagePanels(*menu->LevelSelectionPanel);
    Press("LevelSelectionPanel/CareerLevels/LevelList/Content/1");
    EXPECT_EQ(garage->selectedPlayerValue, 0) << "the garage opens on the last bus unlocked";
    Press("CarSelectionPanel/nextBtn");
    Press("CarSelectionPanel/nextBtn");
    EXPECT_EQ(Offer(*this), "buy try price < >");
}

TEST_F(MenuSceneTest, PlayStoresTheChoicesAndLoadsTheLevelThroughTheLoadingScreen) {
    Load();
    Press("MainMenuPanel/PlayButton");
    Press("ModeSelectionPanel/CareerMode");
    EXPECT_TRUE(PrefsManager::GetGameMode().IsCareer());
    EXPECT_EQ(PrefsManager::GetLevelMode(), 0);
    Press("LevelSelectionPanel/CareerLevels/LevelList/Content/1");
    // Pressed without the Press helper, which would run a frame; the loading screen must already
    // be up, and the surroundings hidden, before any frame passes.
    engine::GameObject& play = Find("MenuCanvas/CarSelectionPanel/Play");
    ASSERT_TRUE(play.GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(garage->LOADING->ActiveSelf());
    EXPECT_FALSE(menu->Environment->ActiveSelf());
    w.Frames(2);  // the loading screen is drawn, then the level builds
    EXPECT_EQ(gamePlayLoads, 1);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 1);
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 0);
}

// Where a pointer presses `button`, or nothing when the button is scrolled out of its list's view.
std::optional<glm::vec2> PressPoint(engine::Button& button) {
    // The centre alone decides. A button cut by the edge of its list still counts while its centre
    // is in view, and each scroll list among its ancestors must contain that point.
    const glm::vec2 centre = button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center();
    for (const engine::GameObject* node = &button.gameObject(); node; node = node->parent()) {
        if (node->GetComponent<engine::ScrollRect>() &&
            !node->GetComponent<engine::RectTransform>()->ScreenRect().Contains(centre))
            return std::nullopt;
    }
    return centre;
}

TEST(MenuScene, EveryButtonClicksAndOnlyTheTopmostLayerTakesInput) {
    // Each button is pressed where a pointer would, in a menu of its own opened on the screen that
    // shows it; `below` is a button of the screen underneath, which a dialog keeps from the pointer.
    const struct {
        std::function<void(MenuWorld&)> open;
        const char* root;
        const char* below;
    } screens[] = {
        {[](MenuWorld&) {}, "PrivacyDialog", "MainMenuPanel/PlayButton"},
        {[](MenuWorld&) {}, "MainMenuPanel", ""},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/SettingsButton"); }, "settingPannel",
         "MainMenuPanel/SettingsButton"},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/ExitButton"); }, "ExitDialog", "MainMenuPanel/ExitButton"},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/AchievementsButton"); }, "AchievementsPanel",
         "MainMenuPanel/AchievementsButton"},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/DailyRewardButton"); }, "dailyreward",
         "MainMenuPanel/DailyRewardButton"},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/StoreButton"); }, "StorePanel",
         "MainMenuPanel/StoreButton"},
        {[](MenuWorld& s) { s.Press("MainMenuPanel/PlayButton"); }, "ModeSelectionPanel", ""},
        {[](MenuWorld& s) { s.OpenList(0); }, "LevelSelectionPanel", ""},
        {[](MenuWorld& s) { OpenGarage(s); }, "CarSelectionPanel", ""},
        {[](MenuWorld& s) {
             OpenGarage(s);
             s.Press("CarSelectionPanel/nextBtn");
             s.Press("CarSelectionPanel/unlockPlayerButton");
         },
         "notCash", "CarSelectionPanel/unlockPlayerButton"},
    };
    for (const auto& screen : screens) {
        size_t pressed = 0;
        // Each button gets a new menu, because pressing one may leave the screen. A screen with
        // three buttons is opened four times: indices 0 to 2 are pressed, and at 3 the list is
        // exhausted and the loop ends.
        for (size_t index = 0;; ++index) {
            MenuWorld s;
            PrefsManager::SetComeFromSplash(1);
            s.Load();
            // The privacy dialog lies over this menu, so it is accepted first on every screen
            // except the one that tests the dialog itself.
            if (std::string(screen.root) != "PrivacyDialog") s.Press("PrivacyDialog/Card/AcceptPolicy");
            screen.open(s);
            // Once per screen is enough for this check. Screens that replace the one before have
            // an empty `below` and skip it.
            if (index == 0 && *screen.below) {
                auto* covered =
                    s.Find("MenuCanvas/" + std::string(screen.below)).GetComponent<engine::Button>();
                EXPECT_NE(engine::UiHitTest::TopmostButton(s.w.world, *PressPoint(*covered)), covered)
                    << screen.below << " answers through " << screen.root;
            }
            std::vector<std::pair<engine::Button*, glm::vec2>> buttons;
            for (engine::Button* button :
                 s.Find("MenuCanvas/" + std::string(screen.root)).GetComponentsInChildren<engine::Button>()) {
                const std::optional<glm::vec2> point = PressPoint(*button);
                // Buttons that are scrolled out of view or not interactable are left out, since a
                // pointer could not use them.
                if (point && button->interactable) buttons.emplace_back(button, *point);
            }
            if (index == buttons.size()) break;
            const auto [button, point] = buttons[index];
            SCOPED_TRACE(std::string(screen.root) + " " + button->gameObject().name);
            ASSERT_EQ(engine::UiHitTest::TopmostButton(s.w.world, point), button)
                << "something is drawn over it";
            // Forgets the clicks made while opening the screen, so that only this button's own
            // click can satisfy the check.
            s.Clicked();
            button->Press();
            EXPECT_TRUE(s.Clicked());
            ++pressed;
        }
        // Without this, a screen on which no button was found would pass without testing anything.
        EXPECT_GT(pressed, 0u) << screen.root;
    }
}

}  // namespace
}  // namespace trailbus
