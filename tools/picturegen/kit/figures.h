// Measurements of painted pictures: brightness, how far bullets stand off a sky, sprite fill.
#pragma once

#include <vector>

#include "kit/image.h"

// Luma of a colour on the 0..255 scale.
float Luma255(Color c);
// Straight-line distance of two colours in 0..255 RGB (0 to about 441).
float RgbDistance(Color a, Color b);
// HSV saturation, 0 (grey) to 1.
float Saturation(Color c);

// Relative luminance of an sRGB colour as the web's contrast guidelines define it: 0 black to 1 white.
float RelativeLuminance(Color c);
// The contrast ratio of two colours: 1 (alike) to 21 (black on white).
float ContrastRatio(Color a, Color b);

// Share of the box's `patch`-pixel squares (laid edge to edge) whose mean colour stands off at least one of
// the colours by the contrast ratio: how much of a picture a sprite of those colours and that size reads on.
float ShareOfPatchesAtContrast(const Image& img, Box box, int patch, const std::vector<Color>& colours, float ratio);

// A bullet sprite (its cell of a keyed sheet) laid over the picture at every `step` pixels across the box:
// the share of places where its brightest pixel stands off the mean luminance of the four pixels around it
// (the middles of its cell's border: the sprite's own where it reaches them, else the picture's) by the
// contrast ratio.
float ShareOfBulletsAtContrast(const Image& img, Box box, const Image& sheet, Box cell, int step, float ratio);

float MeanLuma(const Image& img, Box box);
// Standard deviation of the box's luma (0..255): how much light and shade a stretch of picture has.
float LumaSpread(const Image& img, Box box);
// Share (0..1) of the box's pixels whose luma is above the level.
float ShareLumaAbove(const Image& img, Box box, float level);
// Share of spots on a grid of the given step that lie within `distance` of any of the colours.
float ShareNear(const Image& img, Box box, const std::vector<Color>& colours, float distance, int step);

// Keyed sprites: a pixel is part of the sprite unless it is the exact black key (or see-through).
bool IsSpritePixel(const Color& c);
int OpaqueCount(const Image& sheet, Box cell);
// The colours that catch the eye in a sprite cell: each covers at least `minShare` of its pixels
// and is brighter than luma `minLuma` (so a dark edge is left out).
std::vector<Color> BodyColours(const Image& sheet, Box cell, float minShare, float minLuma);
Color MeanColour(const Image& img, Box box);
// Mean colour of the sprite's pixels only.
Color MeanSpriteColour(const Image& sheet, Box cell);
// Mean colour of the sprite pixels `from` to `to` steps (4-neighbour) inside the sprite's edge;
// the edge pixels themselves are step 1.
Color RimColour(const Image& sheet, Box cell, int from, int to);
// Share of the sprite's edge pixels (touching the key or the cell's border) that are the colour.
float EdgeShare(const Image& sheet, Box cell, Color c);
// Share of the sprite's pixels whose saturation is at least `level`.
float ShareSaturated(const Image& sheet, Box cell, float level);
// Mean saturation of the sprite's pixels.
float MeanSaturation(const Image& sheet, Box cell);
// How far apart two pictures of one size look: mean channel difference (0..255) of their 8 x 8 blocks.
float PictureDifference(const Image& a, const Image& b);
