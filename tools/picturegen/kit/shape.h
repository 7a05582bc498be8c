// Shapes as signed distances (negative inside, in pixels) and the painter that fills them.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "kit/image.h"

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline Vec Rotate(Vec a, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

constexpr float kPi = 3.14159265358979f;

float SdCircle(Vec p, Vec centre, float radius);
float SdEllipse(Vec p, Vec centre, float rx, float ry);
float SdBox(Vec p, Vec centre, Vec half, float round = 0);
float SdSegment(Vec p, Vec a, Vec b, float radius);
// A stroke from a (radius ra) to b (radius rb), like a cone with round ends.
float SdTaper(Vec p, Vec a, Vec b, float ra, float rb);
float SdPolygon(Vec p, std::span<const Vec> points);
// A star with n points between the inner and outer radius, first point at angle.
float SdStar(Vec p, Vec centre, int n, float outer, float inner, float angle = -kPi / 2);

// A frame that places a drawing: local point -> picture point by scale, turn, then move.
struct Frame {
  Vec origin;
  float angle = 0;
  float scale = 1;
  Vec ToLocal(Vec p) const { return Rotate(p - origin, -angle) * (1.0f / scale); }
  Vec ToPicture(Vec local) const { return origin + Rotate(local * scale, angle); }
};

// Fills every pixel whose centre the shape covers, softening the rim over `softness` pixels.
// colorAt(p, d) gives the colour at picture point p with signed distance d. The painters take the
// shape last, so that a shape written in place reads as the body of the call.
template <class Distance, class ColorAt>
void PaintShape(Image& img, Box box, float softness, Distance distance, ColorAt colorAt) {
  int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
  int x1 = std::min(img.w, box.x1), y1 = std::min(img.h, box.y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      float d = distance(p);
      float cover = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
      if (cover > 0) img.Blend(x, y, colorAt(p, d), cover);
    }
}

// The same with the rim softened over one pixel.
template <class Distance, class ColorAt>
void PaintShape(Image& img, Box box, Distance distance, ColorAt colorAt) {
  PaintShape(img, box, 1.0f, distance, colorAt);
}

// Fills a shape in one colour, anywhere in the picture or only within a box.
template <class Distance>
void FillShapeIn(Image& img, Box box, Color c, float softness, Distance distance) {
  PaintShape(img, box, softness, distance, [c](Vec, float) { return c; });
}

template <class Distance>
void FillShapeIn(Image& img, Box box, Color c, Distance distance) {
  FillShapeIn(img, box, c, 1.0f, distance);
}

template <class Distance>
void FillShape(Image& img, Color c, Distance distance) {
  FillShapeIn(img, Box{0, 0, img.w, img.h}, c, 1.0f, distance);
}

Box BoxAround(Vec centre, float radius);

// Straight-line polyline helper: thick line of segments with round joints.
void StrokePolyline(Image& img, std::span<const Vec> points, float width, Color c);
