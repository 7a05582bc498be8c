// When the runner's sets are honoured: each variable only at moments and with values the game itself
// could hold, so that a script never takes the game outside its tables.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "game/game.h"
#include "replay/variables.h"
#include "tests/support/harness.h"

namespace {

struct Try {
  const char* name;
  double value;
  const char* refusal;  // null when the set is honoured
};

// Each try in turn, none of them stored.
void ExpectTries(std::initializer_list<Try> tries) {
  for (const Try& t : tries) {
    const GameVariable* variable = FindGameVariable(t.name);
    ASSERT_NE(variable, nullptr) << t.name;
    std::string why;
    bool settable = SettableNow(*variable, t.value, &why);
    EXPECT_EQ(settable, t.refusal == nullptr) << t.name << " " << t.value << ": " << why;
    if (t.refusal != nullptr) {
      EXPECT_EQ(why, t.refusal) << t.name << " " << t.value;
    }
  }
}

TEST(SetRules, OnTheTitleOnlyTheStageAndTheScoresOfTheProgramRun) {
  GameHarness game;
  game.Tick();
  ExpectTries({
      {"g_StageNo", 3, nullptr},
      {"g_BestTotal", 999, nullptr},
      {"g_FrameNo", 1, nullptr},
      {"g_FrameNo", 99, nullptr},  // the game reports a scene it does not know itself
      {"g_FrameNo", 11, "g_FrameNo takes 1 to 1 now, not 11"},
      {"g_FrameNo", 0, "g_FrameNo takes 1 to 1 now, not 0"},
      {"g_Life", 5, "g_Life can be set only in a stage while lives remain (g_FrameNo 11, g_Life 1 to 32)"},
      {"g_WeatherCount", 3,
       "g_WeatherCount can be set only in a stage while lives remain; up to 10 balloons in the first"},
      {"g_PlayCount", 1, "g_PlayCount takes 0 to 0 now, not 1"},
  });
}

// The game's state is program-wide: each stage in a test process of its own.
class SetRulesInStage : public ::testing::TestWithParam<int> {};

TEST_P(SetRulesInStage, CountsStayWithinTheCurrentStagesTables) {
  const int stage = GetParam();
  GameHarness game;
  game.StartStage(stage);
  ExpectTries({
      {"g_StageNo", 0, "g_StageNo can be set only on the title (g_FrameNo 1)"},
      {"g_WeatherCount", 10, nullptr},
      {"g_WeatherCount", 160, stage == 0 ? "g_WeatherCount takes 0 to 10 now, not 160" : nullptr},
      {"g_EnemyCount", 10, nullptr},
      {"g_KillCount", 1, "g_KillCount takes 0 to 0 now, not 1"},
      {"g_PlayerDX", 6, nullptr},
      {"g_PlayerDX", 3, "g_PlayerDX takes -6 to 6 in steps of 6 now, not 3"},
      {"g_ClearPhase", 1, "g_ClearPhase takes 0 to 0 now, not 1"},  // the wait comes only after the boss
      {"g_ClearWait", 5, "g_ClearWait can be set only in the stage-clear wait (g_ClearPhase 1)"},
      {"g_EndingAlpha", 100, "g_EndingAlpha can be set only in the ending (g_ClearPhase 2)"},
      {"g_GraphShown", 1, "g_GraphShown can be set only at game over (g_FrameNo 11, g_Life 0)"},
      {"g_Life", 0, nullptr},
      {"g_Life", -1, "g_Life takes 0 to 32 now, not -1"},
      {"g_ScrollV", -0.5, nullptr},
      {"g_ScrollV", 0.5, "g_ScrollV takes -1 to 0 now, not 0.5"},
      {"g_FrameNo", 10, "g_FrameNo takes 11 to 11 now, not 10"},
  });
}

INSTANTIATE_TEST_SUITE_P(Stages, SetRulesInStage, ::testing::Values(0, 1));

// A kill can still come from each enemy in play, so the counts of kills and of enemies that appeared keep
// that many apart: the four of the first wave, none shot yet.
TEST(SetRules, TheKillCountStaysBelowTheEnemiesAppearedByTheEnemiesInPlay) {
  GameHarness game;
  game.StartStage(0);
  game.Tick(100);
  ASSERT_EQ(g_EnemiesAppeared, 4);
  ASSERT_EQ(g_KillCount, 0);
  ExpectTries({
      {"g_EnemiesAppeared", 4, nullptr},
      {"g_EnemiesAppeared", 3, "g_EnemiesAppeared takes 4 to 1000000 now, not 3"},
      {"g_KillCount", 1, "g_KillCount takes 0 to 0 now, not 1"},
  });
}

// The boss comes on its frame: a clock set past it before would never bring it, and a clock set back
// into the phases while it is there would hand its slots to their spawns; it is the only enemy in play.
TEST(SetRules, TheStageClockStaysOnItsSideOfTheBossWhichFightsAlone) {
  GameHarness game;
  game.StartStage(0);
  ExpectTries({
      {"g_FrameCount", 9999, nullptr},
      {"g_FrameCount", 10000, "g_FrameCount takes 0 to 9999 now, not 10000"},
  });
  g_FrameCount = kBossFrame - 10;
  game.Tick(20);
  ASSERT_EQ(g_Enemies[0].type, kBossType);
  ExpectTries({
      {"g_FrameCount", 12000, nullptr},
      {"g_FrameCount", 5614, "g_FrameCount takes 10000 to 1000000000 now, not 5614"},
      {"g_EnemyCount", 6, "g_EnemyCount takes 1 to 1 now, not 6"},
  });
}

TEST(SetRules, GameOverTakesAStageRestartAndTheGraph) {
  GameHarness game;
  game.StartStage(2);
  game.LoseLastShip();
  ExpectTries({
      {"g_FrameNo", 10, nullptr},  // as Y
      {"g_GraphShown", 1, nullptr},
      {"g_Life", 32, "g_Life can be set only in a stage while lives remain (g_FrameNo 11, g_Life 1 to 32)"},
      {"g_FrameCount", 9990, "g_FrameCount can be set only in a stage before the boss falls (g_ClearPhase 0)"},
  });
}

// A scene number the game does not know stops its frames; the scene it replaced can come back.
TEST(SetRules, AnUnknownSceneReturnsToTheSceneItReplaced) {
  GameHarness game;
  game.StartStage(0);
  const GameVariable& frameNo = *FindGameVariable("g_FrameNo");
  WriteGameVariable(frameNo, 200);
  game.Tick();
  EXPECT_NE(game.Messages().find("g_FrameNo"), std::string::npos) << game.Messages();
  ExpectTries({
      {"g_FrameNo", 11, nullptr},
      {"g_FrameNo", 1, "g_FrameNo takes 11 to 11 now, not 1"},
  });
}

// Every rule's range is one the table allows, at every moment a soak visits.
TEST(SetRules, RangesNowLieWithinTheTable) {
  GameHarness game;
  for (int tick = 0; tick < 400; ++tick) {
    if (tick == 5) game.Type("KKS");
    game.Tick();
    for (const GameVariable& v : GameVariables()) {
      ValueRange range;
      if (!ValuesNow(v, &range)) continue;
      EXPECT_GE(range.min, v.min) << v.name;
      EXPECT_LE(range.max, v.max) << v.name;
      std::string why;
      EXPECT_TRUE(SettableNow(v, range.min, &why)) << v.name << ": " << why;
      EXPECT_TRUE(SettableNow(v, range.max, &why)) << v.name << ": " << why;
    }
  }
}

}  // namespace
