// Row loops eight pixels at a time where the processor has AVX2, asked at run time since the program is
// built for every x86-64. Each 16-bit lane computes exactly what its twin in the four-pixel SSE2 loops of
// raster_rows.cpp does; the last group of a row overlaps the one before, as there.
#pragma once

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#define HOSHIKUZU_AVX2_ROWS 1

// Whether the processor has AVX2: asked once, as the program starts.
bool HasAvx2();
// KeyedRow of a straight texel row of at least eight pixels.
void KeyedRowOf8(uint32_t* out, const uint32_t* texels, int width);
// UnderWhiteRow of a straight texel row of at least eight pixels.
void UnderWhiteRowOf8(uint32_t* out, const uint32_t* texels, int width, uint32_t vertexAlpha);
// FadeRow of a row of at least eight pixels.
void FadeRowOf8(uint32_t* out, const uint32_t* texels, int width, uint32_t a);
#endif
