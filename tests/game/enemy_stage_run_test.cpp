// Whole stages played unattended to the boss: every enemy phase comes, fights back and is shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "game/game.h"
#include "platform/framework.h"
#include "platform/picture.h"
#include "tests/support/harness.h"

namespace {

// The run plays every frame up to and including this one, so the boss phase starting at 10000 is
// watched for 51 frames.
constexpr int32_t kLastFrame = 10050;

// One stretch of the stage clock. The type fields are bitmasks with bit n set for type n.
struct Phase {
  const char* name;
  int32_t from, to;      // frames [from, to)
  uint32_t enemyTypes;   // the only enemy types in play by the end of its first frame
  uint32_t bulletTypes;  // bullet types that must be seen
};

// The waves overlap: enemies of the wave before stay until they leave or are shot.
constexpr std::array<Phase, 8> kPhases = {{
    {"wave0", 100, 1000, 1u << 0, 0},
    {"wave1", 1000, 2000, 1u << 0 | 1u << 1, 0},
    {"wave2", 2000, 3000, 1u << 0 | 1u << 1 | 1u << 2, 0},
    {"wave3", 3000, 4000, 0xFu, 0},
    {"spiral", 4000, 6000, 1u << 4, 1u << 4},
    {"beam", 6000, 8000, 1u << 5, 1u << 5},
    {"missiles", 8000, 10000, 1u << 6, 1u << 6},
    {"boss", 10000, kLastFrame + 1, 1u << 7, 1u << 7},
}};

// Sets bit 1 << type for each active slot below g_EnemyCount. The kEnemySlots bound keeps a larger
// count inside the array. Active types 0 and 2 give 0b101 = 5.
uint32_t EnemyTypesInPlay() {
  uint32_t types = 0;
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    if (g_Enemies[i].active) types |= 1u << g_Enemies[i].type;
  }
  return types;
}

// Walks every enemy shot slot. It returns the mask of active bullet types and counts the active
// shots through count, which is zeroed first so the caller needs no setup.
uint32_t BulletTypesInFlight(int* count) {
  uint32_t types = 0;
  *count = 0;
  for (const EnemyShot& shot : g_EnemyShots) {
    // The comma operator makes both the mask update and the count part of the if body.
    if (shot.active) types |= 1u << shot.type, *count += 1;
  }
  return types;
}

// The busiest frame of a phase: the most bullets in flight, then the most kinds of enemy.
struct Busiest {
  // -1 lets the first checked frame, which scores 0 or more, always take the place.
  int score = -1;
  int32_t frame = 0;
  std::vector<uint32_t> pixels;
};

std::filesystem::path ScreenshotFolder() {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hoshikuzu-enemy-phases";
  std::filesystem::create_directories(dir);
  return dir;
}

bool WriteScreen(const std::string& name, const uint32_t* pixels) {
  std::string path = (ScreenshotFolder() / name).string();
  return WritePngFile(path, pixels, GfxDevice::kWidth, GfxDevice::kHeight, GfxDevice::kWidth, false);
}

// Steers the ship under the boss with the direction keys and fires a volley every other frame.
void FightBoss(GameHarness& game) {
  // Compares points 32 and 24 right of the boss's and the ship's left edges.
  const float boss = g_Enemies[0].quad.v[0].x + 32, ship = g_Player.quad.v[0].x + 24;
  // Both directions are released first so at most one is held after this call.
  game.KeyUp(kVkNumpad4);
  game.KeyUp(kVkNumpad6);
  // A 6-pixel dead zone: with the boss at 300 and the ship at 296 no key goes down and the ship
  // stays put.
  if (boss > ship + 6) game.Type("6");
  if (boss < ship - 6) game.Type("4");
  // Z is released before it is typed so each even frame brings a fresh press.
  if (g_FrameCount % 2 == 0) {
    game.KeyUp(kVkZ);
    game.Type("Z");
  }
}

// Rounds the first vertex's u times 4 to a column of the sheet: u 0.25 gives 1, u 0.5 gives 2.
int BossColumn() { return static_cast<int>(g_Enemies[0].quad.v[0].u * 4 + 0.5f); }

TEST(BossRun, SixBreaksThenThreeExplosionsThenTheStageIsCleared) {
  GameHarness game;
  game.StartStage(2);
  g_FrameCount = 10000;  // straight to the boss: everything it needs is set up on its arrival
  game.Tick();
  ASSERT_EQ(g_Enemies[0].type, 7);
  int32_t lastBreaks = 0, lastStep = 0, clearedAt = 0, endingAt = 0;
  bool stunnedShot = false, explodingShot = false;
  // g_Life is reset every frame so the ship never runs out. The loop ends at frame 16000 or once
  // g_ClearPhase reaches 2.
  while (g_FrameCount < 16000 && g_ClearPhase < 2) {
    g_Life = 32;
    if (g_ClearPhase == 0) FightBoss(game);
    game.Tick();
    // Read here as the boss's break count and its explosion step.
    const int32_t breaks = g_FireWork[2], step = g_FireWork[3];
    const Enemy& body = g_Enemies[0];
    ASSERT_GE(breaks, lastBreaks);
    ASSERT_LE(breaks - lastBreaks, 1) << "one break at a time";
    if (body.active && breaks < 6) {
      // Breaks 0 to 2 expect column 0, 3 and 4 column 1, and 5 column 2.
      int expected = breaks <= 2 ? 0 : breaks <= 4 ? 1 : 2;
      ASSERT_EQ(BossColumn(), expected) << "after " << breaks << " breaks, frame " << g_FrameCount;
    }
    // The boss inactive between its first and sixth break is the stunned boss. stunnedShot stays
    // false if the write fails, so the next such frame tries again.
    if (breaks >= 1 && !body.active && breaks < 6 && !stunnedShot) {
      stunnedShot = WriteScreen("8-boss-stunned.png", game.host.Frame());
    }
    if (step == 1 && !explodingShot) explodingShot = WriteScreen("9-boss-exploding.png", game.host.Frame());
    EXPECT_TRUE(step == lastStep || step == lastStep + 1);
    // clearedAt keeps the first frame of clear phase 1, and endingAt the frame phase 2 arrives,
    // which also ends the loop.
    if (g_ClearPhase == 1 && clearedAt == 0) clearedAt = g_FrameCount;
    if (g_ClearPhase == 2) endingAt = g_FrameCount;
    lastBreaks = breaks, lastStep = step;
  }
  EXPECT_EQ(lastBreaks, 6);
  EXPECT_EQ(lastStep, 3);
  ASSERT_NE(clearedAt, 0) << "the boss was never destroyed";
  EXPECT_EQ(endingAt - clearedAt, 100) << "the wait: the frame the boss fell and 100 more";
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(g_Enemies[slot].active, 0);
  EXPECT_TRUE(stunnedShot);
  EXPECT_TRUE(explodingShot);
  EXPECT_EQ(game.Messages(), "");
}

class StageRuns : public ::testing::TestWithParam<int> {};

TEST_P(StageRuns, EveryEnemyPhaseComesAndFightsBack) {
  const int stage = GetParam();
  GameHarness game;
  game.StartStage(stage);
  ASSERT_EQ(g_FrameNo, kScenePlaying);
  std::array<uint32_t, kPhases.size()> enemiesSeen{}, bulletsSeen{};
  std::array<Busiest, kPhases.size()> busiest{};
  // Screenshots are kept only for stage 0.
  bool writeScreens = stage == 0;

  while (g_FrameCount <= kLastFrame) {
    // The stage clock is read before Tick, so each check concerns the frame just played.
    int32_t frame = g_FrameCount;
    g_Life = 32;  // the ship may fall as often as it likes
    game.Tick();
    // p becomes the last phase whose from is at or below frame.
    size_t p = 0;
    while (p + 1 < kPhases.size() && frame >= kPhases[p + 1].from) ++p;
    // Frames before the first wave are still played but not checked.
    if (frame < kPhases[0].from) continue;
    uint32_t enemies = EnemyTypesInPlay();
    int bullets = 0;
    bulletsSeen[p] |= BulletTypesInFlight(&bullets);
    enemiesSeen[p] |= enemies;
    // On a phase's first frame no type outside its list may be active: at frame 4000 only type 4,
    // so every wave enemy must be gone by then.
    if (frame == kPhases[p].from) {
      EXPECT_EQ(enemies & ~kPhases[p].enemyTypes, 0u) << kPhases[p].name << " at frame " << frame;
    }
    // One bullet outweighs many enemy kinds: 3 bullets and 2 kinds score 50, beating 2 bullets and
    // 8 kinds at 40.
    int score = bullets * 16 + __builtin_popcount(enemies);
    if (writeScreens && score >= busiest[p].score) {  // the latest, to show bullets on their way
      busiest[p].score = score;
      busiest[p].frame = frame;
      busiest[p].pixels.assign(game.host.Frame(), game.host.Frame() + GfxDevice::kWidth * GfxDevice::kHeight);
    }
  }

  for (size_t p = 0; p < kPhases.size(); ++p) {
    const Phase& phase = kPhases[p];
    // For the four waves only the newest type (bit p) must appear, since older types linger. Later
    // phases need their whole mask.
    uint32_t own = p < 4 ? 1u << p : phase.enemyTypes;
    EXPECT_NE(enemiesSeen[p] & own, 0u) << phase.name << " never had its enemies in play";
    if (p >= 4) {
      // From the spiral on, no other enemy type may appear at all.
      EXPECT_EQ(enemiesSeen[p], own) << phase.name;
    }
    EXPECT_EQ(bulletsSeen[p] & phase.bulletTypes, phase.bulletTypes) << phase.name << " never fired its bullets";
  }
  // At the end the boss in slot 0 must be the only enemy counted.
  EXPECT_EQ(g_Enemies[0].type, 7);
  EXPECT_EQ(g_EnemyCount, 1);
  EXPECT_EQ(game.Messages(), "");

  if (!writeScreens) return;
  for (size_t p = 0; p < kPhases.size(); ++p) {
    char name[64];
    // The name has the form "0-wave0-frame250.png".
    std::snprintf(name, sizeof name, "%zu-%s-frame%d.png", p, kPhases[p].name, busiest[p].frame);
    EXPECT_TRUE(WriteScreen(name, busiest[p].pixels.data())) << name;
  }
  std::printf("phase screenshots in %s\n", ScreenshotFolder().string().c_str());
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRuns, ::testing::Values(0, 1, 2, 3));

}  // namespace
