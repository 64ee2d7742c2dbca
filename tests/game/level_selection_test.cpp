/*
 * Pins the text form of the game mode and the rules that turn a mode, a level number and a table
 * size into the level to play. The first test goes through the stored preference, the
 * parameterised one builds LevelSelection directly from plain values, and the last joins both by
 * letting LevelSelection::Stored read what PrefsManager wrote. Tests that use PrefsManager open a
 * GameContext::Scope over their own TestWorld first.
 */
#include "game/level/LevelSelection.h"
#include "game/state/GameContext.h"
#include "game/state/GameMode.h"
#include "game/state/PrefsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace trailbus {
namespace {

// The career is stored as "challange", so the usual spelling "challenge" reads as Unknown, and so
// does "Free", because case counts. An unknown mode carries its original text in Literal(), so a
// read followed by a write leaves the preference unchanged.
TEST(GameMode, ReadsAndWritesTheStoredLiteralsAndKeepsUnknownText) {
    const struct {
        const char* stored;
        GameMode::Kind kind;
    } cases[] = {
        {"challange", GameMode::Kind::Career}, {"parking", GameMode::Kind::Parking},
        {"free", GameMode::Kind::Free},        {"challenge", GameMode::Kind::Unknown},
        {"Free", GameMode::Kind::Unknown},     {"", GameMode::Kind::Unknown},
    };
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        w.prefs->SetString("Mode", c.stored);
        const GameMode mode = PrefsManager::GetGameMode();
        EXPECT_EQ(mode.kind(), c.kind);
        EXPECT_EQ(mode.Literal(), c.stored);
        PrefsManager::SetGameMode(mode);
        EXPECT_EQ(w.prefs->GetString("Mode"), c.stored) << "written back as it was read";
    }
    for (const GameMode& mode : {GameMode::Career(), GameMode::Parking(), GameMode::Free()}) {
        PrefsManager::SetGameMode(mode);
        EXPECT_EQ(PrefsManager::GetGameMode(), mode) << mode.Literal();
    }
    EXPECT_EQ(GameMode::Career().Literal(), "challange");
}

// Levels count from 1 and tableIndex from 0, so level 18 of 20 expects index 17.
struct SelectionCase {
    const char* mode;
    int level;
    size_t count;
    bool playsFree;
    size_t tableIndex;
    bool lastLevel, canSkip;
};

class LevelSelectionRules : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(LevelSelectionRules, FollowTheModesNumberOfLevels) {
    const SelectionCase& c = GetParam();
    const LevelSelection selection(GameMode::FromLiteral(c.mode), c.level, c.count);
    EXPECT_EQ(selection.PlaysFreeLevel(), c.playsFree);
    EXPECT_EQ(selection.TableIndex(), c.tableIndex);
    EXPECT_EQ(selection.IsLastLevel(), c.lastLevel);
    EXPECT_EQ(selection.CanSkip(), c.canSkip);
}

// A level is the last once it reaches the count, and skipping ends one level earlier: of 20, level
// 18 can skip but 19 cannot. The unknown "Challange" plays the free level yet can still skip at 3
// of 20, while "free" at 7 of 20 already counts as the last. Cases are named by index because mode
// texts repeat and test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    LevelSelection, LevelSelectionRules,
    ::testing::Values(
        // The full game's tables: 20 career levels, 40 parking levels.
        SelectionCase{"challange", 1, 20, false, 0, false, true},
        SelectionCase{"challange", 18, 20, false, 17, false, true},
        SelectionCase{"challange", 19, 20, false, 18, false, false},
        SelectionCase{"challange", 20, 20, false, 19, true, false},
        SelectionCase{"parking", 39, 40, false, 38, false, false},
        SelectionCase{"parking", 40, 40, false, 39, true, false},
        // Stored numbers outside the table play its first entry; past the end nothing follows.
        SelectionCase{"challange", 21, 20, false, 0, true, false},
        SelectionCase{"challange", 0, 3, false, 0, false, true},
        SelectionCase{"parking", -5, 2, false, 0, false, true},
        SelectionCase{"challange", 2147483647, 3, false, 0, true, false},
        SelectionCase{"challange", -2147483647 - 1, 3, false, 0, false, true},
        // A one-level table has nothing to skip to.
        SelectionCase{"parking", 1, 1, false, 0, true, false},
        // The free level: the free mode, an empty table and a mode the game does not know.
        SelectionCase{"free", 7, 20, true, 0, true, false},
        SelectionCase{"challange", 1, 0, true, 0, true, false},
        SelectionCase{"Challange", 3, 20, true, 0, false, true}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::to_string(info.index); });

// Stored takes the career count first and the parking count second. The level stays 2 throughout,
// so the mode alone picks between 3, 5 and 0.
TEST(LevelSelection, StoredReadsModeAndLevelAndTakesTheModesTableSize) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    PrefsManager::SetCurrentLevel(2);
    for (const auto& [mode, count] :
         {std::pair{GameMode::Career(), size_t{3}}, std::pair{GameMode::Parking(), size_t{5}},
          std::pair{GameMode::Free(), size_t{0}}}) {
        PrefsManager::SetGameMode(mode);
        const LevelSelection selection = LevelSelection::Stored(3, 5);
        EXPECT_EQ(selection.mode(), mode);
        EXPECT_EQ(selection.level(), 2);
        EXPECT_EQ(selection.levelCount(), count) << mode.Literal();
    }
}

}  // namespace
}  // namespace trailbus
