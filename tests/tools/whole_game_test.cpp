// Whole games through the real runner program, one of each ending per stage: the bot plays in this
// process and writes every input down as a script line, then hoshikuzu-headless replays the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/app.h"
#include "game/game.h"
#include "platform/picture.h"
#include "sprite/textures.h"
#include "tests/support/bot.h"
#include "tests/support/json_reader.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kPink = 0xFFFFAEC9u;  // the graph line
constexpr uint32_t kOpaque = 0xFF000000u;

using Outcome = ProgramOutcome;

// Each test's files stay in a folder of its own after the run, to be looked at; the next run clears it.
class WholeGame : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { dir_ = FreshFolderForThisTest(); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string ShotOf(int64_t tick) const { return PathOf("tick" + std::to_string(tick) + ".png"); }

  // Replays the bot's script through the program, asking for a state line and a picture at every kept tick.
  Outcome Replay(const Bot& bot) {
    std::ofstream(PathOf("script.txt"), std::ios::binary) << bot.script;
    std::string ticks, shots;
    for (const auto& [tick, state] : bot.states) {
      ticks += (ticks.empty() ? "" : ",") + std::to_string(tick);
      shots += " --shot " + std::to_string(tick) + ":" + ShotOf(tick);
    }
    int64_t frames = bot.states.rbegin()->first + 1;
    return RunHeadless("--quiet --seed " + std::to_string(bot.seed) + " --frames " + std::to_string(frames) +
                           " --state " + ticks + shots + " --input '" + PathOf("script.txt") + "'",
                       dir_);
  }

  // The program's state lines by tick, each the same text the bot's game gave at that tick.
  std::map<int64_t, JsonValue> ExpectSameStates(const Bot& bot, const Outcome& run) {
    std::map<int64_t, JsonValue> states;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      JsonValue state;
      std::string error;
      EXPECT_TRUE(ParseJson(line, &state, &error)) << error;
      int64_t tick = static_cast<int64_t>(state["tick"].number);
      auto kept = bot.states.find(tick);
      EXPECT_TRUE(kept != bot.states.end() && kept->second == line)
          << "tick " << tick << " differs from the bot's game";
      states[tick] = state;
    }
    EXPECT_EQ(states.size(), bot.states.size());
    return states;
  }

  // The program's picture of tick is the bot's.
  Screen ExpectSameScreen(const Bot& bot, int64_t tick) {
    std::string bytes = ReadAll(ShotOf(tick));
    Picture picture;
    std::string error;
    const std::span png(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(DecodePicture(png, &picture, &error)) << error;
    EXPECT_TRUE(picture.pixels == bot.screens.at(tick)) << "the picture of tick " << tick;
    return picture.pixels;
  }

  fs::path dir_;
};

// Only the stage clock and the lives are set by the scripts; everything else is played.
void ExpectOnlyClockAndLivesSet(const std::string& script) {
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" set ") == std::string::npos) continue;
    EXPECT_TRUE(line.find(" set g_FrameCount ") != std::string::npos || line.find(" set g_Life ") != std::string::npos)
        << line;
  }
}

// Every column between the first two dots has a pixel that the line changed, near the line and nowhere
// else on the graph picture (the score bar above it shows the new run's score).
void ExpectLineBetweenTheFirstTwoDots(const Screen& oneDot, const Screen& twoDots, const JsonValue& heights) {
  const double y0 = 322.5 - heights.items[0].number, y1 = 322.5 - heights.items[1].number;
  const int top = static_cast<int>(std::min(y0, y1)) - 1, bottom = static_cast<int>(std::max(y0, y1)) + 2;
  for (int x = 107; x <= 137; ++x) {
    int changed = 0;
    for (int y = 42; y < 362; ++y) {
      if (oneDot[y * 640 + x] == twoDots[y * 640 + x]) continue;
      ++changed;
      EXPECT_TRUE(y >= top && y < bottom) << "changed at " << x << ", " << y;
    }
    EXPECT_GT(changed, 0) << "no line at x " << x;
  }
}

TEST_P(WholeGame, TheBossFallsToShotsAndTheEndingFadesIn) {
  const int stage = GetParam();
  Bot bot(100 + stage);
  bot.StartStage(stage);
  bot.Set("g_FrameCount", 9990);  // ten frames before the boss
  FightTheBoss(bot, 6000);
  ASSERT_EQ(g_ClearPhase, 1) << "the bot did not bring the boss down";
  ASSERT_EQ(g_FireWork[2], 6);
  const int64_t fell = bot.Now() - 1;
  bot.Keep();
  bot.Tick(99);
  bot.Keep();
  bot.Tick();
  bot.Keep();
  bot.Tick(768);
  bot.Keep();
  bot.Tick();
  bot.Keep();
  const Screen ending = [] {
    Screen texels = g_TexEnding->Texels();
    for (uint32_t& texel : texels) texel |= kOpaque;
    return texels;
  }();
  ExpectOnlyClockAndLivesSet(bot.script);

  Outcome run = Replay(bot);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<int64_t, JsonValue> s = ExpectSameStates(bot, run);
  ASSERT_EQ(s.size(), 5u);
  const JsonValue& fall = s[fell];
  EXPECT_EQ(fall["g_ClearPhase"].number, 1);
  EXPECT_EQ(fall["g_ClearWait"].number, 1);
  EXPECT_EQ(fall["g_FireWork"].items[2].number, 6) << "six breaks";
  EXPECT_GT(fall["g_Life"].number, 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(fall["enemies"].items[slot]["active"].number, 0);
  EXPECT_EQ(s[fell + 99]["g_ClearPhase"].number, 1);
  EXPECT_EQ(s[fell + 99]["g_ClearWait"].number, 100);
  const JsonValue& start = s[fell + 100];
  EXPECT_EQ(start["g_ClearPhase"].number, 2);
  EXPECT_EQ(start["g_EndingAlpha"].number, 0);
  EXPECT_EQ(s[fell + 868]["g_EndingAlpha"].number, 256);
  EXPECT_EQ(s[fell + 869]["g_FrameCount"].number, start["g_FrameCount"].number) << "the ending has no stage clock";
  EXPECT_TRUE(ExpectSameScreen(bot, fell + 869) == ending) << "the whole screen is the ending picture";
  EXPECT_FALSE(ExpectSameScreen(bot, fell + 99) == ending);
}

TEST_P(WholeGame, TheLastLifeLostShowsTheGraphAndYRecordsTheNextRun) {
  const int stage = GetParam();
  Bot bot(200 + stage);
  bot.StartStage(stage);
  HuntEnemies(bot, 5, 3000);
  ASSERT_GE(Score(), 5) << "the bot shot too few enemies";
  RamEnemies(bot, 6000);
  ASSERT_EQ(g_Life, 0);
  const int64_t lost = bot.Now() - 1;
  const int32_t score = Score();
  bot.Keep();
  while (g_GraphShown == 0 && bot.Now() < lost + 200) bot.Tick();
  const int64_t graph = bot.Now() - 1;
  bot.Keep();
  bot.Tick(10);
  bot.Char('y');
  bot.Tick();
  const int64_t again = bot.Now() - 1;
  bot.Keep();
  RamEnemies(bot, again + 3000);
  ASSERT_EQ(g_Life, 0);
  while (g_GraphShown == 0 && bot.Now() < again + 3200) bot.Tick();
  const int64_t second = bot.Now() - 1;
  bot.Keep();
  ExpectOnlyClockAndLivesSet(bot.script);

  Outcome run = Replay(bot);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<int64_t, JsonValue> s = ExpectSameStates(bot, run);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[lost]["g_Life"].number, 0);
  EXPECT_EQ(graph - lost, 126) << "125 frames of shutter, then the graph";
  const JsonValue& first = s[graph];
  EXPECT_EQ(first["g_GraphShown"].number, 1);
  EXPECT_EQ(first["g_PlayCount"].number, 1);
  EXPECT_EQ(first["g_ScoreHistory"].items[0].number, static_cast<int>(score * 0.4 + 0.5));
  const Screen one = ExpectSameScreen(bot, graph);
  EXPECT_EQ(std::count(one.begin(), one.end(), kPink), 0) << "one dot, no line";

  EXPECT_EQ(s[again]["g_Life"].number, 32);
  EXPECT_EQ(s[again]["g_FrameCount"].number, 1);
  EXPECT_EQ(s[again]["g_PlayCount"].number, 1);
  EXPECT_EQ(s[again]["g_BestTotal"].number, score);

  EXPECT_EQ(s[second]["g_GraphShown"].number, 1);
  EXPECT_EQ(s[second]["g_PlayCount"].number, 2);
  const Screen two = ExpectSameScreen(bot, second);
  ExpectLineBetweenTheFirstTwoDots(one, two, s[second]["g_ScoreHistory"]);
}

INSTANTIATE_TEST_SUITE_P(ByStage, WholeGame, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
