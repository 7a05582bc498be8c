// The row loops eight pixels at a time, for processors with AVX2; each function is compiled for AVX2 on
// its own, so the rest of the program runs on any x86-64.
#include "platform/raster_rows_avx2.h"

#if defined(HOSHIKUZU_AVX2_ROWS)
#include <immintrin.h>

#define HOSHIKUZU_AVX2 __attribute__((target("avx2")))

namespace {

// Asked once, as the program starts, rather than behind a guard at every row.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();  // static initializers may run before the library's own
  return __builtin_cpu_supports("avx2") != 0;
}();

HOSHIKUZU_AVX2 __m256i LoadEight(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

HOSHIKUZU_AVX2 void StoreEight(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// round(x / 255) in each 16-bit lane, as Divide255 of raster_rows.cpp.
HOSHIKUZU_AVX2 __m256i Divide255Of8(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

HOSHIKUZU_AVX2 __m256i BlendOf8(__m256i s, __m256i d, __m256i take, __m256i keep) {
  return Divide255Of8(_mm256_add_epi16(_mm256_mullo_epi16(s, take), _mm256_mullo_epi16(d, keep)));
}

// BlendChannels of raster_rows.cpp for eight pixels.
HOSHIKUZU_AVX2 __m256i BlendChannelsOf8(__m256i s, __m256i d, __m256i take, __m256i keep) {
  const __m256i lowBytes = _mm256_set1_epi16(0xFF);
  __m256i blueRed = BlendOf8(_mm256_and_si256(s, lowBytes), _mm256_and_si256(d, lowBytes), take, keep);
  __m256i greenAlpha = BlendOf8(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(d, 8), take, keep);
  return _mm256_or_si256(blueRed, _mm256_slli_epi16(greenAlpha, 8));
}

// UnderWhite::Group of raster_rows.cpp for eight pixels.
HOSHIKUZU_AVX2 __m256i UnderWhiteOf8(__m256i s, __m256i d, __m256i vertex, bool scaled) {
  __m256i a = _mm256_srli_epi32(s, 24);
  if (scaled) a = Divide255Of8(_mm256_mullo_epi16(a, vertex));
  __m256i clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
  __m256i take = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), take);
  __m256i result = BlendChannelsOf8(s, d, take, keep);
  return _mm256_or_si256(result, _mm256_andnot_si256(clear, _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
}

}  // namespace

bool HasAvx2() { return kHasAvx2; }

// Every pixel at alpha a, made opaque.
HOSHIKUZU_AVX2 void FadeRowOf8(uint32_t* out, const uint32_t* texels, int width, uint32_t a) {
  const __m256i take = _mm256_set1_epi16(static_cast<int16_t>(a));
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - a));
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int last = width - 8;
  __m256i lastTexels = LoadEight(texels + last), lastPixels = LoadEight(out + last);
  for (int i = 0; i < last; i += 8) {
    StoreEight(out + i,
               _mm256_or_si256(BlendChannelsOf8(LoadEight(texels + i), LoadEight(out + i), take, keep), opaque));
  }
  StoreEight(out + last, _mm256_or_si256(BlendChannelsOf8(lastTexels, lastPixels, take, keep), opaque));
}

HOSHIKUZU_AVX2 void UnderWhiteRowOf8(uint32_t* out, const uint32_t* texels, int width, uint32_t vertexAlpha) {
  const __m256i vertex = _mm256_set1_epi16(static_cast<int16_t>(vertexAlpha));
  bool scaled = vertexAlpha != 255;
  int last = width - 8;
  __m256i lastTexels = LoadEight(texels + last), lastPixels = LoadEight(out + last);
  for (int i = 0; i < last; i += 8)
    StoreEight(out + i, UnderWhiteOf8(LoadEight(texels + i), LoadEight(out + i), vertex, scaled));
  StoreEight(out + last, UnderWhiteOf8(lastTexels, lastPixels, vertex, scaled));
}

// Opaque texels replace the pixel, clear ones leave it.
HOSHIKUZU_AVX2 void KeyedRowOf8(uint32_t* out, const uint32_t* texels, int width) {
  const __m256i zero = _mm256_setzero_si256();
  auto keyed = [zero](__m256i t, __m256i d) HOSHIKUZU_AVX2 {
    return _mm256_blendv_epi8(t, d, _mm256_cmpeq_epi32(_mm256_srli_epi32(t, 24), zero));
  };
  int last = width - 8;
  __m256i lastTexels = LoadEight(texels + last), lastPixels = LoadEight(out + last);
  for (int i = 0; i < last; i += 8) StoreEight(out + i, keyed(LoadEight(texels + i), LoadEight(out + i)));
  StoreEight(out + last, keyed(lastTexels, lastPixels));
}
#endif
