/*
 * Checks the coin figures shown for rewards against the balance that is actually stored. Scene
 * structs build a small world, wire up one counter and let a test step it frame by frame, while
 * Note collects the distinct texts a figure goes through, so a whole count-up can be compared as
 * one list. Game mode, balance and level reward are set through static calls and fields, so they
 * must be in place before a counter wakes.
 */
#include "game/level/LevelManger.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/CoinCounter.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/MoneyCounterAuto.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"

#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Compared with == against the world's time scale, so it has to be the very float the count-up
// sets when it pauses the game.
constexpr float kPaused = 0.000001f;

// A tick long enough to last until the counter stops it, so the ticks of a figure can be counted.
engine::AudioClipPtr LongTick() {
    return std::make_shared<engine::AudioClip>("tick", 100, std::vector<float>(10000));
}

// Appends the text to `seen` when it changed since the last call.
void Note(std::vector<std::string>& seen, const std::string& text) {
    // Empty text and repeats are dropped, so a figure that stands still for many frames gives one
    // entry: 0, 0, 50, 50 becomes "0", "50".
    if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
}

// Both ends are included when the step lands on `to`: Numbers(50, 1000, 50) gives 20 entries. The
// step must be positive or the loop would not end.
std::vector<std::string> Numbers(int from, int to, int step = 1) {
    std::vector<std::string> numbers;
    for (int n = from; n <= to; n += step) numbers.push_back(std::to_string(n));
    return numbers;
}

// The complete panel's counter with the HUD's weight and the level's collected coins; the HUD and
// the level manager stay asleep on inactive objects, so only their fields take part.
struct CompletePanel {
    CompletePanel(const std::string& mode, int levelReward, float weight, int collected, int balance) {
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.LevelReward = levelReward;
        PrefsManager::SetGameMode(GameMode::FromLiteral(mode));
        PrefsManager::SetCoinsValue(balance);
        Asleep("UIManagerObject").AddComponent<UIManagerObject>().weightPercentage = weight;
        Asleep("LevelManger").AddComponent<LevelManger>().coinsCounter = collected;

        // The panel stays inactive while its fields are wired, so the count-up first runs with
        // everything in place, once a test activates the panel.
        panel = &Asleep("levelCompleteMenu");
        counter = &panel->AddComponent<MoneyCounterAdd>();
        counter->AllButton = &w.world.CreateObject("AllButton", panel);
        counter->DoubleRewardBtn = &w.world.CreateObject("DoubleRewardBtn", panel);
        counter->coinsSource = &panel->AddComponent<engine::AudioSource>();
        counter->coinsCountSound = LongTick();
        for (auto& text : counter->rewradMoneyText)
            text = &w.world.CreateObject("rewradMoneyText", panel).AddComponent<engine::Text>();
        w.Frames(1);
    }
    // The level data is static and outlives this scene's world, so it is reset here to keep its
    // reward out of the next test.
    ~CompletePanel() { LevelManger::currentLevelData = LevelWiseData{}; }

    engine::GameObject& Asleep(const char* name) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(false);
        return object;
    }

    // Opens the panel and runs until the count-up has paused the game.
    void OpenAndCount() {
        panel->SetActive(true);
        // The frame limit ends the loop even when the count never pauses the game; the checks that
        // follow then fail instead of the test hanging.
        for (int frame = 0; frame < 600 && w.world.time().timeScale() != kPaused; ++frame) {
            w.Frames(1);
            for (size_t i = 0; i < 3; ++i) Note(shown[i], counter->rewradMoneyText[i]->text);
            // A falling count means the source was stopped between two figures, so the previous
            // frame's count is the finished figure's total: 1, 2, 3, then 1 records 3.
            const int ticks = counter->coinsSource->oneShotCount();
            if (ticks < lastTicks) ticksPerFigure.push_back(lastTicks);
            lastTicks = ticks;
            // Collected with |= so that a single early frame is remembered. Buttons that appear in
            // the same frame as the pause do not count as early.
            buttonsShownEarly |= counter->AllButton->ActiveSelf() && w.world.time().timeScale() != kPaused;
        }
        // No drop follows the last figure when its ticks are still sounding at the pause, so its
        // total is added here; the test for zero avoids an empty entry.
        if (lastTicks > 0) ticksPerFigure.push_back(lastTicks);
    }

    std::string Text(int i) const { return counter->rewradMoneyText[i]->text; }

    // Declared before the context, which is built from this world and, by reverse order of
    // destruction, is gone before it.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::GameObject* panel = nullptr;
    MoneyCounterAdd* counter = nullptr;
    std::vector<std::string> shown[3];
    std::vector<int> ticksPerFigure;
    int lastTicks = 0;
    bool buttonsShownEarly = false;
};

// The product of weight / 100 and base is rounded to the nearest integer, a half going to the even
// neighbour: 50 % of 25 is 12.5 and gives 12, 50 % of 35 is 17.5 and gives 18. Widened to double,
// 0.1f x 25 lies just above 2.5 and would give 3, while 0.7f x 5 lies just below 3.5 and would
// also give 3.
TEST(RewardCounters, WeightedRewardIsComputedInSinglePrecisionAndRoundsHalvesToEven) {
    const struct {
        float weight;
        int base, reward;
    } cases[] = {
        {100.0f, 1000, 1000},
        {50.0f, 25, 12},
        {50.0f, 35, 18},
        {50.0f, 5, 2},
        {150.0f, 5, 8},
        {50.0f, 1, 0},
        {150.0f, 1, 2},
        {33.3f, 100, 33},
        {0.0f, 500, 0},
        // 0.1f x 25 and 0.7f x 5 land on halves only in single precision.
        {10.0f, 25, 2},
        {70.0f, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weight) + " % of " + std::to_string(c.base));
        EXPECT_EQ(MoneyCounterAdd::WeightedReward(c.weight, c.base), c.reward);
    }
}

// The reward of 25 moves by 25 / 20 = 1 for twenty ticks up to 20, then jumps to 25 without a tick
// of its own. The balance of 975 + 25 = 1000 moves by 50 and lands exactly, so no extra entry
// follows. The collected figure of 0 still ticks three times.
TEST(RewardCounters, CompletePanelCountsEachFigureInItsStepsThenShowsTheExactTotalsAndPauses) {
    CompletePanel s("challange", 25, 100.0f, 0, 975);
    s.OpenAndCount();

    EXPECT_THAT(s.shown[0], ElementsAre("0"));
    std::vector<std::string> reward = Numbers(1, 20);
    reward.push_back("25");
    EXPECT_THAT(s.shown[1], ElementsAreArray(reward));
    EXPECT_THAT(s.shown[2], ElementsAreArray(Numbers(50, 1000, 50)));
    EXPECT_THAT(s.ticksPerFigure, ElementsAre(3, 20, 20));

    EXPECT_EQ(s.w.world.time().timeScale(), kPaused);
    EXPECT_FALSE(s.buttonsShownEarly);
    EXPECT_TRUE(s.counter->AllButton->ActiveSelf());
    EXPECT_TRUE(s.counter->addCointList.empty());
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
}

// The free mode banked its coins at pick-up (the balance below already holds them), so its
// completion adds the reward alone and the panel's figures add up.
TEST(RewardCounters, CompletionCreditsTheRewardAndTheCollectedCoinsOnce) {
    // In the parking row 50 % of 35 rounds to 18, and 100 + 200 + 18 = 318. The free rows pay 7000
    // at full weight and 3500 at half, whatever the level reward of 500 says, and 350 + 7000 =
    // 7350 leaves out the 300 collected.
    const struct {
        const char* mode;
        int levelReward;
        float weight;
        int collected, balance;
        int reward, balanceAfter;
    } cases[] = {
        {"challange", 1000, 100.0f, 0, 0, 1000, 1000},
        {"challange", 25, 50.0f, 0, 0, 12, 12},
        {"parking", 35, 50.0f, 200, 100, 18, 318},
        {"free", 500, 100.0f, 300, 350, 7000, 7350},
        {"free", 500, 50.0f, 0, 0, 3500, 3500},
        // A balance near the int limit stops there instead of wrapping round.
        {"challange", 1000, 100.0f, 200, INT_MAX - 500, 1000, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.levelReward));
        CompletePanel s(c.mode, c.levelReward, c.weight, c.collected, c.balance);
        s.panel->SetActive(true);
        // No frame has run since the panel was activated, yet the balance is already final while
        // the buttons are hidden: the credit comes with the opening, and the count-up only
        // displays it.
        EXPECT_FALSE(s.counter->AllButton->ActiveSelf());
        EXPECT_EQ(s.counter->reward, c.reward);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.balanceAfter);
        // The panel is already open here, so this also checks that activating it again and
        // counting to the end credits nothing more.
        s.OpenAndCount();
        s.w.Seconds(1.0);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.balanceAfter);
        EXPECT_EQ(s.Text(0), std::to_string(c.collected));
        EXPECT_EQ(s.Text(1), std::to_string(c.reward));
        EXPECT_EQ(s.Text(2), std::to_string(c.balanceAfter));
    }
}

// Opening the panel makes 500 + 1000 = 1500, and doubling adds another 1000 for 2500. The panel
// shows the doubled reward of 2000, but the pop-up shows only the extra 1000.
TEST(RewardCounters, DoubleRewardCreditsTheRewardAgainAndShowsItInThePopUp) {
    CompletePanel s("challange", 1000, 100.0f, 0, 500);
    engine::GameObject& canvas = s.w.world.CreateObject("SupportCanvas");
    auto& popUp = canvas.AddComponent<SupportCanvas>();
    popUp.CongratulationsPanel = &s.w.world.CreateObject("CongratulationsPanel", &canvas);
    popUp.CongratulationsPanel->SetActive(false);
    popUp.CoinValueTxt = &s.w.world.CreateObject("CoinValueTxt", &canvas).AddComponent<engine::Text>();
    s.OpenAndCount();

    s.counter->DoubleReward();
    EXPECT_FALSE(s.counter->DoubleRewardBtn->ActiveSelf());
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2500);
    EXPECT_EQ(s.Text(1), "2000");
    EXPECT_EQ(s.Text(2), "2500");
    EXPECT_TRUE(popUp.CongratulationsPanel->ActiveSelf());
    s.w.Seconds(2.0);
    EXPECT_EQ(popUp.CoinValueTxt->text, "1000");
    EXPECT_FALSE(popUp.CongratulationsPanel->ActiveSelf());
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2500);
}

// The congratulations pop-up on its own canvas, its panel and confetti hidden.
struct PopUpScene {
    PopUpScene() {
        engine::GameObject& canvas = w.world.CreateObject("SupportCanvas");
        popUp = &canvas.AddComponent<SupportCanvas>();
        popUp->CongratulationsPanel = &w.world.CreateObject("CongratulationsPanel", &canvas);
        popUp->CongratulationsPanel->SetActive(false);
        popUp->CoinValueTxt = &w.world.CreateObject("CoinValueTxt", &canvas).AddComponent<engine::Text>();
        popUp->confettiParticles = &w.world.CreateObject("confettiParticles", &canvas);
        popUp->confettiParticles->SetActive(false);
        popUp->audioSource = &canvas.AddComponent<engine::AudioSource>();
        popUp->audioClip = LongTick();
        w.Frames(1);
    }

    engine::testing::TestWorld w;
    SupportCanvas* popUp = nullptr;
};

// The step is coin / 30 in integers and at least 1. For 90 it is 3, giving 30 steps; for 100 it is
// also 3, so 33 steps reach 99 and the 34th stops at 100; for 10 the division gives 0, so ten
// steps of 1 are taken. Opening already shows the first step, which is why the text is noted
// before the loop.
TEST(RewardCounters, PopUpCountsAThirtiethPerFrameWhilePausedThenClosesASecondLater) {
    const struct { int coin, steps; } cases[] = {{90, 30}, {100, 34}, {10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin);
        PopUpScene s;
        s.w.world.time().SetTimeScale(kPaused);
        s.popUp->manageCongratulationsPanel(c.coin, false);
        const bool confettiShown = s.popUp->confettiParticles->ActiveSelf();
        std::vector<std::string> shown;
        Note(shown, s.popUp->CoinValueTxt->text);
        while (s.popUp->currentDisplayScore < s.popUp->targetScore && shown.size() < 200) {
            s.w.Frames(1);
            Note(shown, s.popUp->CoinValueTxt->text);
        }
        EXPECT_TRUE(confettiShown);
        EXPECT_EQ(shown.size(), static_cast<size_t>(c.steps));
        EXPECT_EQ(shown.back(), std::to_string(c.coin));
        // The two waits bracket the close, which must come between 0.9 and 1.1 seconds after the
        // last step although game time is almost at a standstill.
        s.w.Seconds(0.9);
        EXPECT_TRUE(s.popUp->CongratulationsPanel->ActiveSelf());
        s.w.Seconds(0.2);
        EXPECT_FALSE(s.popUp->CongratulationsPanel->ActiveSelf());
    }
}

// 300 counts in steps of 10, so the first count stands at 110 when the pop-up is opened again and
// the text must fall back to 10. The new count needs 29 more frames, where the old one would have
// needed 19, so a close left over from the old one would come 10 frames too soon.
TEST(RewardCounters, ReopeningThePopUpStartsItsCountOver) {
    PopUpScene s;
    s.popUp->manageCongratulationsPanel(300, false);
    s.w.Frames(10);
    s.popUp->manageCongratulationsPanel(300, false);
    EXPECT_EQ(s.popUp->CoinValueTxt->text, "10");
    s.w.Frames(40);
    EXPECT_EQ(s.popUp->CoinValueTxt->text, "300");
    s.w.Seconds(0.8);
    EXPECT_TRUE(s.popUp->CongratulationsPanel->ActiveSelf()) << "the first count's close is gone with it";
}

struct AutoCounterScene {
    AutoCounterScene() {
        engine::GameObject& object = w.world.CreateObject("MoneyCounterAuto");
        counter = &object.AddComponent<MoneyCounterAuto>();
        counter->rate = 0.1f;
        counter->rewradMoneyText[0] =
            &w.world.CreateObject("rewradMoneyText", &object).AddComponent<engine::Text>();
        w.Frames(1);
    }
    std::string Text() const { return counter->rewradMoneyText[0]->text; }

    engine::testing::TestWorld w;
    MoneyCounterAuto* counter = nullptr;
};

// With four steps 45 / 4 = 11, so the text runs 11, 22, 33, 44 and a last entry brings it to the
// exact 45. A single step goes straight to 45.
TEST(RewardCounters, AutoCounterStepsTheValueInTheScenesStepsAfterAFifthOfASecond) {
    const struct {
        int numOfiteration, value;
        std::vector<std::string> shown;
    } cases[] = {
        {4, 45, {"0", "11", "22", "33", "44", "45"}},
        {1, 45, {"0", "45"}},
        {0, 45, {"0", "45"}},  // a scene value below 1 is reported and counted in one step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numOfiteration);
        AutoCounterScene s;
        // The expected error has to be announced before UpdateScore, the call during which the bad
        // step count is used.
        if (c.numOfiteration < 1) s.w.ExpectError("numOfiteration");
        s.counter->numOfiteration = c.numOfiteration;
        s.counter->UpdateScore(c.value);
        std::vector<std::string> shown{s.Text()};
        s.w.Seconds(0.15);
        EXPECT_THAT(shown, ElementsAre("0")) << "nothing counts before 0.2 s";
        for (int frame = 0; frame < 120; ++frame) {
            s.w.Frames(1);
            Note(shown, s.Text());
        }
        EXPECT_THAT(shown, ElementsAreArray(c.shown));
        EXPECT_TRUE(s.counter->addCointList.empty());
    }
}

TEST(RewardCounters, CountersStopWhenDisabled) {
    {
        AutoCounterScene s;
        s.counter->numOfiteration = 10;
        s.counter->UpdateScore(100);
        s.w.Seconds(0.45);
        s.counter->SetEnabled(false);
        const std::string stopped = s.Text();
        s.w.Seconds(2.0);
        EXPECT_EQ(s.Text(), stopped);
        // Shows that the counter was stopped halfway; after a finished count the equality above
        // would hold without proving anything.
        EXPECT_NE(stopped, "100");
    }
    {
        engine::testing::TestWorld w;
        engine::GameObject& object = w.world.CreateObject("CoinCounter");
        auto& counter = object.AddComponent<CoinCounter>();
        counter.CoinValueTxt = &object.AddComponent<engine::Text>();
        w.Frames(1);
        counter.startCoin(60);
        w.Frames(30);
        EXPECT_EQ(counter.CoinValueTxt->text, "60");
        counter.startCoin(60);
        w.Frames(5);
        counter.SetEnabled(false);
        w.Frames(30);
        // The second startCoin begins again from the bottom, and 12 is six steps of 60 / 30 = 2:
        // one at the call and one in each of the five frames before the counter was disabled.
        EXPECT_EQ(counter.CoinValueTxt->text, "12");
    }
}

}  // namespace
}  // namespace trailbus
