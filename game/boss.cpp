// The final boss: its pupil that follows the ship, its snaking chain salvo, and the hits that break it.
#include "game/game.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"

int32_t g_ChainDir = 0;
HitSpark g_HitSparks[6];

const int32_t g_PupilOffset[kDirections][2] = {
    // x   y from the body's corner, so the pupil looks toward the ship
    {24, 16}, {34, 20}, {24, 26}, {14, 20}, {18, 18}, {30, 18}, {30, 24}, {18, 24},
};

const int32_t g_ChainLaunch[kDirections][2] = {
    // x   y of a chain bullet from the pupil's corner, by the salvo's direction
    {-8, -24}, {8, -8}, {-8, 8}, {-24, -8}, {-24, -24}, {8, -24}, {8, 8}, {-24, 8},
};

// clang-format off
const BossBout g_BossBouts[kBossBouts + 1] = {
    // headReaims  damageColumn
    {0,            0},  // unbroken
    {0,            0},
    {0,            0},
    {10,           1},
    {10,           1},
    {20,           2},
    {20,           2},  // down: it explodes instead of coming back
};
// clang-format on

namespace {

constexpr int32_t kHitsPerBout = 11;
constexpr int32_t kFlashInset = 4;  // the flash covers the pupil and this much around it
constexpr int32_t kFlashSize = 24;
constexpr int32_t kSparkSize = 16;
constexpr float kBrokenColumn = 0.75f;  // the last of the boss sheet's four columns

// Where the head was, and which way it went, at the start of this frame's step: each follower takes
// the place of the bullet before it.
int32_t g_FollowX = 0, g_FollowY = 0, g_FollowDir = 0;

Enemy& Body() { return g_Enemies[0]; }
Enemy& Flash() { return g_Enemies[1]; }
Enemy& Pupil() { return g_Enemies[2]; }
int32_t BodyCentre() { return g_EnemyKinds[kBossType].size / 2; }

void ShowChainDirection(SpriteQuad& quad, int32_t d) { SetQuadU(quad, d * kColumn8, d * kColumn8 + kColumn8); }

void ShowFlash() {
  Flash().active = 1;
  Flash().type = kBossType;
  float x = static_cast<float>(Trunc(Pupil().quad.v[0].x) - kFlashInset) - g_HalfPixel;
  float y = static_cast<float>(Trunc(Pupil().quad.v[0].y) - kFlashInset) - g_HalfPixel;
  const float* uv = kBossFlashUV;
  SetQuad(Flash().quad, x, y, x + kFlashSize, y + kFlashSize, uv[0], uv[1], uv[2], uv[3]);
  Pupil().active = 0;
}

void StepHead(EnemyShot& head) {
  g_FollowX = Trunc(head.quad.v[0].x);
  g_FollowY = Trunc(head.quad.v[0].y);
  g_FollowDir = g_ShotDir[0];
  if (g_HeadReaims < CurrentBout(g_BossBreaks).headReaims) {
    g_HeadReaims += 1;
    int32_t n = AimDirection(0, kChainBallSize / 2, kChainBallSize / 2, 1);
    if (n != g_ShotDir[0]) {
      g_ShotDir[0] = n;
      ShowChainDirection(head.quad, n);
    }
  }
  int32_t e = g_ShotDir[0] & kDirectionMask;
  MoveSpriteQuad(head.quad, static_cast<float>(g_DirStepX[e]), static_cast<float>(g_DirStepY[e]));
  int32_t x = Trunc(head.quad.v[0].x), y = Trunc(head.quad.v[0].y);
  head.hitRect = HitRect{x, y, x + kChainBallSize, y + kChainBallSize};
}

void StepFollower(int slot, EnemyShot& shot) {
  int32_t ownX = Trunc(shot.quad.v[0].x), ownY = Trunc(shot.quad.v[0].y), ownDir = g_ShotDir[slot];
  float x = static_cast<float>(g_FollowX), y = static_cast<float>(g_FollowY);
  SetQuadPosition(shot.quad, x, y, x + kChainBallSize, y + kChainBallSize);
  if (ownDir != g_FollowDir) {
    g_ShotDir[slot] = g_FollowDir;
    ShowChainDirection(shot.quad, g_FollowDir & kDirectionMask);
  }
  g_FollowX = ownX, g_FollowY = ownY, g_FollowDir = ownDir;
}

void Break(Enemy& body) {
  ClearEnemyShots();
  g_BossBreaks += 1;
  Pupil().active = 0;
  Flash().active = 0;
  body.active = 0;
  body.animPeriod = kExploding;
  body.animCount = 0;
  body.firePeriod = kSilent;
  g_BossHits = 0;
  bool last = g_BossBreaks >= kBossBouts;
  RestartSoundSlot(last ? kSlotLastBreak : kSlotBreak);
  // Broken: the last column of the boss's sheet; the last time, the first of its explosion.
  last ? SetQuadU(body.quad, 0, kBossColumn3) : SetQuadU(body.quad, kBrokenColumn, 1);
}

void AddSpark(const SpriteObject& shot) {
  for (HitSpark& spark : g_HitSparks) {
    if (spark.active) continue;
    float x = static_cast<float>(Trunc(shot.quad.v[0].x)), y = static_cast<float>(Trunc(shot.quad.v[0].y));
    SetSpriteQuad(spark.quad, kStripCell + (shot.type & kDirectionMask), x, y, x + kSparkSize, y + kSparkSize);
    spark.active = 1;
    return;
  }
}

}  // namespace

void PlaceBossPupil() {
  int32_t d = AimDirection(0, BodyCentre(), BodyCentre(), 0);
  float x = static_cast<float>(Trunc(Body().quad.v[0].x) + g_PupilOffset[d][0]);
  float y = static_cast<float>(Trunc(Body().quad.v[0].y) + g_PupilOffset[d][1]);
  SetQuadPosition(Pupil().quad, x, y, x + kPupilSize, y + kPupilSize);
}

void FireChainShot(int enemySlot, int shotSlot) {
  Enemy& body = g_Enemies[enemySlot];
  if (body.firePeriod > kSalvoStarts) {
    // A salvo begins: from now on one chain bullet a frame.
    body.firePeriod = 1;
    RestartSoundSlot(kSlotSalvo);
  }
  EnemyShot& shot = g_EnemyShots[shotSlot];
  shot.type = kBossType;
  int32_t d;
  if (shotSlot == 0) {
    d = AimDirection(0, BodyCentre(), BodyCentre(), 0);
    g_ChainDir = d;
    g_ShotDir[0] = d;
    ShowFlash();
  } else {
    d = g_ChainDir & kDirectionMask;
    g_ShotDir[shotSlot] = d;
  }
  shot.active = 1;
  // Parked off-screen until the bullet pass of this same frame brings it to the launch point.
  float x = static_cast<float>(Trunc(Pupil().quad.v[0].x) + g_ChainLaunch[d][0]) + kNewShotMarker;
  float y = static_cast<float>(Trunc(Pupil().quad.v[0].y) + g_ChainLaunch[d][1]);
  SetSpriteQuad(shot.quad, kStripCell + d, x, y, x + kChainBallSize, y + kChainBallSize);
}

bool StepChainShot(int slot) {
  EnemyShot& shot = g_EnemyShots[slot];
  if (shot.quad.v[0].x > kNewShotMarker) {
    MoveSpriteQuad(shot.quad, -kNewShotMarker, 0);
    int32_t x = Trunc(shot.quad.v[0].x), y = Trunc(shot.quad.v[0].y);
    if (slot == 0) shot.hitRect = HitRect{x, y, x + kChainBallSize, y + kChainBallSize};
    return true;
  }
  slot == 0 ? StepHead(shot) : StepFollower(slot, shot);
  int32_t x = Trunc(shot.quad.v[0].x), y = Trunc(shot.quad.v[0].y);
  if (x > kFieldWidth - kChainBallSize || y > kFieldHeight - kChainBallSize || x < 0 || y < kFieldTop) {
    EndSalvo();
    return false;
  }
  return true;
}

void HitBoss() {
  Enemy& body = Body();
  // Tested once: shots later in the same pass still hit the broken body and count toward the next bout.
  if (body.active == 0) return;
  for (int s = 0; s < kPlayerShots; ++s) {
    SpriteObject& shot = g_PlayerShots[s];
    if (shot.active == 0 || !RectsOverlap(shot.hitRect, body.hitRect)) continue;
    RewindSoundSlot(kSlotBossHit);
    g_BossHits += 1;
    shot.active = 0;
    if (g_BossHits >= kHitsPerBout) Break(body);
    PlaySoundSlot(kSlotBossHit);
    AddSpark(shot);
  }
}

void EndSalvo() {
  ClearEnemyShots();
  Body().firePeriod = kBossRestFire;
  g_HeadReaims = 0;
  Flash().active = 0;
  Pupil().active = 1;
}

bool BossShown() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    if (g_Enemies[i].active && g_Enemies[i].type >= kBossType) return true;
  }
  return false;
}

void ClearHitSparks() {
  if (!BossShown()) return;
  for (HitSpark& spark : g_HitSparks) spark.active = 0;
}
