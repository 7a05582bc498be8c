// Stage 2, "needle mind": an abstract field of crystal needles in icy blues and violets.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/backgrounds.h"
#include "backgrounds/scenery.h"
#include "kit/noise.h"

namespace {

const Stops kDepth = {
    {0.0f, Rgb(34, 58, 98)}, {0.35f, Rgb(46, 66, 118)}, {0.7f, Rgb(66, 62, 128)}, {1.0f, Rgb(82, 60, 128)}};

void PaintDeep(Image& img) {
  for (int y = 0; y < kBackH; ++y) {
    Color base = GradientAt(kDepth, ClimbOf(y));
    for (int x = 0; x < kBackW; ++x) {
      float n = Fbm(x / 260.0f, y / 200.0f, 5, 41);
      float streak = Fbm(x / 40.0f, y / 400.0f, 2, 42);
      img.At(x, y) = ScaleRgb(base, 0.8f + 0.45f * n + 0.1f * streak);
    }
  }
}

// One needle: a long thin triangle, one side catching the light, the other in shade.
struct Needle {
  Vec base, tip;
  float halfWidth;
  Color light, shade;
  float opacity;
};

void DrawNeedle(Image& img, const Needle& n) {
  Vec axis = n.tip - n.base;
  float len = Length(axis);
  Vec dir = axis * (1 / len), side{-dir.y, dir.x};
  Vec a = n.base + side * n.halfWidth, b = n.base - side * n.halfWidth;
  std::vector<Vec> tri{a, n.tip, b};
  Box box{static_cast<int>(std::min({a.x, b.x, n.tip.x})) - 2, static_cast<int>(std::min({a.y, b.y, n.tip.y})) - 2,
          static_cast<int>(std::max({a.x, b.x, n.tip.x})) + 2, static_cast<int>(std::max({a.y, b.y, n.tip.y})) + 2};
  auto blade = [&](Vec p) { return SdPolygon(p, tri); };
  PaintShape(img, box, blade, [&](Vec p, float d) {
    bool lit = Dot(p - n.base, side) > 0;
    Color c = lit ? n.light : n.shade;
    if (d > -1.3f) c = Mix(c, Rgb(210, 226, 250), 0.45f);  // a bright rim
    float t = Dot(p - n.base, dir) / len;
    return WithAlpha(c, n.opacity * (0.65f + 0.35f * t));
  });
}

Needle RandomNeedle(Rng& rng, Vec root, float angle, float length, float width, float s, float opacity) {
  // Up high the light side turns a pale periwinkle, kept apart from the violet and lavender bullets.
  Color icyLight = Mix(Rgb(150, 200, 236), Rgb(170, 188, 238), s + rng.Range(-0.2f, 0.2f));
  Color icyShade = Mix(Rgb(62, 98, 156), Rgb(96, 74, 164), s + rng.Range(-0.2f, 0.2f));
  Vec dir{std::sin(angle), -std::cos(angle)};
  return {root, root + dir * length, width, icyLight, icyShade, opacity};
}

// A cluster of needles growing from one root, fanned around a main direction.
void DrawCluster(Image& img, Rng& rng, Vec root, float scale, float opacity) {
  float s = ClimbOf(static_cast<int>(std::clamp(root.y, 0.0f, kBackH - 1.0f)));
  float main = rng.Range(-0.6f, 0.6f);
  int count = 5 + rng.Below(8);
  for (int i = 0; i < count; ++i) {
    float angle = main + rng.Range(-1.1f, 1.1f);
    float len = scale * rng.Range(0.4f, 1.0f);
    DrawNeedle(img, RandomNeedle(rng, root, angle, len, len * rng.Range(0.035f, 0.07f), s, opacity));
  }
}

void DrawShards(Image& img, Rng& rng) {
  for (int i = 0; i < 9000; ++i) {
    Vec p{rng.Range(-20, 660), rng.Range(0, kBackH)};
    float s = ClimbOf(static_cast<int>(p.y));
    float len = rng.Range(8, 26) * (1 + s);
    DrawNeedle(img, RandomNeedle(rng, p, rng.Range(-kPi, kPi), len, len * 0.08f, s, 0.5f));
  }
}

}  // namespace

Image PaintBackNeedle() {
  Image img(kBackW, kBackH);
  PaintDeep(img);
  Rng rng(4242);
  // Far, faint giants first, then the nearer clusters, growing larger and denser with height.
  for (float y = kBackH; y > 0; y -= rng.Range(260, 520))
    DrawCluster(img, rng, {rng.Range(0, 640), y}, rng.Range(300, 600), 0.22f);
  DrawShards(img, rng);
  auto climbAt = [](float y) { return ClimbOf(static_cast<int>(std::clamp(y, 0.0f, kBackH - 1.0f))); };
  for (float y = kBackH + 100; y > -100; y -= rng.Range(120, 260) * (1.2f - 0.5f * climbAt(y))) {
    float s = climbAt(y);
    DrawCluster(img, rng, {rng.Range(-40, 680), y}, rng.Range(90, 200) * (1 + s), 0.55f + 0.2f * s);
  }
  return img;
}
