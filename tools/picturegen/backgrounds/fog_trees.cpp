// Stage 1, a misty day: the forest as single treetops, each shaded and casting its shadow.
#include <array>
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

// Four tones each, dark to light: broadleaf green, olive, blue-grey, fir, dark fir, rust, pale.
using Tones = std::array<Color, 4>;
const Tones kCrownKinds[] = {
    {Rgb(46, 66, 54), Rgb(64, 90, 66), Rgb(88, 116, 80), Rgb(116, 140, 96)},
    {Rgb(58, 66, 48), Rgb(82, 92, 62), Rgb(108, 118, 78), Rgb(136, 142, 96)},
    {Rgb(50, 66, 68), Rgb(68, 88, 86), Rgb(92, 112, 104), Rgb(120, 136, 124)},
    {Rgb(36, 56, 54), Rgb(50, 74, 66), Rgb(70, 96, 80), Rgb(94, 118, 94)},
    {Rgb(34, 50, 52), Rgb(46, 64, 64), Rgb(62, 84, 78), Rgb(84, 104, 92)},
    {Rgb(84, 66, 56), Rgb(106, 84, 66), Rgb(128, 104, 80), Rgb(148, 124, 94)},
    {Rgb(80, 96, 62), Rgb(108, 122, 78), Rgb(136, 146, 94), Rgb(160, 164, 112)},
};
constexpr int kFir = 3, kDarkFir = 4, kRust = 5, kPale = 6;

bool IsFir(int kind) { return kind == kFir || kind == kDarkFir; }

// The light comes from the upper left and a little above, as on the sunny stage.
constexpr float kLx = -0.48f, kLy = -0.56f, kLz = 0.67f;

float CrownDistance(const Crown& c, Vec p) {
  Vec q = p - c.centre;
  float phase = static_cast<float>(c.seed % 628) / 100.0f;
  if (IsFir(c.kind)) {
    int branches = 9 + static_cast<int>(c.seed % 3);
    return SdStar(p, c.centre, branches, c.radius, c.radius * 0.74f, phase);
  }
  float a = std::atan2(q.y, q.x);
  float r = c.radius * (1 + 0.08f * std::sin(5 * a + phase) + 0.05f * std::sin(8 * a + 2 * phase));
  return Length(q) - r;
}

// A leafy dome: round shading plus clumps of leaves, each lit on its upper-left side.
float BroadleafLight(const Crown& c, Vec p, float d) {
  Vec n = (p - c.centre) * (1.0f / c.radius);
  float z = std::sqrt(std::max(0.0f, 1 - Dot(n, n)));
  float dome = n.x * kLx + n.y * kLy + z * kLz;
  float u = p.x / (0.42f * c.radius), v = p.y / (0.42f * c.radius);
  float clumps = ValueNoise(u, v, c.seed) - ValueNoise(u + 0.35f, v + 0.35f, c.seed);
  return 0.2f + 0.75f * dome + 1.3f * clumps - 0.3f * Smoothstep(-2.5f, 0, d);
}

// A fir from above: a cone whose tiers of branches show as rings.
float FirLight(const Crown& c, Vec p, float d) {
  Vec q = p - c.centre;
  float r = Length(q) / c.radius;
  float side = r > 0.01f ? -(q.x * kLx + q.y * kLy) / Length(q) : 0;
  float tiers = r * 3.2f - std::floor(r * 3.2f);
  return 0.5f - 0.45f * side * std::min(1.0f, r * 3) - 0.25f * Smoothstep(0.6f, 1, tiers) +
         0.12f * std::clamp(-d / 3, 0.0f, 1.0f) + 0.3f * Smoothstep(0.25f, 0, r);
}

int CrownKind(Vec p, float s, float pick) {
  // Firs in groves, more of them in the hills north of the lake.
  float firs = 0.36f + 0.1f * Smoothstep(0.45f, 0.7f, s);
  if (Fbm(p.x / 300.0f, p.y / 300.0f, 2, 61) + 0.1f * (pick - 0.5f) < firs) return pick < 0.5f ? kFir : kDarkFir;
  if (pick > 0.99f) return kRust;
  if (pick > 0.96f) return kPale;
  float grove = Fbm(p.x / 180.0f, p.y / 180.0f, 2, 62);
  return grove < 0.45f ? 0 : grove < 0.58f ? 1 : 2;
}

bool RoomForTree(Vec c, float r) {
  if (LakeDepth(c.x, c.y) > -0.5f * r || PoolDepth(c.x, c.y) > -r) return false;
  float hw = StreamHalfWidth(c.y);
  if (hw > 0 && std::fabs(c.x - StreamCentre(c.y)) < hw + 0.6f * r + 2) return false;
  if (HasPath(c.y) && std::fabs(c.x - PathCentre(c.y)) < 4 + 0.6f * r) return false;
  return !InClearing(c, r);
}

// A tuft of grass: three short dark blades.
void GrassTuft(Image& img, Vec c) {
  for (float a : {-2.1f, -1.57f, -1.0f}) {
    Vec tip = c + Vec{std::cos(a) * 3.5f, std::sin(a) * 3.5f};
    FillShapeIn(img, BoxAround(c, 5), Rgb(80, 98, 68), [&](Vec p) { return SdTaper(p, c, tip, 0.7f, 0.2f); });
  }
}

void Wildflowers(Image& img, Vec c, Rng& rng) {
  static const Color kPetals[] = {Rgb(200, 198, 182), Rgb(198, 188, 132), Rgb(186, 170, 176)};
  Color petal = kPetals[rng.Below(3)];
  for (int i = 0; i < 4; ++i) {
    Vec f = c + Vec{rng.Range(-5, 5), rng.Range(-5, 5)};
    FillShapeIn(img, BoxAround(f, 2), petal, [&](Vec p) { return SdCircle(p, f, 1.0f); });
  }
}

// Meadows get tufts of grass, a few flowers and low bushes, so open ground is never bare.
void DressMeadows(Image& img) {
  Rng rng(708);
  for (float gy = 4; gy < kBackH; gy += 9)
    for (float gx = 4; gx < kBackW; gx += 9) {
      Vec c{gx + rng.Range(-4, 4), gy + rng.Range(-4, 4)};
      float pick = rng.Uniform(), size = rng.Uniform();
      uint32_t seed = rng.Next();
      if (pick > 0.16f || !IsMeadow(c.x, c.y) || IsWater(c.x, c.y)) continue;
      if (LakeDepth(c.x, c.y) > -6 || !RoomForTree(c, 3)) continue;
      if (pick < 0.11f) GrassTuft(img, c);
      else if (pick < 0.14f) PaintCrown(img, {c, 3 + 2.5f * size, seed % 2 ? 0 : 1, seed});
      else Wildflowers(img, c, rng);
    }
}

}  // namespace

void PaintCrown(Image& img, const Crown& c) {
  Vec shadow{c.radius * 0.45f + 2, c.radius * 0.55f + 2};
  auto shape = [&](Vec p) { return CrownDistance(c, p); };
  CastShadow(img, BoxAround(c.centre, c.radius * 1.2f), shadow, 0.3f, 1.5f, shape);
  const Tones& tones = kCrownKinds[c.kind];
  PaintShape(img, BoxAround(c.centre, c.radius * 1.15f), shape, [&](Vec p, float d) {
    float lit = IsFir(c.kind) ? FirLight(c, p, d) : BroadleafLight(c, p, d);
    // Flat steps, not dithered: the forest is most of the picture, and scattered dots cost bytes.
    return tones[std::clamp(static_cast<int>(lit * 3 + 0.5f), 0, 3)];
  });
}

void PlantForest(Image& img) {
  DressMeadows(img);
  Rng rng(707);
  const float kStep = 14;
  for (float gy = 6; gy < kBackH; gy += kStep)
    for (float gx = 4; gx < kBackW + 8; gx += kStep) {
      Vec c{gx + rng.Range(-5, 5), gy + rng.Range(-5, 5)};
      float s = 1.0f - c.y / (kBackH - 1), pick = rng.Uniform(), size = rng.Uniform();
      uint32_t seed = rng.Next();
      if (s > 0.99f) continue;  // hidden in the rain cloud
      bool grows = IsMeadow(c.x, c.y) ? pick < 0.03f : pick > 0.05f;
      if (!grows) continue;
      int kind = CrownKind(c, s, rng.Uniform());
      float r = IsFir(kind) ? 5.5f + 3.5f * size : 6.5f + 4.5f * size;
      if (RoomForTree(c, r)) PaintCrown(img, {c, r, kind, seed});
    }
}

}  // namespace fog
