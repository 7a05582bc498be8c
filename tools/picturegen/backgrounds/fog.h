// Stage 1's misty day: the map of lake, stream and path that the files painting it share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/image.h"
#include "kit/shape.h"

namespace fog {

// Where the journey changes, as climb values (0 bottom, 1 top).
constexpr float kLakeSouth = 0.205f;    // the south shore, with the first jetty
constexpr float kNarrows = 0.355f;      // the lake's two halves meet under a wooden bridge
constexpr float kLakeNorth = 0.505f;    // the north shore, with the boathouse
constexpr float kNorthPathEnd = 0.74f;  // the forest path goes no higher
constexpr float kCloudStart = 0.60f;    // low cloud starts to gather over the forest
constexpr float kRainCloud = 0.88f;     // above this the rain cloud is closed

// The row at a climb value, as a float so shapes can sit between rows.
float RowAt(float s);

// Distance to the nearest lake shore in pixels: positive on the lake, negative on land.
float LakeDepth(float x, float y);
// The stream's middle at a row, and its half width there (0 where there is no stream).
float StreamCentre(float y);
float StreamHalfWidth(float y);
// The forest path's middle at a row, and whether the row has the path.
float PathCentre(float y);
bool HasPath(float y);
// Shallow pools in the wet meadow before the lake; positive inside a pool.
float PoolDepth(float x, float y);
// Open grass, where the forest gives way to meadow.
bool IsMeadow(float x, float y);
// Any water at all: lake, stream or pool.
bool IsWater(float x, float y);

// A place kept free of trees: the shrine's grounds, a cottage's garden, a jetty's root.
struct Clearing {
  Vec centre;
  float radius;
};
const std::vector<Clearing>& Clearings();
bool InClearing(Vec p, float margin);
// The mown grass around the buildings, with a ragged edge where the forest starts.
bool OnLawn(Vec p);

// Where the buildings stand; worked out once from the map.
struct Landmarks {
  Vec cottage, shrine, southJetty, hut, northJetty, boathouse, wayside, woodshed;
  Vec bridgeWest, bridgeEast;  // where the bridge over the narrows meets land
  std::vector<Vec> boulders;   // mossy rocks in the hills north of the lake
};
const Landmarks& TheLandmarks();

// A treetop seen from above, shaded by the light from the upper left.
struct Crown {
  Vec centre;
  float radius;
  int kind;  // see kCrownKinds in fog_trees.cpp
  uint32_t seed;
};
void PaintCrown(Image& img, const Crown& crown);

// Darkens what lies under a shape moved by the shadow's offset (down and to the right).
// `box` bounds the shape itself; the rim is softened over `softness` pixels.
template <class Distance>
void CastShadow(Image& img, Box box, Vec offset, float strength, float softness, Distance distance) {
  int dx = static_cast<int>(offset.x), dy = static_cast<int>(offset.y);
  for (int y = std::max(0, box.y0 + dy); y < std::min(img.h, box.y1 + dy + 1); ++y)
    for (int x = std::max(0, box.x0 + dx); x < std::min(img.w, box.x1 + dx + 1); ++x) {
      float cover = std::clamp(0.5f - distance(Vec{x + 0.5f, y + 0.5f} - offset) / softness, 0.0f, 1.0f);
      if (cover > 0) img.At(x, y) = ScaleRgb(img.At(x, y), 1 - strength * cover);
    }
}

// The same with the rim softened over one pixel.
template <class Distance>
void CastShadow(Image& img, Box box, Vec offset, float strength, Distance distance) {
  CastShadow(img, box, offset, strength, 1.0f, distance);
}

// The painting passes, in the order they are laid down.
void PaintGround(Image& img);     // forest floor, meadows, path, stream, lake water
void PaintWaterLife(Image& img);  // reeds, lily pads and rain rings
void BuildPlaces(Image& img);     // cottages, shrine, huts and rocks, then the waterside
void BuildWaterside(Image& img);  // jetties, boats, bridges and ducks
void PlantForest(Image& img);     // every treetop
void PaintWeather(Image& img);    // low cloud, the rain cloud, mist banks and the veil

}  // namespace fog
