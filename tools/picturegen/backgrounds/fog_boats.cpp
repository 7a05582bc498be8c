// Stage 1, a misty day: jetties, rowing boats, the bridges and the duck families on the water.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

// kRipple also tints the rings round the fisherman's bob and the ducks' wakes.
const Color kPlank = Rgb(140, 122, 98), kPlankGap = Rgb(98, 86, 72), kPost = Rgb(74, 64, 58);
const Color kRail = Rgb(142, 86, 70);
const Color kRipple = Rgb(160, 174, 176);

// Planks across the deck, each a slightly different board.
Color PlankAt(float along) {
  // Boards are 3 px long and start with a 0.9 px gap; for example, along = 7.5 gives board 2 at
  // offset 1.5, which is plank. Each board is shaded between 0.92 and 1.04 by a hash of its index.
  int board = static_cast<int>(std::floor(along / 3));
  if (along - board * 3.0f < 0.9f) return kPlankGap;
  return ScaleRgb(kPlank, 0.92f + 0.12f * Hash01(board, 0, 101));
}

// The deck is a 10 px wide strip from root to far, plus a wider 20 x 12 head at the far end; dir
// picks the direction along the rows (-1 upwards, +1 downwards). The shadow goes first so the deck
// covers its own part of it.
void Jetty(Image& img, Vec root, float dir, float len) {
  Vec far = root + Vec{0, dir * len}, mid = (root + far) * 0.5f;
  auto deck = [&](Vec p) { return std::min(SdBox(p, mid, {5, len / 2}), SdBox(p, far, {10, 6})); };
  Box box = BoxAround(mid, len / 2 + 12);
  CastShadow(img, box, {4, 5}, 0.35f, deck);
  PaintShape(img, box, deck, [&](Vec p, float d) { return d > -1 ? kPlankGap : PlankAt(p.y); });
  // Posts stand every 16 px from 6 px out, on both edges, and are drawn over the deck.
  for (float t = 6; t < len; t += 16)
    for (float side : {-5.5f, 5.5f}) {
      Vec post = root + Vec{side, dir * t};
      FillShapeIn(img, BoxAround(post, 3), kPost, [&](Vec p) { return SdCircle(p, post, 1.7f); });
    }
}

void Ring(Image& img, Vec c, float r, float strength) {
  // Taking |d| - 0.5 keeps only a band about one pixel wide on the circle itself.
  FillShapeIn(img, BoxAround(c, r + 1), WithAlpha(kRipple, strength),
              [&](Vec p) { return std::fabs(SdCircle(p, c, r)) - 0.5f; });
}

// A rowing boat, bow first along the frame's angle; a fisherman in a yellow raincoat if asked.
void RowingBoat(Image& img, Vec c, float angle, Color paint, bool fisherman) {
  Frame f{c, angle, 1.25f};
  // The hull is the lens where two circles of radius round = (225 + 36) / 12 = 21.75 overlap;
  // their centres at x = ±15.75 give a lens 2b = 12 wide and 2a = 30 long, which is then cut flat
  // at q.y = 10.8 for the stern.
  const float a = 15, b = 6, round = (a * a + b * b) / (2 * b);
  auto hull = [&](Vec p) {
    Vec q = f.ToLocal(p);
    float lens = std::max(SdCircle(q, {b - round, 0}, round), SdCircle(q, {round - b, 0}, round));
    return std::max(lens, q.y - a * 0.72f) * f.scale;
  };
  Box box = BoxAround(c, (a + 2) * f.scale);
  CastShadow(img, box, {3, 4}, 0.35f, hull);
  PaintShape(img, box, hull, [&](Vec p, float d) {
    Vec q = f.ToLocal(p);
    // The outer 1.8 px is the painted gunwale, darker on the +x side; inside are two thwarts at
    // q.y = -3 and 5 and a floor that darkens beyond 3.2 px.
    if (d > -1.8f) return q.x < 0 ? paint : ScaleRgb(paint, 0.82f);
    bool thwart = std::fabs(q.y + 3) < 1.2f || std::fabs(q.y - 5) < 1.2f;
    if (thwart) return Rgb(168, 144, 108);
    return d > -3.2f ? Rgb(150, 128, 98) : Rgb(122, 102, 80);
  });
  if (!fisherman) return;
  // The rod runs from the seat to a tip ahead and to the side. The bob sits just past the tip with
  // two rings, and the figure is stacked outline, coat, then a hat shifted towards the light.
  Vec seat = f.ToPicture({0, 5}), tip = f.ToPicture({18, -12});
  FillShapeIn(img, BoxAround(seat, 32), Rgb(70, 62, 56), [&](Vec p) { return SdSegment(p, seat, tip, 0.6f); });
  Vec bob = tip + Vec{5, -3};
  for (float r : {3.5f, 6.5f}) Ring(img, bob, r, 0.45f);
  FillShapeIn(img, BoxAround(bob, 2), Rgb(184, 96, 82), [&](Vec p) { return SdCircle(p, bob, 1.1f); });
  FillShapeIn(img, BoxAround(seat, 8), Rgb(72, 62, 54), [&](Vec p) { return SdCircle(p, seat, 5.8f); });
  FillShapeIn(img, BoxAround(seat, 7), Rgb(178, 150, 76), [&](Vec p) { return SdCircle(p, seat, 5); });
  Vec hat = seat - Vec{0.6f, 0.6f};
  FillShapeIn(img, BoxAround(seat, 7), Rgb(200, 174, 98), [&](Vec p) { return SdCircle(p, hat, 3.4f); });
}

void DeckBridge(Image& img, Vec c, float angle, Vec half, Color rail) {
  Frame f{c, angle, 1};
  auto deck = [&](Vec p) { return SdBox(f.ToLocal(p), {}, half); };
  Box box = BoxAround(c, std::max(half.x, half.y) + 2);
  CastShadow(img, box, {5, 7}, 0.35f, deck);
  PaintShape(img, box, deck, [&](Vec p, float) {
    Vec q = f.ToLocal(p);
    // The outer 1.6 px of each long side is rail, with a darker 2 px band every 14 px. Planks
    // count from one end via q.y + half.y.
    if (std::fabs(q.x) > half.x - 1.6f)
      return static_cast<int>(std::floor(q.y + half.y)) % 14 < 2 ? ScaleRgb(rail, 0.75f) : rail;
    return PlankAt(q.y + half.y);
  });
}

// Short plank bridges wherever the path crosses the stream.
void Footbridges(Image& img) {
  // before holds the previous row's signed offset of the path from the stream. A bridge goes where
  // the sign flips, that is, where the path crosses the stream's middle. The value is reset to 0
  // on rows without both, so only crossings between consecutive such rows count.
  float before = 0;
  for (int y = 0; y < kBackH; ++y) {
    float fy = static_cast<float>(y), hw = StreamHalfWidth(fy);
    if (!HasPath(fy) || hw <= 0) {
      before = 0;
      continue;
    }
    float gap = PathCentre(fy) - StreamCentre(fy);
    if (before != 0 && (gap > 0) != (before > 0)) {
      float slope = PathCentre(fy + 1) - PathCentre(fy);
      // The span is stretched for a slanted path; for example, slope 0.5 and hw 10 give 16 x 1.118
      // ≈ 17.9.
      float reach = (hw + 6) * std::sqrt(1 + slope * slope);
      DeckBridge(img, {PathCentre(fy), fy}, -std::atan(slope), {5.5f, reach}, Rgb(104, 86, 70));
    }
    before = gap;
  }
}

void Duck(Image& img, Vec c, float angle, float size, bool mother) {
  Frame f{c, angle, size};
  auto local = [&](float d) { return d * size; };
  // Two wake lines trail behind the duck, from local (±1.5, 3) to (±5, 10).
  for (float side : {-1.0f, 1.0f}) {
    Vec from = f.ToPicture({side * 1.5f, 3}), to = f.ToPicture({side * 5, 10});
    FillShapeIn(img, BoxAround((from + to) * 0.5f, 10 * size), WithAlpha(kRipple, 0.35f),
                [&](Vec p) { return SdSegment(p, from, to, 0.5f); });
  }
  auto body = [&](Vec p) { return local(SdEllipse(f.ToLocal(p), {0, 0.5f}, 2.6f, 4)); };
  CastShadow(img, BoxAround(c, 6 * size), {1.5f, 2}, 0.3f, body);
  FillShapeIn(img, BoxAround(c, 6 * size), mother ? Rgb(132, 110, 86) : Rgb(150, 134, 98), body);
  Vec head = f.ToPicture({0, -3.4f});
  FillShapeIn(img, BoxAround(head, 3 * size), mother ? Rgb(66, 92, 76) : Rgb(124, 108, 78),
              [&](Vec p) { return SdCircle(p, head, 1.8f * size); });
  Vec beak = f.ToPicture({0, -5.3f});
  FillShapeIn(img, BoxAround(beak, 2), Rgb(176, 146, 76), [&](Vec p) { return SdCircle(p, beak, 0.8f * size); });
}

void DuckFamily(Image& img, Vec c, float angle) {
  Duck(img, c, angle, 1.5f, true);
  // Seeding from the row places each family's ducklings the same way on every run; they follow 20
  // to 50 px behind along the heading.
  Rng rng(static_cast<uint64_t>(c.y));
  for (int i = 1; i <= 4; ++i) {
    Vec behind = c + Rotate({rng.Range(-4, 4), 10.0f + i * 10}, angle);
    Duck(img, behind, angle + rng.Range(-0.4f, 0.4f), 0.95f, false);
  }
}

// The deepest point along a row between two columns: where a boat or a duck can float.
Vec OpenWater(float s, float x0, float x1) {
  // The search samples every 8 px and keeps the first deepest column. It returns x0 if nothing
  // beats it.
  Vec best{x0, RowAt(s)};
  for (float x = x0; x <= x1; x += 8)
    if (LakeDepth(x, best.y) > LakeDepth(best.x, best.y)) best.x = x;
  return best;
}

}  // namespace

void BuildWaterside(Image& img) {
  const Landmarks& m = TheLandmarks();
  // Jetties come before boats, the narrows bridge before the footbridges, and ducks come last, so
  // each layer lies over the one before. The narrows bridge is turned by a quarter turn so its
  // long side spans bridgeWest to bridgeEast.
  Jetty(img, m.southJetty, -1, 64);
  RowingBoat(img, m.southJetty + Vec{15, -40}, 0.06f, Rgb(150, 98, 80), false);
  Jetty(img, m.northJetty, 1, 56);
  RowingBoat(img, m.northJetty + Vec{-15, 34}, kPi + 0.1f, Rgb(96, 120, 126), false);
  RowingBoat(img, OpenWater(0.318f, 200, 440), 0.9f, Rgb(86, 112, 122), true);
  float narrows = m.bridgeWest.y, half = (m.bridgeEast.x - m.bridgeWest.x) / 2;
  DeckBridge(img, {(m.bridgeWest.x + m.bridgeEast.x) / 2, narrows}, kPi / 2, {6.5f, half}, kRail);
  Footbridges(img);
  DuckFamily(img, OpenWater(0.245f, 60, 300), 2.5f);
  DuckFamily(img, OpenWater(0.392f, 360, 600), -0.6f);
  DuckFamily(img, OpenWater(0.468f, 60, 320), 0.3f);
}

}  // namespace fog
