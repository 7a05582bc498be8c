// Enemy bullets: the six round kinds of the small enemies and the eight-way missiles.
#include <cmath>

#include "kit/spritekit.h"
#include "sprite/sheet_layout.h"
#include "sprites/sprites.h"

namespace {

// Bright core, saturated rim, deep edge: readable on light clouds and dark water alike.
struct BulletInks {
  Color edge, rim, glow, core;
};
const BulletInks kCyan{ink::kNavyBlue, ink::kCyan, ink::kIceCyan, ink::kWhite};
const BulletInks kPink{ink::kPlum, ink::kMagenta, ink::kBlush, ink::kWhite};
// A deep violet rim, darker than the needle stage's mid-tone crystals, so the bullet reads on them too.
const BulletInks kViolet{ink::kIndigo, ink::kPurple, ink::kLavender, ink::kWhite};

template <class Distance>
void DrawGlow(Image& c, float depth, const BulletInks& k, Distance distance) {
  PaintShape(c, {0, 0, c.w, c.h}, distance, [&](Vec, float d) {
    float inner = -d / depth;
    return inner > 0.62f ? k.core : inner > 0.38f ? k.glow : inner > 0.14f ? k.rim : k.edge;
  });
}

void DrawOrb(Image& c, float radius, const BulletInks& k) {
  Vec o{c.w / 2.0f, c.h / 2.0f};
  DrawGlow(c, radius, k, [&](Vec p) { return SdCircle(p, o, radius); });
}

}  // namespace

Image PaintTekiDan1() {
  Image sheet = KeyedSheet(96, 32);
  const KeyStyle bare{false, true};
  PaintKeyedCell(sheet, CellBox(kBulletUV[0], 96, 32), bare, [](Image& c) {
    DrawGlow(c, 5, kCyan, [](Vec p) { return SdTaper(p, {6, 16.5f}, {6, 3.5f}, 5.3f, 2.6f); });
  });
  // The balls are ringed in navy out to their cells' edges, so that their white cores stand off any
  // sky around them, the sunny day's pale clouds as much as the dark water.
  const KeyStyle ringed{true, true};
  PaintKeyedCell(sheet, CellBox(kBulletUV[1], 96, 32), ringed, [](Image& c) { DrawOrb(c, 5.4f, kPink); });
  PaintKeyedCell(sheet, CellBox(kBulletUV[2], 96, 32), ringed, [](Image& c) { DrawOrb(c, 5.4f, kViolet); });
  PaintKeyedCell(sheet, CellBox(kBulletUV[3], 96, 32), ringed, [](Image& c) {
    DrawOrb(c, 7.4f, kCyan);
    FillShape(c, ink::kWhite, [](Vec p) { return SdStar(p, {8, 8}, 4, 5.5f, 1.4f, 0); });
  });
  // The spiral ball comes twelve at a time in the densest pattern, so it fills its whole cell:
  // a round ball with a five-point flower of glow around a white core, ringed in navy.
  PaintKeyedCell(sheet, CellBox(kBulletUV[4], 96, 32), {true, true}, [](Image& c) {
    FillShape(c, ink::kPink, [](Vec p) { return SdCircle(p, {6, 6}, 5.2f); });
    FillShape(c, ink::kBlush, [](Vec p) { return SdStar(p, {6, 6}, 5, 4.6f, 2.6f); });
    FillShape(c, ink::kWhite, [](Vec p) { return SdCircle(p, {6, 6}, 2.1f); });
  });
  PaintKeyedCell(sheet, CellBox(kBulletUV[5], 96, 32), ringed, [](Image& c) { DrawOrb(c, 14.6f, kCyan); });
  return sheet;
}

namespace {

const float kMissileDegrees[8] = {0, 90, 180, 270, 315, 45, 135, 225};

// The missile's parts, nose-up around the cell centre; both fins from one outline.
float MissileGlow(Vec p) { return SdCircle(p, {0, 8.5f}, 2.2f); }
float MissileFins(Vec p) {
  return SdPolygon({std::fabs(p.x), p.y}, std::vector<Vec>{{0, 2}, {5.5f, 7.5f}, {5.5f, 9}, {0, 7}});
}
float MissileBody(Vec p) { return SdBox(p, {0, 1}, {2.6f, 6}, 2.4f); }
float MissileNose(Vec p) {
  return SdPolygon({std::fabs(p.x), p.y}, std::vector<Vec>{{0, -9.5f}, {2.7f, -4}, {0, -3.5f}});
}

// A small, sharp missile drawn nose-up around the cell centre, then turned.
void DrawMissile(Image& c, int d) {
  Frame f{{c.w / 2.0f, c.h / 2.0f}, kMissileDegrees[d] * kPi / 180, d < 4 ? 1.0f : 0.95f};
  auto local = [&](auto sd) { return [&, sd](Vec p) { return sd(f.ToLocal(p)) * f.scale; }; };
  FillShape(c, ink::kBlush, local(MissileGlow));
  FillShape(c, ink::kPink, local(MissileFins));
  DrawLit(c, ramps::kHull, f.ToPicture({-1, 0}), 6, 0.1f, local(MissileBody));
  FillShape(c, ink::kMagenta, local(MissileNose));
}

}  // namespace

Image PaintTekiDan2() {
  Image sheet = KeyedSheet(88, 48);
  for (int d = 0; d < 8; ++d) {
    // A pixel is left empty at each side of a cell, so that a missile drawn at whole-pixel positions
    // never picks up its neighbour's edge.
    Box cell = CellBox(kMissileUV[d], 88, 48);
    Box inner{cell.x0 + 1, cell.y0 + 1, cell.x1 - 1, cell.y1 - 1};
    PaintKeyedCell(sheet, inner, {}, [&](Image& c) { DrawMissile(c, d); });
  }
  return sheet;
}
