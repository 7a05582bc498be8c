// What the four stage backgrounds share: their size, the climb from bottom to top, hard stamps.
#pragma once

#include "kit/image.h"
#include "kit/shape.h"

constexpr int kBackW = 640;
constexpr int kBackH = 19680;

// How far up the journey a row is: 0 at the bottom row (where a stage starts), 1 at the top.
inline float ClimbOf(int y) { return 1.0f - static_cast<float>(y) / (kBackH - 1); }
inline int RowOfClimb(float s) { return static_cast<int>((1.0f - s) * (kBackH - 1)); }

// A hard-edged shape (no soft rim), for pixel-art backgrounds that must compress well.
template <class Distance>
void Stamp(Image& img, Box box, Color c, Distance distance) {
  FillShapeIn(img, box, c, 0.001f, distance);
}

// Steps a 0..1 value into n flat levels, dithering only close to a step so flat areas stay flat.
float Posterize(float v, int levels, int x, int y);
