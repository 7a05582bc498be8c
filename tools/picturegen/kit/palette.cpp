// The shared sprite palette and the finishing step that makes colour-keyed sprites clean.
#include "kit/palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The sprite palette. Every value is a multiple of 8, so the 5-bit load keeps it exactly.
struct Ink {
  int r, g, b;  // 0..255 each
};
const Ink kSpriteInks[] = {
    {24, 20, 48},     // outline: deep navy, never pure black
    {56, 44, 104},    // indigo
    {88, 88, 144},    // slate
    {144, 152, 192},  // grey
    {208, 216, 240},  // pale
    {248, 248, 248},  // white
    {248, 240, 200},  // cream
    {248, 224, 88},   // yellow
    {232, 168, 48},   // gold
    {232, 112, 40},   // orange
    {208, 48, 64},    // red
    {128, 32, 72},    // maroon
    {248, 184, 208},  // blush
    {240, 104, 176},  // pink
    {192, 40, 144},   // magenta
    {112, 32, 112},   // plum
    {200, 248, 248},  // ice cyan
    {64, 208, 240},   // cyan
    {48, 120, 224},   // blue
    {40, 56, 152},    // navy blue
    {168, 240, 160},  // mint
    {80, 184, 96},    // green
    {32, 112, 88},    // forest
    {200, 176, 248},  // lavender
    {144, 96, 232},   // violet
    {88, 56, 168},    // purple
    {248, 200, 160},  // skin
    {208, 136, 96},   // tan
    {120, 72, 56},    // brown
    {48, 160, 168},   // teal
    {176, 168, 200},  // smoke
    {112, 104, 144},  // ash
};

Color InkAt(int i) { return Rgb(kSpriteInks[i].r, kSpriteInks[i].g, kSpriteInks[i].b); }

// "Redmean" weighted distance: cheap and close enough to how the eye groups colours.
float ColourDistance(Color a, Color b) {
  float rm = (a.r + b.r) * 0.5f;
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return (2 + rm) * dr * dr + 4 * dg * dg + (3 - rm) * db * db;
}

bool IsKey(const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

}  // namespace

namespace ink {
const Color kOutline = InkAt(0), kIndigo = InkAt(1), kSlate = InkAt(2), kGrey = InkAt(3), kPale = InkAt(4),
            kWhite = InkAt(5), kCream = InkAt(6), kYellow = InkAt(7), kGold = InkAt(8), kOrange = InkAt(9),
            kRed = InkAt(10), kMaroon = InkAt(11), kBlush = InkAt(12), kPink = InkAt(13), kMagenta = InkAt(14),
            kPlum = InkAt(15), kIceCyan = InkAt(16), kCyan = InkAt(17), kBlue = InkAt(18), kNavyBlue = InkAt(19),
            kMint = InkAt(20), kGreen = InkAt(21), kForest = InkAt(22), kLavender = InkAt(23), kViolet = InkAt(24),
            kPurple = InkAt(25), kSkin = InkAt(26), kTan = InkAt(27), kBrown = InkAt(28), kTeal = InkAt(29),
            kSmoke = InkAt(30), kAsh = InkAt(31);
}

Color NearestInk(Color c) {
  int best = 0;
  float bestD = 1e9f;
  for (int i = 0; i < static_cast<int>(std::size(kSpriteInks)); ++i) {
    float d = ColourDistance(c, InkAt(i));
    if (d < bestD) bestD = d, best = i;
  }
  return InkAt(best);
}

void FinishKeyed(Image& cell, const KeyStyle& style) {
  std::vector<char> solid(cell.px.size());
  for (size_t i = 0; i < cell.px.size(); ++i) {
    Color& c = cell.px[i];
    solid[i] = c.a >= style.alphaCut;
    if (solid[i]) c = style.quantize ? NearestInk(c) : WithAlpha(c, 1);
  }
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) {
      size_t i = static_cast<size_t>(y) * cell.w + x;
      if (solid[i]) continue;
      auto on = [&](int nx, int ny) { return cell.Contains(nx, ny) && solid[static_cast<size_t>(ny) * cell.w + nx]; };
      bool edge = on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1);
      cell.px[i] = (style.outline && edge) ? ink::kOutline : kKey;
    }
}

Image SimulateKeyedLoad(const Image& img) {
  Image out(img.w, img.h);
  for (size_t i = 0; i < img.px.size(); ++i) {
    const Color& c = img.px[i];
    if (IsKey(c) || c.a < 0.5f) continue;
    auto five = [](float v) {
      int b = ToByte(v) >> 3;
      return ((b << 3) | (b >> 2)) / 255.0f;
    };
    out.px[i] = {five(c.r), five(c.g), five(c.b), 1};
  }
  return out;
}

bool KeyedPictureIsClean(const Image& img, int* badX, int* badY) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const Color& c = img.At(x, y);
      bool visible = std::max({ToByte(c.r), ToByte(c.g), ToByte(c.b)}) >= 40;
      if (c.a == 1 && (IsKey(c) || visible)) continue;
      *badX = x;
      *badY = y;
      return false;
    }
  return true;
}
