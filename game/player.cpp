// The player's ship: its start, its movement inside the playfield, its exhaust, and its destruction.
#include "game/game.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"

SpriteObject g_PlayerObjects[2 + kPlayerShots];
SpriteObject& g_Player = g_PlayerObjects[0];
SpriteObject& g_PlayerGas = g_PlayerObjects[1];
SpriteObject* const g_PlayerShots = g_PlayerObjects + 2;
int32_t& g_PlayerAlive = g_PlayerObjects[0].active;
int32_t& g_PlayerDX = g_PlayerObjects[0].dx;
int32_t& g_PlayerDY = g_PlayerObjects[0].dy;
int32_t& g_PlayerFrame = g_PlayerObjects[0].type;
HitRect& g_PlayerHitRect = g_PlayerObjects[0].hitRect;
int32_t g_DeathTimer = 0;
int32_t g_ShownShipFrame = 0;
int32_t g_ExhaustTimer = 0;
uint8_t g_ExhaustRow = 0;

// clang-format off
const int32_t g_ExhaustOffset[kDirections][2] = {
    // x    y       the flame sits behind the ship, by facing
    {16, 48},     // up
    {-24, 16},    // right
    {16, -24},    // down
    {48, 16},     // left
    {33, 33},     // up-left
    {-8, 33},     // up-right
    {-8, -8},     // down-right
    {33, -8},     // down-left
};

const int32_t g_ExhaustSize[kDirections][2] = {
    // width height
    {16, 24}, {24, 16}, {16, 24}, {24, 16}, {22, 22}, {22, 22}, {22, 22}, {22, 22},
};
// clang-format on

namespace {

constexpr float kStartLeft = 296, kStartTop = 408;
constexpr int32_t kExplosionFrames = 15;
constexpr int32_t kExplosionPictureFrames = 5;  // frames each of its three pictures shows
constexpr int32_t kHitInset = 2;                // the hit rectangle lies this far inside the picture
constexpr int32_t kExhaustEvery = 3;            // frames between exhaust picture changes
// The ship's right and bottom edges stay at these: 2 pixels short of the right edge, and 24 rows clear
// of the bottom for the flame of a ship facing up.
constexpr float kShipRightLimit = kFieldWidth - 2, kShipBottomLimit = kFieldHeight - 24;

// The run is over: every sound stops, the game-over phrase plays, and the scroll offset becomes the shutter's.
void EndRun() {
  for (int k = 0; k < g_SoundSlotCount; ++k) RewindSoundSlot(k);
  g_ScrollV = 0;
  PlaySoundSlot(kSlotGameOver);
}

// The hit rectangle of the ship where its picture stands: a little inside its square.
void PlaceHitRect() {
  int32_t x = Trunc(g_Player.quad.v[0].x);
  int32_t y = Trunc(g_Player.quad.v[0].y);
  int32_t far = kShipSize - kHitInset;
  g_PlayerHitRect = HitRect{x + kHitInset, y + kHitInset, x + far, y + far};
}

void PlaceNewShip() {
  float hp = g_HalfPixel;
  float right = kStartLeft + kShipSize - hp, bottom = kStartTop + kShipSize - hp;
  SetQuad(g_Player.quad, kStartLeft - hp, kStartTop - hp, right, bottom, 0, 0, kColumn8, 1);
  g_PlayerAlive = 1;
  g_PlayerDX = 0;
  g_PlayerDY = 0;
  g_PlayerFrame = 0;
  g_ShownShipFrame = 0;
  g_DeathTimer = -1;
  g_PlayerGas.active = 1;
  g_PlayerGas.dx = 0;
  g_PlayerGas.dy = 0;
  g_PlayerGas.type = 0;
  // The new ship can be hit only where it stands, not where the old one died.
  PlaceHitRect();
  // Its flame, facing up like the ship, in the first picture row.
  auto x = static_cast<float>(Trunc(g_Player.quad.v[0].x) + g_ExhaustOffset[kFacingUp][0]);
  auto y = static_cast<float>(Trunc(g_Player.quad.v[0].y) + g_ExhaustOffset[kFacingUp][1]);
  const int32_t* size = g_ExhaustSize[kFacingUp];
  const float* uv = kExhaustUV[0][kFacingUp];
  SetQuad(g_PlayerGas.quad, x - hp, y - hp, x + size[0] - hp, y + size[1] - hp, uv[0], uv[1], uv[2], uv[3]);
}

void FlyShip() {
  MoveSpriteQuad(g_Player.quad, static_cast<float>(g_PlayerDX), static_cast<float>(g_PlayerDY));
  ClampToPlayfield(g_Player.quad);
  if (g_PlayerFrame != g_ShownShipFrame) {
    g_ShownShipFrame = g_PlayerFrame;
    SetQuadU(g_Player.quad, g_PlayerFrame * kColumn8, g_PlayerFrame * kColumn8 + kColumn8);
  }
  PlaceHitRect();
  int32_t x = Trunc(g_Player.quad.v[0].x);
  int32_t y = Trunc(g_Player.quad.v[0].y);
  // The flame follows at whole pixels; its picture changes only every third frame.
  const int32_t* offset = g_ExhaustOffset[g_PlayerFrame];
  const int32_t* size = g_ExhaustSize[g_PlayerFrame];
  float gx = static_cast<float>(x + offset[0]), gy = static_cast<float>(y + offset[1]);
  SetQuadPosition(g_PlayerGas.quad, gx, gy, gx + size[0], gy + size[1]);
  if (++g_ExhaustTimer >= kExhaustEvery) {
    AnimateExhaust();
    g_ExhaustTimer = 0;
  }
}

void Explode() {
  g_DeathTimer += 1;
  if (g_DeathTimer >= kExplosionFrames) {
    ResetPlayer();
    return;
  }
  if (g_DeathTimer % kExplosionPictureFrames == 0) {
    float left = (g_DeathTimer / kExplosionPictureFrames) * kColumn3;
    SetQuadUV(g_Player.quad, left, 0, left + kColumn3, 1);
  }
}

}  // namespace

void ResetPlayer() {
  if (g_PlayerAlive != 0) {
    for (int i = 0; i < kPlayerShots; ++i) g_PlayerShots[i].active = 0;
  } else {
    if (g_Life > 0) g_Life -= 1;
    if (g_Life == 0) {
      EndRun();
      return;
    }
    // Shots still in flight keep flying across the new ship's arrival.
  }
  PlaceNewShip();
}

void UpdatePlayer() {
  if (g_PlayerAlive != 0) {
    FlyShip();
  } else {
    Explode();
  }
}

void ClampToPlayfield(SpriteQuad& quad) {
  // Below the score bar, and inside the right and bottom limits.
  auto top = static_cast<float>(kFieldTop);
  if (quad.v[0].x < 0) MoveSpriteQuad(quad, 0 - quad.v[0].x, 0);
  if (quad.v[0].y < top) MoveSpriteQuad(quad, 0, top - quad.v[0].y);
  if (quad.v[2].x > kShipRightLimit) MoveSpriteQuad(quad, kShipRightLimit - quad.v[2].x, 0);
  if (quad.v[2].y > kShipBottomLimit) MoveSpriteQuad(quad, 0, kShipBottomLimit - quad.v[2].y);
}

void AnimateExhaust() {
  g_ExhaustRow ^= 1;
  const float* uv = kExhaustUV[g_ExhaustRow == 1 ? 0 : 1][g_PlayerFrame];
  SetQuadUV(g_PlayerGas.quad, uv[0], uv[1], uv[2], uv[3]);
}
