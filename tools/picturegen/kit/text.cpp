// Japanese text from a system font (Noto Sans CJK JP), as coverage masks to paint with.
#include "kit/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The font files of Debian's fonts-noto-cjk; the Japanese face is looked up by name.
const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // Weight::Regular
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",     // Weight::Bold
};

// Creates the FreeType library once, on the first call, through a function-local static. Later
// calls return the same handle. If FreeType fails to start, the process exits with status 1.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      std::fprintf(stderr, "picturegen: FreeType does not start\n");
      std::exit(1);
    }
    return l;
  }();
  return lib;
}

// Tries the faces of a font collection by index, from 0 up to 15, and returns the first whose
// family name contains " JP". Each face that doesn't match is released. A failed FT_New_Face, as
// when the index runs past the last face, ends the search. If no face matches, the process exits
// with status 1.
FT_Face OpenJapaneseFace(const char* path) {
  for (int index = 0; index < 16; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path, index, &face) != 0) break;
    if (face->family_name && std::strstr(face->family_name, " JP")) return face;
    FT_Done_Face(face);
  }
  std::fprintf(stderr, "picturegen: no Japanese face in %s (install fonts-noto-cjk)\n", path);
  std::exit(1);
}

// Keeps one opened face per weight for the whole run, so each collection file is searched only
// once. Bold reads the second path and every other weight reads the first.
FT_Face Face(Weight weight) {
  static std::map<Weight, FT_Face> faces;
  auto it = faces.find(weight);
  if (it != faces.end()) return it->second;
  FT_Face f = OpenJapaneseFace(kFontFiles[weight == Weight::Bold ? 1 : 0]);
  faces[weight] = f;
  return f;
}

// Builds code points from the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0
// three, otherwise four. For example, E3 81 82 gives 0x3 then (0x3<<6)|0x01 = 0xC1, then
// (0xC1<<6)|0x02 = U+3042.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // Bytes past the end of the string are not read. The code point is then built from the bytes
    // present, and i steps past the end, which ends the loop.
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// Renders the glyph into the face's single glyph slot as an 8-bit coverage bitmap with light
// hinting. The next load overwrites that slot, so callers read the bitmap and advance before
// loading again. A load error prints the code point and exits with status 1.
void LoadGlyph(FT_Face f, char32_t cp) {
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    std::fprintf(stderr, "picturegen: glyph U+%04X missing\n", static_cast<unsigned>(cp));
    std::exit(1);
  }
}

}  // namespace

// Sums the advances in 26.6 fixed point (64 units per pixel), adds the tracking after every glyph
// including the last, then rounds up. For example, two glyphs of 16 px advance with tracking 1
// give (1024+64)*2 = 2176, and (2176+63)/64 = 34.
int TextWidth(const std::string& utf8, Weight weight, int size, int tracking) {
  FT_Face f = Face(weight);
  // The pixel size lives on the shared cached face, so every user sets it before loading glyphs.
  // RenderText calls this function with the same size, so its own setting survives.
  FT_Set_Pixel_Sizes(f, 0, size);
  long pen = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    LoadGlyph(f, cp);
    pen += f->glyph->advance.x + tracking * 64;
  }
  return static_cast<int>((pen + 63) / 64);
}

TextMask RenderText(const std::string& utf8, Weight weight, int pixelSize, int tracking) {
  FT_Face f = Face(weight);
  FT_Set_Pixel_Sizes(f, 0, pixelSize);
  TextMask m;
  // Ascender and descender are 26.6 values rounded up to whole pixels. The descender is negative,
  // hence the sign flip, and the box height is ascent plus descent.
  m.ascent = static_cast<int>((f->size->metrics.ascender + 63) / 64);
  m.h = m.ascent + static_cast<int>((-f->size->metrics.descender + 63) / 64);
  // Two spare columns beyond the advance width leave room for ink that reaches past the last pen
  // position. DrawText takes them off again when it reports the width.
  m.w = TextWidth(utf8, weight, pixelSize, tracking) + 2;
  m.cover.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
  long pen = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    LoadGlyph(f, cp);
    const FT_Bitmap& bm = f->glyph->bitmap;
    // The pen is truncated to a whole pixel, so each glyph lands on pixel columns. bitmap_left and
    // bitmap_top place the bitmap relative to the pen and the baseline.
    int ox = static_cast<int>(pen / 64) + f->glyph->bitmap_left;
    int oy = m.ascent - f->glyph->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        int px = ox + static_cast<int>(x), py = oy + static_cast<int>(y);
        // Ink outside the box is dropped; the mask never grows.
        if (px < 0 || py < 0 || px >= m.w || py >= m.h) continue;
        // Rows are stepped by the bitmap's pitch, which can be larger than its width.
        float v = bm.buffer[y * bm.pitch + x] / 255.0f;
        float& dst = m.cover[static_cast<size_t>(py) * m.w + px];
        // Where glyphs overlap, the larger coverage is kept instead of adding the two, so values
        // stay within 0..1.
        dst = std::max(dst, v);
      }
    pen += f->glyph->advance.x + tracking * 64;
  }
  return m;
}

// Grows the box by r = ceil(radius) on every side and moves the baseline down by r. Each pixel
// takes the strongest nearby source coverage, weighted by a falloff: 1 within radius-0.5 of the
// centre, 0 beyond radius+0.5. With radius 1.5, a straight neighbour weighs 1, a diagonal one
// 2-1.414 = 0.59, and one two pixels away 0.
TextMask Dilate(const TextMask& mask, float radius) {
  int r = static_cast<int>(std::ceil(radius));
  TextMask out;
  out.w = mask.w + 2 * r;
  out.h = mask.h + 2 * r;
  out.ascent = mask.ascent + r;
  out.cover.assign(static_cast<size_t>(out.w) * out.h, 0.0f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          float reach = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
          // At returns 0 outside the source, so the shifted lookups need no bounds checks.
          best = std::max(best, mask.At(x - r + dx, y - r + dy) * reach);
        }
      out.cover[static_cast<size_t>(y) * out.w + x] = best;
    }
  return out;
}

// Snaps each coverage to 1 when it is at least cut and to 0 otherwise. Size and ascent are kept.
TextMask Harden(const TextMask& mask, float cut) {
  TextMask out = mask;
  for (float& v : out.cover) v = v >= cut ? 1.0f : 0.0f;
  return out;
}

// The coverage is the blend weight. The shade is called with picture coordinates, and only where
// the coverage is above zero.
void PaintMask(Image& img, const TextMask& mask, int left, int top, const Shade& shade) {
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x) {
      float c = mask.At(x, y);
      if (c > 0) img.Blend(left + x, top + y, shade(left + x, top + y), c);
    }
}

// Wraps a single colour as a shade that ignores its coordinates.
void PaintMask(Image& img, const TextMask& mask, int left, int top, Color c) {
  PaintMask(img, mask, left, top, [c](int, int) { return c; });
}

// Paints back to front (shadow, then outline, then fill), so each layer covers the one before.
// With an outline, the shadow takes the dilated shape; without one, it takes the plain glyphs. The
// result is the mask width less its two spare columns.
int DrawText(Image& img, const std::string& utf8, int left, int top, const TextStyle& s) {
  TextMask m = RenderText(utf8, s.weight, s.size, s.tracking);
  // Hardening comes before dilation, so the outline grows from the snapped shapes. With crisp set,
  // the outline is snapped again at 0.5.
  if (s.crisp) m = Harden(m);
  if (s.outline.a > 0 && s.outlineWidth > 0) {
    TextMask o = Dilate(m, s.outlineWidth);
    // r is the growth on each side, found from the width difference. The dilated mask is shifted
    // up and left by r so it stays centred on the glyphs.
    int r = (o.w - m.w) / 2;
    if (s.shadow.a > 0) PaintMask(img, o, left - r + s.shadowDx, top - r + s.shadowDy, s.shadow);
    PaintMask(img, s.crisp ? Harden(o, 0.5f) : o, left - r, top - r, s.outline);
  } else if (s.shadow.a > 0) {
    PaintMask(img, m, left + s.shadowDx, top + s.shadowDy, s.shadow);
  }
  PaintMask(img, m, left, top, s.fill);
  return m.w - 2;
}

// The left edge is centreX less half the advance width, rounded toward zero. For example, a
// 35-pixel line at centreX 100 starts at 83.
int DrawTextCentred(Image& img, const std::string& utf8, int centreX, int top, const TextStyle& style) {
  int w = TextWidth(utf8, style.weight, style.size, style.tracking);
  return DrawText(img, utf8, centreX - w / 2, top, style);
}
