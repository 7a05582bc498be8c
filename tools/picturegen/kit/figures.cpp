// Measurements of painted pictures: brightness, how far bullets stand off a sky, sprite fill.
#include "kit/figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

Box Clip(const Image& img, Box b) {
  // The result may be empty, with x1 ≤ x0. Loops over it then do nothing.
  return {std::max(0, b.x0), std::max(0, b.y0), std::min(img.w, b.x1), std::min(img.h, b.y1)};
}

// Calls visit(colour) for every pixel of the box (clipped to the picture); returns how many.
template <class Visit>
long ForEachPixel(const Image& img, Box box, Visit visit) {
  box = Clip(img, box);
  long n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x, ++n) visit(img.At(x, y));
  return n;
}

Color Average(double r, double g, double b, long n) {
  // With no pixels, this returns a default Color instead of dividing by zero.
  if (n == 0) return {};
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

// Steps from each sprite pixel of the cell to the nearest pixel outside the sprite (or beyond the
// cell's border): 1 on the sprite's edge, 0 outside it.
std::vector<int> StepsInside(const Image& sheet, Box cell) {
  int w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
  // kFar starts every sprite pixel larger than any real step count.
  const int kFar = 1 << 20;
  std::vector<int> steps(static_cast<size_t>(w) * h);
  auto at = [&](int x, int y) -> int& { return steps[static_cast<size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = IsSpritePixel(sheet.At(cell.x0 + x, cell.y0 + y)) ? kFar : 0;
  // Two sweeps of a city-block distance transform.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (at(x, y) == 0) continue;
      // Pixels beyond the cell count as 0, so a sprite pixel on the cell border gets 1. In a
      // filled 5x5 square, the corners get 1 and the centre gets 3.
      int up = y > 0 ? at(x, y - 1) : 0, left = x > 0 ? at(x - 1, y) : 0;
      at(x, y) = std::min(at(x, y), std::min(up, left) + 1);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      if (at(x, y) == 0) continue;
      int down = y < h - 1 ? at(x, y + 1) : 0, right = x < w - 1 ? at(x + 1, y) : 0;
      at(x, y) = std::min(at(x, y), std::min(down, right) + 1);
    }
  return steps;
}

}  // namespace

float Luma255(Color c) { return 255 * Luma(c); }

float RelativeLuminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  // This is the standard sRGB linearisation with Rec. 709 weights: 0 for black, 1 for white.
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float ContrastRatio(Color a, Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The ratio runs from 1 to 21. White against black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float ShareOfPatchesAtContrast(const Image& img, Box box, int patch, const std::vector<Color>& colours, float ratio) {
  box = Clip(img, box);
  long patches = 0, standing = 0;
  // Only whole patches count; leftover rows and columns at the right and bottom are skipped. A
  // patch stands out if any one colour reaches the ratio against its mean. With no whole patch,
  // the result is 0.
  for (int y = box.y0; y + patch <= box.y1; y += patch)
    for (int x = box.x0; x + patch <= box.x1; x += patch, ++patches) {
      Color under = MeanColour(img, {x, y, x + patch, y + patch});
      standing += std::any_of(colours.begin(), colours.end(),
                              [&](Color c) { return ContrastRatio(under, c) >= ratio; });
    }
  return patches ? static_cast<float>(standing) / patches : 0;
}

float ShareOfBulletsAtContrast(const Image& img, Box box, const Image& sheet, Box cell, int step, float ratio) {
  float core = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) {
    if (IsSpritePixel(c)) core = std::max(core, RelativeLuminance(c));
  });
  int w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
  // These are the midpoints of the cell's top, bottom, left and right edges. For an 8x8 cell they
  // are (4,0), (4,7), (0,4) and (7,4).
  const int around[4][2] = {{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}};
  box = Clip(img, box);
  long places = 0, standing = 0;
  for (int y = box.y0; y + h <= box.y1; y += step)
    for (int x = box.x0; x + w <= box.x1; x += step, ++places) {
      float ring = 0;
      for (const auto& [dx, dy] : around) {
        const Color& own = sheet.At(cell.x0 + dx, cell.y0 + dy);
        // Where the bullet itself covers a midpoint, its own colour is used; otherwise the
        // background under it is used. The ring is their mean luminance, set against core, the
        // brightest luminance in the bullet.
        ring += RelativeLuminance(IsSpritePixel(own) ? own : img.At(x + dx, y + dy)) / 4;
      }
      standing += (std::max(core, ring) + 0.05f) / (std::min(core, ring) + 0.05f) >= ratio;
    }
  return places ? static_cast<float>(standing) / places : 0;
}

float LumaSpread(const Image& img, Box box) {
  double sum = 0, squares = 0;
  long n = ForEachPixel(img, box, [&](const Color& c) {
    double l = Luma255(c);
    sum += l;
    squares += l * l;
  });
  if (n == 0) return 0;
  double mean = sum / n;
  // This is the population standard deviation from the mean of squares minus the squared mean. The
  // max with 0 absorbs rounding below zero.
  return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

float RgbDistance(Color a, Color b) {
  float dr = 255 * (a.r - b.r), dg = 255 * (a.g - b.g), db = 255 * (a.b - b.b);
  // Distance in 0–255 units. Black to white is 255·√3, about 441.7.
  return std::sqrt(dr * dr + dg * dg + db * db);
}

float Saturation(Color c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  // (max − min) / max: (1, 0.5, 0.5) gives 0.5, and black gives 0.
  return hi > 0 ? (hi - lo) / hi : 0;
}

float MeanLuma(const Image& img, Box box) {
  double sum = 0;
  long n = ForEachPixel(img, box, [&](const Color& c) { sum += Luma255(c); });
  return n ? static_cast<float>(sum / n) : 0;
}

float ShareLumaAbove(const Image& img, Box box, float level) {
  long hit = 0;
  // The test is strictly greater than level.
  long n = ForEachPixel(img, box, [&](const Color& c) { hit += Luma255(c) > level; });
  return n ? static_cast<float>(hit) / n : 0;
}

float ShareNear(const Image& img, Box box, const std::vector<Color>& colours, float distance, int step) {
  box = Clip(img, box);
  long hit = 0, n = 0;
  // Only every step-th pixel in each direction is sampled.
  for (int y = box.y0; y < box.y1; y += step)
    for (int x = box.x0; x < box.x1; x += step, ++n) {
      const Color& c = img.At(x, y);
      hit += std::any_of(colours.begin(), colours.end(), [&](Color b) { return RgbDistance(c, b) <= distance; });
    }
  return n ? static_cast<float>(hit) / n : 0;
}

// An opaque pixel that converts to byte 0 on all three channels is not a sprite pixel.
bool IsSpritePixel(const Color& c) { return c.a >= 0.5f && (ToByte(c.r) != 0 || ToByte(c.g) != 0 || ToByte(c.b) != 0); }

int OpaqueCount(const Image& sheet, Box cell) {
  int n = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) { n += IsSpritePixel(c); });
  return n;
}

std::vector<Color> BodyColours(const Image& sheet, Box cell, float minShare, float minLuma) {
  std::map<std::tuple<int, int, int>, int> counts;
  int total = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) {
    if (!IsSpritePixel(c)) return;
    ++total;
    ++counts[{ToByte(c.r), ToByte(c.g), ToByte(c.b)}];
  });
  std::vector<Color> out;
  // The map keeps distinct byte colours in ascending (r, g, b) order, so the output follows that
  // order. An empty cell gives no colours.
  for (const auto& [key, n] : counts) {
    Color c = Rgb(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    if (n >= minShare * total && Luma255(c) > minLuma) out.push_back(c);
  }
  return out;
}

Color MeanColour(const Image& img, Box box) {
  double r = 0, g = 0, b = 0;
  long n = ForEachPixel(img, box, [&](const Color& c) { r += c.r, g += c.g, b += c.b; });
  return Average(r, g, b, n);
}

Color MeanSpriteColour(const Image& sheet, Box cell) {
  double r = 0, g = 0, b = 0;
  long n = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) {
    if (IsSpritePixel(c)) r += c.r, g += c.g, b += c.b, ++n;
  });
  return Average(r, g, b, n);
}

Color RimColour(const Image& sheet, Box cell, int from, int to) {
  // Clipping comes before StepsInside, so every index maps to a pixel inside the sheet.
  cell = Clip(sheet, cell);
  std::vector<int> steps = StepsInside(sheet, cell);
  int w = cell.x1 - cell.x0;
  double r = 0, g = 0, b = 0;
  long n = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Zero steps are skipped, so from = 0 behaves like from = 1. With from = 1 and to = 2, the two
    // outer layers of the sprite are averaged.
    if (steps[i] < from || steps[i] > to || steps[i] == 0) continue;
    const Color& c = sheet.At(cell.x0 + static_cast<int>(i % w), cell.y0 + static_cast<int>(i / w));
    r += c.r, g += c.g, b += c.b, ++n;
  }
  return Average(r, g, b, n);
}

float EdgeShare(const Image& sheet, Box cell, Color colour) {
  cell = Clip(sheet, cell);
  std::vector<int> steps = StepsInside(sheet, cell);
  int w = cell.x1 - cell.x0;
  long edge = 0, match = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] != 1) continue;
    ++edge;
    // A distance under 1 amounts to an exact byte match with colour.
    match += RgbDistance(sheet.At(cell.x0 + static_cast<int>(i % w), cell.y0 + static_cast<int>(i / w)), colour) < 1;
  }
  return edge ? static_cast<float>(match) / edge : 0;
}

float ShareSaturated(const Image& sheet, Box cell, float level) {
  long hit = 0, n = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) {
    if (!IsSpritePixel(c)) return;
    ++n;
    hit += Saturation(c) >= level;
  });
  return n ? static_cast<float>(hit) / n : 0;
}

float MeanSaturation(const Image& sheet, Box cell) {
  double sum = 0;
  long n = 0;
  ForEachPixel(sheet, cell, [&](const Color& c) {
    if (!IsSpritePixel(c)) return;
    sum += Saturation(c);
    ++n;
  });
  return n ? static_cast<float>(sum / n) : 0;
}

float PictureDifference(const Image& a, const Image& b) {
  // Pictures of different sizes score 255, the largest possible difference.
  if (a.w != b.w || a.h != b.h) return 255;
  double sum = 0;
  long n = 0;
  for (int y = 0; y + 8 <= a.h; y += 8)
    for (int x = 0; x + 8 <= a.w; x += 8, ++n) {
      Color ma = MeanColour(a, {x, y, x + 8, y + 8}), mb = MeanColour(b, {x, y, x + 8, y + 8});
      // This is the mean absolute channel difference of 8x8 block averages in 0–255 units. Partial
      // blocks at the edges are ignored, so a picture under 8 px in either direction scores 255.
      sum += 255.0 * (std::fabs(ma.r - mb.r) + std::fabs(ma.g - mb.g) + std::fabs(ma.b - mb.b)) / 3;
    }
  return n ? static_cast<float>(sum / n) : 255;
}
