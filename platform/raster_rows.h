// The rasterizer's pixel formulas, and the loops that draw one row of a rectangle: each row in the
// simplest form its picture and colour allow (a copy, a select, a blend or the general formula). The loops
// take four pixels at a time with SSE2 and eight with AVX2 where the processor has it (raster_rows_avx2),
// and are written plainly elsewhere, for the compiler to vectorize.
#pragma once

#include <cstdint>

#include "platform/raster.h"

inline uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Texel × colour, then blended over dst.
inline uint32_t Shade(uint32_t texel, uint32_t color, uint32_t dst) {
  uint32_t a = Div255Round(Channel(texel, 24) * Channel(color, 24));
  if (a == 0) return dst;
  uint32_t out = 0xFF000000u;  // the framebuffer stays opaque
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t s = Div255Round(Channel(texel, shift) * Channel(color, shift));
    uint32_t d = Channel(dst, shift);
    out |= Div255Round(s * a + d * (255 - a)) << shift;
  }
  return out;
}

// Blends a white-modulated texel with alpha a (1 .. 255) over dst, both colour lanes pairs at once.
inline uint32_t BlendTexel(uint32_t texel, uint32_t a, uint32_t dst) {
  uint32_t rb = (texel & 0xFF00FFu) * a + (dst & 0xFF00FFu) * (255 - a) + 0x800080u;
  uint32_t g = (texel & 0x00FF00u) * a + (dst & 0x00FF00u) * (255 - a) + 0x008000u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

// One row of a rectangle: the texels it samples, by column map or, where the map steps one texel per
// pixel, straight from the texel row. The loops below are plain so that the compiler vectorizes them.
struct Row {
  uint32_t* out;
  const uint32_t* texels;  // the texel row
  const int* columns;      // the column map, or null where texels[first + i] is the i-th pixel's texel
  int first;
  int width;
  uint32_t Texel(int i) const { return columns != nullptr ? texels[columns[i]] : texels[first + i]; }
};

// Opaque texels under opaque white: every pixel takes its texel.
void CopyRow(const Row& r);
// Texels of alpha 0 or 255 under opaque white, as the colour key leaves sprites: opaque ones replace the
// pixel, transparent ones leave it.
void KeyedRow(const Row& r);
// Texels under white with vertex alpha (1 .. 255): the colour stays the texel's, the alpha is the product.
void UnderWhiteRow(const Row& r, uint32_t vertexAlpha);
// An opaque picture under white with vertex alpha a (1 .. 254), as the ending fades in.
void FadeRow(const Row& r, uint32_t a);
// Any colour: the general formula, pixel by pixel.
void ShadeRow(const Row& r, uint32_t color);
