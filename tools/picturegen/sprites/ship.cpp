// The boy's starship: its eight facings, its exhaust flames and its shots.
#include <cmath>
#include <span>

#include "kit/spritekit.h"
#include "sprite/sheet_layout.h"
#include "sprites/sprites.h"

namespace {

// Facing angles in the game's direction order: up, right, down, left, up-left, up-right,
// down-right, down-left (clockwise from up).
const float kFacingDegrees[8] = {0, 90, 180, 270, 315, 45, 135, 225};

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// One lit part of the ship: a shape in ship units and the ball that lights it.
struct ShipPart {
  float (*distance)(Vec);  // signed distance in ship units
  Vec lightCentre;         // centre of the lighting ball, ship units
  float lightRadius;
  const Ramp* ramp;
  float toneBias;         // added to the light, to lift or sink a part
  bool mirrored = false;  // one outline for both sides: light each side itself
};

void DrawPart(Image& img, const Frame& f, const ShipPart& part, bool smooth) {
  float lr = part.lightRadius * f.scale;
  auto shape = [&](Vec p) { return part.distance(f.ToLocal(p)) * f.scale; };
  PaintShape(img, BoxAround(f.origin, 26 * f.scale), shape, [&](Vec p, float) {
    Vec c = part.lightCentre;
    if (part.mirrored && f.ToLocal(p).x > 0) c.x = -c.x;
    float light = SphereLight(p, f.ToPicture(c), lr);
    return RampColor(*part.ramp, light + part.toneBias, smooth);
  });
}

float Hull(Vec p) { return SdEllipse(p, {0, 1}, 11, 18); }

float Wing(Vec p) {
  static const Vec kWing[] = {{-8, -1}, {-18, 8}, {-18.5f, 12.5f}, {-15.5f, 15}, {-8, 13.5f}};
  Vec m{-std::fabs(p.x), p.y};  // both wings from one outline
  return SdPolygon(m, kWing);
}

float WingLights(Vec p) { return SdCircle({std::fabs(p.x), p.y}, {16, 12.2f}, 1.7f); }
float Engine(Vec p) { return SdBox(p, {0, 19}, {5.5f, 3.5f}, 2); }
float HullStripe(Vec p) { return std::max(Hull(p), SdBox(p, {0, 11}, {20, 1.6f})); }
float Nose(Vec p) { return SdCircle(p, {0, -14.5f}, 2.6f); }
float Canopy(Vec p) { return SdCircle(p, {0, -5}, 7.6f); }

// The boy under the canopy, and its glint.
float Head(Vec p) { return SdCircle(p, {0, -5}, 4.7f); }
float Hair(Vec p) { return std::max(Head(p), -p.y - 4.4f); }
float Eyes(Vec p) { return SdCircle({std::fabs(p.x), p.y}, {1.9f, -6.3f}, 0.95f); }
float CanopyGlint(Vec p) { return SdCircle(p, {-3.6f, -9.2f}, 1.4f); }

// The empty canopy: the glass catches the light in a curved streak and a small glint.
float CanopyStreak(Vec p) {
  Vec q = p - Vec{0, -5};
  return std::max(std::fabs(Length(q) - 4.9f) - 0.9f, (q.x + q.y) * 0.7071f + 0.8f);
}
float EmptyCanopyGlint(Vec p) { return SdCircle(p, {2.6f, -1.6f}, 0.9f); }

// The parts in the order they are painted, each over the ones before: the ship, then what shows
// under its canopy.
// clang-format off
const ShipPart kShip[] = {
    // shape           light centre  radius  ramp            tone bias  mirrored
    {Wing,             {-13, 8},     9,      &ramps::kRed,   0.05f,     true},
    {WingLights,       {-16, 12},    3,      &ramps::kGold,  0.3f,      true},
    {Engine,           {0, 18},      6,      &ramps::kMetal, 0},
    {Hull,             {0, 0},       16,     &ramps::kHull,  0.08f},
    {HullStripe,       {0, 4},       12,     &ramps::kRed,   0.1f},
    {Nose,             {0, -15},     3,      &ramps::kRed,   0.15f},
    {Canopy,           {0, -5},      8,      &ramps::kGlass, 0},
};
const ShipPart kBoyAboard[] = {
    {Head,             {0, -5},      5,      &ramps::kSkin,  0.3f},
    {Hair,             {0, -4},      5,      &ramps::kHair,  0.1f},
    {Eyes,             {0, 0},       1,      &ramps::kMetal, -1},
    {CanopyGlint,      {-4, -10},    1,      &ramps::kGlass, 1},
};
const ShipPart kEmptyCanopy[] = {
    {CanopyStreak,     {-4, -10},    1,      &ramps::kGlass, 1},
    {EmptyCanopyGlint, {2, -2},      1,      &ramps::kGlass, 1},
};
// clang-format on

}  // namespace

void DrawShip(Image& img, const Frame& frame, bool smooth, bool boyAboard) {
  for (const ShipPart& part : kShip) DrawPart(img, frame, part, smooth);
  using Parts = std::span<const ShipPart>;
  for (const ShipPart& part : boyAboard ? Parts(kBoyAboard) : Parts(kEmptyCanopy)) DrawPart(img, frame, part, smooth);
}

Image PaintJiki() {
  Image sheet = KeyedSheet(384, 48);
  for (int d = 0; d < 8; ++d)
    PaintKeyedCell(sheet, {d * 48, 0, d * 48 + 48, 48}, {}, [&](Image& c) {
      DrawShip(c, Frame{{24, 24}, Radians(kFacingDegrees[d]), 1}, false);
    });
  return sheet;
}

namespace {

// Where the exhaust sits beside the ship and how big it is drawn, by direction.
struct ExhaustPlace {
  int dx, dy;  // offset from the ship's top-left
  int w, h;    // size on screen
};
const ExhaustPlace kExhaustPlace[8] = {
    {16, 48, 16, 24}, {-24, 16, 24, 16}, {16, -24, 16, 24}, {48, 16, 24, 16},
    {33, 33, 22, 22}, {-8, 33, 22, 22},  {-8, -8, 22, 22},  {33, -8, 22, 22},
};

// A flame from its base along a direction, hottest at the base and the centre line.
void DrawFlame(Image& c, Vec base, Vec dir, float len, float width, float flicker) {
  // Full width near the nozzle, rounding off to a point: r = width * sqrt(1 - t).
  auto radiusAt = [&](float t) { return width * std::sqrt(std::max(0.0f, 1 - t)) + 0.5f; };
  auto alongOf = [&](Vec p) { return std::clamp(Dot(p - base, dir) / len, 0.0f, 1.0f); };
  auto flame = [&](Vec p) {
    float t = alongOf(p);
    return Length(p - (base + dir * (t * len))) - radiusAt(t);
  };
  PaintShape(c, {0, 0, c.w, c.h}, flame, [&](Vec p, float d) {
    float t = alongOf(p);
    float inner = std::clamp(-d / radiusAt(t), 0.0f, 1.0f);
    float wave = 0.08f * std::sin(t * 9 + flicker);
    return RampColor(ramps::kFire, 0.25f + inner * 0.9f - t * 0.55f + wave);
  });
}

void DrawExhaustCell(Image& c, int d, int row) {
  const ExhaustPlace& q = kExhaustPlace[d];
  float sx = static_cast<float>(c.w) / q.w, sy = static_cast<float>(c.h) / q.h;
  // The nozzle's centre in ship pixels, then in this cell's pixels.
  // The flame starts at the ship's tail, so its fullest part shows.
  Vec nozzle = Vec{24, 24} + Rotate({0, d < 4 ? 24.5f : 22.5f}, Radians(kFacingDegrees[d]));
  Vec base{(nozzle.x - q.dx) * sx, (nozzle.y - q.dy) * sy};
  Vec dir = Rotate({0, 1}, Radians(kFacingDegrees[d]));
  float reach = (d < 4 ? 22.0f : 19.0f) * (row == 0 ? 0.8f : 1.0f);
  DrawFlame(c, base, dir, reach, (d < 4 ? 5.4f : 4.8f) + row * 0.5f, row * 2.1f + d);
}

}  // namespace

Image PaintGas() {
  Image sheet = KeyedSheet(174, 48);
  for (int row = 0; row < 2; ++row)
    for (int d = 0; d < 8; ++d)
      PaintKeyedCell(sheet, CellBox(kExhaustUV[row][d], 174, 48), {false},
                     [&](Image& c) { DrawExhaustCell(c, d, row); });
  return sheet;
}

namespace {

// A shot: a short warm bolt along a line, white-hot in the middle.
void DrawBolt(Image& c, Vec a, Vec b, float radius) {
  auto bolt = [&](Vec p) { return SdSegment(p, a, b, radius); };
  PaintShape(c, {0, 0, c.w, c.h}, bolt, [&](Vec, float d) {
    float inner = -d / radius;
    return inner > 0.62f ? ink::kWhite : inner > 0.36f ? ink::kCream : inner > 0.14f ? ink::kYellow : ink::kOrange;
  });
}

// The shot in its four cells: upright, lying, leaning like a backslash, leaning like a slash.
struct Bolt {
  Vec a, b;
  float radius;
};
const Bolt kBolts[4] = {
    {{4, 3.6f}, {4, 8.4f}, 3.6f},
    {{3.2f, 4}, {7.8f, 4}, 3.6f},
    {{3, 3}, {6, 6}, 3.1f},
    {{7, 2.9f}, {3.5f, 6.1f}, 3.1f},
};

}  // namespace

Image PaintTama() {
  Image sheet = KeyedSheet(40, 12);
  const KeyStyle bare{false, false};
  for (int i = 0; i < 4; ++i) {
    const Bolt& b = kBolts[i];
    PaintKeyedCell(sheet, CellBox(kShotUV[i], 40, 12), bare, [&](Image& c) { DrawBolt(c, b.a, b.b, b.radius); });
  }
  return sheet;
}
