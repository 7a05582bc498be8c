// The loops that draw one row of a rectangle: plain loops for the compiler to vectorize, four pixels at a
// time with SSE2, and eight with AVX2 where the processor has it.
#include "platform/raster_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/raster_rows_avx2.h"

namespace {

// Texels of alpha 0 or 255 under opaque white, as the colour key leaves sprites: opaque ones replace
// the pixel, transparent ones leave it.
uint32_t KeyedTexel(uint32_t texel, uint32_t dst) { return (texel >> 24) != 0 ? texel : dst; }

#if defined(__SSE2__)
__m128i LoadFour(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Runs kernel (texels, pixels -> pixels, four at a time) along a row of at least four pixels, with the
// texels of pixels i .. i + 3 from texelsAt(i). The last group is read before anything is written and
// written last: where the width is no multiple of four it overlaps the group before, and each of its
// pixels gets the value that group gave it, since every pixel's result depends only on its own texel and
// its own old value. No pixel is left to a scalar loop.
template <typename Texels, typename Kernel>
void EachGroupOfFour(uint32_t* out, int width, Texels texelsAt, Kernel kernel) {
  int last = width - 4;
  __m128i lastTexels = texelsAt(last), lastPixels = LoadFour(out + last);
  for (int i = 0; i < last; i += 4) kernel(out + i, texelsAt(i), LoadFour(out + i));
  kernel(out + last, lastTexels, lastPixels);
}

// Texels read straight from a row, or through a column map.
auto Straight(const uint32_t* texels) {
  return [texels](int i) { return LoadFour(texels + i); };
}

auto Mapped(const uint32_t* texels, const int* columns) {
  return [texels, columns](int i) {
    const int* c = columns + i;
    return _mm_setr_epi32(static_cast<int>(texels[c[0]]), static_cast<int>(texels[c[1]]),
                          static_cast<int>(texels[c[2]]), static_cast<int>(texels[c[3]]));
  };
}

// round(x / 255) in each 16-bit lane: Div255Round's (y + (y >> 8)) >> 8 with y = x + 128 equals
// (y × 257) >> 16 for every y below 65536, one multiply of the high half.
__m128i Divide255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

__m128i Blend(__m128i s, __m128i d, __m128i take, __m128i keep) {
  return Divide255(_mm_add_epi16(_mm_mullo_epi16(s, take), _mm_mullo_epi16(d, keep)));
}

// Four pixels blended by take and keep (per 16-bit lane): blue and red in one pair of lanes, green and
// alpha in the other.
__m128i BlendChannels(__m128i s, __m128i d, __m128i take, __m128i keep) {
  const __m128i lowBytes = _mm_set1_epi16(0xFF);
  __m128i blueRed = Blend(_mm_and_si128(s, lowBytes), _mm_and_si128(d, lowBytes), take, keep);
  __m128i greenAlpha = Blend(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8), take, keep);
  return _mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8));
}
#endif

void KeyedRowOf(uint32_t* out, const uint32_t* texels, int width) {
#if defined(HOSHIKUZU_AVX2_ROWS)
  if (width >= 8 && HasAvx2()) {
    KeyedRowOf8(out, texels, width);
    return;
  }
#endif
#if defined(__SSE2__)
  if (width >= 4) {
    const __m128i zero = _mm_setzero_si128();
    EachGroupOfFour(out, width, Straight(texels), [&](uint32_t* to, __m128i t, __m128i d) {
      __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(t, 24), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                       _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, t)));
    });
    return;
  }
#endif
  for (int i = 0; i < width; ++i) out[i] = KeyedTexel(texels[i], out[i]);
}

// A texel under white with vertex alpha: the colour stays the texel's, the alpha is the product.
uint32_t BlendUnderWhite(uint32_t texel, uint32_t vertexAlpha, uint32_t dst) {
  uint32_t a = Div255Round((texel >> 24) * vertexAlpha);
  return a != 0 ? BlendTexel(texel, a, dst) : dst;
}

// BlendUnderWhite along a row, set up for its vertex alpha. Four pixels at a time
// where the processor has SSE2, in 16-bit lanes: blue and red of each pixel in one pair of lanes, green
// and alpha in the other, each multiplied by the pixel's alpha spread over both. The arithmetic is
// BlendTexel's channel by channel (255 × 255 + 128 < 65536, so no lane overflows); where the alpha is 0
// it gives the pixel back unchanged, alpha byte and all, and elsewhere the pixel's alpha becomes 255, as
// BlendTexel makes it. Every group is blended, whatever its alphas: a test for wholly clear or wholly
// opaque groups cost more in instructions and mispredicted branches than it saved.
class UnderWhite {
 public:
  explicit UnderWhite(uint32_t vertexAlpha) : vertexAlpha_(vertexAlpha) {
#if defined(__SSE2__)
    vertex_ = _mm_set1_epi16(static_cast<int16_t>(vertexAlpha));
#endif
  }

  void Row(const ::Row& r) const {
#if defined(HOSHIKUZU_AVX2_ROWS)
    if (r.columns == nullptr && r.width >= 8 && HasAvx2()) {
      UnderWhiteRowOf8(r.out, r.texels + r.first, r.width, vertexAlpha_);
      return;
    }
#endif
#if defined(__SSE2__)
    if (r.width >= 4) {
      auto group = [this](uint32_t* to, __m128i s, __m128i d) { Group(to, s, d); };
      if (r.columns == nullptr) {
        EachGroupOfFour(r.out, r.width, Straight(r.texels + r.first), group);
      } else {
        EachGroupOfFour(r.out, r.width, Mapped(r.texels, r.columns), group);
      }
      return;
    }
#endif
    for (int i = 0; i < r.width; ++i) r.out[i] = BlendUnderWhite(r.Texel(i), vertexAlpha_, r.out[i]);
  }

 private:
#if defined(__SSE2__)
  void Group(uint32_t* to, __m128i s, __m128i d) const {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Alpha per pixel in the low half of its 32-bit lane: texel alpha × vertex alpha, rounded (at vertex
    // alpha 255, the texel's own).
    __m128i a = _mm_srli_epi32(s, 24);
    if (vertexAlpha_ != 255) a = Divide255(_mm_mullo_epi16(a, vertex_));
    __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    __m128i take = _mm_or_si128(a, _mm_slli_epi32(a, 16)), keep = _mm_sub_epi16(_mm_set1_epi16(255), take);
    __m128i result = BlendChannels(s, d, take, keep);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(result, _mm_andnot_si128(clear, opaque)));
  }

  __m128i vertex_;
#endif
  uint32_t vertexAlpha_;
};

}  // namespace

// Opaque texels under opaque white: every pixel takes its texel.
void CopyRow(const Row& r) {
  if (r.columns == nullptr) {
    std::memcpy(r.out, r.texels + r.first, static_cast<size_t>(r.width) * sizeof(uint32_t));
    return;
  }
  for (int i = 0; i < r.width; ++i) r.out[i] = r.texels[r.columns[i]] | 0xFF000000u;
}

void KeyedRow(const Row& r) {
  if (r.columns == nullptr) {
    KeyedRowOf(r.out, r.texels + r.first, r.width);
    return;
  }
  for (int i = 0; i < r.width; ++i) {
    uint32_t t = r.texels[r.columns[i]];
    if ((t >> 24) != 0) r.out[i] = t;
  }
}
void UnderWhiteRow(const Row& r, uint32_t vertexAlpha) { UnderWhite(vertexAlpha).Row(r); }

// An opaque picture under white with vertex alpha a (1 .. 254), as the ending fades in: every texel has
// the same alpha, so each 8-bit channel is blended on its own, exactly as BlendTexel rounds, in 16-bit
// lanes that never overflow (255 × 255 + 128 < 65536). With SSE2, four pixels at a time: blue and red in
// one pair of lanes, green and alpha in the other, as UnderWhite does.
void FadeRow(const Row& r, uint32_t a) {
#if defined(HOSHIKUZU_AVX2_ROWS)
  if (r.width >= 8 && HasAvx2()) {
    FadeRowOf8(r.out, r.texels + r.first, r.width, a);
    return;
  }
#endif
#if defined(__SSE2__)
  if (r.width >= 4) {
    const __m128i take = _mm_set1_epi16(static_cast<int16_t>(a)), keep = _mm_set1_epi16(static_cast<int16_t>(255 - a));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    EachGroupOfFour(r.out, r.width, Straight(r.texels + r.first), [&](uint32_t* to, __m128i s, __m128i d) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(BlendChannels(s, d, take, keep), opaque));
    });
    return;
  }
#endif
  auto* out = reinterpret_cast<uint8_t*>(r.out);
  const auto* src = reinterpret_cast<const uint8_t*>(r.texels + r.first);
  uint16_t keep = static_cast<uint16_t>(255 - a), take = static_cast<uint16_t>(a);
  int bytes = r.width * 4;
  for (int i = 0; i < bytes; ++i) {
    uint16_t v = static_cast<uint16_t>(src[i] * take + out[i] * keep + 128);
    out[i] = static_cast<uint8_t>((static_cast<uint32_t>(v) * 257u) >> 16);  // (v + (v >> 8)) >> 8, below 65536
  }
  for (int i = 0; i < r.width; ++i) r.out[i] |= 0xFF000000u;  // the framebuffer stays opaque
}

// Any colour: the general formula, pixel by pixel.
void ShadeRow(const Row& r, uint32_t color) {
  for (int i = 0; i < r.width; ++i) r.out[i] = Shade(r.Texel(i), color, r.out[i]);
}
