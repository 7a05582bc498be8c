// Enemy movement along random paths, sidesteps away from player shots, and aiming at the ship.
#include <cmath>

#include "game/game.h"

int32_t g_MovePatterns[kEnemySlots][kPathLength];

// By pattern direction 0..8; directions 1 and 4 both go straight down, so no pattern stands still.
const int32_t g_PathStepX[9] = {-4, 0, 4, -4, 0, 4, -4, 0, 4};
const int32_t g_PathStepY[9] = {4, 4, 4, 0, 4, 0, -4, -4, -4};

namespace {

constexpr int32_t kEvasiveMark = 9000;

// The dodge: a player shot seen as kShotWidth wide makes an enemy of kDodgerSize step kDodge pixels aside
// (and up) when it comes from below within one enemy height, or from a side within kSideReach.
constexpr int32_t kShotWidth = 8;
constexpr int32_t kDodgerSize = 48;
constexpr int32_t kSideReach = 16;
constexpr int32_t kAboveReach = 8;  // a side shot this far above the enemy's top still counts
constexpr int32_t kDodge = 8;

// Past these ratios of |dy| to |dx| an aim leaves the straight direction: the tangents of 22.5 and 67.5
// degrees, so that each direction covers a 45-degree sector around it.
constexpr float kTan22 = 0.414214f, kTan67 = 2.414214f;

void ShiftX(Enemy& e, float amount) { MoveSpriteQuad(e.quad, amount, 0); }
void ShiftY(Enemy& e, float amount) { MoveSpriteQuad(e.quad, 0, amount); }

// Enemies turn back at the sides and at their kind's top; below the playfield small enemies leave play,
// while the boss turns back there too.
void KeepInBounds(Enemy& e) {
  const EnemyKind& kind = KindOf(e.type);
  auto right = static_cast<float>(kFieldWidth - kind.size), bottom = static_cast<float>(kFieldHeight - kind.size);
  auto top = static_cast<float>(kind.top);
  if (e.quad.v[0].x < 0) ShiftX(e, -e.quad.v[0].x), e.dx = -e.dx;
  if (e.quad.v[0].x > right) ShiftX(e, right - e.quad.v[0].x), e.dx = -e.dx;
  if (e.quad.v[0].y < top) ShiftY(e, top - e.quad.v[0].y), e.dy = -e.dy;
  bool below = e.quad.v[0].y > bottom;
  if (below && e.type == kBossType) ShiftY(e, bottom - e.quad.v[0].y), e.dy = -e.dy;
  if (below && e.type != kBossType) e.active = 0;
}

void TakeNextPair(int slot, Enemy& e) {
  const int32_t* row = g_MovePatterns[slot];
  int32_t d = row[e.pathStep];
  e.dx = g_PathStepX[d];
  e.dy = g_PathStepY[d];
  e.pathWait = row[e.pathStep + 1];
  e.pathStep += 2;
  if (e.pathStep > kPathLength - 2) e.pathStep = 0;
}

bool HeldByOwnBeam(int slot, const Enemy& e) {
  return e.type == kBeamType && g_EnemyShots[0].active && e.pathWait < kEvasiveMark && slot == g_BeamTurn;
}

// Sets a one-frame sidestep; also up as far unless the enemy is at the top.
void Sidestep(Enemy& e, int32_t dx, int32_t topLimit) {
  int32_t ey = Trunc(e.quad.v[0].y);
  e.dx = dx;
  e.dy = ey <= topLimit ? 0 : -kDodge;
  e.pathWait = kEvasiveStep;
}

// True when the shot made the enemy step aside.
bool Evade(Enemy& e, const SpriteObject& shot) {
  int32_t ex = Trunc(e.quad.v[0].x), ey = Trunc(e.quad.v[0].y);
  int32_t sx = Trunc(shot.quad.v[0].x), sy = Trunc(shot.quad.v[0].y);
  bool inColumns = ex <= sx + kShotWidth && sx <= ex + kDodgerSize;
  if (inColumns && ey + kDodgerSize <= sy && sy <= ey + 2 * kDodgerSize) {
    // A shot closing in from below: step away from its side (dead centre sends the enemy right).
    Sidestep(e, sx + kShotWidth / 2 <= ex + kDodgerSize / 2 ? kDodge : -kDodge, 0);
    return true;
  }
  if (ey - kAboveReach <= sy && sy <= ey + kDodgerSize) {
    if (sx + kShotWidth <= ex && sx >= ex - kSideReach) {
      Sidestep(e, kDodge, kFieldTop);
      return true;
    }
    if (sx >= ex + kDodgerSize && sx + kShotWidth <= ex + kDodgerSize + kSideReach) {
      Sidestep(e, -kDodge, kFieldTop);
      return true;
    }
  }
  return false;
}

}  // namespace

void MoveEnemies() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    Enemy& e = g_Enemies[i];
    if (e.active == 0) continue;
    // The boss stands still while its salvo is out; so does a beam enemy while its beam is.
    if (e.type == kBossType && g_EnemyShots[0].active) return;
    if (HeldByOwnBeam(i, e)) continue;
    if (e.pathWait > kEvasiveMark) e.pathWait -= kEvasiveMark;
    if (e.pathWait > 0) {
      MoveSpriteQuad(e.quad, static_cast<float>(e.dx), static_cast<float>(e.dy));
      KeepInBounds(e);
      e.pathWait -= 1;
    } else {
      TakeNextPair(i, e);
    }
    int32_t size = KindOf(e.type).size;
    int32_t left = Trunc(e.quad.v[0].x), top = Trunc(e.quad.v[0].y);
    e.hitRect = HitRect{left, top, left + size, top + size};
  }
}

void EvadePlayerShots() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    Enemy& e = g_Enemies[i];
    if (e.active != 1) continue;
    for (int s = 0; s < kPlayerShots; ++s) {
      if (g_PlayerShots[s].active && Evade(e, g_PlayerShots[s])) break;
    }
  }
}

void FaceEnemiesToPlayer() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    Enemy& e = g_Enemies[i];
    if (e.active == 0 || e.animPeriod == kExploding) continue;
    int32_t centre = KindOf(e.type).size / 2;
    int32_t d = AimDirection(i, centre, centre, 0);
    if (d == e.animCount) continue;
    e.animCount = d;
    SetQuadU(e.quad, kColumn8 * d, kColumn8 * d + kColumn8);
  }
}

int AimDirection(int index, int offsetX, int offsetY, int fromShot) {
  if (g_PlayerAlive == 0) return kFacingDown;
  int32_t px = Trunc(g_Player.quad.v[0].x) + kShipSize / 2, py = Trunc(g_Player.quad.v[0].y) + kShipSize / 2;
  const SpriteQuad& from = fromShot ? g_EnemyShots[index].quad : g_Enemies[index].quad;
  int32_t dx = px - (Trunc(from.v[0].x) + offsetX);
  int32_t dy = py - (Trunc(from.v[0].y) + offsetY);
  int across = dx > 0 ? kFacingRight : kFacingLeft, along = dy > 0 ? kFacingDown : kFacingUp;
  if (dx == 0) return along;
  if (dy == 0) return across;
  auto ratio = static_cast<float>(std::fabs(static_cast<double>(dy) / dx));
  if (ratio <= kTan22) return across;
  if (ratio >= kTan67) return along;
  if (dx > 0) return dy < 0 ? kFacingUpRight : kFacingDownRight;
  return dy < 0 ? kFacingUpLeft : kFacingDownLeft;
}
