// Stage 1, a misty day: the ground under the trees, the meadows, the path, the stream and the lake.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

const Color kFloor[3] = {Rgb(54, 68, 56), Rgb(64, 80, 62), Rgb(76, 92, 66)};
const Color kMeadow[3] = {Rgb(92, 110, 80), Rgb(104, 120, 86), Rgb(116, 130, 92)};
const Color kPath = Rgb(136, 128, 108), kPathEdge = Rgb(110, 106, 90);
const Color kMud = Rgb(94, 92, 76), kShore = Rgb(128, 124, 102), kWetShore = Rgb(108, 112, 96);
const Color kShallow = Rgb(100, 122, 116), kDeep = Rgb(76, 96, 106), kSheen = Rgb(132, 148, 152);

Color LandColour(int x, int y) {
  float n = Fbm(x / 70.0f, y / 70.0f, 3, 54);
  if (IsMeadow(static_cast<float>(x), static_cast<float>(y)))
    return Mix(kMeadow[0], kMeadow[2], Smoothstep(0.3f, 0.7f, n));
  int level = std::clamp(static_cast<int>(Posterize(n, 3, x, y) * 2.999f), 0, 2);
  return kFloor[level];
}

// The shore: wet mud at the water, then sand or grass, in a band of changing width.
Color ShoreColour(int x, int y, float depth) {
  float width = 3 + 9 * Fbm(x / 60.0f, y / 60.0f, 2, 59);
  if (depth > -2.5f) return kWetShore;
  if (depth > -width) return Mix(kShore, kMeadow[1], Smoothstep(-width * 0.5f, -width, depth) * 0.5f);
  return LandColour(x, y);
}

// Deeper water is darker; long pale streaks are the grey sky mirrored in the lake.
Color WaterColour(int x, int y, float depth) {
  Color c = Mix(kShallow, kDeep, Smoothstep(4, 90, depth));
  float sheen = Fbm(x / 300.0f, y / 70.0f, 3, 55);
  c = Mix(c, kSheen, 0.55f * Smoothstep(0.55f, 0.72f, sheen));
  float wave = ValueNoise(x / 16.0f, y / 4.0f, 56) - ValueNoise(x / 16.0f, y / 4.0f + 0.5f, 56);
  return ScaleRgb(c, 1 + 0.05f * wave);
}

Color StreamColour(int x, int y, float offset, float halfWidth) {
  if (offset > halfWidth) return Mix(kMud, kFloor[0], Smoothstep(halfWidth, halfWidth + 2.5f, offset));
  Color c = WaterColour(x, y, 6);
  // Flow lines drawn out along the current.
  if (ValueNoise(x / 3.0f, y / 16.0f, 61) > 0.74f) c = Mix(c, kSheen, 0.4f);
  return Mix(c, kWetShore, Smoothstep(halfWidth - 2, halfWidth, offset) * 0.6f);
}

Color PathColour(int x, int y, float offset) {
  if (offset > 3.5f) return kPathEdge;
  float grit = Fbm(x / 5.0f, y / 5.0f, 2, 57);
  Color c = Mix(kPath, ScaleRgb(kPath, 0.9f), Smoothstep(0.45f, 0.6f, grit));
  // Rain puddles along the path.
  if (Fbm(x / 14.0f, y / 22.0f, 2, 58) > 0.7f) c = Mix(kShallow, kSheen, 0.3f);
  return c;
}

Color GroundAt(int x, int y) {
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  float depth = LakeDepth(fx, fy);
  if (depth > 0) return WaterColour(x, y, depth);
  float hw = StreamHalfWidth(fy);
  // Ragged banks, so the stream never looks dug.
  float streamOffset = std::fabs(fx - StreamCentre(fy)) + 2.4f * (ValueNoise(fx / 5, fy / 5, 59) - 0.5f);
  bool path = HasPath(fy) && std::fabs(fx - PathCentre(fy)) < 4.5f;
  if (hw > 0 && streamOffset < hw + 2.5f && !path) return StreamColour(x, y, streamOffset, hw);
  if (path) return PathColour(x, y, std::fabs(fx - PathCentre(fy)));
  if (depth > -14) return ShoreColour(x, y, depth);
  if (OnLawn({fx, fy})) return Mix(kMeadow[1], kMeadow[2], Fbm(fx / 30, fy / 30, 2, 60));
  float pool = PoolDepth(fx, fy);
  if (pool > 0) return WaterColour(x, y, pool * 0.3f);
  if (pool > -4) return kWetShore;
  return LandColour(x, y);
}

}  // namespace

// Open grass: a little everywhere, more in the wet meadow before the lake and on the shores.
bool IsMeadow(float x, float y) {
  float s = 1.0f - y / (kBackH - 1);
  float marsh = Smoothstep(0.12f, 0.17f, s) * Smoothstep(kLakeSouth + 0.02f, kLakeSouth, s);
  float threshold = 0.68f - 0.04f * Smoothstep(kLakeNorth, 0.62f, s) - 0.2f * marsh;
  float shore = LakeDepth(x, y);
  if (shore > -34 && shore < 0) threshold -= 0.18f;
  return Fbm(x / 220.0f, y / 220.0f, 3, 50) > threshold;
}

void PaintGround(Image& img) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.At(x, y) = GroundAt(x, y);
}

}  // namespace fog
