// Stage 1, a misty day: the cottage, the shrine, the huts and the rocks, seen from above.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "backgrounds/scenery.h"
#include "kit/noise.h"

namespace fog {

namespace {

// Offset of the shadow every roof casts, down and to the right, away from the upper-left light
// that Stone and Boulder also use.
const Vec kShadow{5, 6};
const Color kStone = Rgb(146, 144, 134), kStoneShade = Rgb(116, 116, 110), kMoss = Rgb(98, 114, 76);

// Three tones for a roof: lit is used on the half where the across coordinate is negative, shade
// on the other half, and ridge on the strip within 1.2 px of the ridge line.
struct Roof {
  Color lit, shade, ridge;
};
const Roof kTiles{Rgb(150, 100, 84), Rgb(116, 78, 68), Rgb(88, 62, 56)};
const Roof kThatch{Rgb(140, 128, 92), Rgb(110, 100, 74), Rgb(92, 82, 62)};
const Roof kSlate{Rgb(130, 136, 142), Rgb(92, 98, 110), Rgb(70, 76, 86)};
const Roof kCopper{Rgb(112, 136, 122), Rgb(84, 106, 98), Rgb(70, 80, 78)};

// A gabled roof from above: the half facing the light is brighter, courses run along the
// ridge, and moss gathers in patches.
void GabledRoof(Image& img, Vec c, Vec half, const Roof& roof, bool ridgeAcross, uint32_t seed) {
  // The box is square around the larger half extent plus 2 px, so it covers the roof whichever way
  // its ridge runs.
  Box box = BoxAround(c, std::max(half.x, half.y) + 2);
  auto body = [&](Vec p) { return SdBox(p, c, half, 1); };
  CastShadow(img, box, kShadow, 0.35f, body);
  PaintShape(img, box, body, [&](Vec p, float) {
    Vec q = p - c;
    // With ridgeAcross the ridge runs along x and across measures q.y; otherwise the ridge runs
    // along y.
    float across = ridgeAcross ? q.y : q.x, along = ridgeAcross ? half.y : half.x;
    Color tone = across < 0 ? roof.lit : roof.shade;
    if (std::fabs(across) < 1.2f) return roof.ridge;
    // Every fourth pixel row parallel to the ridge is darkened as a course, phased by half the
    // roof size; with along 20, courses fall where the distance from the ridge is in [2,3), [6,7)
    // and so on.
    if (static_cast<int>(std::fabs(across) + 0.5f * along) % 4 == 0) tone = ScaleRgb(tone, 0.9f);
    float moss = Fbm(p.x / 9.0f, p.y / 9.0f, 2, seed);
    // The seed gives each roof its own moss patches, blended in at up to 55% where the noise
    // passes 0.6.
    return Mix(tone, kMoss, 0.55f * Smoothstep(0.6f, 0.66f, moss));
  });
}

void Smoke(Image& img, Vec chimney) {
  for (int k = 0; k < 5; ++k) {
    // Puffs drift right and up, growing and fading; the last, k = 4, sits at (+33, -42) with
    // radius 19 and strength 0.27.
    Vec puff = chimney + Vec{5.0f + k * 7, -6.0f - k * 9};
    Glow(img, puff, 7.0f + k * 3, Rgb(204, 206, 206), 0.75f - k * 0.12f);
  }
}

void Stone(Image& img, Vec c, Vec half, float round) {
  Box box = BoxAround(c, std::max(half.x, half.y) + 2);
  auto body = [&](Vec p) { return SdBox(p, c, half, round); };
  CastShadow(img, box, {1.5f, 2}, 0.3f, body);
  // The half on the upper-left side of the diagonal through the centre is lit, the rest shaded.
  PaintShape(img, box, body, [&](Vec p, float) { return (p.x - c.x) + (p.y - c.y) < 0 ? kStone : kStoneShade; });
}

// Stepping stones from a door to the path.
void SteppingStones(Image& img, Vec from, Vec to, float gap) {
  // n is at least 1, so the division below is defined and both ends always get a stone; a run 40
  // long with gap 8 gives n = 5 and six stones 8 px apart.
  int n = std::max(1, static_cast<int>(Length(to - from) / gap));
  for (int i = 0; i <= n; ++i) {
    Vec p = from + (to - from) * (static_cast<float>(i) / n);
    Stone(img, p, {3.2f, 2.6f}, 2);
  }
}

void VegetablePatch(Image& img, Vec c, Vec half) {
  Box box = BoxAround(c, half.x + 3);
  // The fence is a box 2 px larger, filled first so the soil drawn over it leaves only a 2 px rim.
  FillShapeIn(img, box, Rgb(124, 110, 88), [&](Vec p) { return SdBox(p, c, half + Vec{2, 2}, 1); });  // the fence
  FillShapeIn(img, box, Rgb(102, 88, 70), [&](Vec p) { return SdBox(p, c, half); });
  // Leaves sit in a grid 5 px across and 6 px down, inset 4 px from the near edges and stopping 2
  // px short of the far ones.
  for (float y = c.y - half.y + 4; y < c.y + half.y - 2; y += 6)
    for (float x = c.x - half.x + 4; x < c.x + half.x - 2; x += 5) {
      Vec leaf{x, y};
      FillShapeIn(img, BoxAround(leaf, 4), Rgb(92, 122, 78), [&](Vec p) { return SdCircle(p, leaf, 2.2f); });
      img.Blend(static_cast<int>(x - 1), static_cast<int>(y - 1), Rgb(128, 152, 98));
    }
}

void Well(Image& img, Vec c) {
  CastShadow(img, BoxAround(c, 7), {2, 3}, 0.3f, [&](Vec p) { return SdCircle(p, c, 5.5f); });
  FillShapeIn(img, BoxAround(c, 7), kStone, [&](Vec p) { return SdCircle(p, c, 5.5f); });
  FillShapeIn(img, BoxAround(c, 7), Rgb(58, 72, 78), [&](Vec p) { return SdCircle(p, c, 3.2f); });
}

void LogPile(Image& img, Vec c, int columns, int rows) {
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // Odd rows shift 2.5 px right so the logs stagger; with two columns, even rows sit at -2.5
      // and +2.5 from c, odd rows at 0 and 5.
      Vec end = c + Vec{i * 5.0f - columns * 2.5f + 2.5f + (j % 2) * 2.5f, j * 4.5f};
      FillShapeIn(img, BoxAround(end, 4), Rgb(148, 124, 92), [&](Vec p) { return SdCircle(p, end, 2.4f); });
      img.Blend(static_cast<int>(end.x), static_cast<int>(end.y), Rgb(118, 96, 72));
    }
}

// +1 when east of the path, -1 otherwise, so layouts can be mirrored to face the path.
float SideOfPath(Vec p) { return p.x > PathCentre(p.y) ? 1.0f : -1.0f; }

void Cottage(Image& img, Vec c) {
  float side = SideOfPath(c);
  // Garden, well and stones are painted before the roof so the roof covers any overlap; smoke
  // comes last, over everything.
  VegetablePatch(img, c + Vec{side * 8, 44}, {22, 11});
  Well(img, c + Vec{-side * 36, 30});
  // The stones run from the cottage's path side (-side) to 7 px short of the path centre on the
  // cottage's side.
  SteppingStones(img, c + Vec{-side * 34, 6}, {PathCentre(c.y + 6) + side * 7, c.y + 6}, 8);
  GabledRoof(img, c, {28, 20}, kTiles, true, 90);
  LogPile(img, c + Vec{side * 36, -8}, 2, 3);
  Vec chimney = c + Vec{14, -11};
  Stone(img, chimney, {3.5f, 3.5f}, 0.5f);
  FillShapeIn(img, BoxAround(chimney, 3), Rgb(60, 54, 52), [&](Vec p) { return SdBox(p, chimney, {1.5f, 1.5f}); });
  Smoke(img, chimney);
}

// A small red gate over the approach: seen from above, its top beam with turned-up ends.
void Torii(Image& img, Vec c, float half) {
  auto beam = [&](Vec p) {
    // The beam widens by up to 1.2 px over the outer 30% of its length; with half 22, its half
    // width goes from 3.08 to 4.28 beyond 15.4 px from the centre.
    float flare = 1.2f * Smoothstep(half * 0.7f, half, std::fabs(p.y - c.y));
    return SdBox(p, c, {half * 0.14f + flare, half}, 1);
  };
  Box box = BoxAround(c, half + 2);
  CastShadow(img, box, {7, 8}, 0.3f, beam);
  PaintShape(img, box, beam, [&](Vec p, float d) {
    // Pixels within 1.2 px of the outline on the east side are dark.
    return d > -1.2f && p.x > c.x ? Rgb(128, 62, 52) : Rgb(170, 84, 66);  // the shaded edge, then the lit top
  });
}

void Lantern(Image& img, Vec c) {
  // This shadow reaches farther than the stone's own, so the lantern reads as standing taller.
  CastShadow(img, BoxAround(c, 6), {4, 5}, 0.3f, [&](Vec p) { return SdBox(p, c, {3.5f, 3.5f}, 0.5f); });
  Stone(img, c, {3.5f, 3.5f}, 0.5f);
  FillShapeIn(img, BoxAround(c, 2), Rgb(170, 168, 156), [&](Vec p) { return SdCircle(p, c, 1.2f); });
}

void Shrine(Image& img, Vec c) {
  float side = SideOfPath(c);
  auto yard = [&](Vec p) { return SdEllipse(p, c, 50, 42) + 4 * Fbm(p.x / 8, p.y / 8, 2, 91); };
  FillShapeIn(img, BoxAround(c, 52), Rgb(128, 126, 114), yard);
  float pathEdge = PathCentre(c.y) + side * 6;
  SteppingStones(img, {c.x - side * 20, c.y}, {pathEdge, c.y}, 9);
  // The gate stands halfway between where the stepping stones start and the path edge.
  Vec gate{(pathEdge + c.x - side * 20) / 2, c.y};
  Lantern(img, {c.x - side * 32, c.y - 19});
  Lantern(img, {c.x - side * 32, c.y + 19});
  GabledRoof(img, c + Vec{side * 8, 0}, {19, 22}, kCopper, false, 92);
  for (float dy : {-13.0f, 0.0f, 13.0f}) {
    Vec log = c + Vec{side * 8, dy};
    FillShapeIn(img, BoxAround(log, 7), Rgb(96, 76, 62), [&](Vec p) { return SdBox(p, log, {5, 1.5f}, 1); });
  }
  Torii(img, gate, 22);
  PaintCrown(img, {c + Vec{side * 38, -34}, 20, 2, 93});
  PaintCrown(img, {c + Vec{side * 34, 36}, 16, 3, 94});
}

// A tiny wayside shrine under the firs: a little roof, a lantern and a small red gate.
void Wayside(Image& img, Vec c) {
  float side = SideOfPath(c);
  GabledRoof(img, c + Vec{side * 6, 0}, {7, 8}, kCopper, false, 99);
  Lantern(img, c + Vec{-side * 6, -12});
  Torii(img, c + Vec{-side * 14, 0}, 10);
}

void Hut(Image& img, Vec c) {
  GabledRoof(img, c, {15, 12}, kThatch, true, 95);
  for (float dx : {-22.0f, 22.0f}) {
    Vec barrel = c + Vec{dx, 6};
    CastShadow(img, BoxAround(barrel, 6), {2, 3}, 0.3f, [&](Vec p) { return SdCircle(p, barrel, 4); });
    FillShapeIn(img, BoxAround(barrel, 6), Rgb(124, 100, 78), [&](Vec p) { return SdCircle(p, barrel, 4); });
    FillShapeIn(img, BoxAround(barrel, 6), Rgb(104, 84, 66), [&](Vec p) { return SdCircle(p, barrel, 2.6f); });
  }
}

void Boulder(Image& img, Vec c, float r, uint32_t seed) {
  // An ellipse 0.8 as tall as wide, its edge roughened by up to ±0.75 px of noise.
  auto body = [&](Vec p) { return SdEllipse(p, c, r, r * 0.8f) + 1.5f * (ValueNoise(p.x / 4, p.y / 4, seed) - 0.5f); };
  Box box = BoxAround(c, r + 2);
  CastShadow(img, box, {3, 4}, 0.35f, body);
  PaintShape(img, box, body, [&](Vec p, float) {
    Vec q = (p - c) * (1 / r);
    // Light falls off along the down-right diagonal: lit passes 0.6 only where q.x + q.y < -0.12,
    // so the centre itself is shaded.
    float lit = 0.55f - 0.6f * (q.x + q.y) * 0.7f;
    if (q.x + q.y < -0.5f && Fbm(p.x / 5, p.y / 5, 2, seed) > 0.45f) return kMoss;
    return lit > 0.6f ? kStone : lit > 0.3f ? kStoneShade : Rgb(92, 94, 90);
  });
}

void Boulders(Image& img) {
  // A fixed seed gives the same boulders each run; the order of the draws matters, so adding a
  // draw moves every later rock.
  Rng rng(96);
  for (Vec b : TheLandmarks().boulders) {
    Boulder(img, b, rng.Range(7, 12), rng.Next());
    // Six in ten rocks get a smaller companion 7 to 11 px below.
    if (rng.Chance(0.6f)) Boulder(img, b + Vec{rng.Range(-11, 11), rng.Range(7, 11)}, rng.Range(4, 6.5f), rng.Next());
  }
}

}  // namespace

void BuildPlaces(Image& img) {
  const Landmarks& m = TheLandmarks();
  // The waterside is painted first, so every building and rock after it lies on top; boulders come
  // last.
  BuildWaterside(img);
  Cottage(img, m.cottage);
  Shrine(img, m.shrine);
  Hut(img, m.hut);
  Wayside(img, m.wayside);
  GabledRoof(img, m.boathouse, {16, 20}, kSlate, false, 97);
  GabledRoof(img, m.woodshed + Vec{0, -8}, {14, 10}, kThatch, true, 98);
  LogPile(img, m.woodshed + Vec{24, -4}, 3, 3);
  Boulders(img);
}

}  // namespace fog
