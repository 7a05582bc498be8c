// Sprite quads: filling them by kind with the half-pixel rule, moving them, drawing them.
#include <cmath>

#include "shell/shell.h"
#include "sprite/sheet_layout.h"
#include "sprite/sprite.h"

// Starts at 0, so SetSpriteQuad adds no offset until this is set (0.5 from start-up on).
float g_HalfPixel = 0;

namespace {

struct UVRect {
  float left, top, right, bottom;
};

UVRect LayoutRect(const float (&r)[4]) { return UVRect{r[0], r[1], r[2], r[3]}; }

// Maps a kind, and for some kinds its cell, to a texture rectangle; any kind not matched below
// gets the whole picture.
UVRect KindRect(int kind, int cell) {
  if (kind == kShipCell) return {0, 0, 0.125f, 1};
  if (kind == kExhaustCell) return LayoutRect(kExhaustUV[0][0]);
  // Cell must be a facing 0 to 7: facing 5 (up-right) picks kShotUV cell 3.
  if (kind == kShotCell) return LayoutRect(kShotUV[kShotCellOfFacing[cell]]);
  // Wave n starts a quarter of the sheet further right and is an eighth wide: wave 2 spans u 0.5
  // to 0.625.
  if (kind == kWaveEnemyCell) return {cell * 0.25f, 0, cell * 0.25f + 0.125f, 1};
  if (kind >= kBulletCell && kind <= kBulletCell + 5) return LayoutRect(kBulletUV[kind - kBulletCell]);
  if (kind == kSpiralCell || kind == kBeamCell) {
    // The two kinds are adjacent, so the spiral spans u 0 to 0.1667 and the beam u 0.5 to 0.6667.
    return {(kind - kSpiralCell) * 0.5f, 0, (kind - kSpiralCell) * 0.5f + 0.166666f, 1};
  }
  if (kind == kLauncherCell) return {0.25f, 0, 0.375f, 1};
  if (kind >= kMissileCell && kind <= kMissileCell + 7) return LayoutRect(kMissileUV[kind - kMissileCell]);
  if (kind == kBossCell) return {0, 0, 0.25f, 1};
  if (kind == kFlashCell) return LayoutRect(kBossFlashUV);
  if (kind == kPupilCell) return LayoutRect(kBossPupilUV);
  if (kind >= kStripCell && kind <= kStripCell + 7) {
    // Frame k spans k/8 to (k+1)/8: frame 3 spans u 0.375 to 0.5.
    return {(kind - kStripCell) * 0.125f, 0, (kind - kStripCell) * 0.125f + 0.125f, 1};
  }
  // All ten digit kinds give the same rectangle, the first tenth of the sheet.
  if (kind >= kDigitCell && kind <= kDigitCell + 9) return {0, 0, 0.1f, 1};
  return {0, 0, 1, 1};  // kWholePicture and kExactPicture
}

}  // namespace

SpriteQuad& SetSpriteQuad(SpriteQuad& quad, int kind, float left, float top, float right, float bottom, int cell) {
  // Pixel centres sit at whole coordinates, so half a pixel up and left puts each texel on a pixel.
  if (kind != kExactPicture) {
    // All four edges move together, so the size holds: left 10, right 42 become 9.5 and 41.5.
    left -= g_HalfPixel;
    top -= g_HalfPixel;
    right -= g_HalfPixel;
    bottom -= g_HalfPixel;
  }
  UVRect uv = KindRect(kind, cell);
  // SetQuad's default colour makes the quad opaque white again, replacing any earlier
  // SetQuadColor.
  SetQuad(quad, left, top, right, bottom, uv.left, uv.top, uv.right, uv.bottom);
  return quad;
}

void MoveSpriteQuad(SpriteQuad& quad, float dx, float dy) {
  for (SpriteVertex& v : quad.v) {
    v.x += dx;
    v.y += dy;
  }
}

void DrawSpriteQuad(const GfxTexture* texture, const SpriteQuad& quad) {
  g_Device->SetTexture(texture);
  g_Device->DrawQuad(quad.v);
}

void SetQuadU(SpriteQuad& quad, float left, float right) {
  // Vertices 0 and 3 are the left corners, 1 and 2 the right ones.
  quad.v[0].u = left;
  quad.v[3].u = left;
  quad.v[1].u = right;
  quad.v[2].u = right;
}

void SetQuadUV(SpriteQuad& quad, float left, float top, float right, float bottom) {
  SetQuadU(quad, left, right);
  quad.v[0].v = top;
  quad.v[1].v = top;
  quad.v[2].v = bottom;
  quad.v[3].v = bottom;
}

void SetQuadPosition(SpriteQuad& quad, float left, float top, float right, float bottom) {
  quad.v[0].x = left, quad.v[0].y = top;
  quad.v[1].x = right, quad.v[1].y = top;
  quad.v[2].x = right, quad.v[2].y = bottom;
  quad.v[3].x = left, quad.v[3].y = bottom;
}

void SetQuadColor(SpriteQuad& quad, uint32_t argb) {
  for (SpriteVertex& v : quad.v) v.diffuse = argb;
}

void SetQuad(SpriteQuad& quad, float left, float top, float right, float bottom, float u0, float v0, float u1, float v1,
             uint32_t argb) {
  SetQuadPosition(quad, left, top, right, bottom);
  SetQuadUV(quad, u0, v0, u1, v1);
  for (SpriteVertex& v : quad.v) {
    v.z = 0;
    v.rhw = 1;
    v.diffuse = argb;
  }
}
