// Stage 1, a misty day: the veil of mist, banks of mist drifting across, and the low rain cloud.
#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

const Color kVeil = Rgb(170, 176, 178), kBank = Rgb(192, 196, 196), kOvercast = Rgb(100, 112, 146);
// Cloud tones, shade to light: the grey low cloud, and the darker rain cloud above it.
const Color kCloud[5] = {Rgb(124, 130, 138), Rgb(140, 146, 152), Rgb(154, 160, 164), Rgb(168, 172, 175),
                         Rgb(180, 184, 186)};
// The rain cloud is slate blue, deepening in its folds, so the sky where the boss is fought is not flat grey.
const Color kRain[5] = {Rgb(72, 84, 124), Rgb(90, 104, 142), Rgb(110, 124, 158), Rgb(132, 146, 176),
                        Rgb(156, 168, 194)};
constexpr float kLx = -0.48f, kLy = -0.56f, kLz = 0.67f;

float ClimbAt(float y) { return 1.0f - y / (kBackH - 1); }

// The cloud threshold at a height (lower means more cloud): none over the lake, a few
// heaps over the hills, then thicker until the rain cloud closes.
float CloudEdge(float s) {
  static const float kStops[][2] = {{0.0f, 1.2f},   {kCloudStart, 1.0f}, {0.68f, 0.66f},
                                    {0.80f, 0.54f}, {kRainCloud, 0.42f}, {1.0f, 0.26f}};
  if (s <= kStops[0][0]) return kStops[0][1];
  for (int i = 1; i < 6; ++i)
    if (s <= kStops[i][0]) {
      float k = (s - kStops[i - 1][0]) / (kStops[i][0] - kStops[i - 1][0]);
      return kStops[i - 1][1] + (kStops[i][1] - kStops[i - 1][1]) * Smoothstep(0, 1, k);
    }
  return kStops[5][1];
}

float CloudDensity(float x, float y) { return Fbm(x / 260.0f, y / 160.0f, 5, 81); }

// A cloud is a heap of round puffs; the thickest part of a heap stands highest.
struct Puff {
  Vec centre;
  float radius, base;
};

std::vector<Puff> GatherPuffs() {
  std::vector<Puff> out;
  Rng rng(84);
  const float kStep = 22;
  for (float gy = -50; gy < RowAt(kCloudStart - 0.02f); gy += kStep)
    for (float gx = -30; gx < kBackW + 30; gx += kStep) {
      Vec c{gx + rng.Range(-10, 10), gy + rng.Range(-10, 10)};
      float size = rng.Uniform();
      float thick = CloudDensity(c.x, c.y) - CloudEdge(ClimbAt(c.y));
      if (thick >= 0) out.push_back({c, std::min(14 + 160 * thick, 52.0f) * (0.75f + 0.4f * size), 240 * thick});
    }
  return out;
}

// A running-sum box blur along each row, then along each column; edges repeat their last value.
void BlurRows(std::vector<float>& v, int w, int h, int radius) {
  std::vector<float> line(w);
  for (int y = 0; y < h; ++y) {
    float* row = &v[static_cast<size_t>(y) * w];
    float sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += row[std::clamp(k, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      line[x] = sum / (2 * radius + 1);
      sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
    }
    std::copy(line.begin(), line.end(), row);
  }
}

void BlurColumns(std::vector<float>& v, int w, int h, int radius) {
  std::vector<float> line(h);
  for (int x = 0; x < w; ++x) {
    auto at = [&](int y) { return v[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + x]; };
    float sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += at(k);
    for (int y = 0; y < h; ++y) {
      line[y] = sum / (2 * radius + 1);
      sum += at(y + radius + 1) - at(y - radius);
    }
    for (int y = 0; y < h; ++y) v[static_cast<size_t>(y) * w + x] = line[y];
  }
}

// The top of the cloud layer: each puff a dome, and at every pixel the highest one.
// `inside` says how far a pixel lies within its widest puff, for the soft silhouette.
struct CloudTop {
  int rows = 0;
  std::vector<float> height, inside;
  size_t At(int x, int y) const { return static_cast<size_t>(y) * kBackW + x; }
};

CloudTop RaiseClouds(const std::vector<Puff>& puffs, int rows) {
  CloudTop top;
  top.rows = rows;
  top.height.assign(static_cast<size_t>(kBackW) * rows, 0);
  top.inside.assign(top.height.size(), -1e9f);
  for (const Puff& puff : puffs) {
    Box b = BoxAround(puff.centre, puff.radius + 8);
    for (int y = std::max(0, b.y0); y < std::min(rows, b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(kBackW, b.x1); ++x) {
        float d = Length(Vec{x + 0.5f, y + 0.5f} - puff.centre), t = d / puff.radius;
        float& inside = top.inside[top.At(x, y)];
        inside = std::max(inside, puff.radius - d);
        float bump = 16 + puff.base + puff.radius * 0.7f * std::sqrt(std::max(0.0f, 1 - t * t));
        if (t < 1) top.height[top.At(x, y)] = std::max(top.height[top.At(x, y)], bump);
      }
  }
  // Rounding the heap off makes it soft and pillowy instead of a pile of stones.
  for (int pass = 0; pass < 2; ++pass) {
    BlurRows(top.height, kBackW, rows, 5);
    BlurColumns(top.height, kBackW, rows, 5);
  }
  return top;
}

// Light on the cloud top from the slope of its height, in five soft steps.
Color CloudTone(const CloudTop& top, int x, int y) {
  float h = top.height[top.At(x, y)];
  auto near = [&](int nx, int ny) {
    if (nx < 0 || ny < 0 || nx >= kBackW || ny >= top.rows) return h;
    return top.height[top.At(nx, ny)];
  };
  float hx = (near(x + 1, y) - near(x - 1, y)) / 2, hy = (near(x, y + 1) - near(x, y - 1)) / 2;
  float lit = (-hx * kLx - hy * kLy + kLz) / std::sqrt(hx * hx + hy * hy + 1);
  float s = ClimbAt(static_cast<float>(y)), rain = Smoothstep(0.80f, 0.97f, s);
  // A flat top sits in the middle of a step, so wide flat stretches are not dithered.
  float level = std::clamp(0.5f + (lit - kLz) * (1.6f - 0.6f * rain), 0.0f, 1.0f);
  int tone = static_cast<int>(Posterize(level, 5, x, y) * 4 + 0.5f);
  return Mix(kCloud[tone], kRain[tone], rain);
}

void PaintClouds(Image& img) {
  CloudTop top = RaiseClouds(GatherPuffs(), static_cast<int>(RowAt(kCloudStart - 0.02f)) + 60);
  for (int y = 0; y < top.rows; ++y)
    for (int x = 0; x < kBackW; ++x) {
      float inside = top.inside[top.At(x, y)];
      if (inside < -6) continue;
      if (inside < 0) {  // a faint fringe of mist around every cloud
        float rain = Smoothstep(0.80f, 0.97f, ClimbAt(static_cast<float>(y)));
        img.At(x, y) = Mix(img.At(x, y), Mix(kCloud[2], kRain[2], rain), 0.3f * (1 + inside / 6));
        continue;
      }
      img.At(x, y) = Mix(img.At(x, y), CloudTone(top, x, y), std::min(1.0f, 0.3f + inside / 2));
    }
}

struct MistBank {
  float row, slope, thickness, strength, phase;
  uint32_t seed;
};

// Long soft bands of mist lying across the land and the lake, every so often.
std::vector<MistBank> MistBanks() {
  std::vector<MistBank> out;
  Rng rng(82);
  for (float s = 0.03f; s < kRainCloud; s += rng.Range(0.045f, 0.08f))
    out.push_back({RowAt(s), rng.Range(-0.3f, 0.3f), rng.Range(40, 110), rng.Range(0.22f, 0.42f), rng.Range(0, 6.28f),
                   rng.Next()});
  return out;
}

float MistAt(const std::vector<MistBank>& banks, int x, int y) {
  float total = 0;
  for (const MistBank& b : banks) {
    float centre = b.row + b.slope * (x - 320) + 50 * std::sin(x / 170.0f + b.phase);
    float t = (y - centre) / b.thickness;
    if (std::fabs(t) > 2.5f) continue;
    float wisps = Fbm(x / 150.0f, y / 45.0f, 3, b.seed);
    total += b.strength * std::exp(-t * t) * std::clamp(1 + 1.4f * (wisps - 0.5f), 0.0f, 1.2f);
  }
  return std::min(total, 0.5f);
}

// The whole picture sits in a thin mist, thicker the higher the climb.
float VeilAt(int x, int y, float s) {
  return 0.16f + 0.1f * Smoothstep(0.3f, 0.7f, s) + 0.2f * Smoothstep(0.65f, 0.9f, s) +
         0.12f * Fbm(x / 320.0f, y / 240.0f, 3, 83);
}

Color WeatherOver(Color ground, int x, int y, const std::vector<MistBank>& banks) {
  float s = ClimbAt(static_cast<float>(y));
  Color c = ground;
  if (CloudDensity(x - 34.0f, y - 44.0f) > CloudEdge(s)) c = ScaleRgb(c, 0.82f);  // the cloud's shadow
  c = Mix(c, kVeil, VeilAt(x, y, s));
  c = Mix(c, kBank, MistAt(banks, x, y));
  return Mix(c, kOvercast, Smoothstep(0.86f, 0.94f, s));
}

// Where the rain cloud thins at the very top a pale rainbow stands over the boss's arena, from the left
// edge of the screen to the right: a landmark to end the stage under. Outer band red, inner violet.
void PaintRainbow(Image& img) {
  static const Color kBands[6] = {Rgb(216, 96, 88),   Rgb(224, 156, 80), Rgb(224, 208, 112),
                                  Rgb(120, 184, 112), Rgb(96, 140, 208), Rgb(136, 108, 184)};
  const Vec centre{320, 780};
  const float outer = 600, band = 7;
  Box box{0, static_cast<int>(centre.y - outer) - 1, kBackW, static_cast<int>(centre.y)};
  for (int y = std::max(0, box.y0); y < box.y1; ++y)
    for (int x = 0; x < kBackW; ++x) {
      float k = (outer - Length(Vec{x + 0.5f, y + 0.5f} - centre)) / band;
      if (k < 0 || k >= 6) continue;
      // Faint at its feet, where it sinks into the cloud, strongest at the top of the arc.
      float strength = 0.55f * Smoothstep(centre.y - 200, centre.y - 480, static_cast<float>(y));
      img.At(x, y) = Mix(img.At(x, y), kBands[static_cast<int>(k)], strength);
    }
}

// The last rows meet the first when the scroll ends: they fade into a mirror of the top rows.
void CloseTheWrap(Image& img, int rows) {
  for (int k = 0; k < rows; ++k) {
    float weight = Smoothstep(static_cast<float>(rows), 0, static_cast<float>(k));
    for (int x = 0; x < img.w; ++x) {
      Color& bottom = img.At(x, img.h - 1 - k);
      bottom = Mix(bottom, img.At(x, k), weight);
    }
  }
}

}  // namespace

void PaintWeather(Image& img) {
  std::vector<MistBank> banks = MistBanks();
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.At(x, y) = WeatherOver(img.At(x, y), x, y, banks);
  PaintClouds(img);
  PaintRainbow(img);
  CloseTheWrap(img, 40);
}

}  // namespace fog
