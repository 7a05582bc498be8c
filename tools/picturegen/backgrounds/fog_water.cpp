// Stage 1, a misty day: rain rings on the water, lily pads in the bays and reeds along the shores.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

const Color kRipple = Rgb(156, 170, 172);
const Color kPad[2] = {Rgb(84, 112, 76), Rgb(106, 132, 88)};
const Color kReed[3] = {Rgb(88, 104, 70), Rgb(104, 118, 76), Rgb(124, 130, 86)};
const Color kReedBase = Rgb(66, 82, 60);

// Top and bottom rows of the band that RainRings, LilyPads and Reeds scatter over; each call works
// it out again through RowAt.
float LakeTop() { return RowAt(kLakeNorth + 0.02f); }
float LakeBottom() { return RowAt(0.12f); }

// Where raindrops land, rings spread: one or two thin pale circles.
void RainRings(Image& img) {
  // A fixed seed gives the same rings on every run. Every random draw of an iteration comes before
  // the skip test, so a skipped ring does not shift the rings after it.
  Rng rng(301);
  for (int i = 0; i < 3200; ++i) {
    Vec c{rng.Range(0, kBackW), rng.Range(LakeTop(), LakeBottom())};
    float r = rng.Range(3, 9), strength = rng.Range(0.2f, 0.4f);
    bool twice = rng.Chance(0.4f);
    // A ring is kept only if its centre lies at least r + 3 inside the lake or at least 4r inside
    // a pool, which keeps it off the shoreline.
    if (LakeDepth(c.x, c.y) < r + 3 && PoolDepth(c.x, c.y) < r * 4) continue;
    for (float k : {1.0f, 0.5f}) {
      if (k < 1 && !twice) break;
      // The stroke is |distance to the circle| - 0.5, about one pixel wide. Alpha falls as the
      // ring grows: r = 3 gives 1.06 × strength and r = 9 gives 0.58 × strength. The inner ring
      // has half the radius and is drawn only when twice is set.
      FillShapeIn(img, BoxAround(c, r + 1), WithAlpha(kRipple, strength * (1.3f - 0.08f * r)),
                  [&](Vec p) { return std::fabs(SdCircle(p, c, r * k)) - 0.5f; });
    }
  }
}

void LilyPad(Image& img, Vec c, float r, float notch, Color tone) {
  auto pad = [&](Vec p) {
    // In the pad's own frame, turned by notch, the slit opens along +x and its half-width grows by
    // 0.28 per pixel from the centre. Taking the max with -wedge cuts the slit out of the disc.
    Vec q = Rotate(p - c, -notch);
    float wedge = q.x > 0 ? std::fabs(q.y) - q.x * 0.28f : 1e3f;  // a narrow slit to the middle
    return std::max(SdCircle(p, c, r), -wedge);
  };
  CastShadow(img, BoxAround(c, r + 1), {1, 1.5f}, 0.25f, pad);
  PaintShape(img, BoxAround(c, r + 1), pad, [&](Vec p, float d) {
    // Pixels within 0.9 of the edge form a darker rim. The upper-left part of the face, where dx +
    // dy is below -0.6r, is lightened toward a pale green.
    if (d > -0.9f) return ScaleRgb(tone, 0.82f);
    return (p.x - c.x) + (p.y - c.y) < -r * 0.6f ? Mix(tone, Rgb(140, 156, 110), 0.4f) : tone;
  });
}

void WaterLily(Image& img, Vec c) {
  FillShapeIn(img, BoxAround(c, 4), Rgb(214, 190, 196), [&](Vec p) { return SdStar(p, c, 5, 2.8f, 1.3f); });
  img.Blend(static_cast<int>(c.x), static_cast<int>(c.y), Rgb(210, 188, 110));
}

// Lily pads in colonies in the quieter water near the shores.
void LilyPads(Image& img) {
  // Jitter, size, turn, tone and flower are all drawn before the skip tests, so the grid's random
  // sequence does not depend on which cells get pads.
  Rng rng(302);
  for (float gy = LakeTop(); gy < LakeBottom(); gy += 10)
    for (float gx = 0; gx < kBackW; gx += 10) {
      Vec c{gx + rng.Range(-4, 4), gy + rng.Range(-4, 4)};
      float r = rng.Range(2.8f, 5.5f), notch = rng.Range(0, 2 * kPi), tone = rng.Uniform(), flower = rng.Uniform();
      float depth = LakeDepth(c.x, c.y);
      // The colony threshold rises with depth, so pads thin out away from the shore: at depth 50
      // the noise must exceed 0.68.
      bool colony = Fbm(c.x / 150.0f, c.y / 150.0f, 3, 71) > 0.53f + 0.003f * depth;
      // No pad is placed where the centre is too near the shore (depth below r + 4), deeper than
      // 90, outside a colony, or within 8 of a clearing.
      if (depth < r + 4 || depth > 90 || !colony || InClearing(c, 8)) continue;
      LilyPad(img, c, r, notch, Mix(kPad[0], kPad[1], tone));
      // About 7% of pads carry a flower, set up and to the right of the pad's centre.
      if (flower < 0.07f) WaterLily(img, c + Vec{r * 0.3f, -r * 0.3f});
    }
}

// A clump of reeds: a dark base and blades fanning out of it, leaning the way the wind blows.
void ReedTuft(Image& img, Vec base, Rng& rng) {
  float spread = rng.Range(2, 3.5f);
  FillShapeIn(img, BoxAround(base, spread + 1), kReedBase, [&](Vec p) { return SdCircle(p, base, spread); });
  int blades = 6 + rng.Below(4);
  for (int i = 0; i < blades; ++i) {
    // Angle -π/2 points straight up. The extra -0.4 leans every tuft to the left, and the ±1.1
    // spread fans the blades.
    float a = -kPi / 2 - 0.4f + rng.Range(-1.1f, 1.1f), len = rng.Range(3.5f, 7.5f);
    Vec root = base + Vec{rng.Range(-1.5f, 1.5f), rng.Range(-1, 1)};
    Vec tip = root + Vec{std::cos(a) * len, std::sin(a) * len};
    Color c = kReed[rng.Below(3)];
    auto blade = [&](Vec p) { return SdTaper(p, root, tip, 0.8f, 0.25f); };
    FillShapeIn(img, BoxAround((root + tip) * 0.5f, len), c, blade);
    // Only the first blade can carry a brown seed head at its tip, and it does so 40% of the time.
    if (i == 0 && rng.Chance(0.4f))
      FillShapeIn(img, BoxAround(tip, 3), Rgb(98, 76, 60), [&](Vec p) { return SdEllipse(p, tip, 1.1f, 1.8f); });
  }
}

bool ReedyEdge(Vec c) {
  float lake = LakeDepth(c.x, c.y), pool = PoolDepth(c.x, c.y);
  // The banks lie hw on either side of the centre line, so bank is the distance to the nearer one.
  float hw = StreamHalfWidth(c.y), bank = std::fabs(std::fabs(c.x - StreamCentre(c.y)) - hw);
  bool shore = (lake > -2 && lake < 10) || (pool > -4 && pool < 5) || (hw > 0 && bank < 2);
  return shore && Fbm(c.x / 120.0f, c.y / 120.0f, 2, 70) > 0.5f && !InClearing(c, 6);
}

void Reeds(Image& img) {
  Rng rng(303);
  for (float gy = LakeTop(); gy < LakeBottom(); gy += 6)
    for (float gx = 0; gx < kBackW; gx += 6) {
      Vec c{gx + rng.Range(-3, 3), gy + rng.Range(-3, 3)};
      // The tuft's seed is taken before the edge test, and each tuft draws from its own Rng. Tufts
      // with more or fewer blades therefore leave the grid's jitter unchanged.
      uint32_t seed = rng.Next();
      if (!ReedyEdge(c)) continue;
      Rng tuft(seed);
      ReedTuft(img, c, tuft);
    }
}

}  // namespace

void PaintWaterLife(Image& img) {
  // Rings go first, so pads and then reeds are painted over them.
  RainRings(img);
  LilyPads(img);
  Reeds(img);
}

}  // namespace fog
