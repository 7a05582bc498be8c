// The enemy schedule of a stage: four waves, three paired phases and the boss, on the stage clock.
#include <algorithm>
#include <iterator>

#include "game/game.h"
#include "platform/random.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"

Enemy g_Enemies[kEnemySlots];
int32_t g_EnemyCount = 0;
int32_t g_WaveNo = 0;
const int32_t g_WaveSizes[kWaveCount] = {10, 10, 6, 6, 2};
int32_t g_EnemiesAppeared = 0;
const int32_t g_Type5Frames[4] = {0, 1, 0, 2};
SpriteQuad g_BurstQuad;

// clang-format off
const StagePhase g_StageSchedule[kStagePhases] = {
    // start  refillEvery  refillEnd  evades  facesShip
    {100,     100,         3800,      false,  false},  // kWavesPhase: a new wave every kWaveFrames, until the next phase
    {4000,    100,         5800,      true,   false},  // kSpiralPhase: two spiral enemies taking turns
    {6000,    50,          7800,      true,   false},  // kBeamPhase: two beam enemies taking turns
    {8000,    50,          9800,      true,   true},   // kMissilePhase: missile launchers that face the ship
};

const EnemyKind g_EnemyKinds[kEnemyTypes] = {
    // top  size  u0     u1                animPeriod  xRange  points
    {32,    48,   0,     0.125f,           20,         593,    1},  // 0..3: the wave enemies, two frames each
    {32,    48,   0.25f, 0.375f,           20,         593,    1},
    {32,    48,   0.5f,  0.625f,           20,         593,    2},
    {32,    48,   0.75f, 0.875f,           20,         593,    2},
    {32,    48,   0,     kColumn6,         4,          593,    3},  // 4: spiral
    {40,    48,   0.5f,  0.5f + kColumn6,  10,         593,    3},  // 5: beam; its beam starts 7 above it, below the bar
    {32,    48,   0.25f, 0.375f,           0,          593,    5},  // 6: missile launcher, facing down
    {32,    64,   0,     0.25f,            10,         577,    0},  // 7: the boss, unbroken
};
// clang-format on

namespace {

constexpr int kSpawnsPerTick = 4;
constexpr int kSetUpEnemies = 4;          // the first wave's enemies the stage set-up placed
constexpr int32_t kNoBeamSeen = 1000;     // neither firing nor silent: a free slot keeps its own period
constexpr int32_t kMissileSpeed = 8;      // pixels per frame of a missile
constexpr int32_t kChainSpeed = 16;       // pixels per frame of the boss's chain bullets
constexpr int32_t kMissileFireBase = 60;  // a launcher fires every 60, 80, 100 or 120 frames
constexpr int32_t kMissileFireStep = 20;
constexpr int32_t kMissileFireChoices = 4;

// The start position and first picture of a spawn of this type: x at random along the top, stored less the
// half pixel.
void PlaceEnemy(Enemy& e, int32_t type) {
  const EnemyKind& kind = g_EnemyKinds[type];
  float x = static_cast<float>(Rand() % kind.xRange), hp = g_HalfPixel;
  auto top = static_cast<float>(kind.top), size = static_cast<float>(kind.size);
  SetQuad(e.quad, x - hp, top - hp, x + size - hp, top + size - hp, kind.u0, 0, kind.u1, 1);
}

bool IsFree(const Enemy& e) { return e.active == 0 && e.animPeriod != kExploding; }

void Enter(Enemy& e, int32_t type) {
  e.active = 1;
  e.type = type;
  e.animPeriod = g_EnemyKinds[type].animPeriod;
  e.animCount = 0;
}

// Waves 0 to 3 start the slot's path from the beginning; later spawns resume it.
void WaveSpawn(Enemy& e) {
  Enter(e, g_WaveNo);
  e.animFrame = e.dx = e.dy = e.pathStep = e.pathWait = 0;
  PlaceEnemy(e, g_WaveNo);
  g_EnemiesAppeared += 1;
}

void SpiralSpawn(int slot, int32_t firePeriod) {
  Enemy& e = g_Enemies[slot];
  Enter(e, kSpiralType);
  e.firePeriod = firePeriod;
  PlaceEnemy(e, kSpiralType);
  g_SpiralRings[slot] = 0;
  g_EnemiesAppeared += 1;
}

void BeamSpawn(Enemy& e, int32_t firePeriod) {
  Enter(e, kBeamType);
  e.firePeriod = firePeriod;
  PlaceEnemy(e, kBeamType);
  g_EnemiesAppeared += 1;
}

void MissileSpawn(Enemy& e) {
  e.active = 1;
  e.type = kMissileType;
  e.animCount = kFacingDown;
  PlaceEnemy(e, kMissileType);
  g_EnemiesAppeared += 1;
}

// True on the frames a phase refills its free slots.
bool RefillFrame(StagePhaseId id, int32_t f) {
  const StagePhase& phase = g_StageSchedule[id];
  return f % phase.refillEvery == 0 && f > phase.start && f < phase.refillEnd;
}

void Waves(int32_t f) {
  if (f == g_StageSchedule[kWavesPhase].start) {
    g_EnemyCount = g_WaveSizes[g_WaveNo];
    for (int i = 0; i < kSetUpEnemies; ++i) g_Enemies[i].active = 1;
    g_EnemiesAppeared += kSetUpEnemies;
  }
  if (f > 0 && f % kWaveFrames == 0 && f <= g_StageSchedule[kSpiralPhase].start && g_WaveNo < kWaveCount - 1) {
    g_WaveNo += 1;
    g_EnemyCount = g_WaveSizes[g_WaveNo];
  }
  if (RefillFrame(kWavesPhase, f)) {
    int spawned = 0;
    for (int i = 0; i < g_EnemyCount && i < kEnemySlots && spawned < kSpawnsPerTick; ++i) {
      if (IsFree(g_Enemies[i])) WaveSpawn(g_Enemies[i]), ++spawned;
    }
  }
}

// One of the two spiral enemies fires while the other keeps silent; a respawn keeps it so.
void SpiralPhase(int32_t f) {
  if (f == g_StageSchedule[kSpiralPhase].start) {
    for (int i = 2; i < kEnemySlots; ++i) g_Enemies[i].active = 0;
    for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) SpiralSpawn(i, i == 0 ? kSpiralFire : kSilent);
    ClearEnemyShots();
  }
  if (RefillFrame(kSpiralPhase, f)) {
    for (int i = 0; i < g_EnemyCount && i < 2; ++i) {
      if (!IsFree(g_Enemies[i])) continue;
      int32_t partner = g_Enemies[1 - i].firePeriod, own = g_Enemies[i].firePeriod;
      SpiralSpawn(i, partner == kSilent ? kSpiralFire : (partner <= kSpiralFire ? kSilent : own));
    }
  }
}

void BeamPhase(int32_t f) {
  if (f == g_StageSchedule[kBeamPhase].start) {
    g_EnemyCount = 2;
    g_BeamTurn = 0;
    BeamSpawn(g_Enemies[0], kBeamFire);
    BeamSpawn(g_Enemies[1], kSilent);
    ClearEnemyShots();
  }
  if (RefillFrame(kBeamPhase, f)) {
    int32_t v = kNoBeamSeen;  // the fire period of the last slot still in play
    for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
      Enemy& e = g_Enemies[i];
      if (!IsFree(e)) {
        v = e.firePeriod;
        continue;
      }
      BeamSpawn(e, v <= kBeamFire ? kSilent : (v == kSilent ? kBeamFire : e.firePeriod));
    }
  }
}

// Per direction: the unit step of missiles and chain bullets.
constexpr int32_t kStepX[kDirections] = {0, 1, 0, -1, -1, 1, 1, -1};
constexpr int32_t kStepY[kDirections] = {-1, 0, 1, 0, -1, -1, 1, 1};

// Per direction (x, y pairs): a missile's offset from its launcher, and its size.
constexpr int32_t kMissileOffset[2 * kDirections] = {16, 12, 12, 16, 16, 12, 12, 16, 12, 12, 12, 12, 12, 12, 12, 12};
constexpr int32_t kMissileSize[2 * kDirections] = {16, 24, 24, 16, 16, 24, 24, 16, 24, 24, 24, 24, 24, 24, 24, 24};

void SetDirectionSteps(int32_t speed) {
  for (int d = 0; d < kDirections; ++d) {
    g_DirStepX[d] = kStepX[d] * speed;
    g_DirStepY[d] = kStepY[d] * speed;
  }
}

void MissilePhase(int32_t f) {
  if (f == g_StageSchedule[kMissilePhase].start) {
    for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
      g_Enemies[i].firePeriod = kMissileFireBase + kMissileFireStep * (Rand() % kMissileFireChoices);
      MissileSpawn(g_Enemies[i]);
    }
    for (EnemyShot& shot : g_EnemyShots) shot.active = shot.dx = shot.dy = 0;
    SetSpriteQuad(g_BurstQuad, kWholePicture, 0, 0, kBurstSize, kBurstSize);
    std::copy(std::begin(kMissileOffset), std::end(kMissileOffset), g_MissileOffset);
    std::copy(std::begin(kMissileSize), std::end(kMissileSize), g_MissileSize);
    SetDirectionSteps(kMissileSpeed);
  }
  if (RefillFrame(kMissilePhase, f)) {
    for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
      if (IsFree(g_Enemies[i])) MissileSpawn(g_Enemies[i]);
    }
  }
}

void BossArrives() {
  RewindSoundSlot(kSlotMusic);
  g_EnemyCount = 1;
  Enemy& boss = g_Enemies[0];
  boss.active = 1;
  boss.type = kBossType;
  boss.animPeriod = g_EnemyKinds[kBossType].animPeriod;
  boss.firePeriod = kBossRestFire;
  PlaceEnemy(boss, kBossType);
  g_Enemies[1].active = 0;
  g_Enemies[1].animPeriod = g_EnemyKinds[kBossType].animPeriod;
  Enemy& pupil = g_Enemies[2];
  pupil.active = 1;
  // The pupil starts looking down.
  const int32_t* look = g_PupilOffset[kFacingDown];
  float x = static_cast<float>(Trunc(boss.quad.v[0].x) + look[0]) - g_HalfPixel;
  float y = static_cast<float>(Trunc(boss.quad.v[0].y) + look[1]) - g_HalfPixel;
  const float* uv = kBossPupilUV;
  auto size = static_cast<float>(kPupilSize);
  SetQuad(pupil.quad, x, y, x + size, y + size, uv[0], uv[1], uv[2], uv[3]);
  SetDirectionSteps(kChainSpeed);
  g_HeadReaims = g_BossHits = g_BossBreaks = g_BossExplosionStep = 0;
  for (HitSpark& spark : g_HitSparks) spark.active = 0;
  for (int i = 3; i < kEnemySlots; ++i) g_Enemies[i].active = 0;
  ClearEnemyShots();
  RestartSoundSlot(kSlotBossMusic);
}

bool BossDown() { return g_Enemies[0].type >= kBossType && g_Enemies[0].active == 0; }

}  // namespace

StagePhaseId PhaseAfterStart(int32_t f) {
  if (f >= kBossFrame) return kStagePhases;
  for (int id = kStagePhases - 1; id >= 0; --id) {
    if (f > g_StageSchedule[id].start) return static_cast<StagePhaseId>(id);
  }
  return kStagePhases;
}

void UpdateEnemies() {
  int32_t f = g_FrameCount;
  Waves(f);
  SpiralPhase(f);
  BeamPhase(f);
  MissilePhase(f);
  if (f == kBossFrame) BossArrives();
  if (f > 0 && f % kWaveFrames == 0 && !BossDown()) {
    RestartSoundSlot(kSlotCue);
  }
  StagePhaseId phase = PhaseAfterStart(f);
  if (phase != kStagePhases && g_StageSchedule[phase].evades) EvadePlayerShots();
  if (phase != kStagePhases && g_StageSchedule[phase].facesShip) FaceEnemiesToPlayer();
  AnimateEnemies();
  MoveEnemies();
}
