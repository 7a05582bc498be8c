// The game-over shutter: a storybook stage curtain in the lower half, see-through above it.
#include <cmath>

#include "backgrounds/scenery.h"
#include "kit/noise.h"
#include "kit/palette.h"
#include "sprites/sprites.h"

namespace {

// Velvet folds: brighter on the crest of each fold, deeper in its valley.
Color Velvet(int x, int y) {
  float fold = std::sin(x * 2 * kPi / 58 + 0.6f * std::sin(x * 0.013f));
  float light = 0.5f + 0.5f * fold;
  float sheen = 0.15f * Fbm(x * 0.05f, y * 0.004f, 2, 5);
  return GradientAt({{0, Rgb(58, 34, 96)}, {0.5f, Rgb(112, 56, 150)}, {1, Rgb(176, 104, 206)}},
                    std::clamp(light * 0.85f + sheen, 0.0f, 1.0f));
}

void DrawEmbroidery(Image& img) {
  Rng rng(77);
  for (int i = 0; i < 60; ++i) {
    Vec p{rng.Range(10, 630), rng.Range(500, 880)};
    float r = rng.Range(3, 6.5f);
    FillShapeIn(img, BoxAround(p, r), Rgb(236, 196, 96), [&](Vec q) { return SdStar(q, p, 5, r, r * 0.45f); });
  }
}

// The hem that leads the curtain down: gold braid, scallops and tassels.
void DrawHem(Image& img) {
  FillRect(img, {0, 900, 640, 914}, Rgb(216, 170, 72));
  FillRect(img, {0, 903, 640, 911}, Rgb(248, 214, 120));
  for (int i = 0; i < 20; ++i) {
    float cx = 16 + i * 32.0f;
    int x = static_cast<int>(cx);
    auto scallop = [&](Vec p) { return std::max(SdCircle(p, {cx, 914}, 16), 914 - p.y); };
    auto tassel = [&](Vec p) { return SdTaper(p, {cx, 930}, {cx, 954}, 2, 3.5f); };
    FillShapeIn(img, {x - 18, 910, x + 18, 960}, Rgb(140, 70, 170), 0.01f, scallop);
    FillShapeIn(img, {x - 4, 926, x + 4, 960}, Rgb(240, 200, 100), 0.01f, tassel);
  }
}

}  // namespace

Image PaintShutter() {
  Image img(640, 960, kKey);
  for (int y = 480; y < 960; ++y)
    for (int x = 0; x < 640; ++x) img.At(x, y) = Velvet(x, y);
  DrawEmbroidery(img);
  DrawHem(img);
  // The key keeps only fully opaque, clearly visible pixels: no soft edges toward black.
  for (int y = 480; y < 960; ++y)
    for (int x = 0; x < 640; ++x) {
      Color& c = img.At(x, y);
      c = WithAlpha(c, 1);
      if (std::max({c.r, c.g, c.b}) < 0.2f) c = Rgb(58, 34, 96);
    }
  return img;
}
