// The boss: a great eye in four states of damage, its pupil and flash, and its chain bullets.
#include <cmath>

#include "kit/noise.h"
#include "kit/spritekit.h"
#include "sprite/sheet_layout.h"
#include "sprites/sprites.h"

namespace {

const Vec kEyeCentre{32, 29};  // the pupil roams around this point
const Ramp kSclera{{ink::kLavender, ink::kPale, ink::kWhite, ink::kWhite}};
const Ramp kLid{{ink::kPlum, ink::kPurple, ink::kViolet, ink::kLavender}};
// The petals around the eye are warm, so the boss stands off the blue, grey, violet and dark skies.
const Ramp kWarmPetal{{ink::kMaroon, ink::kRed, ink::kOrange, ink::kGold}};

void DrawPetals(Image& c, int missing) {
  for (int i = 0; i < 10; ++i) {
    if (missing > 0 && (i * 7 + 3) % 10 < missing) continue;  // chipped off
    float a = i * kPi / 5 - kPi / 2;
    Vec pc = Vec{32, 32} + Vec{std::cos(a), std::sin(a)} * 23.5f;
    auto petal = [&](Vec p) { return SdEllipse(Rotate(p - pc, -a), {0, 0}, 7.5f, 5.5f); };
    DrawLit(c, i % 2 ? kWarmPetal : ramps::kGold, pc + Vec{-2, -2}, 7, 0.1f, petal);
  }
}

// The lid's warm edge, between the petals.
void DrawWarmRing(Image& c) {
  DrawLit(c, kWarmPetal, {28, 25}, 26, 0.2f, [](Vec p) { return std::fabs(SdCircle(p, {32, 31}, 23.2f)) - 1.3f; });
}

void DrawOpenEye(Image& c) {
  DrawLit(c, kLid, {28, 25}, 26, 0.05f, [](Vec p) { return SdCircle(p, {32, 31}, 24.5f); });
  DrawWarmRing(c);
  DrawLit(c, kSclera, {29, 26}, 20, 0.2f, [](Vec p) { return SdEllipse(p, kEyeCentre, 20, 15.5f); });
  // The upper lid's shadow across the top of the white.
  auto crease = [](Vec p) { return std::max(SdEllipse(p, kEyeCentre, 20, 15.5f), -SdEllipse(p, {32, 33}, 21, 16)); };
  FillShape(c, ink::kLavender, crease);
  for (int i = -2; i <= 2; ++i) {
    Vec root{32 + i * 7.5f, 14.5f + std::fabs(static_cast<float>(i)) * 1.8f};
    Vec tip = root + Vec{i * 2.2f, -5.5f + std::fabs(static_cast<float>(i))};
    FillShape(c, ink::kOutline, [&](Vec p) { return SdTaper(p, root, tip, 1.3f, 0.6f); });
  }
}

void DrawClosedEye(Image& c) {
  DrawLit(c, kLid, {28, 25}, 26, 0.05f, [](Vec p) { return SdCircle(p, {32, 31}, 24.5f); });
  DrawWarmRing(c);
  auto lidLine = [](Vec p) { return std::max(std::fabs(SdEllipse(p, {32, 22}, 18, 12)) - 1.2f, 23 - p.y); };
  FillShape(c, ink::kOutline, lidLine);
  for (int i = -2; i <= 2; ++i) {
    Vec root{32 + i * 7.0f, 33.5f - std::fabs(static_cast<float>(i)) * 1.6f};
    FillShape(c, ink::kOutline, [&](Vec p) { return SdTaper(p, root, root + Vec{i * 1.5f, 4.5f}, 1.2f, 0.5f); });
  }
  // Dizzy little stars circling the stunned eye.
  for (Vec s : {Vec{12, 12}, Vec{50, 9}, Vec{55, 40}})
    FillShape(c, ink::kYellow, [&](Vec p) { return SdStar(p, s, 5, 5, 2.2f); });
}

// Cracks: short zigzags from random points, more of them the worse the damage.
void DrawCracks(Image& c, int count, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float a = rng.Range(0, 2 * kPi);
    Vec p = Vec{32, 31} + Vec{std::cos(a), std::sin(a)} * rng.Range(8, 24);
    std::vector<Vec> line{p};
    float heading = a + kPi + rng.Range(-0.6f, 0.6f);
    for (int k = 0; k < 4; ++k) {
      heading += rng.Range(-0.9f, 0.9f);
      p = p + Vec{std::cos(heading), std::sin(heading)} * rng.Range(3.5f, 6);
      line.push_back(p);
    }
    StrokePolyline(c, line, 1.4f, ink::kOutline);
  }
}

void DrawBossState(Image& c, int state) {
  DrawPetals(c, state == 2 ? 3 : state == 3 ? 5 : 0);
  if (state < 3) DrawOpenEye(c);
  else DrawClosedEye(c);
  if (state == 2)
    for (int i = 0; i < 4; ++i) {
      Vec a = kEyeCentre + Rotate({0, 16}, 0.9f + i * 1.4f);
      Vec b = kEyeCentre + Rotate({0, 11}, 1.1f + i * 1.4f);
      StrokePolyline(c, std::vector<Vec>{a, b}, 1.2f, ink::kPink);
    }
  static const int kCracks[4] = {0, 3, 6, 9};
  DrawCracks(c, kCracks[state], 90 + state);
}

}  // namespace

Image PaintTeki4() {
  Image sheet = KeyedSheet(256, 64);
  for (int s = 0; s < 4; ++s)
    PaintKeyedCell(sheet, {s * 64, 0, s * 64 + 64, 64}, {}, [&](Image& c) { DrawBossState(c, s); });
  return sheet;
}

Image PaintTeki41() {
  Image sheet = KeyedSheet(40, 24);
  // The flash that takes the pupil's place while the eye fires.
  PaintKeyedCell(sheet, CellBox(kBossFlashUV, 40, 24), {false, true}, [](Image& c) {
    Vec o{12, 12};
    FillShape(c, ink::kMagenta, [&](Vec p) { return SdStar(p, o, 8, 11.5f, 6, -kPi / 2); });
    FillShape(c, ink::kPink, [&](Vec p) { return SdStar(p, o, 4, 11, 3.5f, -kPi / 2); });
    FillShape(c, ink::kBlush, [&](Vec p) { return SdCircle(p, o, 5.5f); });
    FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, o, 3.5f); });
  });
  // The pupil; its top and bottom rows stay empty because it is also drawn a row off.
  PaintKeyedCell(sheet, CellBox(kBossPupilUV, 40, 24), {}, [](Image& c) {
    Vec o{8, 8};
    DrawLit(c, ramps::kPink, {7, 7}, 6, 0, [&](Vec p) { return SdCircle(p, o, 5.6f); });
    FillShape(c, ink::kOutline, [&](Vec p) { return SdCircle(p, o, 2.9f); });
    FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, {6.3f, 6.3f}, 1.3f); });
  });
  return sheet;
}

namespace {

const float kTravelDegrees[8] = {0, 90, 180, 270, 315, 45, 135, 225};

// A chain bullet: a glowing orb leading, a tail of smaller orbs behind it.
void DrawChainOrb(Image& c, int d) {
  Vec ahead = Rotate({0, -1}, kTravelDegrees[d] * kPi / 180);
  Vec o = Vec{16, 16} + ahead * 3.5f;
  struct Bead {
    float back, radius;
    Color color;
  };
  const Bead tail[] = {{13, 2.2f, ink::kPurple}, {9.5f, 3.2f, ink::kViolet}, {5.5f, 4.6f, ink::kLavender}};
  for (const Bead& b : tail) {
    Vec bc = o - ahead * b.back;
    FillShape(c, b.color, [&](Vec p) { return SdCircle(p, bc, b.radius); });
  }
  const Color rings[] = {ink::kPlum, ink::kMagenta, ink::kPink, ink::kBlush, ink::kWhite};
  const float radii[] = {8.5f, 7.5f, 6, 4.4f, 2.8f};
  for (int i = 0; i < 5; ++i) FillShape(c, rings[i], [&](Vec p) { return SdCircle(p, o, radii[i]); });
}

}  // namespace

Image PaintTekiDan3() {
  Image sheet = KeyedSheet(256, 32);
  for (int d = 0; d < 8; ++d)
    PaintKeyedCell(sheet, {d * 32, 0, d * 32 + 32, 32}, {false, true}, [&](Image& c) { DrawChainOrb(c, d); });
  return sheet;
}
