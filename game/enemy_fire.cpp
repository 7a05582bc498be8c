// Enemy fire: who fires when, and how each kind of bullet flies, turns and leaves the field.
#include <cmath>

#include "game/game.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"

EnemyShot g_EnemyShots[kEnemyShots];
int32_t g_ShotDir[kEnemyShots];
int32_t g_ShotStep[kEnemyShots];
float g_ShotSlope[kEnemyShots];
int32_t g_DirStepX[kEnemyShots];
int32_t g_DirStepY[kEnemyShots];
int32_t g_FireWork[kEnemyShots];
int32_t* const g_BulletCurves = g_FireWork;
int32_t* const g_SpiralRings = g_FireWork;
int32_t& g_BeamTurn = g_FireWork[0];
int32_t* const g_MissileOffset = g_FireWork;
int32_t* const g_MissileSize = g_FireWork + 16;
int32_t& g_HeadReaims = g_FireWork[0];
int32_t& g_BossHits = g_FireWork[1];
int32_t& g_BossBreaks = g_FireWork[2];
int32_t& g_BossExplosionStep = g_FireWork[3];

const int32_t g_SpiralRing[12][2] = {
    {8, 0}, {7, 4}, {4, 7}, {0, 8}, {-4, 7}, {-7, 4}, {-8, 0}, {-7, -4}, {-4, -7}, {0, -8}, {4, -7}, {7, -4},
};

// A quarter circle in 45 steps: step k moves (A[44 - k], A[k]), from straight down toward sideways.
const int32_t g_QuarterCircle[45] = {
    6, 7, 7, 7, 7, 7, 7, 7, 6, 7, 6, 7, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5,
    5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 3, 2, 3, 2, 2, 1, 1, 2, 0, 1, 0, 0,
};

namespace {

// Bullet types are the types of the enemies that fire them.
constexpr int32_t kCurvingBullet = 1, kAimedBullet = 2, kSlowAimedBullet = 3;

struct BulletType {
  int32_t launchX, launchY;  // from the firing enemy's corner
  int32_t width, height;     // picture, hit rectangle and edge test
  float speed;               // aimed bullets: pixels per frame on the major axis
  int32_t aimFrom;           // aimed bullets: the point of the bullet aimed from, right and down of its corner
};

constexpr BulletType kBullets[6] = {
    {18, 48, 12, 24, 0, 0},   // 0: falls straight down
    {18, 18, 12, 12, 0, 0},   // 1: falls, then may curve from kCurveFromY
    {16, 16, 12, 12, 8, 8},   // 2: aimed
    {16, 16, 16, 16, 4, 8},   // 3: aimed, slow, signs shared by all type-3 bullets
    {18, 18, 12, 12, 0, 0},   // 4: spiral ring
    {8, -7, 32, 32, 16, 16},  // 5: a ball of a beam
};

// An aim's slope: |dy / dx| when the aim is flat, |dx / dy| + kSlopeSteep when it is steep, or one of
// the two marks for straight aims.
constexpr float kSlopeVertical = 9999, kSlopeHorizontal = 9000, kSlopeSteep = 2000;
constexpr float kSlopeSteepFrom = 1000;  // slopes from here on are steep ones

constexpr int32_t kSpiralTurnStarts = 9;  // a spiral enemy whose firePeriod is above this starts its turn
constexpr int32_t kRingSteps = 12;        // balls in one ring of the spiral
constexpr int32_t kRingsPerTurn = 2;
constexpr int32_t kLastCurveStep = 44;    // the last step of g_QuarterCircle
constexpr float kCurveFromY = 300;        // type-1 bullets that curve begin below this line
constexpr int32_t kMissileTurnEvery = 8;  // frames between a missile's turns toward the ship
constexpr int32_t kBurstFrames = 6;       // frames a shot-down missile holds its slot

int LowestFreeShot() {
  for (int j = 0; j < kEnemyShots; ++j) {
    if (g_EnemyShots[j].active == 0 && g_EnemyShots[j].dx != kBurstHeld) return j;
  }
  return -1;
}

void FireMissile(const Enemy& e, int j) {
  RestartSoundSlot(kSlotMissile);
  int32_t d = e.animCount >= 0 && e.animCount < kDirections ? e.animCount : kFacingDown;
  g_ShotDir[j] = d;
  g_ShotStep[j] = 0;
  EnemyShot& shot = g_EnemyShots[j];
  shot.type = kMissileType;
  shot.active = 1;
  float x = static_cast<float>(Trunc(e.quad.v[0].x) + g_MissileOffset[2 * d]);
  float y = static_cast<float>(Trunc(e.quad.v[0].y) + g_MissileOffset[2 * d + 1]);
  SetSpriteQuad(shot.quad, kMissileCell + d, x, y, x + g_MissileSize[2 * d], y + g_MissileSize[2 * d + 1]);
}

// Each spiral enemy fires two full rings of 12 per turn, then hands the turn to its partner.
void FireSpiralBall(int i, int j) {
  Enemy& e = g_Enemies[i];
  if (e.firePeriod > kSpiralTurnStarts) {
    e.firePeriod = 2;
    RestartSoundSlot(kSlotSpiral);
  }
  int32_t k = g_ShotDir[i] >= 0 && g_ShotDir[i] < kRingSteps ? g_ShotDir[i] : 0;
  g_EnemyShots[j].dx = g_SpiralRing[k][0];
  g_EnemyShots[j].dy = g_SpiralRing[k][1];
  g_ShotDir[i] = k + 1;
  if (k + 1 < kRingSteps) return;
  g_ShotDir[i] = 0;
  if (++g_SpiralRings[i] < kRingsPerTurn) return;
  g_SpiralRings[i] = 0;
  g_Enemies[0].firePeriod = i == 0 ? kSilent : kSpiralFire;
  g_Enemies[1].firePeriod = i == 0 ? kSpiralFire : kSilent;
}

// A beam is a ball every frame along the head's line until a ball leaves the field.
void FireBeamBall(int i, int j) {
  Enemy& e = g_Enemies[i];
  if (e.firePeriod > kSalvoStarts) {
    e.firePeriod = 1;
    RestartSoundSlot(kSlotBeam);
  }
  if (j == 0) {
    AimShot(0, kBeamType, kBullets[kBeamType].aimFrom);
  } else {
    g_DirStepX[j] = g_DirStepX[0];
    g_DirStepY[j] = g_DirStepY[0];
    g_ShotSlope[j] = g_ShotSlope[0];
  }
  g_BeamTurn = i;
}

void FireBullet(int i, int j) {
  const Enemy& e = g_Enemies[i];
  int32_t t = e.type;
  const BulletType& b = kBullets[t];
  if (t == kCurvingBullet) g_ShotStep[j] = 0;
  EnemyShot& shot = g_EnemyShots[j];
  shot.active = 1;
  shot.type = t;
  float x = static_cast<float>(Trunc(e.quad.v[0].x) + b.launchX);
  float y = static_cast<float>(Trunc(e.quad.v[0].y) + b.launchY);
  SetSpriteQuad(shot.quad, kBulletCell + t, x, y, x + b.width, y + b.height);
  if (t == kBeamType) FireBeamBall(i, j);
  if (t == kAimedBullet || t == kSlowAimedBullet) AimShot(j, t, b.aimFrom);
  if (t == kSpiralType) FireSpiralBall(i, j);
  // Types 0 and 1 keep the step the stage set-up gave every slot: 8 pixels a frame straight down.
}

void CurveStep(int slot, int32_t mode, float* mx, float* my) {
  int32_t k = g_ShotStep[slot] < 0 ? 0 : (g_ShotStep[slot] > kLastCurveStep ? kLastCurveStep : g_ShotStep[slot]);
  int32_t across = g_QuarterCircle[kLastCurveStep - k];
  *mx = static_cast<float>(mode == 1 ? across : -across);
  *my = static_cast<float>(g_QuarterCircle[k]);
  g_ShotStep[slot] += 1;
}

// The major axis moves the full speed, the minor axis speed times the stored ratio.
void AimedStep(int slot, int32_t type, float* mx, float* my) {
  float v = kBullets[type].speed;
  int signSlot = type == kSlowAimedBullet ? 0 : slot;
  float sx = static_cast<float>(g_DirStepX[signSlot]), sy = static_cast<float>(g_DirStepY[signSlot]);
  float s = g_ShotSlope[slot];
  *mx = *my = 0;
  if (s >= kSlopeHorizontal) {
    if (s == kSlopeHorizontal) *mx = sx * v;
    if (s == kSlopeVertical) *my = sy * v;
  } else if (s >= kSlopeSteepFrom) {
    *mx = sx * std::fabs(s - kSlopeSteep) * v;
    *my = sy * v;
  } else {
    *mx = sx * v;
    *my = sy * std::fabs(s) * v;
  }
}

void BulletStep(int slot, const EnemyShot& shot, float* mx, float* my) {
  *mx = static_cast<float>(shot.dx);
  *my = static_cast<float>(shot.dy);
  int32_t mode = g_BulletCurves[slot];
  bool curves = mode == 1 || mode == 2;
  if (shot.type == kCurvingBullet && shot.quad.v[0].y >= kCurveFromY && curves) CurveStep(slot, mode, mx, my);
  bool aimed = shot.type == kAimedBullet || shot.type == kSlowAimedBullet || shot.type == kBeamType;
  if (aimed) AimedStep(slot, shot.type, mx, my);
}

// Types 0 to 5: move, take a hit rectangle, retire at the edges. False when a beam ended.
bool StepBullet(int slot) {
  EnemyShot& shot = g_EnemyShots[slot];
  float mx, my;
  BulletStep(slot, shot, &mx, &my);
  MoveSpriteQuad(shot.quad, mx, my);
  const BulletType& b = kBullets[shot.type];
  float x = shot.quad.v[0].x, y = shot.quad.v[0].y;
  // Only the head of a beam can hit; the balls behind it keep no rectangle.
  int32_t left = Trunc(x), top = Trunc(y);
  if (shot.type != kBeamType || slot == 0) shot.hitRect = HitRect{left, top, left + b.width, top + b.height};
  if (!(x > kFieldWidth - b.width || y > kFieldHeight - b.height || x < 0 || y < kFieldTop)) return true;
  shot.active = 0;
  if (shot.type == kCurvingBullet && g_BulletCurves[slot] != 0) g_ShotStep[slot] = 0;
  if (shot.type != kBeamType) return true;
  EndBeam();
  return false;
}

// Missiles fly in eight directions and turn toward the ship every eighth frame.
void StepMissile(int slot) {
  EnemyShot& shot = g_EnemyShots[slot];
  int32_t d = g_ShotDir[slot] & kDirectionMask;
  int32_t w = g_MissileSize[2 * d], h = g_MissileSize[2 * d + 1];
  if (++g_ShotStep[slot] >= kMissileTurnEvery) {
    g_ShotStep[slot] = 0;
    int32_t n = AimDirection(slot, w / 2, h / 2, 1);
    if (n != d) {
      g_ShotDir[slot] = n;
      float x = static_cast<float>(Trunc(shot.quad.v[0].x)), y = static_cast<float>(Trunc(shot.quad.v[0].y));
      const float* uv = kMissileUV[n];
      SetQuadPosition(shot.quad, x, y, x + g_MissileSize[2 * n], y + g_MissileSize[2 * n + 1]);
      SetQuadUV(shot.quad, uv[0], uv[1], uv[2], uv[3]);
    }
  }
  int32_t c = g_ShotDir[slot] & kDirectionMask;
  MoveSpriteQuad(shot.quad, static_cast<float>(g_DirStepX[c]), static_cast<float>(g_DirStepY[c]));
  // In the frame of a turn the rectangle and the edge test still use the old direction's size.
  int32_t x = Trunc(shot.quad.v[0].x), y = Trunc(shot.quad.v[0].y);
  shot.hitRect = HitRect{x, y, x + w, y + h};
  if (x > kFieldWidth - w || y > kFieldHeight - h || x < 0 || y < kFieldTop) shot.active = 0;
}

// A missile shot down holds its slot for six frames while its burst shows.
void StepHeldSlot(EnemyShot& shot) {
  if (++shot.dy >= kBurstFrames) shot.dy = shot.dx = 0;
}

}  // namespace

void EndBeam() {
  ClearEnemyShots();
  if (g_BeamTurn == 0) {
    g_Enemies[0].firePeriod = kSilent;
    g_Enemies[1].firePeriod = kBeamFire;
  } else if (g_BeamTurn == 1) {
    g_Enemies[0].firePeriod = kBeamFire;
    g_Enemies[1].firePeriod = kSilent;
  }
}

void UpdateEnemyShots() {
  if (g_FrameCount > g_StageSchedule[kWavesPhase].start) FireEnemyShots();
  if (g_FrameCount > kBossFrame && g_Enemies[1].active == 0) PlaceBossPupil();
  for (int s = 0; s < kEnemyShots; ++s) {
    EnemyShot& shot = g_EnemyShots[s];
    if (shot.type == kMissileType && shot.active == 0 && shot.dx == kBurstHeld) {
      StepHeldSlot(shot);
    } else if (shot.active == 0 || shot.type < 0 || shot.type > kBossType) {
      continue;
    } else if (shot.type == kBossType) {
      if (!StepChainShot(s)) return;
    } else if (shot.type == kMissileType) {
      StepMissile(s);
    } else if (!StepBullet(s)) {
      return;
    }
  }
}

void FireEnemyShots() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    const Enemy& e = g_Enemies[i];
    if (e.firePeriod <= 0 || static_cast<uint32_t>(g_FrameCount) % static_cast<uint32_t>(e.firePeriod) != 0) continue;
    if (e.active == 0) continue;
    int j = LowestFreeShot();
    if (j < 0) continue;  // every slot busy: this shot is lost
    if (e.type == kBossType) {
      FireChainShot(i, j);
    } else if (e.type == kMissileType) {
      FireMissile(e, j);
    } else if (e.type >= 0 && e.type <= kBeamType) {
      FireBullet(i, j);
    }
  }
}

void AimShot(int slot, int type, int half) {
  int32_t dx = Trunc(g_Player.quad.v[0].x) - Trunc(g_EnemyShots[slot].quad.v[0].x) - half + kShipSize / 2;
  int32_t dy = Trunc(g_Player.quad.v[0].y) - Trunc(g_EnemyShots[slot].quad.v[0].y) - half + kShipSize / 2;
  int signSlot = type == kSlowAimedBullet ? 0 : slot;  // the newest type-3 bullet steers every type-3 bullet in flight
  g_DirStepX[signSlot] = dx > 0 ? 1 : -1;
  g_DirStepY[signSlot] = dy > 0 ? 1 : -1;
  float slope;
  if (dx == 0) {
    slope = kSlopeVertical;
  } else if (dy == 0) {
    slope = kSlopeHorizontal;
  } else {
    float q = static_cast<float>(dy) / static_cast<float>(dx);
    slope = std::fabs(q) <= 1 ? q : static_cast<float>(dx) / static_cast<float>(dy) + kSlopeSteep;
  }
  g_ShotSlope[slot] = slope;
}
