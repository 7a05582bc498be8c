// The small enemies (jellyfish, bird, top, crystal), the spiral flower, the beam lens, the turret.
#include <cmath>

#include "kit/spritekit.h"
#include "sprites/sprites.h"

namespace {

// Type 0: a jellyfish that pulses: wide and short, then narrow and long.
void DrawJellyfish(Image& c, int frame) {
  // Frame 0 gives a wider, shorter bell (radii 16.5 by 12, centre row 19), and frame 1 a narrower,
  // taller one (13 by 14.5, row 18). rim is the row where the bell is cut flat and the tentacles
  // start: 24 in frame 0 and 25 in frame 1.
  float rx = frame == 0 ? 16.5f : 13, ry = frame == 0 ? 12 : 14.5f, cy = frame == 0 ? 19 : 18;
  float rim = cy + (frame == 0 ? 5 : 7);
  // Tentacles are drawn before the bell, so the bell hides their roots. Their spacing shrinks with
  // the narrower bell; in frame 0 they sit at x 11.25, 19.75, 28.25 and 36.75.
  for (int i = 0; i < 4; ++i) {
    float x = 24 + (i - 1.5f) * (frame == 0 ? 8.5f : 6.5f);
    // Neighbouring tentacles bend opposite ways. In frame 1 each bend flips and shrinks to 0.6 of
    // its size, so the sway reverses between frames.
    float sway = (i % 2 ? 2.5f : -2.5f) * (frame == 0 ? 1 : -0.6f);
    Vec a{x, rim}, m{x + sway, rim + 9}, b{x - sway * 0.5f, frame == 0 ? 41.0f : 45.0f};
    // Each tentacle joins two tapered segments by taking the nearer distance. Pink and blush
    // alternate.
    FillShape(c, i % 2 ? ink::kPink : ink::kBlush,
              [&](Vec p) { return std::min(SdTaper(p, a, m, 2.2f, 1.6f), SdTaper(p, m, b, 1.6f, 0.8f)); });
  }
  // The bell is the ellipse cut flat at rim, joined to seven small circles along that line for a
  // scalloped skirt. The circles are spaced rx/3.2 apart, so they follow the bell's width.
  auto bell = [&](Vec p) {
    float skirt = 1e9f;
    for (int i = -3; i <= 3; ++i) skirt = std::min(skirt, SdCircle(p, {24 + i * rx / 3.2f, rim}, 3.2f));
    return std::min(std::max(SdEllipse(p, {24, cy}, rx, ry), p.y - rim), skirt);
  };
  DrawLit(c, ramps::kViolet, {24, cy - 2}, rx + 2, 0.05f, bell);
  // The pale spots are placed relative to cy, so they move with the bell.
  for (Vec s : {Vec{17, cy - 6}, Vec{30, cy - 7}, Vec{24, cy - 9}})
    FillShape(c, ink::kPale, [&](Vec p) { return SdCircle(p, s, 1.5f); });
  DrawEyes(c, {20, cy + 1}, {28, cy + 1}, 1.6f);
  FillShape(c, ink::kMagenta, [&](Vec p) { return SdEllipse(p, {24, cy + 4.5f}, 2, 1.1f); });
}

// Type 1: a bird seen from above, flying down the screen; wings spread, then swept up.
void DrawBird(Image& c, int frame) {
  // Each wing is one point list mirrored across x = 24 by side, which keeps both wings symmetric.
  // The frame picks the spread or the swept outline.
  for (float side : {-1.0f, 1.0f}) {
    const Vec spread[] = {{5, 18}, {22, 12}, {22.5f, 18}, {19, 23}, {14, 25}, {6, 29}};
    const Vec swept[] = {{5, 20}, {15, 6}, {18, 9}, {17, 16}, {12, 23}, {6, 28}};
    const Vec* w = frame == 0 ? spread : swept;
    std::vector<Vec> pts;
    for (int i = 0; i < 6; ++i) pts.push_back({24 + side * w[i].x, w[i].y});
    DrawLit(c, ramps::kGreen, {24 + side * 12, 12}, 16, 0.05f, [&](Vec p) { return SdPolygon(p, pts); });
  }
  // Shapes drawn later cover earlier ones: wings, then this dark triangle, then body, head, beak
  // and eyes.
  FillShape(c, ink::kForest, [](Vec p) { return SdPolygon(p, std::vector<Vec>{{19, 8}, {29, 8}, {24, 17}}); });
  DrawLit(c, ramps::kGreen, {22, 18}, 10, 0.1f, [](Vec p) { return SdEllipse(p, {24, 22}, 7, 10.5f); });
  DrawLit(c, ramps::kGreen, {22, 30}, 7, 0.2f, [](Vec p) { return SdCircle(p, {24, 32}, 6.2f); });
  FillShape(c, ink::kGold, [](Vec p) { return SdPolygon(p, std::vector<Vec>{{21, 36}, {27, 36}, {24, 42}}); });
  DrawEyes(c, {21.3f, 32.5f}, {26.7f, 32.5f}, 1.5f);
}

// Type 2: a spinning top; its stripes turn half a stripe between the frames.
void DrawTop(Image& c, int frame) {
  Vec o{24, 24};
  // A maroon disc 1.5 pixels wider than the body shows as a rim around it.
  FillShape(c, ink::kMaroon, [&](Vec p) { return SdCircle(p, o, 19); });
  auto body = [&](Vec p) { return SdCircle(p, o, 17.5f); };
  PaintShape(c, {0, 0, 48, 48}, body, [&](Vec p, float) {
    Vec d = p - o;
    // The angle grows by 0.09 radians per pixel of distance from the centre, which twists the
    // stripes into a spiral. Each frame adds π/6, half of a π/3 stripe.
    float a = std::atan2(d.y, d.x) + Length(d) * 0.09f + frame * kPi / 6;
    // atan2 is at least -π and the other terms are positive, so adding 12, an even number, keeps
    // the floor non-negative before the modulo without changing which stripes alternate.
    bool stripe = static_cast<int>(std::floor(a / (kPi / 3) + 12)) % 2;
    return RampColor(stripe ? ramps::kRed : ramps::kGold, SphereLight(p, {22, 22}, 19) + 0.1f);
  });
  DrawLit(c, ramps::kHull, {22, 21}, 8, 0.15f, [&](Vec p) { return SdCircle(p, o, 7.5f); });
  DrawEyes(c, {21.5f, 24}, {26.5f, 24}, 1.4f);
}

// Type 3: a crystal with a face; in the second frame a glint runs over it.
void DrawCrystal(Image& c, int frame) {
  // The four triangles share the point mid, so they tile the diamond without a gap. The two
  // lighter facets are on the upper side.
  const Vec top{24, 4}, left{7, 19}, right{41, 19}, bottom{24, 45}, mid{24, 21};
  struct Facet {
    Vec a, b, c;
    Color color;
  };
  const Facet facets[] = {{top, left, mid, ink::kIceCyan},
                          {top, mid, right, ink::kCyan},
                          {left, bottom, mid, ink::kBlue},
                          {mid, bottom, right, ink::kNavyBlue}};
  for (const Facet& f : facets)
    FillShape(c, f.color, [&](Vec p) { return SdPolygon(p, std::vector<Vec>{f.a, f.b, f.c}); });
  // The white streak is in every frame. Frame 1 adds two star glints over the facets and eyes.
  FillShape(c, ink::kWhite, [&](Vec p) { return SdSegment(p, {15, 12}, {20, 8}, 1.1f); });
  DrawEyes(c, {20.5f, 23}, {27.5f, 23}, 1.6f);
  if (frame == 1) {
    FillShape(c, ink::kWhite, [](Vec p) { return SdStar(p, {14, 14}, 4, 9, 1.6f, 0); });
    FillShape(c, ink::kIceCyan, [](Vec p) { return SdStar(p, {33, 33}, 4, 4, 1, 0); });
  }
}

}  // namespace

// Each of the four kinds takes two 48-pixel cells side by side, frame 0 then frame 1, so kind t
// frame f starts at x = (2t+f)·48. For example, the bird's second frame starts at 144.
Image PaintTeki1() {
  Image sheet = KeyedSheet(384, 48);
  void (*const kinds[4])(Image&, int) = {DrawJellyfish, DrawBird, DrawTop, DrawCrystal};
  for (int t = 0; t < 4; ++t)
    for (int f = 0; f < 2; ++f) {
      int x = (t * 2 + f) * 48;
      PaintKeyedCell(sheet, {x, 0, x + 48, 48}, {}, [&](Image& c) { kinds[t](c, f); });
    }
  return sheet;
}

namespace {

// Type 4: a flower whose six petals turn by a third of their spacing each frame.
void DrawFlower(Image& c, int frame) {
  Vec o{24, 24};
  for (int i = 0; i < 6; ++i) {
    // Petals are π/3 apart, and each frame turns them by π/9, a third of that spacing: 0, 20 and
    // 40 degrees for frames 0 to 2.
    float a = i * kPi / 3 + frame * kPi / 9;
    Vec dir{std::cos(a), std::sin(a)};
    Vec pc = o + dir * 11.5f;
    auto petal = [&](Vec p) {
      // Turning the point into the petal's own frame lets one axis-aligned ellipse serve every
      // petal angle.
      Vec q = Rotate(p - pc, -a);
      return SdEllipse(q, {0, 0}, 9.5f, 6.2f);
    };
    DrawLit(c, i % 2 ? ramps::kPink : ramps::kViolet, pc + Vec{-2, -2}, 9, 0.15f, petal);
  }
  DrawLit(c, ramps::kGold, {22, 21}, 9, 0.2f, [&](Vec p) { return SdCircle(p, o, 8); });
  DrawEyes(c, {21, 23}, {27, 23}, 1.5f);
  // The mouth is the lower part of a circle: the max with 26.2 - y keeps only rows below 26.2.
  FillShape(c, ink::kMaroon, [](Vec p) { return std::max(SdCircle(p, {24, 25}, 3), 26.2f - p.y); });
}

// Type 5: a lens in an armoured ring; frame 0 rests, 1 charges, 2 is about to fire.
void DrawLens(Image& c, int frame) {
  Vec o{24, 24};
  // Four red knobs sit 19 pixels out at 45, 135, 225 and 315 degrees. They are drawn first so the
  // metal ring, radius 18, covers their inner parts.
  for (int i = 0; i < 4; ++i) {
    Vec fin = o + Rotate({0, -19}, kPi / 4 + i * kPi / 2);
    DrawLit(c, ramps::kRed, fin + Vec{-1, -1}, 5, 0.1f, [&](Vec p) { return SdCircle(p, fin, 5); });
  }
  DrawLit(c, ramps::kMetal, {21, 20}, 20, 0.1f, [&](Vec p) { return SdCircle(p, o, 18); });
  FillShape(c, ink::kIndigo, [&](Vec p) { return SdCircle(p, o, 12.5f); });
  // There is one ramp per frame, each a step brighter, so the lens lights up from rest to firing.
  // frame must be 0, 1 or 2.
  static const Ramp kLens[3] = {{{ink::kIndigo, ink::kNavyBlue, ink::kBlue, ink::kCyan}},
                                {{ink::kNavyBlue, ink::kBlue, ink::kCyan, ink::kIceCyan}},
                                {{ink::kCyan, ink::kIceCyan, ink::kWhite, ink::kWhite}}};
  DrawLit(c, kLens[frame], {22, 21}, 12, 0.1f, [&](Vec p) { return SdCircle(p, o, 10.5f); });
  // The flash is drawn before the highlight, so the highlight stays on top.
  if (frame == 2) FillShape(c, ink::kWhite, [&](Vec p) { return SdStar(p, o, 4, 15, 2.5f, 0); });
  FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, {20, 19.5f}, 2.2f); });
}

}  // namespace

Image PaintTeki2() {
  // Flowers fill the first three 48-pixel cells, and lenses fill the next three from x 144.
  Image sheet = KeyedSheet(288, 48);
  for (int f = 0; f < 3; ++f) {
    PaintKeyedCell(sheet, {f * 48, 0, f * 48 + 48, 48}, {}, [&](Image& c) { DrawFlower(c, f); });
    PaintKeyedCell(sheet, {144 + f * 48, 0, 192 + f * 48, 48}, {}, [&](Image& c) { DrawLens(c, f); });
  }
  return sheet;
}

namespace {

// The four straight directions come first, then the diagonals. DrawTurret's d indexes this table,
// and PaintTeki3 lays out its cells in the same order.
const float kFacingDegrees[8] = {0, 90, 180, 270, 315, 45, 135, 225};

// Type 6: a missile turret, its barrel turned to one of eight directions.
void DrawTurret(Image& c, int d) {
  Vec o{24, 24};
  float a = kFacingDegrees[d] * kPi / 180;
  // A rounded square turned by 45 degrees forms a diamond.
  auto base = [&](Vec p) { return SdBox(Rotate(p - o, kPi / 4), {0, 0}, {15, 15}, 6); };
  DrawLit(c, ramps::kMetal, {20, 20}, 24, 0.05f, base);
  for (int i = 0; i < 4; ++i) {
    // Four gold rivets sit 14 pixels out along the straight directions. They stay fixed whatever
    // the facing.
    Vec r = o + Rotate({0, -14}, i * kPi / 2);
    FillShape(c, ink::kGold, [&](Vec p) { return SdCircle(p, r, 1.5f); });
  }
  // The barrel runs from the centre 19 pixels toward the facing. The narrower grey segment over
  // the wider ash one leaves a darker edge.
  Vec muzzle = o + Rotate({0, -19}, a);
  FillShape(c, ink::kAsh, [&](Vec p) { return SdSegment(p, o, muzzle, 4.2f); });
  FillShape(c, ink::kGrey, [&](Vec p) { return SdSegment(p, o, muzzle, 3); });
  FillShape(c, ink::kRed, [&](Vec p) { return SdCircle(p, muzzle, 3.4f); });
  FillShape(c, ink::kMaroon, [&](Vec p) { return SdCircle(p, muzzle, 1.8f); });
  // The green dome is drawn after the barrel, so it covers the barrel's root.
  DrawLit(c, ramps::kGreen, {21, 21}, 10, 0.1f, [&](Vec p) { return SdCircle(p, o, 9); });
  // The eyes sit 2 pixels from the centre toward the facing, 2.8 pixels to either side of that
  // point.
  Vec look = o + Rotate({0, -2}, a);
  DrawEyes(c, look + Rotate({-2.8f, 0}, 0), look + Rotate({2.8f, 0}, 0), 1.4f);
}

}  // namespace

Image PaintTeki3() {
  // Eight 48-pixel cells, one per facing, in kFacingDegrees order.
  Image sheet = KeyedSheet(384, 48);
  for (int d = 0; d < 8; ++d)
    PaintKeyedCell(sheet, {d * 48, 0, d * 48 + 48, 48}, {}, [&](Image& c) { DrawTurret(c, d); });
  return sheet;
}
