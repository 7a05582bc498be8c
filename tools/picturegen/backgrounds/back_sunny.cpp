// Stage 0, a sunny day: town and meadows seen from above, then clouds, then the deep blue sky.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/backgrounds.h"
#include "backgrounds/scenery.h"
#include "kit/noise.h"
#include "kit/spritekit.h"

namespace {

// Where the journey changes, as climb values (0 bottom, 1 top).
const float kTownEnd = 0.10f;    // houses thin out into fields above this
const float kGroundEnd = 0.56f;  // above this only sky and clouds
const float kHazeStart = 0.30f;  // the ground starts to fade into the distance

// The ground's flat colours.
const Color kGrass[3] = {Rgb(96, 156, 76), Rgb(108, 170, 84), Rgb(122, 182, 92)};
const Color kHedge = Rgb(62, 118, 66);
const Color kWater = Rgb(86, 146, 194), kRipple = Rgb(124, 180, 214), kBank = Rgb(196, 182, 134);
const Color kStreet = Rgb(172, 164, 150), kKerb = Rgb(196, 190, 174);
const Color kHaze = Rgb(120, 164, 210);  // the far land and the low sky, a clear light blue

float RiverCentre(int y) { return 320 + 210 * std::sin(y / 1500.0f) + 60 * std::sin(y / 530.0f + 1); }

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
  Color ground = img.At(std::clamp(static_cast<int>(c.x), 0, kBackW - 1),
                        std::clamp(static_cast<int>(c.y + half.y + 2), 0, kBackH - 1));
  Color shadow = ScaleRgb(ground, 0.72f);
  Box box = BoxAround(c, std::max(half.x, half.y) + 5);
  Stamp(img, box, shadow, [&](Vec p) { return SdBox(p, c + Vec{3, 3}, half); });
  Stamp(img, box, shade, [&](Vec p) { return SdBox(p, c, half); });
  if (ridgeAcross) Stamp(img, box, lit, [&](Vec p) { return SdBox(p, c - Vec{0, half.y / 2}, {half.x, half.y / 2}); });
  else Stamp(img, box, lit, [&](Vec p) { return SdBox(p, c - Vec{half.x / 2, 0}, {half.x / 2, half.y}); });
  Stamp(img, box, Rgb(120, 90, 80), [&](Vec p) { return SdBox(p, c + Vec{half.x * 0.5f, -half.y * 0.4f}, {2, 2}); });
}

void StampTown(Image& img) {
  static const Color kRoofs[4][2] = {{Rgb(214, 116, 88), Rgb(170, 86, 70)},
                                     {Rgb(98, 132, 192), Rgb(72, 102, 160)},
                                     {Rgb(80, 164, 160), Rgb(58, 128, 130)},
                                     {Rgb(170, 126, 96), Rgb(132, 96, 76)}};
  Rng rng(404);
  for (int by = kBackH - 112; by > RowOfClimb(kTownEnd + 0.03f); by -= 112)
    for (int bx = -20; bx < kBackW; bx += 136)
      for (int k = 0; k < 4; ++k) {
        float s = ClimbOf(by);
        Vec c{bx + 12 + 31.0f + (k % 2) * 62, by + 12 + 25.0f + (k / 2) * 50.0f};
        bool keep = rng.Uniform() > std::max(0.1f, (s / kTownEnd - 0.4f)) &&
                    std::fabs(c.x - RiverCentre(static_cast<int>(c.y))) > 52;
        const Color* roof = kRoofs[rng.Below(4)];
        Vec half{rng.Range(16, 24), rng.Range(12, 18)};
        if (keep) StampHouse(img, c, half, roof[0], roof[1], rng.Chance(0.5f));
      }
}

void StampTree(Image& img, Vec c, float r) {
  Box box = BoxAround(c, r + 4);
  Color under = img.At(std::clamp(static_cast<int>(c.x), 0, kBackW - 1),
                       std::clamp(static_cast<int>(c.y), 0, kBackH - 1));
  Stamp(img, box, ScaleRgb(under, 0.7f), [&](Vec p) { return SdCircle(p, c + Vec{3, 3}, r); });
  Stamp(img, box, Rgb(56, 118, 70), [&](Vec p) { return SdCircle(p, c, r); });
  Stamp(img, box, Rgb(78, 146, 80), [&](Vec p) { return SdCircle(p, c - Vec{r * 0.25f, r * 0.25f}, r * 0.65f); });
  Stamp(img, box, Rgb(112, 172, 96), [&](Vec p) { return SdCircle(p, c - Vec{r * 0.4f, r * 0.4f}, r * 0.3f); });
}

void StampTrees(Image& img) {
  Rng rng(505);
  for (int y = kBackH - 8; y > RowOfClimb(kGroundEnd - 0.03f); y -= 13)
    for (int x = 4; x < kBackW; x += 13) {
      Vec c{x + rng.Range(-4, 4), y + rng.Range(-4, 4)};
      float forest = Fbm(c.x / 220.0f, c.y / 220.0f, 3, 21);
      bool clear = std::fabs(c.x - RiverCentre(static_cast<int>(c.y))) > 36 &&
                   !OnStreet(static_cast<int>(c.x), static_cast<int>(c.y), ClimbOf(static_cast<int>(c.y)));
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

const Stops kSky = {{0.0f, kHaze},
                    {0.58f, kHaze},
                    {0.66f, Rgb(112, 170, 230)},
                    {0.80f, Rgb(80, 142, 224)},
                    {0.92f, Rgb(56, 106, 204)},
                    {1.0f, Rgb(40, 72, 170)}};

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

// How much of the sky is cloud at a height (0 none, 1 a closed sea): a few over the land, more to climb
// through, then scattered clouds thinning out in the deep sky; never so many that the ground or the blue
// is lost behind them.
float CloudCover(float s) {
  static const float kStops[][2] = {{0.00f, 0.10f}, {0.25f, 0.12f}, {0.40f, 0.28f}, {0.46f, 0.33f},
                                    {0.55f, 0.33f}, {0.66f, 0.26f}, {0.88f, 0.16f}, {1.00f, 0.08f}};
  constexpr int kCount = sizeof kStops / sizeof kStops[0];
  for (int i = 1; i < kCount; ++i)
    if (s <= kStops[i][0]) {
      float k = (s - kStops[i - 1][0]) / (kStops[i][0] - kStops[i - 1][0]);
      return kStops[i - 1][1] + (kStops[i][1] - kStops[i - 1][1]) * Smoothstep(0, 1, k);
    }
  return kStops[kCount - 1][1];
}

}  // namespace

// Cool, soft cloud: a blue-grey body no darker than middle grey, so the bullets' white cores stand off it,
// brightening only on the rims the sun catches.
const Color kSunnyCloudTones[4] = {Rgb(124, 136, 174), Rgb(146, 162, 196), Rgb(158, 184, 204), Rgb(214, 224, 236)};

namespace {

// One heap of cloud: round puffs on a flat base, lit from the upper left.
struct Puff {
  Vec centre;
  float radius;
};
struct Heap {
  std::vector<Puff> puffs;
  float base;        // the flat underside's row
  Vec middle, size;  // the heap as one ball, for the light that falls on all of it
  Box box;
};

Heap MakeHeap(Rng& rng, Vec c, float width, float height) {
  Heap h;
  int n = 3 + static_cast<int>(width / 70);
  for (int i = 0; i < n; ++i) {
    float t = (i + 0.5f) / n;
    float r = height * (0.35f + 0.65f * std::sin(kPi * t)) * rng.Range(0.75f, 1.05f);
    Vec pc{c.x + (t - 0.5f) * width * 0.85f + rng.Range(-6, 6), c.y + height * 0.5f - r * 0.8f};
    h.puffs.push_back({pc, r});
  }
  h.base = c.y + height * 0.5f;
  h.middle = c;
  h.size = {width * 0.5f, height};
  h.box = {static_cast<int>(c.x - width * 0.5f - height), static_cast<int>(c.y - height * 1.4f),
           static_cast<int>(c.x + width * 0.5f + height), static_cast<int>(h.base + 2)};
  return h;
}

// Signed distance to the heap, and the puff in front there: the ball whose surface stands highest,
// so the seams between puffs are clean round arcs.
float HeapDistance(const Heap& h, Vec p, const Puff** front) {
  float best = 1e9f, highest = -1e9f;
  for (const Puff& f : h.puffs) {
    Vec q = p - f.centre;
    float d = Length(q) - f.radius;
    best = std::min(best, d);
    float height = f.radius * f.radius - Dot(q, q);
    if (height > highest) highest = height, *front = &f;
  }
  return std::max(best, p.y - h.base);
}

void ShadeHeap(Image& img, const Heap& h) {
  for (int y = std::max(0, h.box.y0); y < std::min(kBackH, h.box.y1); ++y)
    for (int x = std::max(0, h.box.x0); x < std::min(kBackW, h.box.x1); ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      const Puff* f = nullptr;
      if (HeapDistance(h, p, &f) > 0) continue;
      // Each puff is lit as a ball, softened by the light on the heap as a whole.
      Vec onHeap = Vec{(p.x - h.middle.x) / h.size.x, (p.y - h.middle.y) / h.size.y} * 40;
      float light = 0.6f * SphereLight(p, f->centre, f->radius * 1.1f) + 0.4f * SphereLight(onHeap, {0, 0}, 40);
      light -= 0.5f * Smoothstep(h.base - 14, h.base, p.y);  // the underside in shade
      static const float kSteps[3] = {0.32f, 0.62f, 0.97f};
      int tone = 0;
      while (tone < 3 && light > kSteps[tone] + 0.03f * (Bayer4(x, y) - 0.5f)) ++tone;
      img.At(x, y) = kSunnyCloudTones[tone];
    }
}

// The heap's shadow falls on the land below and to the right of it.
void ShadowHeap(Image& img, const Heap& h) {
  const int kRight = 34, kDown = 44;
  for (int y = std::max(0, h.box.y0 + kDown); y < std::min(kBackH, h.box.y1 + kDown); ++y) {
    if (ClimbOf(y) >= kGroundEnd) continue;
    for (int x = std::max(0, h.box.x0 + kRight); x < std::min(kBackW, h.box.x1 + kRight); ++x) {
      const Puff* f = nullptr;
      Vec under{x + 0.5f - kRight, y + 0.5f - kDown};
      if (HeapDistance(h, under, &f) <= 0) img.At(x, y) = ScaleRgb(img.At(x, y), 0.86f);
    }
  }
}

// Low down the heaps are round; high up they stretch into long flat streaks.
std::vector<Heap> PlaceHeaps() {
  Rng rng(3131);
  std::vector<Heap> heaps;
  for (int y = 60; y < kBackH; y += 18) {
    float s = ClimbOf(y);
    if (!rng.Chance(CloudCover(s) * 0.95f)) continue;
    float flat = Smoothstep(0.62f, 0.9f, s);
    float width = rng.Range(70, 200) * (1 + flat);
    float height = width * (0.42f - 0.24f * flat) * rng.Range(0.85f, 1.1f);
    heaps.push_back(MakeHeap(rng, {rng.Range(-60, kBackW + 60), static_cast<float>(y)}, width, height));
  }
  return heaps;
}

void PaintClouds(Image& img) {
  std::vector<Heap> heaps = PlaceHeaps();
  for (const Heap& h : heaps) ShadowHeap(img, h);
  for (const Heap& h : heaps) ShadeHeap(img, h);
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
