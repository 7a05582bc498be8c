// Enemy animation: sprite frames, explosions that free their slots, the boss's revivals and its end.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "tests/game/enemy_support.h"

namespace enemy_test {
namespace {

using Animation = EnemyWorld;

constexpr float kFree = -1;  // in an expected column list: the slot is free again in this frame

struct Explosion {
  int32_t type;
  int32_t startCount;
  std::vector<float> columns;  // the u on the quad's left after each frame
};

class Explosions : public EnemyWorld, public ::testing::WithParamInterface<Explosion> {};

// Each frame's expected u is checked after AnimateEnemies, and the loop stops at the first kFree
// entry, so every list must end with kFree.
TEST_P(Explosions, ColumnsPlayThenTheSlotIsFree) {
  const Explosion& c = GetParam();
  // With one enemy counted, AnimateEnemies only looks at slot 0.
  g_EnemyCount = 1;
  Enemy& e = PutEnemy(0, c.type, 100, 100);
  // The u span 0.25 to 0.375 is the sprite frame shown before the explosion. The rammed case
  // expects it to be unchanged after its first frame.
  PutQuad(e.quad, 100, 100, 48, 48, 0.25f, 0.375f);
  // Out of play, but still marked as exploding, so the explosion plays on an enemy that can no
  // longer be hit.
  e.active = 0, e.animPeriod = kExploding, e.animCount = c.startCount;
  for (size_t frame = 0; frame < c.columns.size(); ++frame) {
    AnimateEnemies();
    // A freed slot is expected to carry animPeriod 10 and animCount 11, the same values the boss's
    // end leaves in each of its slots.
    if (c.columns[frame] == kFree) {
      EXPECT_EQ(e.animPeriod, 10) << "frame " << frame + 1;
      EXPECT_EQ(e.animCount, 11);
      break;
    }
    EXPECT_EQ(e.animPeriod, kExploding) << "frame " << frame + 1;
    EXPECT_NEAR(ULeft(e.quad), c.columns[frame], 1e-4) << "frame " << frame + 1;
    // The pre-explosion quad is only 0.125 wide (0.375 - 0.25), so the one-third width check
    // applies just to explosion columns.
    if (c.columns[frame] != 0.25f) {
      EXPECT_NEAR(URight(e.quad) - ULeft(e.quad), 0.3333f, 1e-4);
      EXPECT_FLOAT_EQ(e.quad.v[2].v, 1);
    }
  }
  // Freeing the slot never puts the enemy back in play.
  EXPECT_EQ(e.active, 0);
}

// Starting at -1, each of the three columns shows for two frames and the slot frees on the seventh
// call. Starting at 0, the first call keeps the old sprite, column 0 never shows, and the slot
// frees on the sixth call.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Explosions,
    ::testing::Values(Explosion{3, -1, {0, 0, 0.3333f, 0.3333f, 0.6666f, 0.6666f, kFree}},  // shot down
                      Explosion{6, -1, {0, 0, 0.3333f, 0.3333f, 0.6666f, 0.6666f, kFree}},
                      Explosion{0, 0, {0.25f, 0.3333f, 0.3333f, 0.6666f, 0.6666f, kFree}}));  // rammed

struct Frames {
  int32_t type;
  int every;
  std::vector<float> starts;  // u on the quad's left after each change
};

class FrameChanges : public EnemyWorld, public ::testing::WithParamInterface<Frames> {};

// A change is seen only when the left u differs from the last one seen, so no expected list
// repeats a value twice in a row.
TEST_P(FrameChanges, FrameChangesEveryPeriodPlusTwo) {
  const Frames& c = GetParam();
  g_EnemyCount = 1;
  Enemy& e = PutEnemy(0, c.type, 100, 100);
  float u = ULeft(e.quad);
  std::vector<int> changedAt;
  std::vector<float> starts;
  // Running exactly every × N frames leaves room for exactly N changes. For type 4 that is 6 × 4 =
  // 24 frames.
  int frames = c.every * static_cast<int>(c.starts.size());
  for (int frame = 1; frame <= frames; ++frame) {
    AnimateEnemies();
    if (ULeft(e.quad) == u) continue;
    u = ULeft(e.quad);
    changedAt.push_back(frame);
    starts.push_back(u);
  }
  ASSERT_EQ(starts.size(), c.starts.size());
  for (size_t k = 0; k < starts.size(); ++k) {
    // The k-th change must fall on frame every × (k + 1). For type 1 that is frames 22, 44 and 66.
    EXPECT_EQ(changedAt[k], c.every * static_cast<int>(k + 1));
    EXPECT_NEAR(starts[k], c.starts[k], 1e-5) << "change " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, FrameChanges,
                         ::testing::Values(Frames{1, 22, {0.375f, 0.25f, 0.375f}},
                                           Frames{4, 6, {0.166666f, 0.333332f, 0, 0.166666f}},
                                           Frames{5, 12, {0.666666f, 0.5f, 0.833332f, 0.5f, 0.666666f}}));

// g_FireWork[0] = 1 names slot 1 as the beam's shooter, and the active type 5 shot stands for its
// beam being out.
TEST_F(Animation, BeamEnemyHoldsItsFirstFrameWhileItsBeamIsOut) {
  g_EnemyCount = 2;
  Enemy& other = PutEnemy(0, 5, 100, 100);
  Enemy& shooter = PutEnemy(1, 5, 300, 100);
  // Both enemies start on the same u span, so only the beam can make their frames differ.
  for (Enemy* e : {&other, &shooter}) SetQuadU(e->quad, 0.5f, 0.666666f);
  g_FireWork[0] = 1;
  PutEnemyShot(0, 5, 300, 200, 32, 32);
  for (int frame = 0; frame < 36; ++frame) {
    AnimateEnemies();
    EXPECT_EQ(shooter.animFrame, 0) << "frame " << frame;
    EXPECT_FLOAT_EQ(ULeft(shooter.quad), 0.5f) << "frame " << frame;
  }
  // Over the same 36 frames the other enemy reached frame 3, so the hold applies only to the
  // shooter.
  EXPECT_EQ(other.animFrame, 3);
}

struct Revival {
  int32_t breaks;
  int column;
};

class Revivals : public EnemyWorld, public ::testing::WithParamInterface<Revival> {};

// The broken boss stays out of play with its quad untouched for five calls. On the sixth call it
// comes back together with slot 2.
TEST_P(Revivals, BrokenBossIsBackOnTheSixthFrameShowingItsDamage) {
  g_EnemyCount = 1;
  g_FireWork[2] = GetParam().breaks;
  Enemy& boss = PutEnemy(0, 7, 200, 100);
  SetQuadU(boss.quad, 0.75f, 1);
  boss.active = 0, boss.animPeriod = kExploding, boss.animCount = 0, boss.firePeriod = kSilent;
  // Slot 2 is cleared first so that its return on the revival frame can be seen.
  g_Enemies[2].active = 0;
  for (int frame = 1; frame <= 5; ++frame) {
    AnimateEnemies();
    EXPECT_EQ(boss.active, 0) << "frame " << frame;
    EXPECT_FLOAT_EQ(ULeft(boss.quad), 0.75f) << "frame " << frame;
  }
  AnimateEnemies();
  EXPECT_EQ(boss.active, 1);
  EXPECT_EQ(g_Enemies[2].active, 1);
  EXPECT_EQ(boss.firePeriod, 79);
  EXPECT_EQ(boss.animPeriod, 10);
  // The column follows the break count: 1 or 2 gives 0, 3 or 4 gives 1, and 5 gives 2. Three
  // breaks therefore show u from 0.25 to 0.5.
  EXPECT_FLOAT_EQ(ULeft(boss.quad), 0.25f * GetParam().column);
  EXPECT_FLOAT_EQ(URight(boss.quad), 0.25f * GetParam().column + 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Breaks, Revivals,
                         ::testing::Values(Revival{1, 0}, Revival{2, 0}, Revival{3, 1}, Revival{4, 1}, Revival{5, 2}));

// Three columns of 11 frames make 33 frames. The frame the breaking hit already showed counts as
// the first one, so 32 calls play the explosion and the 33rd call ends the stage.
TEST_F(Animation, SixthBreakPlaysThreeExplosionsOfElevenFramesThenClearsTheStage) {
  g_EnemyCount = 1;
  g_FireWork[2] = 6;
  g_FireWork[3] = 0;  // cleared when the boss arrived
  g_ClearWait = 5;
  Enemy& boss = PutEnemy(0, 7, 200, 100);
  SetQuadU(boss.quad, 0, 0.33333f);  // as the breaking hit left it, shown in that frame
  boss.active = 0, boss.animPeriod = kExploding, boss.animCount = 0;
  // Slots 1 and 2 start with animPeriod 7, so the 10 expected at the end must have been written by
  // the stage's end.
  g_Enemies[1].animPeriod = g_Enemies[2].animPeriod = 7;
  std::vector<int> framesPerColumn(3, 0);
  framesPerColumn[0] = 1;
  for (int frame = 1; frame <= 32; ++frame) {
    AnimateEnemies();
    ASSERT_EQ(boss.animPeriod, kExploding) << "frame " << frame;
    EXPECT_EQ(boss.active + g_Enemies[1].active + g_Enemies[2].active, 0) << "frame " << frame;
    // Dividing by 0.33333 and adding 0.5 rounds to the nearest column, so 0.66666 gives 2 even
    // with float error.
    int column = static_cast<int>(ULeft(boss.quad) / 0.33333f + 0.5f);
    ASSERT_TRUE(column >= 0 && column <= 2);
    framesPerColumn[column] += 1;
  }
  EXPECT_EQ(framesPerColumn, (std::vector<int>{11, 11, 11}));
  // After 32 calls the stage is not yet clear and no clearing sound has played.
  EXPECT_EQ(g_ClearPhase, 0);
  EXPECT_EQ(CountSound("rewind 11"), 0);

  AnimateEnemies();
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(g_Enemies[slot].active, 0) << "slot " << slot;
    EXPECT_EQ(g_Enemies[slot].animPeriod, 10) << "slot " << slot;
  }
  EXPECT_EQ(g_ClearPhase, 1);
  EXPECT_EQ(g_ClearWait, 0);
  const std::vector<std::string> sounds = {"rewind 11"};
  // Comparing the whole log also proves that "rewind 11" is the only sound of that frame.
  EXPECT_EQ(SoundLog(), sounds);
}

}  // namespace
}  // namespace enemy_test
