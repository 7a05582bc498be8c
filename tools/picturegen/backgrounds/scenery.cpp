// Storybook scenery for the title and the endings: skies, stars, moons, hills, houses, the boy.
#include "backgrounds/scenery.h"

#include <cmath>

#include "kit/text.h"

Color GradientAt(const Stops& stops, float t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first) {
      float k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return Mix(stops[i - 1].second, stops[i].second, Smoothstep(0, 1, k));
    }
  return stops.back().second;
}

void SkyGradient(Image& img, int y0, int y1, const Stops& stops) {
  for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y) {
    // The divisor is the span minus one, so row y0 gets t = 0 and row y1 - 1 gets t = 1; for rows
    // 0..480, row 479 gets 479/479. Rows clipped off the image keep their place in the gradient.
    Color c = GradientAt(stops, static_cast<float>(y - y0) / std::max(1, y1 - y0 - 1));
    for (int x = 0; x < img.w; ++x) img.At(x, y) = c;
  }
}

void Glow(Image& img, Vec centre, float radius, Color c, float strength) {
  Box b = BoxAround(centre, radius);
  for (int y = std::max(0, b.y0); y < std::min(img.h, b.y1); ++y)
    for (int x = std::max(0, b.x0); x < std::min(img.w, b.x1); ++x) {
      // Distance is measured from pixel centres and scaled so the edge is 1. The weight (1 - d)²
      // gives a quarter of strength halfway out.
      float d = Length(Vec{x + 0.5f, y + 0.5f} - centre) / radius;
      if (d < 1) img.Blend(x, y, c, strength * (1 - d) * (1 - d));
    }
}

void Sparkle(Image& img, Vec centre, float size, Color c) {
  FillShapeIn(img, BoxAround(centre, size), c, [&](Vec p) { return SdStar(p, centre, 4, size, size * 0.18f, 0); });
  Glow(img, centre, size * 0.8f, c, 0.6f);
}

void StarField(Image& img, Rng& rng, int count, int bottom, float brightness) {
  for (int i = 0; i < count; ++i) {
    Vec p{rng.Range(0, static_cast<float>(img.w)), rng.Range(0, static_cast<float>(bottom))};
    float b = rng.Uniform();
    // Squaring biases stars toward dim. With brightness 1, only draws above about 0.894 pass 0.8
    // and sparkle; with brightness 0.8 or less, none do.
    b = b * b * brightness;
    Color c = Mix(Rgb(200, 210, 255), Rgb(255, 240, 210), rng.Uniform());
    if (b > 0.8f) Sparkle(img, p, 2.5f + b * 4, WithAlpha(c, 0.9f));
    else img.Blend(static_cast<int>(p.x), static_cast<int>(p.y), c, 0.3f + b);
  }
}

void Moon(Image& img, Vec centre, float radius, float phase, Color light) {
  Glow(img, centre, radius * 3.2f, WithAlpha(light, 0.35f));
  // The bite circle is slightly larger than the moon and moves left and a little up as phase
  // grows. max(d, -bite) removes it from the disc, and phase 0 leaves the disc whole.
  Vec bite = centre + Vec{-radius * 2.0f * phase, -radius * 0.3f * phase};
  auto shape = [&](Vec p) {
    float d = SdCircle(p, centre, radius);
    return phase > 0 ? std::max(d, -SdCircle(p, bite, radius * 1.02f)) : d;
  };
  PaintShape(img, BoxAround(centre, radius), shape, [&](Vec p, float) {
    // Low-frequency noise darkens patches of the surface to 86% for markings.
    float spots = Fbm(p.x * 0.08f, p.y * 0.08f, 3, 7);
    return Mix(light, ScaleRgb(light, 0.86f), Smoothstep(0.5f, 0.7f, spots));
  });
}

void Hills(Image& img, float base, float height, float waves, uint32_t seed, Color top, Color bottom) {
  for (int x = 0; x < img.w; ++x) {
    // waves counts features per 640 px. ridge is this column's ground line, and every row below it
    // is filled.
    float ridge = base - height * Fbm(x * waves / 640.0f, 0.5f, 3, seed);
    for (int y = std::max(0, static_cast<int>(ridge)); y < img.h; ++y) {
      // cover softens the top pixel of each column: with ridge 300.4, row 300 is blended at 0.6
      // and the rows below it at 1.
      float cover = std::clamp(y + 1 - ridge, 0.0f, 1.0f);
      // t runs from 0 at the ridge to nearly 1 at the bottom of the image; the max keeps the
      // divisor at least 1.
      float t = std::clamp((y - ridge) / std::max(1.0f, img.h - ridge), 0.0f, 1.0f);
      img.Blend(x, y, Mix(top, bottom, t), cover);
    }
  }
}

void Cloud(Image& img, Vec centre, float width, float height, Color light, Color shade, uint32_t seed) {
  Rng rng(seed);
  // Nine puffs are spread across the width, higher and larger toward the middle along a sine arch.
  // Their jitter is seeded, so a given seed always gives the same cloud.
  for (int i = 0; i < 9; ++i) {
    float t = (i + 0.5f) / 9;
    Vec c{centre.x + (t - 0.5f) * width, centre.y - std::sin(t * kPi) * height * 0.35f + rng.Range(-2, 2)};
    float r = height * (0.35f + 0.3f * std::sin(t * kPi)) * rng.Range(0.85f, 1.1f);
    auto puff = [&](Vec p) { return SdCircle(p, c, r); };
    // Each puff shades from the shade colour on its lower part to the light colour toward its top.
    PaintShape(img, BoxAround(c, r), 1.5f, puff,
               [&](Vec p, float) { return Mix(shade, light, Smoothstep(c.y + r * 0.5f, c.y - r * 0.6f, p.y)); });
  }
}

void House(Image& img, Vec g, float w, float h, Color wall, Color roof, bool lit) {
  // The walls take the lower 60% of the height and the gable the rest. The roof overhangs the
  // walls by 12% of the width on each side and starts one pixel down into the wall, so no gap
  // shows.
  float wallTop = g.y - h * 0.6f;
  FillShape(img, wall, [&](Vec p) { return SdBox(p, {g.x, (g.y + wallTop) / 2}, {w / 2, (g.y - wallTop) / 2}); });
  std::vector<Vec> gable{{g.x - w * 0.62f, wallTop + 1}, {g.x, g.y - h}, {g.x + w * 0.62f, wallTop + 1}};
  FillShape(img, roof, [&](Vec p) { return SdPolygon(p, gable); });
  Color window = lit ? Rgb(255, 214, 120) : ScaleRgb(wall, 0.6f);
  float ws = w * 0.16f;
  for (float dx : {-w * 0.22f, w * 0.22f}) {
    Vec wc{g.x + dx, wallTop + (g.y - wallTop) * 0.4f};
    // The glow is laid down before the window, so the pane stays a solid colour on top of it.
    if (lit) Glow(img, wc, ws * 4, WithAlpha(window, 0.35f));
    FillShape(img, window, [&](Vec p) { return SdBox(p, wc, {ws, ws}); });
  }
}

void Tree(Image& img, Vec g, float h, Color leaves, bool pointed) {
  Color trunk = Mix(Rgb(70, 46, 40), leaves, 0.3f);
  // The trunk spans from the ground up to 0.3h. The round crown, centred 0.62h up with radius
  // 0.36h, covers the top of the trunk.
  FillShape(img, trunk, [&](Vec p) { return SdBox(p, {g.x, g.y - h * 0.15f}, {h * 0.05f, h * 0.15f}); });
  if (pointed) {
    std::vector<Vec> cone{{g.x - h * 0.28f, g.y - h * 0.2f}, {g.x, g.y - h}, {g.x + h * 0.28f, g.y - h * 0.2f}};
    FillShape(img, leaves, [&](Vec p) { return SdPolygon(p, cone); });
  } else {
    FillShape(img, leaves, [&](Vec p) { return SdCircle(p, {g.x, g.y - h * 0.62f}, h * 0.36f); });
  }
}

void Meteor(Image& img, Vec head, Vec dir, float len, Color c) {
  Vec tail = head - dir * len;
  // This is the streak's bounding box, padded by 4 px to hold the 1.6 px head and its soft edge.
  Box box{static_cast<int>(std::min(head.x, tail.x)) - 4, static_cast<int>(std::min(head.y, tail.y)) - 4,
          static_cast<int>(std::max(head.x, tail.x)) + 4, static_cast<int>(std::max(head.y, tail.y)) + 4};
  auto streak = [&](Vec p) { return SdTaper(p, head, tail, 1.6f, 0.2f); };
  PaintShape(img, box, streak, [&](Vec p, float) {
    // t reaches 1 at distance len from the head, which is the tail when dir has unit length. Alpha
    // fades as (1 - t)².
    float t = std::clamp(Length(p - head) / len, 0.0f, 1.0f);
    return WithAlpha(c, (1 - t) * (1 - t));
  });
  Glow(img, head, 6, c, 0.8f);
}

void Reflect(Image& img, int waterline, Color tint, float strength, uint32_t seed) {
  for (int y = waterline; y < img.h; ++y) {
    // Row waterline + depth copies row waterline - 1 - depth, mirroring the picture about the
    // line. Once depth exceeds the rows above the waterline, every such row copies row 0. Only
    // rows above the line are read, and the loop writes only at or below it, so no source row has
    // already been reflected.
    int depth = y - waterline;
    for (int x = 0; x < img.w; ++x) {
      // The sideways wobble grows with depth: its scale is 4 + 0.08 × depth, which is 12 at depth
      // 100.
      float ripple = (ValueNoise(x * 0.02f, depth * 0.35f, seed) - 0.5f) * (4 + depth * 0.08f);
      int sx = std::clamp(x + static_cast<int>(ripple), 0, img.w - 1);
      int sy = std::max(0, waterline - 1 - depth);
      // strength is how much of the mirrored colour survives against the tint. The result then
      // covers 85% of the existing water.
      Color mirrored = Mix(img.At(sx, sy), tint, 1 - strength);
      img.At(x, y) = Mix(img.At(x, y), mirrored, 0.85f);
    }
  }
}

void Caption(Image& img, const std::string& text, Color textInk, Color band) {
  int top = img.h - 44;
  // A 44 px band at the bottom fades in over its first 18 rows, scaled by the band colour's own
  // alpha.
  for (int y = top; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      img.Blend(x, y, band, band.a * Smoothstep(static_cast<float>(top), top + 18.0f, static_cast<float>(y)));
  TextStyle s{Weight::Bold, 18, textInk};
  s.shadow = WithAlpha(Rgb(20, 16, 40), 0.6f);
  DrawTextCentred(img, text, img.w / 2, img.h - 34, s);
}
