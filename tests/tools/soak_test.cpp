// The soak's tools: the invariant checker on planted breaks and on the game's own odd values, and a
// recorded soak run replayed exactly by the headless runner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "app/app.h"
#include "game/game.h"
#include "replay/state_json.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"
#include "tools/soak/invariants.h"
#include "tools/soak/random_player.h"
#include "tools/soak/soak_run.h"

namespace {

struct Plant {
  const char* name;
  void (*plant)();
  const char* broken;  // what the first broken rule says; null when the value is one the game keeps
};

void PrintTo(const Plant& p, std::ostream* os) { *os << p.name; }

class Invariants : public ::testing::TestWithParam<Plant> {};

TEST_P(Invariants, NameWhatBrokeAndAllowTheGamesOwnValues) {
  GameHarness game;
  game.StartStage(0);
  game.Tick(150);
  ASSERT_EQ(BrokenInvariants(), std::vector<std::string>{}) << "a game in play holds everything";
  GetParam().plant();
  std::vector<std::string> broken = BrokenInvariants();
  if (GetParam().broken == nullptr) {
    EXPECT_EQ(broken, std::vector<std::string>{});
  } else {
    ASSERT_FALSE(broken.empty());
    EXPECT_EQ(broken.front().rfind(GetParam().broken, 0), 0u) << broken.front();
  }
}

const Plant kPlants[] = {
    {"Scene", [] { g_FrameNo = 2; }, "g_FrameNo is 2"},
    {"Wave", [] { g_WaveNo = 5; }, "g_WaveNo is 5"},
    {"TitleLivesInPlay", [] { g_Life = -2; }, "g_Life is -2"},
    {"EnemyCount", [] { g_EnemyCount = 11; }, "g_EnemyCount is 11"},
    {"OddPathStep", [] { g_Enemies[3].pathStep = 5; }, "g_Enemies[3].pathStep is 5"},
    {"AnimFrame", [] { g_Enemies[2].animFrame = 2; }, "g_Enemies[2].animFrame is 2"},
    {"TensDigit", [] { g_Digits[1].digit = 10; }, "g_Digits[1].digit is 10"},
    {"RatioDigit", [] { g_RatioShown[3] = 10; }, "g_RatioShown[3] is 10"},
    {"NotANumber", [] { g_EnemyShots[7].quad.v[2].y = NAN; }, "g_EnemyShots[7] has a vertex"},
    // The runner's table gives the ranges, steps included; a value that is no number is in none.
    {"OffTheStep", [] { g_PlayerDX = 3; }, "g_PlayerDX is 3: must be -6 to 6 in steps of 6"},
    {"ScrollNotANumber", [] { g_ScrollV = NAN; }, "g_ScrollV is "},
    {"NegativeCounter", [] { g_KillCount = -1; }, "g_KillCount is -1: must be at least 0"},
    {"MissileDirection", [] { g_EnemyShots[0].active = 1, g_EnemyShots[0].type = 6, g_ShotDir[0] = 9; },
     "g_ShotDir[0] is 9"},
    {"LauncherFacing", [] { g_Enemies[2].type = kMissileType, g_Enemies[2].active = 1, g_Enemies[2].animCount = 11; },
     "g_Enemies[2].animCount is 11"},
    {"ParkedShot", [] { g_PlayerShots[4].active = 1, g_PlayerShots[4].quad.v[0].x += kNewShotMarker; },
     "g_PlayerShots[4] is still parked"},
    // What the game itself does: a hundreds digit past nine, the ratio's ints lent to the clear wait and
    // the ending's fade, the boss's pupil in a launcher's old slot.
    {"HundredsPastNine", [] { g_Digits[0].digit = 12; }, nullptr},
    {"BestPast999", [] { g_BestTotal = 1203; }, nullptr},
    {"ClockPastTheSetLimit", [] { g_FrameCount = 1000000001; }, nullptr},
    {"ClearWait", [] { g_ClearPhase = 1, g_ClearWait = 57; }, nullptr},
    {"PupilWithALaunchersCount",
     [] {
       g_Enemies[0].type = kBossType;
       g_Enemies[2].type = kMissileType, g_Enemies[2].active = 1, g_Enemies[2].animCount = 11;
     },
     nullptr},
    {"EndingFade", [] { g_ClearPhase = 2, g_EndingAlpha = 256, g_EndingTick = 2, g_ClearWait = 101; }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Plants, Invariants, ::testing::ValuesIn(kPlants),
                         [](const ::testing::TestParamInfo<Plant>& info) { return std::string(info.param.name); });

std::string WithoutSounds(const std::string& state) {
  return std::regex_replace(state, std::regex("\"sounds\":\\[[^\\]]*\\]"), "");
}

// The script a soak run keeps, given to hoshikuzu-headless, brings the game to the very same state: its
// random sets are all ones the runner honours at their ticks.
TEST(SoakScript, ReplaysTheRunExactlyInTheHeadlessRunner) {
  constexpr int64_t kTicks = 3000;
  constexpr uint32_t kGameSeed = 7;
  std::filesystem::path dir = FreshFolderForThisTest();
  std::string scriptPath = (dir / "run.txt").string();
  std::FILE* script = std::fopen(scriptPath.c_str(), "w");
  ASSERT_NE(script, nullptr);
  RandomPlayer player(42, 1, kTicks, true);
  std::string inProcess;
  RunResult result = RunProgram(kGameSeed, kTicks, script, true, [&](int64_t tick, std::vector<ScriptEvent>* events) {
    if (tick == kTicks - 1) inProcess = StateJson(tick - 1, {}, {});
    player.EventsFor(tick, events);
  });
  std::fclose(script);
  ASSERT_FALSE(result.broken) << result.what;
  ASSERT_GT(player.Counts().events, 50);
  ASSERT_GT(result.sets, 5) << "the random sets must be in the script too";

  const std::string args = "--quiet --seed " + std::to_string(kGameSeed) + " --frames " + std::to_string(kTicks - 1) +
                           " --state " + std::to_string(kTicks - 2) + " --input '" + scriptPath + "'";
  ProgramOutcome run = RunHeadless(args, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string replayed = run.out.substr(0, run.out.find('\n'));
  EXPECT_EQ(WithoutSounds(replayed), WithoutSounds(inProcess));
  std::filesystem::remove_all(dir);
}

TEST(SoakProgram, ABadCommandLineIsSaidInOneLineWithTheWayToHelp) {
  std::filesystem::path dir = FreshFolderForThisTest();
  struct Case {
    std::string args, says;
  } const kCases[] = {
      {"", "TICKS is needed: how many ticks to play"},
      {"many", "TICKS takes a whole number from 1, not 'many'"},
      {"100 1 2", "unexpected '2'"},
      {"100 --run-ticks 0", "--run-ticks takes a whole number from 1, not '0'"},
      {"--replay x.txt --seed 4294967296 --frames 5",
       "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {"--replay x.txt", "--replay needs --frames: how many ticks to run"},
      {"100 --out", "--out needs a file name"},
  };
  for (const Case& c : kCases) {
    ProgramOutcome run = RunSoak(c.args, dir);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.err, "hoshikuzu-soak: " + c.says + "\nTry 'hoshikuzu-soak --help'.\n") << c.args;
  }
  ProgramOutcome help = RunSoak("--help", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: hoshikuzu-soak TICKS", 0), 0u) << help.out;
  std::filesystem::remove_all(dir);
}

// A folder the soak cannot write, or a replay it cannot read, is said as such: no run starts, and
// nothing claims that the game crashed.
TEST(SoakProgram, SaysWhatItCannotWriteOrRead) {
  std::filesystem::path dir = FreshFolderForThisTest();
  std::fclose(std::fopen((dir / "file").c_str(), "w"));
  std::string under = (dir / "file" / "soak").string();
  ProgramOutcome cannotWrite = RunSoak("100 1 --out '" + under + "'", dir);
  EXPECT_EQ(cannotWrite.status, 1);
  EXPECT_EQ(cannotWrite.err.rfind("hoshikuzu-soak: cannot write the folder " + under + ": ", 0), 0u) << cannotWrite.err;
  EXPECT_EQ(cannotWrite.out.find("CRASHED"), std::string::npos) << cannotWrite.out;
  EXPECT_EQ(cannotWrite.out.find("replay"), std::string::npos) << cannotWrite.out;

  ProgramOutcome folder = RunSoak("--replay '" + dir.string() + "' --seed 1 --frames 10", dir);
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err, "hoshikuzu-soak: cannot read the script " + dir.string() + ": it is a folder\n");

  // A replayed set the game could not hold at its tick is refused as the runner refuses it.
  std::string script = (dir / "run.txt").string();
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("1 char K\n1 char S\n7 set g_StageNo 0\n", f);
  std::fclose(f);
  ProgramOutcome refused = RunSoak("--replay '" + script + "' --seed 1 --frames 30", dir);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "hoshikuzu-soak: " + script + ":3: tick 7: g_StageNo can be set only on the title (g_FrameNo 1)\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
