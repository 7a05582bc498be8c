// Float RGBA pictures and the few pixel operations that every painter shares.
#include "kit/image.h"

#include <algorithm>
#include <cmath>

// Channels are divided by 255 and alpha is kept as given, so Rgb(255, 128, 0) gives about {1,
// 0.502, 0, 1}.
Color Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Straight linear blend of all four channels with t not clamped: t = 0 gives x, t = 1 gives y, and
// t outside 0..1 extrapolates.
Color Mix(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color ScaleRgb(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The pixel count is computed in size_t so a large width times height is not multiplied in int.
Image::Image(int width, int height, Color fill) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, Color c, float coverage) {
  if (!Contains(x, y)) return;
  // Coverage scales the colour's own alpha, so a half-transparent colour at half coverage paints
  // with a = 0.25.
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Color& d = At(x, y);
  // Source-over in straight alpha: painting a = 0.5 over d.a = 0.5 gives outA = 0.75, keep = 0.25,
  // and each channel (c * 0.5 + d * 0.25) / 0.75.
  float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  float keep = d.a * (1 - a);
  d.r = (c.r * a + d.r * keep) / outA;
  d.g = (c.g * a + d.g * keep) / outA;
  d.b = (c.b * a + d.b * keep) / outA;
  d.a = outA;
}

// The loop bounds clip the box to the picture; every pixel goes through Blend, so a translucent c
// mixes with what is there.
void FillRect(Image& img, Box box, Color c) {
  for (int y = std::max(0, box.y0); y < std::min(img.h, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(img.w, box.x1); ++x) img.Blend(x, y, c);
}

void Blit(Image& dst, const Image& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) dst.Blend(x + dx, y + dy, src.At(x, y), opacity);
}

// Unlike Blit, this overwrites pixels outright, so transparent source pixels erase; parts that
// fall outside dst are skipped.
void Place(Image& dst, const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (dst.Contains(x + dx, y + dy)) dst.At(x + dx, y + dy) = src.At(x, y);
}

// Parts of the box outside src stay at the default transparent black fill.
Image Crop(const Image& src, Box box) {
  Image out(box.x1 - box.x0, box.y1 - box.y0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      if (src.Contains(x + box.x0, y + box.y0)) out.At(x, y) = src.At(x + box.x0, y + box.y0);
  return out;
}

namespace {

// One output pixel of an area resize: the source area it covers, weighted by overlap.
Color AreaAverage(const Image& src, float sx0, float sy0, float sx1, float sy1) {
  // Colours are summed premultiplied and then divided by the alpha weight, so transparent pixels
  // add no colour: half an opaque red pixel plus half a clear one gives red at alpha 0.5.
  float r = 0, g = 0, b = 0, a = 0, total = 0;
  for (int y = static_cast<int>(sy0); y < static_cast<int>(std::ceil(sy1)); ++y) {
    float wy = std::min(sy1, y + 1.0f) - std::max(sy0, static_cast<float>(y));
    for (int x = static_cast<int>(sx0); x < static_cast<int>(std::ceil(sx1)); ++x) {
      float wx = std::min(sx1, x + 1.0f) - std::max(sx0, static_cast<float>(x));
      // Clamping keeps the index inside the picture if the window reaches past the last row or
      // column.
      const Color& c = src.At(std::min(x, src.w - 1), std::min(y, src.h - 1));
      float k = wx * wy;
      r += c.r * c.a * k;
      g += c.g * c.a * k;
      b += c.b * c.a * k;
      a += c.a * k;
      total += k;
    }
  }
  // A window with no coverage at all returns transparent black instead of dividing by zero.
  if (a <= 0) return {0, 0, 0, 0};
  return {r / a, g / a, b / a, a / total};
}

}  // namespace

Image Resample(const Image& src, int w, int h) {
  Image out(w, h);
  // Source pixels per output pixel: shrinking 64 to 16 gives kx = 4, each output averaging a 4 x 4
  // block.
  float kx = static_cast<float>(src.w) / w, ky = static_cast<float>(src.h) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sx0 = x * kx, sy0 = y * ky;
      // When enlarging, widen the window to one source pixel so it still averages.
      float sx1 = std::max(sx0 + kx, std::min(sx0 + 1.0f, static_cast<float>(src.w)));
      // Enlarging 16 to 64 gives ky = 0.25, so the window is widened to one full source pixel, cut
      // at the edge.
      float sy1 = std::max(sy0 + ky, std::min(sy0 + 1.0f, static_cast<float>(src.h)));
      out.At(x, y) = AreaAverage(src, sx0, sy0, std::min(sx1, static_cast<float>(src.w)),
                                 std::min(sy1, static_cast<float>(src.h)));
    }
  return out;
}

Image Enlarge(const Image& src, int factor) {
  // Each source pixel becomes a factor x factor block; integer division maps every output pixel
  // back to its source.
  Image out(src.w * factor, src.h * factor);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.At(x, y) = src.At(x / factor, y / factor);
  return out;
}

// Clamped, then rounded to nearest: 0.5 becomes 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> ToBytes(const Image& img, bool withAlphaChannel) {
  std::vector<uint8_t> out;
  // Bytes follow px row by row, three or four per pixel.
  out.reserve(img.px.size() * (withAlphaChannel ? 4 : 3));
  for (const Color& c : img.px) {
    out.push_back(ToByte(c.r));
    out.push_back(ToByte(c.g));
    out.push_back(ToByte(c.b));
    if (withAlphaChannel) out.push_back(ToByte(c.a));
  }
  return out;
}
