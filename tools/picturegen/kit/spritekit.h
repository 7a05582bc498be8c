// Helpers for drawing sprite sheets: tone ramps, lighting, tapered strokes and keyed cells.
#pragma once

#include <functional>

#include "kit/image.h"
#include "kit/palette.h"
#include "kit/shape.h"

// Four tones of one material, darkest first.
struct Ramp {
  Color tone[4];
};

// Stepped for pixel art, smooth for large pictures.
Color RampColor(const Ramp& ramp, float t, bool smooth = false);

// Light from the upper left, as on every sprite: 0 in shadow, 1 in full light.
float SphereLight(Vec p, Vec centre, float radius);

// Where a texture rectangle (u, v from 0 to 1) lands in a picture of w x h pixels:
// each texel goes to the cell that holds most of it, so neighbouring cells never share one.
Box CellBox(float u0, float v0, float u1, float v1, int w, int h);
// The same for a rectangle written {left u, top v, right u, bottom v}, as sprite/sheet_layout.h has them.
inline Box CellBox(const float (&uv)[4], int w, int h) { return CellBox(uv[0], uv[1], uv[2], uv[3], w, h); }

// Paints one cell of a colour-keyed sheet: draws it fresh, finishes it, puts it in place.
void PaintKeyedCell(Image& sheet, Box cell, const KeyStyle& style, const std::function<void(Image&)>& draw);

// A new sheet filled with the key colour.
Image KeyedSheet(int w, int h);

// Common material ramps of the sprites.
namespace ramps {
extern const Ramp kHull, kRed, kGlass, kSkin, kHair, kViolet, kPink, kGreen, kGold, kCyan, kMetal, kLavender, kFire,
    kSmoke, kBlue;
}

// Fills a shape with a material lit as a ball of the given centre and radius.
// `bias` lifts (or, below 0, lowers) every tone.
template <class Distance>
void DrawLit(Image& img, const Ramp& ramp, Vec lightCentre, float lightRadius, float bias, Distance distance) {
  PaintShape(img, Box{0, 0, img.w, img.h}, distance,
             [&](Vec p, float) { return RampColor(ramp, SphereLight(p, lightCentre, lightRadius) + bias); });
}

// A pair of little eyes with a white glint, the face every creature of the game shares.
void DrawEyes(Image& img, Vec left, Vec right, float radius);
