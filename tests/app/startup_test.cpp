// Start-up, the first frames and teardown of the whole program, driven headless.
#include <gtest/gtest.h>

#include "app/app.h"
#include "game/game.h"
#include "tests/support/harness.h"
#include "title/title.h"

TEST(Startup, FirstFrameRunsTitleSetUpThenSStartsStage) {
  GameHarness game;
  ASSERT_TRUE(game.started);
  // g_Life is -2 before the first frame, -1 on the title, and 32 once the stage is set up.
  EXPECT_EQ(g_Life, -2);
  EXPECT_EQ(g_FrameNo, kSceneTitleSetUp);
  game.Tick();
  EXPECT_EQ(g_FrameNo, kSceneTitle);
  EXPECT_EQ(g_Life, -1);
  game.Type("S");
  // S changes the scene as soon as it is typed, without waiting for a tick.
  EXPECT_EQ(g_FrameNo, kSceneStageSetUp);
  game.Tick();
  EXPECT_EQ(g_FrameNo, kScenePlaying);
  EXPECT_EQ(g_Life, 32);
  game.Tick(600);
  // The count is 601: the set-up tick plus the 600 ticks that follow.
  EXPECT_EQ(g_FrameCount, 601);
  EXPECT_EQ(game.Messages(), "");
  EXPECT_EQ(game.host.Finish(), 0);
  EXPECT_TRUE(game.host.Quit());
}
