// Sprite quads: the vertices every picture of the game is drawn with, the kinds of cell a quad shows, and
// the small writers that fill and move them. Knows no game state, so every room may use it.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

// x, y in screen pixels (half-pixel rule applied), z 0, rhw 1, diffuse ARGB, u, v: 28 bytes.
using SpriteVertex = GfxVertex;

// Every visible object: vertices top-left, top-right, bottom-right, bottom-left, drawn as a fan.
struct SpriteQuad {
  SpriteVertex v[4];
};

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;  // shows the texture unchanged

extern float g_HalfPixel;  // 0.5 from start-up on: lands texels on pixels

// The kinds of SetSpriteQuad: which cell of its picture a quad shows. A kind with "+" is the first of a
// run of cells, one after another.
enum SpriteKind : int {
  kWholePicture = 0,   // the whole picture
  kShipCell = 1,       // the ship, facing up
  kExhaustCell = 2,    // the exhaust flame
  kShotCell = 3,       // a player shot, by the ship's facing (the cell argument)
  kWaveEnemyCell = 4,  // an enemy of a wave, by the wave number (the cell argument)
  kBulletCell = 5,     // + bullet type 0 to 5
  kSpiralCell = 11,    // the spiral enemy
  kBeamCell = 12,      // the beam enemy
  kLauncherCell = 13,  // the missile launcher, facing down
  kMissileCell = 14,   // + direction 0 to 7
  kBossCell = 22,      // the boss
  kFlashCell = 23,     // the boss's flash
  kPupilCell = 24,     // the boss's pupil
  kStripCell = 26,     // + frame 0 to 7 of an eight-frame strip
  kDigitCell = 35,     // + digit record 0 to 9, each showing 0
  kExactPicture = 45,  // the whole picture without the half-pixel offset
};

// Fills all four vertices of quad for the pixel rectangle and the texture rectangle of kind; cell is the
// facing of kShotCell and the wave of kWaveEnemyCell.
SpriteQuad& SetSpriteQuad(SpriteQuad& quad, int kind, float left, float top, float right, float bottom, int cell = 0);
// Adds dx and dy to the positions of all four vertices.
void MoveSpriteQuad(SpriteQuad& quad, float dx, float dy);
// Draws quad with texture (nothing when the texture is missing).
void DrawSpriteQuad(const GfxTexture* texture, const SpriteQuad& quad);

// Small writers for the parts of a quad the game changes in place.
void SetQuadU(SpriteQuad& quad, float left, float right);  // u of vertices 0, 3 and 1, 2
void SetQuadUV(SpriteQuad& quad, float left, float top, float right, float bottom);
void SetQuadPosition(SpriteQuad& quad, float left, float top, float right, float bottom);  // as given
void SetQuadColor(SpriteQuad& quad, uint32_t argb);
// A whole quad: positions as given, the texture rectangle, z 0, rhw 1 and the colour.
void SetQuad(SpriteQuad& quad, float left, float top, float right, float bottom, float u0, float v0, float u1, float v1,
             uint32_t argb = kOpaqueWhite);
