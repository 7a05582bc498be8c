// The window and launcher icon: the boy's ship on a round night-sky badge.
#include <cmath>
#include <string>

#include "backgrounds/scenery.h"
#include "endings/endings.h"
#include "sprites/sprites.h"

namespace {

// The small icons are drawn by hand, pixel by pixel: a shrunk painting blurs at 16 and 32 pixels.
// Each row gives the left half of the ship; the right half is its mirror image.
// w hull, g hull shade, c canopy, r red, R light red, o wing light, m nozzle.
// clang-format off
const char* const kShip16[16] = {
    "........",
    "........",
    ".......r",
    "......rr",
    "......ww",
    ".....wwc",
    ".....wcc",
    ".....wcc",
    ".....wwc",
    ".....www",
    "...r.www",
    "..rrrwww",
    ".rrrRRRR",
    ".or..gww",
    "......mm",
    "........",
};
const char* const kShip32[32] = {
    "................",
    "................",
    "................",
    "...............r",
    "..............rr",
    "..............rr",
    ".............rrr",
    "............wwww",
    "............wwww",
    "...........wwwcc",
    "...........wwccc",
    "...........wcccc",
    "..........wwcccc",
    "..........wwcccc",
    "..........wwcccc",
    "...........wwccc",
    "...........wwwcc",
    ".........rwwwwww",
    "........rrgwwwww",
    ".......rrrgwwwww",
    "......rrrrgwwwww",
    ".....rrrrrgwwwww",
    "....rrrrrrgwwwww",
    "...rrrrrrrRRRRRR",
    "..rrrrrrrrRRRRRR",
    "..orrr....gwwwww",
    "..oo.......gwwww",
    "...........ggggg",
    "............mmmm",
    "............mmmm",
    "................",
    "................",
};
// clang-format on

Color InkOf(char k) {
  switch (k) {
    case 'w': return Rgb(240, 240, 248);
    case 'g': return Rgb(168, 172, 206);
    case 'c': return Rgb(60, 150, 230);
    case 'h': return Rgb(200, 240, 255);
    case 'r': return Rgb(222, 60, 64);
    case 'R': return Rgb(246, 120, 70);
    case 'o': return Rgb(255, 210, 90);
    default: return Rgb(120, 120, 160);  // 'm', the nozzle
  }
}

// The dark disc with a lighter rim, so the badge shows on dark panels too; then the ship.
Image DrawnIcon(int size, const char* const* rows, Vec glint) {
  Image img(size, size);
  float r = size / 2.0f, c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = Length(Vec{x + 0.5f - c, y + 0.5f - c});
      if (d > r) continue;
      img.At(x, y) = d > r - 1 ? Rgb(104, 92, 190) : y < size / 2 ? Rgb(24, 26, 74) : Rgb(40, 36, 100);
    }
  for (int y = 0; y < size; ++y) {
    std::string half = rows[y];
    std::string row = half + std::string(half.rbegin(), half.rend());
    for (int x = 0; x < size; ++x)
      if (row[x] != '.') img.At(x, y) = InkOf(row[x]);
  }
  img.At(static_cast<int>(glint.x), static_cast<int>(glint.y)) = InkOf('h');
  return img;
}

}  // namespace

Image PaintIcon(int size) {
  if (size == 16) return DrawnIcon(16, kShip16, {6, 5});
  if (size == 32) return DrawnIcon(32, kShip32, {13, 11});
  // Larger icons are painted four times larger and shrunk, which keeps clean edges.
  const int big = size * 4;
  const float k = big / 256.0f;
  Image img(big, big);
  Vec c{big / 2.0f, big / 2.0f};
  auto disc = [&](Vec p) { return SdCircle(p, c, 124 * k); };
  PaintShape(img, {0, 0, big, big}, disc, [&](Vec p, float) {
    return GradientAt({{0, Rgb(30, 34, 96)}, {1, Rgb(96, 70, 170)}}, p.y / big);
  });
  FillShape(img, Rgb(255, 214, 110), [&](Vec p) { return std::fabs(SdCircle(p, c, 120 * k)) - 4 * k; });
  for (Vec s : {Vec{70, 70}, Vec{190, 84}, Vec{72, 180}})
    FillShape(img, Rgb(255, 246, 200), [&](Vec p) { return SdStar(p, s * k, 4, 12 * k, 3 * k, 0); });
  DrawShip(img, Frame{c + Vec{4 * k, 6 * k}, 0.6f, 4.6f * k}, true);
  return Resample(img, size, size);
}
