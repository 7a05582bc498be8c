// Enemy fire: when enemies fire, where bullets go, the beam and spiral turns, and the turning missiles.
#include <gtest/gtest.h>

#include "game/game.h"
#include "sprite/sheet_layout.h"
#include "tests/game/enemy_support.h"

namespace enemy_test {
namespace {

using EnemyFire = EnemyWorld;

// Firing depends on g_FrameCount, so each call sets the frame number before UpdateEnemyShots. The
// tests pick frames that are multiples of each firePeriod.
void RunShotFrame(int32_t frame) {
  g_FrameCount = frame;
  UpdateEnemyShots();
}

// The missile tables and speed 8, as the missile phase leaves them, with no enemy in play.
void StartMissilePhase() {
  // With no enemy counted, the frame-8000 update touches no enemy slot.
  g_EnemyCount = 0;
  g_FrameCount = 8000;
  UpdateEnemies();
  // Clearing the log lets the launch test compare SoundLog against the launch sounds alone.
  SoundLog().clear();  // the phase's cue
}

// Counts active slots across the whole g_EnemyShots table, whatever their type.
int ActiveShots() {
  int n = 0;
  for (const EnemyShot& shot : g_EnemyShots) n += shot.active != 0;
  return n;
}

TEST_F(EnemyFire, FirstShotsComeInFrame101) {
  g_EnemyCount = 2;
  // Periods 1 and 101 both divide 101, so both enemies fire in frame 101 and neither fires in
  // frame 100.
  PutEnemy(0, 0, 200, 100).firePeriod = 1;
  PutEnemy(1, 0, 400, 100).firePeriod = 101;
  RunShotFrame(100);
  EXPECT_EQ(ActiveShots(), 0);
  RunShotFrame(101);
  ASSERT_EQ(ActiveShots(), 2);
  const EnemyShot& shot = g_EnemyShots[0];
  EXPECT_EQ(shot.type, 0);
  // Launched 18 right of and 48 below the enemy's corner, then falling 8 in the same frame.
  EXPECT_FLOAT_EQ(Left(shot.quad), 217.5f);
  // 100 + 48 + 8 = 156, less the half pixel each quad is stored with, gives 155.5. Likewise 200 +
  // 18 - 0.5 = 217.5 for the left edge.
  EXPECT_FLOAT_EQ(Top(shot.quad), 155.5f);
  EXPECT_FLOAT_EQ(shot.quad.v[2].y - shot.quad.v[0].y, 24);
  EXPECT_FLOAT_EQ(Left(g_EnemyShots[1].quad), 417.5f);
}

TEST_F(EnemyFire, ShotIsLostWhenEverySlotIsBusy) {
  g_EnemyCount = 1;
  Enemy& e = PutEnemy(0, 5, 200, 100);
  e.firePeriod = 67;
  // Every shot slot is filled with an active bullet, spaced 10 pixels apart, so there is no free
  // slot for frame 134 (2 × 67).
  for (int s = 0; s < kEnemyShots; ++s) PutEnemyShot(s, 0, 10.0f * s, 200, 12, 24);
  RunShotFrame(134);
  EXPECT_EQ(e.firePeriod, 67) << "no beam started";
  // When no slot is free the beam does not start, so neither the period changes nor its sound
  // plays.
  EXPECT_EQ(CountSound("play 7"), 0);
}

TEST_F(EnemyFire, HeldMissileSlotStaysBusyForSixFrames) {
  g_EnemyCount = 1;
  PutEnemy(0, 0, 200, 100).firePeriod = 1;
  for (int s = 0; s < kEnemyShots; ++s) PutEnemyShot(s, 0, 10.0f * s, 200, 12, 24);
  EnemyShot& held = g_EnemyShots[7];
  // Every other slot stays busy, so slot 7 is the only one the enemy's shot could take.
  held.active = 0, held.type = 6, held.dx = kBurstHeld, held.dy = 0;  // shot down in the frame before

  for (int k = 1; k <= 6; ++k) {
    RunShotFrame(200 + k);
    EXPECT_EQ(held.active, 0) << "frame " << k;
    // dy counts 1 to 5 in the first five frames and returns to 0 on the sixth, the same frame that
    // clears dx.
    EXPECT_EQ(held.dy, k <= 5 ? k : 0) << "frame " << k;
  }
  EXPECT_EQ(held.dx, 0);
  // Only on the seventh frame does the slot take the enemy's new type 0 bullet.
  RunShotFrame(207);
  EXPECT_EQ(held.active, 1);
  EXPECT_EQ(held.type, 0);
}

struct AimCase {
  int type;
  int32_t dx, dy;  // from the bullet's centre to the ship's centre
  float mx, my;    // the bullet's step per frame
};

class AimedBullets : public EnemyWorld, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimedBullets, MoveAlongTheLineToTheShip) {
  const AimCase& c = GetParam();
  // half is the bullet's half size (16 for the 32-pixel beam ball, 8 otherwise), and the sizes are
  // 32, 16 and 12 for types 5, 3 and 2.
  int half = c.type == 5 ? 16 : 8, size = c.type == 5 ? 32 : c.type == 3 ? 16 : 12;
  PutEnemyShot(0, c.type, 300, 200, size, size);
  // The player's corner is the bullet's centre minus 24 plus the offset, so the ship's centre lies
  // exactly dx, dy from the bullet's centre.
  PutPlayer(static_cast<float>(300 + half - 24 + c.dx), static_cast<float>(200 + half - 24 + c.dy));
  AimShot(0, c.type, half);
  RunShotFrame(50);
  // The longer axis moves at the type's speed and the other axis by the ratio. Type 2 at (100, 50)
  // steps (8, 4), type 3 at (-30, -60) steps (-2, -4), and type 5 at (30, 60) steps (8, 16).
  EXPECT_FLOAT_EQ(Left(g_EnemyShots[0].quad) - 300, c.mx);
  EXPECT_FLOAT_EQ(Top(g_EnemyShots[0].quad) - 200, c.my);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AimedBullets,
    ::testing::Values(AimCase{2, 0, 100, 0, 8}, AimCase{2, 0, -100, 0, -8},  // on the centre line
                      AimCase{2, 0, 0, 0, -8},                              // on the ship's centre: up
                      AimCase{2, 50, 0, 8, 0}, AimCase{2, -50, 0, -8, 0},   //
                      AimCase{2, 40, 40, 8, 8}, AimCase{2, -40, 40, -8, 8},  // ratio 1: both axes full speed
                      AimCase{2, 100, 50, 8, 4}, AimCase{2, 50, -100, 4, -8},  //
                      AimCase{3, 40, -40, 4, -4}, AimCase{3, -30, -60, -2, -4},  //
                      AimCase{5, 30, 60, 8, 16}, AimCase{5, -64, 16, -16, 4}));
// clang-format on

TEST_F(EnemyFire, EqualDistancesStoreTheRatioOne) {
  PutEnemyShot(3, 2, 300, 200, 12, 12);
  PutPlayer(300 + 8 - 24 - 40, 200 + 8 - 24 + 40);
  AimShot(3, 2, 8);
  // With dx -40 and dy 40 the stored slope is -1, sign included.
  EXPECT_FLOAT_EQ(g_ShotSlope[3], -1);
}

TEST_F(EnemyFire, NewSlowAimedBulletTurnsTheSignsOfThoseInFlight) {
  g_EnemyCount = 1;
  PutEnemyShot(0, 3, 300, 200, 16, 16);
  // The ship's centre is offset (40, 20) from the bullet's centre.
  PutPlayer(300 + 8 - 24 + 40, 200 + 8 - 24 + 20);  // down-right, slope 0.5
  AimShot(0, 3, 8);
  PutEnemy(0, 3, 400, 300).firePeriod = 1;
  PutPlayer(100, 50);  // now far up-left of the new bullet

  // In frame 200 the type 3 enemy fires with the ship up-left of it, giving a new aimed bullet in
  // slot 1.
  RunShotFrame(200);

  ASSERT_EQ(g_EnemyShots[1].active, 1);
  EXPECT_EQ(g_EnemyShots[1].type, 3);
  // The old bullet moves (-4, -2). That is 4 on its longer axis and 2 from its own slope of 0.5,
  // with both signs taken from the new bullet's aim.
  EXPECT_FLOAT_EQ(Left(g_EnemyShots[0].quad), 296);
  EXPECT_FLOAT_EQ(Top(g_EnemyShots[0].quad), 198) << "its own slope, the new bullet's signs";
}

struct Curve {
  float startY;
  int32_t mode;
  float endX, endY;
  int32_t steps;
};

class CurvingBullets : public EnemyWorld, public ::testing::WithParamInterface<Curve> {};

TEST_P(CurvingBullets, CurveStartsInTheFirstFrameFrom300) {
  const Curve& c = GetParam();
  EnemyShot& shot = PutEnemyShot(4, 1, 300, c.startY, 12, 12);
  shot.dx = 0, shot.dy = 8;
  g_FireWork[4] = c.mode;
  // The curve step starts at 0, and afterwards it equals the number of curve frames taken.
  g_ShotStep[4] = 0;
  // From 283.5: 291.5, 299.5 and 307.5 straight, then three curve steps; from 284 the third step curves.
  for (int k = 0; k < 6; ++k) RunShotFrame(50);
  EXPECT_FLOAT_EQ(Left(shot.quad), c.endX);
  EXPECT_FLOAT_EQ(Top(shot.quad), c.endY);
  EXPECT_EQ(g_ShotStep[4], c.steps);
}

// Mode 0 never curves: 283.5 + 6 × 8 = 331.5 with no sideways move. Modes 1 and 2 end one pixel
// right or left and higher, at 327.5 after three curve steps.
INSTANTIATE_TEST_SUITE_P(Modes, CurvingBullets,
                         ::testing::Values(Curve{283.5f, 0, 300, 331.5f, 0}, Curve{283.5f, 1, 301, 327.5f, 3},
                                           Curve{283.5f, 2, 299, 327.5f, 3}, Curve{284, 1, 301, 327, 4}));

TEST_F(EnemyFire, CurvingBulletLeavingResetsItsCurveStep) {
  EnemyShot& curving = PutEnemyShot(4, 1, 300, 470, 12, 12);
  EnemyShot& straight = PutEnemyShot(5, 1, 320, 470, 12, 12);
  g_FireWork[4] = 1, g_ShotStep[4] = 5;
  g_FireWork[5] = 0, g_ShotStep[5] = 5;
  straight.dy = 8;
  RunShotFrame(50);
  EXPECT_EQ(curving.active, 0);
  EXPECT_EQ(straight.active, 0);
  // Leaving resets the step only for the curving bullet. The mode 0 bullet keeps its 5.
  EXPECT_EQ(g_ShotStep[4], 0);
  EXPECT_EQ(g_ShotStep[5], 5);
}

TEST_F(EnemyFire, BeamBallsFollowTheHeadAndOnlyTheHeadCanHit) {
  g_EnemyCount = 2;
  PutEnemy(0, 5, 100, 100);
  Enemy& shooter = PutEnemy(1, 5, 300, 100);
  shooter.firePeriod = 67;
  PutPlayer(100, 400);
  // Slot 1 gets a -7 marker before the beam uses it, to show whether a ball's rectangle is ever
  // written.
  g_EnemyShots[1].hitRect = HitRect{-7, -7, -7, -7};

  RunShotFrame(134);
  // In frame 134 (2 × 67) the beam starts: the period drops to 1 and g_FireWork[0] records the
  // shooter's slot.
  EXPECT_EQ(shooter.firePeriod, 1);
  EXPECT_EQ(g_FireWork[0], 1);
  RunShotFrame(135);
  RunShotFrame(136);

  // The head plus one ball in each of frames 135 and 136 gives three shots.
  ASSERT_EQ(ActiveShots(), 3);
  EXPECT_EQ(g_ShotSlope[1], g_ShotSlope[0]);
  EXPECT_EQ(g_ShotSlope[2], g_ShotSlope[0]);
  // The ship at x 100 is left of the shooter at 300, so the balls share the head's x step of -1.
  EXPECT_EQ(g_DirStepX[1], -1);
  EXPECT_EQ(g_DirStepX[2], -1);
  // The ball's rectangle keeps its marker, while the head's rectangle matches its 32 × 32 quad.
  EXPECT_EQ(g_EnemyShots[1].hitRect.left, -7);
  HitRect head = RectAt(Left(g_EnemyShots[0].quad), Top(g_EnemyShots[0].quad), 32, 32);
  EXPECT_EQ(g_EnemyShots[0].hitRect.left, head.left);
  EXPECT_EQ(g_EnemyShots[0].hitRect.bottom, head.bottom);
  EXPECT_EQ(CountSound("rewind 7"), 1);
  // Each sound is counted once for the whole beam, not once for each ball.
  EXPECT_EQ(CountSound("play 7"), 1);
}

struct BeamEnd {
  int32_t shooter;
  int32_t period0, period1;
};

class BeamEnds : public EnemyWorld, public ::testing::WithParamInterface<BeamEnd> {};

// The shooter falls silent and the other beam enemy gets period 67.
TEST_P(BeamEnds, BallAtAnEdgeEndsTheBeamAndPassesTheTurn) {
  g_EnemyCount = 2;
  PutEnemy(0, 5, 100, 100).firePeriod = GetParam().shooter == 0 ? 1 : kSilent;
  PutEnemy(1, 5, 300, 100).firePeriod = GetParam().shooter == 1 ? 1 : kSilent;
  g_FireWork[0] = GetParam().shooter;
  for (int s : {0, 1, 2}) {
    // Ball 1 at 440 is the one that leaves. The head is at 200 and ball 2 at 300.
    PutEnemyShot(s, 5, 300, s == 1 ? 440.0f : 200.0f + 50 * s, 32, 32);
    g_ShotSlope[s] = 9999, g_DirStepX[s] = 1, g_DirStepY[s] = 1;  // straight down at 16
  }
  // An unrelated bullet that would move 8 if it were processed.
  PutEnemyShot(3, 0, 500, 200, 12, 24).dy = 8;
  EnemyShot& held = PutEnemyShot(4, 6, 500, 300, 16, 24);
  held.active = 0, held.dx = kBurstHeld, held.dy = 2;

  RunShotFrame(50);

  // Every slot ends inactive, including the unrelated bullet and the held slot, yet slots after
  // the leaving ball are not moved.
  EXPECT_EQ(ActiveShots(), 0);
  EXPECT_EQ(g_Enemies[0].firePeriod, GetParam().period0);
  EXPECT_EQ(g_Enemies[1].firePeriod, GetParam().period1);
  EXPECT_FLOAT_EQ(Top(g_EnemyShots[0].quad), 216) << "the head moved before the ball left";
  EXPECT_FLOAT_EQ(Top(g_EnemyShots[2].quad), 300) << "the pass stopped at the ball that left";
  EXPECT_FLOAT_EQ(Top(g_EnemyShots[3].quad), 200);
  EXPECT_EQ(held.dy, 2) << "not even a held slot counts on in that frame";
}

INSTANTIATE_TEST_SUITE_P(Shooters, BeamEnds, ::testing::Values(BeamEnd{0, kSilent, 67}, BeamEnd{1, 67, kSilent}));

class SpiralTurns : public EnemyWorld, public ::testing::WithParamInterface<int> {};

TEST_P(SpiralTurns, TwoRingsOfTwelveThenThePartnersTurn) {
  // The shooter starts at period 59 and its partner is silent, so the turn can be seen passing.
  int shooter = GetParam(), partner = 1 - shooter;
  g_EnemyCount = 2;
  PutEnemy(shooter, 4, 200, 100).firePeriod = 59;
  PutEnemy(partner, 4, 400, 100).firePeriod = kSilent;
  g_FireWork[0] = g_FireWork[1] = 0;

  for (int k = 0; k < 24; ++k) {
    // Frame 118 is 2 × 59, and the later balls come every 2 frames, matching the period of 2 the
    // shooter holds while firing.
    g_FrameCount = 118 + 2 * k;
    FireEnemyShots();
    ASSERT_EQ(ActiveShots(), k + 1) << "ball " << k;
    // Ball k uses ring entry k % 12, so balls 12 to 23 repeat the first ring.
    EXPECT_EQ(g_EnemyShots[k].dx, g_SpiralRing[k % 12][0]) << "ball " << k;
    EXPECT_EQ(g_EnemyShots[k].dy, g_SpiralRing[k % 12][1]) << "ball " << k;
    if (k == 11) {
      // After the first twelve balls the shooter's g_FireWork entry reads 1, marking the second
      // ring.
      EXPECT_EQ(g_FireWork[shooter], 1);
    }
    if (k < 23) {
      EXPECT_EQ(g_Enemies[shooter].firePeriod, 2);
    }
  }
  // After the 24th ball the shooter falls silent and the partner takes period 59.
  EXPECT_EQ(g_Enemies[shooter].firePeriod, kSilent);
  EXPECT_EQ(g_Enemies[partner].firePeriod, 59);
  EXPECT_EQ(g_FireWork[shooter], 0);
  EXPECT_EQ(CountSound("rewind 8"), 1);
  EXPECT_EQ(CountSound("play 8"), 1);
  // The spiral leaves from the same 18-pixel offset as ordinary shots: 200 + 18 - 0.5 = 217.5.
  EXPECT_FLOAT_EQ(Left(g_EnemyShots[0].quad), 217.5f);

  // Frame 177 is 3 × 59, so the partner now fires into the next free slot, 24, from its own
  // corner: 417.5.
  g_FrameCount = 177;
  FireEnemyShots();
  EXPECT_EQ(g_EnemyShots[24].active, 1);
  EXPECT_FLOAT_EQ(Left(g_EnemyShots[24].quad), 417.5f);
}

INSTANTIATE_TEST_SUITE_P(Shooters, SpiralTurns, ::testing::Values(0, 1));

struct Launch {
  int32_t direction;
  float x, y, w, h;
};

class MissileLaunches : public EnemyWorld, public ::testing::WithParamInterface<Launch> {};

TEST_P(MissileLaunches, MissileLeavesTheLauncherInItsFacing) {
  const Launch& c = GetParam();
  StartMissilePhase();
  g_EnemyCount = 1;
  Enemy& e = PutEnemy(0, 6, 200, 100);
  // The launcher's animCount holds its facing, which the missile copies into g_ShotDir.
  e.animCount = c.direction;
  e.firePeriod = 60;
  g_FrameCount = 8040;  // a multiple of 60
  FireEnemyShots();
  const EnemyShot& m = g_EnemyShots[0];
  ASSERT_EQ(m.active, 1);
  EXPECT_EQ(m.type, 6);
  EXPECT_EQ(g_ShotDir[0], c.direction);
  // The expected corners are whole pixels, and the quad is stored half a pixel up and left of
  // them.
  EXPECT_FLOAT_EQ(Left(m.quad), c.x - 0.5f);
  EXPECT_FLOAT_EQ(Top(m.quad), c.y - 0.5f);
  EXPECT_FLOAT_EQ(m.quad.v[2].x - m.quad.v[0].x, c.w);
  EXPECT_FLOAT_EQ(m.quad.v[2].y - m.quad.v[0].y, c.h);
  const float* cell = kMissileUV[c.direction];
  EXPECT_FLOAT_EQ(m.quad.v[0].u, cell[0]);
  EXPECT_FLOAT_EQ(m.quad.v[2].v, cell[3]);
  const std::vector<std::string> sounds = {"rewind 9", "play 9"};
  EXPECT_EQ(SoundLog(), sounds);
}

// All three facings share the centre (224, 124): 216 + 8 and 112 + 12 for 16 × 24, 212 + 12 and
// 116 + 8 for 24 × 16, and 212 + 12 and 112 + 12 for 24 × 24.
INSTANTIATE_TEST_SUITE_P(Facings, MissileLaunches,
                         ::testing::Values(Launch{0, 216, 112, 16, 24}, Launch{1, 212, 116, 24, 16},
                                           Launch{6, 212, 112, 24, 24}));

TEST_F(EnemyFire, MissileTurnsOnlyEveryEighthFrame) {
  StartMissilePhase();
  EnemyShot& m = PutEnemyShot(0, 6, 300, 100, 16, 24);
  // With the step at 0 the turn comes on the eighth call. The next test starts at 7 and turns on
  // its first call.
  g_ShotDir[0] = 2, g_ShotStep[0] = 0;
  PutPlayer(560, 130);  // to the right, nearly level

  for (int k = 1; k <= 7; ++k) RunShotFrame(8100 + k);
  EXPECT_EQ(g_ShotDir[0], 2);
  // Facing 2 moves down 8 per frame: 100 + 7 × 8 = 156.
  EXPECT_FLOAT_EQ(Top(m.quad), 156);

  RunShotFrame(8108);
  EXPECT_EQ(g_ShotDir[0], 1);
  // After the turn to facing 1 the missile moves right 8 instead, and its quad becomes 24 × 16:
  // 308 + 24 = 332 and 156 + 16 = 172.
  EXPECT_FLOAT_EQ(Left(m.quad), 308);
  EXPECT_FLOAT_EQ(Top(m.quad), 156);
  EXPECT_FLOAT_EQ(m.quad.v[2].x, 332);
  EXPECT_FLOAT_EQ(m.quad.v[2].y, 172);
  EXPECT_FLOAT_EQ(m.quad.v[1].u, kMissileUV[1][2]);
  EXPECT_FLOAT_EQ(m.quad.v[3].v, kMissileUV[1][3]);
  // The rectangle still uses the old 16 × 24 size: 308 + 16 = 324 and 156 + 24 = 180.
  EXPECT_EQ(m.hitRect.right, 324) << "the turn frame still uses the old size";
  EXPECT_EQ(m.hitRect.bottom, 180);

  RunShotFrame(8109);
  // One frame later the rectangle uses the new size: 316 + 24 = 340 and 156 + 16 = 172.
  EXPECT_EQ(m.hitRect.right, 340);
  EXPECT_EQ(m.hitRect.bottom, 172);
}

TEST_F(EnemyFire, MissileTurnsDownWhileTheShipIsDestroyedAndEdgeTestUsesTheOldSize) {
  StartMissilePhase();
  EnemyShot& m = PutEnemyShot(0, 6, 300, 450, 24, 16);
  g_ShotDir[0] = 1, g_ShotStep[0] = 7;
  PutPlayer(500, 100);
  // The ship sits up-right, so turning down shows that a destroyed ship is not aimed at.
  g_PlayerAlive = 0;

  RunShotFrame(8100);
  EXPECT_EQ(g_ShotDir[0], 2);
  EXPECT_FLOAT_EQ(Top(m.quad), 458);
  EXPECT_FLOAT_EQ(m.quad.v[2].y, 482);
  // The new quad reaches 458 + 24 = 482, but the edge test uses the old height: 458 + 16 = 474.
  EXPECT_EQ(m.active, 1) << "458 is inside for the old height 16";

  RunShotFrame(8101);
  EXPECT_EQ(m.active, 0);
  EXPECT_EQ(m.dx, 0) << "leaving the field holds no slot";
}

}  // namespace
}  // namespace enemy_test
