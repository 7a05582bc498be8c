// Enemy animation: sprite frames of the living, explosions of the destroyed, and the boss's life after
// each break up to its final destruction, which ends the stage.
#include "game/game.h"
#include "sound/sound.h"

namespace {

constexpr int32_t kSpiralFrames = 3;
constexpr int32_t kBeamFrames = 4;            // the frames of g_Type5Frames
constexpr int32_t kExplosionFrames = 5;       // a small enemy's, and each of the boss's breaks
constexpr int32_t kLastExplosionFrames = 10;  // each of the boss's three final explosions
constexpr int32_t kFinalExplosions = 3;
constexpr int32_t kAfterExplosionPeriod = 10;  // animPeriod of a slot whose explosion is over
constexpr int kBossParts = 3;                  // slots 0 to 2: the boss's body, flash and pupil

// Advances the animation frame of a living enemy of types 0 to 5 and shows its sheet column.
void NextFrame(int slot, Enemy& e) {
  float start, width;
  if (e.type < kSpiralType) {
    e.animFrame ^= 1;
    start = kColumn4 * e.type + kColumn8 * e.animFrame;
    width = kColumn8;
  } else if (e.type == kSpiralType) {
    e.animFrame = e.animFrame + 1 >= kSpiralFrames ? 0 : e.animFrame + 1;
    start = kColumn6 * e.animFrame;
    width = kColumn6;
  } else {
    e.animFrame = e.animFrame + 1 >= kBeamFrames ? 0 : e.animFrame + 1;
    // The enemy whose beam is out holds its first frame.
    if (g_EnemyShots[0].active && g_BeamTurn == slot) e.animFrame = 0;
    start = g_EnemyKinds[kBeamType].u0 + kColumn6 * g_Type5Frames[e.animFrame];
    width = kColumn6;
  }
  SetQuadU(e.quad, start, start + width);
}

void Animate(int slot, Enemy& e) {
  if (e.type >= kMissileType) return;
  int32_t c = e.animCount;
  e.animCount = c + 1;
  if (c <= e.animPeriod) return;
  NextFrame(slot, e);
  e.animCount = 0;
}

// After a break the boss comes back, showing its damage; after the sixth it explodes three times and
// the stage is cleared. True when the stage was cleared and the pass must stop.
bool BossAfterExplosion(Enemy& boss) {
  int32_t breaks = g_BossBreaks;
  int32_t& step = g_BossExplosionStep;
  g_Enemies[2].active = 1;
  boss.active = 1;
  boss.firePeriod = kBossRestFire;
  if (breaks < kBossBouts) {
    int32_t column = CurrentBout(breaks).damageColumn;
    SetQuadU(boss.quad, kColumn4 * column, kColumn4 * column + kColumn4);
    return false;
  }
  step += 1;
  g_Enemies[2].active = 0;
  g_Enemies[1].active = 0;
  boss.active = 0;
  if (step >= kFinalExplosions) {
    for (int i = 0; i < kBossParts; ++i) g_Enemies[i].animPeriod = kAfterExplosionPeriod;
    g_ClearPhase = 1;
    g_ClearWait = 0;
    RewindSoundSlot(kSlotBossMusic);
    return true;
  }
  boss.animCount = 0;
  boss.animPeriod = kExploding;
  SetQuadU(boss.quad, kBossColumn3 * step, kBossColumn3 * (step + 1));
  return false;
}

// True when the stage was cleared.
bool Explode(Enemy& e) {
  bool boss = e.type == kBossType;
  int32_t limit = boss && g_BossBreaks >= kBossBouts ? kLastExplosionFrames : kExplosionFrames;
  e.animCount += 1;
  if (e.animCount <= limit) {
    if (!boss && e.animCount % 2 == 0) {
      float left = kColumn3 * (e.animCount / 2);
      SetQuadUV(e.quad, left, 0, left + kColumn3, 1);
    }
    return false;
  }
  e.animPeriod = kAfterExplosionPeriod;
  e.animCount = kAfterExplosionPeriod + 1;
  return boss && BossAfterExplosion(e);
}

}  // namespace

void AnimateEnemies() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    Enemy& e = g_Enemies[i];
    if (e.active) {
      Animate(i, e);
    } else if (e.animPeriod == kExploding && Explode(e)) {
      return;
    }
  }
}
