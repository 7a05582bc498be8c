// Stage 0, a sunny day: town and meadows seen from above, then clouds, then the deep blue sky.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/backgrounds.h"
#include "backgrounds/scenery.h"
#include "kit/noise.h"

namespace {

// Where the journey changes, as climb values (0 bottom, 1 top).
const float kTownEnd = 0.10f;      // houses thin out into fields above this
const float kGroundEnd = 0.56f;    // above this only sky and clouds
const float kHazeStart = 0.30f;    // the ground starts to fade into the distance

// The ground's flat colours.
const Color kGrass[3] = {Rgb(96, 156, 76), Rgb(108, 170, 84), Rgb(122, 182, 92)};
const Color kHedge = Rgb(62, 118, 66);
const Color kWater = Rgb(86, 146, 194), kRipple = Rgb(124, 180, 214), kBank = Rgb(196, 182, 134);
const Color kStreet = Rgb(172, 164, 150), kKerb = Rgb(196, 190, 174);
const Color kHaze = Rgb(176, 204, 228);

float RiverCentre(int y) {
  return 320 + 210 * std::sin(y / 1500.0f) + 60 * std::sin(y / 530.0f + 1);
}

// Fields: a patchwork of parcels with crop rows, hedges along the edges.
Color FieldColour(int x, int y) {
  float wx = x + 14 * (ValueNoise(x / 60.0f, y / 60.0f, 3) - 0.5f);
  float wy = y + 14 * (ValueNoise(x / 60.0f, y / 60.0f, 4) - 0.5f);
  int cx = static_cast<int>(std::floor(wx / 104)), cy = static_cast<int>(std::floor(wy / 80));
  float fx = wx - cx * 104.0f, fy = wy - cy * 80.0f;
  if (fx < 2 || fy < 2) return kHedge;
  int kind = static_cast<int>(Hash01(cx, cy, 11) * 6);
  bool rows = Hash01(cx, cy, 12) < 0.5f ? (static_cast<int>(fx) % 6 < 2) : (static_cast<int>(fy) % 6 < 2);
  static const Color kCrops[6][2] = {
      {Rgb(108, 170, 84), Rgb(108, 170, 84)},   // meadow
      {Rgb(204, 188, 100), Rgb(186, 170, 88)},  // wheat
      {Rgb(146, 192, 92), Rgb(128, 178, 84)},   // young crops
      {Rgb(164, 128, 88), Rgb(148, 114, 78)},   // ploughed
      {Rgb(122, 182, 92), Rgb(122, 182, 92)},   // pasture
      {Rgb(176, 196, 104), Rgb(160, 184, 96)},  // hay
  };
  return kCrops[kind][rows ? 1 : 0];
}

Color GrassColour(int x, int y, float s) {
  float n = Fbm(x / 90.0f, y / 90.0f, 3, 5);
  Color base = kGrass[std::clamp(static_cast<int>(Posterize(n, 3, x, y) * 2.999f), 0, 2)];
  // Fields take over from plain grass once the town is left behind.
  float fields = Smoothstep(kTownEnd, kTownEnd + 0.05f, s) * Smoothstep(0.52f, 0.40f, s);
  if (Fbm(x / 300.0f, y / 300.0f, 2, 6) < fields * 0.9f) return FieldColour(x, y);
  // Little flowers scattered in the grass.
  if (Hash01(x / 2, y / 2, 7) > 0.996f) return Hash01(x, y, 8) > 0.5f ? Rgb(248, 236, 150) : Rgb(240, 160, 190);
  return base;
}

Color RiverColour(int x, int y, Color ground) {
  float d = std::fabs(x - RiverCentre(y));
  float half = 22 + 6 * std::sin(y / 700.0f);
  if (d > half + 3) return ground;
  if (d > half) return kBank;
  return (Hash01(x / 6, y / 2, 9) > 0.93f) ? kRipple : kWater;
}

bool OnStreet(int x, int y, float s) {
  if (s > kTownEnd + 0.02f) return false;
  int bx = ((x + 20) % 136 + 136) % 136, by = y % 112;
  return bx < 12 || by < 12;
}

void PaintGround(Image& img) {
  int top = RowOfClimb(kGroundEnd);
  for (int y = top; y < kBackH; ++y) {
    float s = ClimbOf(y);
    for (int x = 0; x < kBackW; ++x) {
      Color c = RiverColour(x, y, GrassColour(x, y, s));
      if (OnStreet(x, y, s)) c = (((x + 20) % 136 + 136) % 136 == 1 || y % 112 == 1) ? kKerb : kStreet;
      img.At(x, y) = c;
    }
  }
}

// Roofs seen from above: the half facing the light is brighter, a shadow falls to the lower right.
void StampHouse(Image& img, Vec c, Vec half, Color lit, Color shade, bool ridgeAcross) {
  Color shadow = ScaleRgb(img.At(std::clamp(static_cast<int>(c.x), 0, kBackW - 1),
                                 std::clamp(static_cast<int>(c.y + half.y + 2), 0, kBackH - 1)), 0.72f);
  Box box = BoxAround(c, std::max(half.x, half.y) + 5);
  Stamp(img, box, [&](Vec p) { return SdBox(p, c + Vec{3, 3}, half); }, shadow);
  Stamp(img, box, [&](Vec p) { return SdBox(p, c, half); }, shade);
  if (ridgeAcross) Stamp(img, box, [&](Vec p) { return SdBox(p, c - Vec{0, half.y / 2}, {half.x, half.y / 2}); }, lit);
  else Stamp(img, box, [&](Vec p) { return SdBox(p, c - Vec{half.x / 2, 0}, {half.x / 2, half.y}); }, lit);
  Stamp(img, box, [&](Vec p) { return SdBox(p, c + Vec{half.x * 0.5f, -half.y * 0.4f}, {2, 2}); }, Rgb(120, 90, 80));
}

void StampTown(Image& img) {
  static const Color kRoofs[4][2] = {{Rgb(214, 116, 88), Rgb(170, 86, 70)}, {Rgb(98, 132, 192), Rgb(72, 102, 160)},
                                     {Rgb(80, 164, 160), Rgb(58, 128, 130)}, {Rgb(170, 126, 96), Rgb(132, 96, 76)}};
  Rng rng(404);
  for (int by = kBackH - 112; by > RowOfClimb(kTownEnd + 0.03f); by -= 112)
    for (int bx = -20; bx < kBackW; bx += 136)
      for (int k = 0; k < 4; ++k) {
        float s = ClimbOf(by);
        Vec c{bx + 12 + 31.0f + (k % 2) * 62, by + 12 + 25.0f + (k / 2) * 50.0f};
        bool keep = rng.Uniform() > std::max(0.1f, (s / kTownEnd - 0.4f)) && std::fabs(c.x - RiverCentre(static_cast<int>(c.y))) > 52;
        const Color* roof = kRoofs[rng.Below(4)];
        Vec half{rng.Range(16, 24), rng.Range(12, 18)};
        if (keep) StampHouse(img, c, half, roof[0], roof[1], rng.Chance(0.5f));
      }
}

void StampTree(Image& img, Vec c, float r) {
  Box box = BoxAround(c, r + 4);
  Color under = img.At(std::clamp(static_cast<int>(c.x), 0, kBackW - 1), std::clamp(static_cast<int>(c.y), 0, kBackH - 1));
  Stamp(img, box, [&](Vec p) { return SdCircle(p, c + Vec{3, 3}, r); }, ScaleRgb(under, 0.7f));
  Stamp(img, box, [&](Vec p) { return SdCircle(p, c, r); }, Rgb(56, 118, 70));
  Stamp(img, box, [&](Vec p) { return SdCircle(p, c - Vec{r * 0.25f, r * 0.25f}, r * 0.65f); }, Rgb(78, 146, 80));
  Stamp(img, box, [&](Vec p) { return SdCircle(p, c - Vec{r * 0.4f, r * 0.4f}, r * 0.3f); }, Rgb(112, 172, 96));
}

void StampTrees(Image& img) {
  Rng rng(505);
  for (int y = kBackH - 8; y > RowOfClimb(kGroundEnd - 0.03f); y -= 13)
    for (int x = 4; x < kBackW; x += 13) {
      Vec c{x + rng.Range(-4, 4), y + rng.Range(-4, 4)};
      float forest = Fbm(c.x / 220.0f, c.y / 220.0f, 3, 21);
      bool clear = std::fabs(c.x - RiverCentre(static_cast<int>(c.y))) > 36 && !OnStreet(static_cast<int>(c.x), static_cast<int>(c.y), ClimbOf(static_cast<int>(c.y)));
      if (clear && (forest > 0.6f || rng.Chance(0.012f))) StampTree(img, c, rng.Range(5, 8));
    }
}

// With height the land fades into a pale haze, in a few flat steps.
void HazeGround(Image& img) {
  for (int y = RowOfClimb(kGroundEnd); y < RowOfClimb(kHazeStart); ++y) {
    float k = Smoothstep(kHazeStart, kGroundEnd, ClimbOf(y));
    for (int x = 0; x < kBackW; ++x) img.At(x, y) = Mix(img.At(x, y), kHaze, Posterize(k, 6, x, y) * 0.85f);
  }
}

const Stops kSky = {{0.0f, kHaze}, {0.58f, kHaze}, {0.70f, Rgb(128, 176, 228)}, {0.86f, Rgb(76, 122, 204)}, {1.0f, Rgb(46, 74, 164)}};

void PaintSky(Image& img) {
  for (int y = 0; y < RowOfClimb(kGroundEnd); ++y) {
    float s = ClimbOf(y);
    for (int x = 0; x < kBackW; ++x) {
      float t = Posterize((s - kGroundEnd) / (1 - kGroundEnd), 28, x, y);
      img.At(x, y) = GradientAt(kSky, kGroundEnd + t * (1 - kGroundEnd));
    }
  }
  Rng rng(606);
  for (int i = 0; i < 260; ++i) {
    int y = static_cast<int>(rng.Range(0, 0.1f) * kBackH), x = rng.Below(kBackW);
    float k = 1 - y / (0.1f * kBackH);
    img.At(x, y) = Mix(img.At(x, y), Rgb(220, 230, 255), 0.4f + 0.5f * k);
  }
}

// The cloud threshold at a height (lower means more cloud): a few over the land, a sea of
// cloud to climb through, then scattered clouds thinning out in the deep sky.
float CloudEdge(float s) {
  static const float kStops[][2] = {
      {0.00f, 0.70f}, {0.25f, 0.70f}, {0.46f, 0.40f}, {0.55f, 0.40f},
      {0.66f, 0.62f}, {0.88f, 0.68f}, {1.00f, 0.76f}};
  for (int i = 1; i < 7; ++i)
    if (s <= kStops[i][0]) {
      float k = (s - kStops[i - 1][0]) / (kStops[i][0] - kStops[i - 1][0]);
      return kStops[i - 1][1] + (kStops[i][1] - kStops[i - 1][1]) * Smoothstep(0, 1, k);
    }
  return kStops[6][1];
}

// Low down the clouds are round heaps; high up they stretch into long streaks.
float CloudDensity(int x, int y) {
  float stretch = 1 + 2.5f * Smoothstep(0.6f, 0.9f, ClimbOf(std::clamp(y, 0, kBackH - 1)));
  return Fbm(x / (230.0f * stretch), y / 150.0f, 4, 31);
}

void PaintClouds(Image& img) {
  static const Color kTones[3] = {Rgb(172, 188, 218), Rgb(200, 212, 234), Rgb(224, 232, 244)};
  for (int y = 0; y < kBackH; ++y) {
    float edge = CloudEdge(ClimbOf(y));
    for (int x = 0; x < kBackW; ++x) {
      float d = CloudDensity(x, y);
      float lit = d - CloudDensity(x - 10, y - 14);
      if (d > edge) {
        int tone = lit < -0.02f ? 2 : lit < 0.03f ? 1 : 0;
        if (d < edge + 0.012f) tone = std::min(tone, 1);
        img.At(x, y) = kTones[tone];
      } else if (ClimbOf(y) < kGroundEnd && CloudDensity(x - 34, y - 44) > edge) {
        img.At(x, y) = ScaleRgb(img.At(x, y), 0.8f);  // the cloud's shadow on the land
      }
    }
  }
}

}  // namespace

Image PaintBackSunny() {
  Image img(kBackW, kBackH);
  PaintGround(img);
  StampTrees(img);
  StampTown(img);
  HazeGround(img);
  PaintSky(img);
  PaintClouds(img);
  return img;
}
