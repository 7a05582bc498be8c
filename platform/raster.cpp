// Coverage, sampling and blending of the software rasterizer.
//
// The rules: a triangle covers the pixels whose centres (integer coordinates) lie inside it, a centre
// exactly on an edge only for a top or left edge; texture coordinates and colours are interpolated
// linearly in screen space; sampling takes texel floor(u * width), floor(v * height), wrapped; colour is
// texel × vertex colour, blended over the canvas by its alpha. Positions are snapped to 1/256 pixel for
// the edge tests, as graphics hardware does, so that the tests are exact and two triangles sharing an
// edge never both draw, or both miss, a pixel on it.
//
// All quads of the game are axis-aligned rectangles; DrawQuad sends those through a fast path that
// evaluates the same formulas once per row and column instead of once per pixel, and draws each row with
// the simplest loop of raster_rows that the picture and the colour allow.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/raster_rows.h"

namespace {

constexpr int kSubpixelBits = 8;
constexpr double kSubpixel = 1 << kSubpixelBits;
// Snapped coordinates beyond this could overflow the 64-bit edge products; nothing sane goes there.
constexpr double kCoordinateLimit = 1 << 22;

using Fixed = int64_t;

// Rounds half to even, as std::nearbyint does in the default rounding mode, but without the library call
// that plain x86-64 (no SSE4.1) makes of it: below 2^52, adding and taking away 2^52 leaves the nearest
// whole number.
double RoundHalfEven(double x) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  return x >= 0 ? (x + kTwoTo52) - kTwoTo52 : (x - kTwoTo52) + kTwoTo52;
}

Fixed Snap(float c) { return static_cast<Fixed>(RoundHalfEven(static_cast<double>(c) * kSubpixel)); }

// The first whole pixel p with p * 256 >= s.
int CeilPixel(Fixed s) {
  Fixed q = s >> kSubpixelBits;
  return static_cast<int>((q << kSubpixelBits) == s ? q : q + 1);
}

bool Finite(const GfxVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v) &&
         std::fabs(v.x) < kCoordinateLimit && std::fabs(v.y) < kCoordinateLimit;
}

// Texel index of coordinate t (already multiplied by the picture size), repeated into 0 .. n - 1.
int Wrap(double t, int n) {
  // Most coordinates need no wrapping; there truncation is the floor, and far cheaper than std::floor.
  if (t >= 0 && t < n) return static_cast<int>(t);
  double f = std::floor(t);
  if (std::fabs(f) > 1e15) f = std::fmod(f, n);
  int64_t i = static_cast<int64_t>(f) % n;
  return static_cast<int>(i < 0 ? i + n : i);
}

// A linear attribute over a triangle, anchored at the fan's first vertex so that both triangles of a
// rectangle give bit-identical values. The division comes last, so that a texel coordinate that is
// mathematically whole (row 7 of 12 spread over 12 pixels) comes out whole and not a hair below.
struct Plane {
  double a0 = 0, nx = 0, ny = 0, det = 1, x0 = 0, y0 = 0;
  double At(double px, double py) const { return a0 + (nx * (px - x0) + ny * (py - y0)) / det; }
};

Plane MakePlane(const GfxVertex& a, const GfxVertex& b, const GfxVertex& c, double va, double vb, double vc) {
  double bx = double(b.x) - a.x, by = double(b.y) - a.y;
  double cx = double(c.x) - a.x, cy = double(c.y) - a.y;
  Plane p;
  p.a0 = va, p.x0 = a.x, p.y0 = a.y;
  p.det = bx * cy - cx * by;
  if (p.det == 0) {
    p.det = 1;
    return p;
  }
  p.nx = (vb - va) * cy - (vc - va) * by;
  p.ny = (vc - va) * bx - (vb - va) * cx;
  return p;
}

// Planes of the texel coordinates: u and v already multiplied by the picture's size.
Plane TexelPlaneU(const TextureView& tex, const GfxVertex& a, const GfxVertex& b, const GfxVertex& c) {
  double w = tex.width;
  return MakePlane(a, b, c, a.u * w, b.u * w, c.u * w);
}

Plane TexelPlaneV(const TextureView& tex, const GfxVertex& a, const GfxVertex& b, const GfxVertex& c) {
  double h = tex.height;
  return MakePlane(a, b, c, a.v * h, b.v * h, c.v * h);
}

struct Edge {
  Fixed ax, ay, bx, by;
  bool topLeft;
  // Positive inside a triangle that runs clockwise on the screen (y grows downward).
  Fixed At(Fixed px, Fixed py) const { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }
  bool Covers(Fixed px, Fixed py) const {
    Fixed e = At(px, py);
    return e > 0 || (e == 0 && topLeft);
  }
};

Edge MakeEdge(Fixed ax, Fixed ay, Fixed bx, Fixed by) {
  // Clockwise on the screen, a top edge runs exactly rightward and a left edge runs upward.
  bool top = ay == by && bx > ax;
  bool left = by < ay;
  return Edge{ax, ay, bx, by, top || left};
}

// Returns the pixels of the triangle's bounds, clipped to the canvas.
PixelRect DrawTriangle(const Canvas& canvas, const TextureView& tex, const GfxVertex& anchor, const GfxVertex& p1,
                       const GfxVertex& p2) {
  Fixed x[3] = {Snap(anchor.x), Snap(p1.x), Snap(p2.x)};
  Fixed y[3] = {Snap(anchor.y), Snap(p1.y), Snap(p2.y)};
  Fixed area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0) return {};
  int i1 = area > 0 ? 1 : 2, i2 = area > 0 ? 2 : 1;  // make the order clockwise on the screen
  Edge edges[3] = {MakeEdge(x[0], y[0], x[i1], y[i1]), MakeEdge(x[i1], y[i1], x[i2], y[i2]),
                   MakeEdge(x[i2], y[i2], x[0], y[0])};
  int left = std::max(0, CeilPixel(std::min({x[0], x[1], x[2]})));
  int right = std::min(canvas.width - 1, static_cast<int>(std::max({x[0], x[1], x[2]}) >> kSubpixelBits));
  int top = std::max(0, CeilPixel(std::min({y[0], y[1], y[2]})));
  int bottom = std::min(canvas.height - 1, static_cast<int>(std::max({y[0], y[1], y[2]}) >> kSubpixelBits));

  Plane u = TexelPlaneU(tex, anchor, p1, p2);
  Plane v = TexelPlaneV(tex, anchor, p1, p2);
  Plane color[4];
  for (int c = 0; c < 4; ++c) {
    int shift = 8 * c;
    color[c] = MakePlane(anchor, p1, p2, Channel(anchor.diffuse, shift), Channel(p1.diffuse, shift),
                         Channel(p2.diffuse, shift));
  }
  for (int py = top; py <= bottom; ++py) {
    uint32_t* row = canvas.pixels + static_cast<size_t>(py) * canvas.stride;
    for (int px = left; px <= right; ++px) {
      Fixed fx = Fixed(px) << kSubpixelBits, fy = Fixed(py) << kSubpixelBits;
      if (!edges[0].Covers(fx, fy) || !edges[1].Covers(fx, fy) || !edges[2].Covers(fx, fy)) continue;
      int tx = Wrap(u.At(px, py), tex.width);
      int ty = Wrap(v.At(px, py), tex.height);
      uint32_t shade = 0;
      for (int c = 0; c < 4; ++c) {
        double value = std::clamp(std::nearbyint(color[c].At(px, py)), 0.0, 255.0);
        shade |= static_cast<uint32_t>(value) << (8 * c);
      }
      row[px] = Shade(tex.texels[static_cast<size_t>(ty) * tex.width + tx], shade, row[px]);
    }
  }
  return PixelRect{left, top, right + 1, bottom + 1};
}

// Corners 1 and 3 repeat the coordinates of corners 0 and 2, and all four have one colour: every value
// of the quad is one of corner 0's or corner 2's. (No NaN passes the comparisons.)
bool RectangleShaped(const GfxVertex v[4]) {
  return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].u == v[3].u &&
         v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v && v[0].diffuse == v[1].diffuse &&
         v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
}

bool IsPlainRectangle(const GfxVertex v[4]) {
  return RectangleShaped(v) && Snap(v[0].x) < Snap(v[1].x) && Snap(v[0].y) < Snap(v[2].y);
}

// The pixels a plain rectangle covers, clipped to the canvas: exactly the pixels the two triangles would
// cover.
PixelRect Covered(const Canvas& canvas, Fixed left, Fixed top, Fixed right, Fixed bottom) {
  return PixelRect{std::max(0, CeilPixel(left)), std::max(0, CeilPixel(top)), std::min(canvas.width, CeilPixel(right)),
                   std::min(canvas.height, CeilPixel(bottom))};
}

PixelRect Covered(const Canvas& canvas, const GfxVertex v[4]) {
  return Covered(canvas, Snap(v[0].x), Snap(v[0].y), Snap(v[1].x), Snap(v[2].y));
}

// How every row of a rectangle is drawn, decided once for the rectangle from its picture and colour.
enum class RowKind { kCopy, kKeyed, kFade, kAlpha, kShade };
constexpr int kWideRows = 64;  // pixels from which a keyed rectangle copies its solid rows

RowKind KindOfRows(const TextureView& tex, uint32_t color, bool contiguous) {
  bool white = (color & 0xFFFFFFu) == 0xFFFFFFu, opaqueWhite = color == 0xFFFFFFFFu;
  if (opaqueWhite && tex.opaque) return RowKind::kCopy;
  if (opaqueWhite && tex.binaryAlpha) return RowKind::kKeyed;
  if (white && tex.opaque && contiguous) return RowKind::kFade;
  if (white) return RowKind::kAlpha;
  return RowKind::kShade;
}

// The first texel index of a run of count pixels whose indices step by exactly one texel per pixel
// without wrapping, as for every sprite drawn texel for texel; -1 if the run may be anything else. The
// plane is linear, so when its values at both ends lie safely inside their texels and count − 1 texels
// apart, the value at each pixel between lies as safely inside the texel one further on: the ends decide
// what evaluating every pixel would give.
int StepRun(double atFirst, double atLast, int count, int n) {
  constexpr double kMargin = 1e-6;  // far beyond the rounding of a plane's value
  if (!(atFirst >= 0) || !(atLast < n)) return -1;
  int first = static_cast<int>(atFirst), last = static_cast<int>(atLast);
  double f0 = atFirst - first, f1 = atLast - last;
  if (last - first != count - 1 || f0 < kMargin || f0 > 1 - kMargin || f1 < kMargin || f1 > 1 - kMargin) return -1;
  return first;
}

// Wrap(plane at (x + i, y)) for i < count (or at (x, y + i) down a column), into n texels: the texel
// columns (or rows) of a rectangle's pixels.
void FillMap(const Plane& plane, int x, int y, int count, int n, bool alongX, int* out) {
  for (int i = 0; i < count; ++i) out[i] = Wrap(alongX ? plane.At(x + i, y) : plane.At(x, y + i), n);
}

// A scaled picture's texels in the order a rectangle's pixels take them: row i, column j holds the texel
// the pixel (left + j, top + i) samples. Which texel that is depends only on the planes, on where the
// first pixel lies against their anchor, and on the rectangle's size; where the anchor lies on a 1/256
// pixel grid (every sprite of the game does) the distance of each pixel from it is exact, so equal keys
// give equal texels. The sprites of a frame that share a size (the snowflakes) share them, and so do the
// same sprites from one frame to the next (the gauge's segments): they are made once and drawn as
// straight rows, as pictures drawn texel for texel are, instead of working out and looking up every
// pixel's texel again.
class ScaledTexels {
 public:
  static constexpr int kMostTexels = 4096;  // 16 KiB a picture; the gauge's longest segment is 1116 texels

  // The texels of rectangle p drawn from tex by planes u and v, or null where they are not kept.
  const TextureView* Find(const TextureView& tex, const Plane& u, const Plane& v, PixelRect p) {
    int width = p.right - p.left, height = p.bottom - p.top;
    if (tex.picture == 0 || int64_t{width} * height > kMostTexels || !OnGrid(u.x0) || !OnGrid(u.y0)) return nullptr;
    const double numbers[] = {u.a0, u.nx, u.ny, u.det, v.a0, v.nx, v.ny, v.det, p.left - u.x0, p.top - u.y0};
    uint64_t key[kKeyWords];
    std::memcpy(key, numbers, sizeof numbers);
    key[10] = tex.picture;
    key[11] = static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height);
    // Each word through its own multiplier, so that the products need not wait for each other.
    uint64_t hash = 0;
    for (int k = 0; k < kKeyWords; ++k) hash += (key[k] ^ (key[k] >> 29)) * (0x9E3779B97F4A7C15ull * (2 * k + 1));
    // Four places a key may be kept in, so that the few dozen a frame draws rarely push each other out; a
    // new one takes the place used longest ago.
    Entry* set = entries_ + (hash >> (64 - kSetBits)) * kWays;
    Entry* e = set;
    ++uses_;
    for (int k = 0; k < kWays; ++k) {
      if (set[k].lastUse != 0 && std::memcmp(set[k].key, key, sizeof key) == 0) {
        set[k].lastUse = uses_;
        return &set[k].view;
      }
      if (set[k].lastUse < e->lastUse) e = &set[k];
    }
    std::memcpy(e->key, key, sizeof key);
    e->lastUse = uses_;
    Make(tex, u, v, p, *e);
    return &e->view;
  }

 private:
  static constexpr int kKeyWords = 12, kSetBits = 5, kWays = 4;
  struct Entry {
    uint64_t key[kKeyWords];
    uint64_t lastUse = 0;  // 0: never
    std::vector<uint32_t> texels;
    std::vector<uint8_t> solidRows;
    TextureView view;
  };

  static bool OnGrid(double c) { return c * kSubpixel == RoundHalfEven(c * kSubpixel); }

  // Picks the texels; for a picture of opaque and clear texels, notes its rows with no clear texel.
  static void Make(const TextureView& tex, const Plane& u, const Plane& v, PixelRect p, Entry& e) {
    int width = p.right - p.left, height = p.bottom - p.top;
    std::vector<int> maps(static_cast<size_t>(width + height));  // made rarely
    int *columns = maps.data(), *rows = columns + width;
    FillMap(u, p.left, p.top, width, tex.width, true, columns);
    FillMap(v, p.left, p.top, height, tex.height, false, rows);
    e.texels.resize(static_cast<size_t>(width) * height);
    e.solidRows.assign(static_cast<size_t>(height), 1);
    for (int i = 0; i < height; ++i) {
      const uint32_t* from = tex.texels + static_cast<size_t>(rows[i]) * tex.width;
      uint32_t* to = e.texels.data() + static_cast<size_t>(i) * width;
      for (int j = 0; j < width; ++j) {
        to[j] = from[columns[j]];
        if ((to[j] >> 24) != 255) e.solidRows[static_cast<size_t>(i)] = 0;
      }
    }
    e.view = TextureView{e.texels.data(), width,           height,
                         tex.opaque,      tex.binaryAlpha, tex.binaryAlpha ? e.solidRows.data() : nullptr};
  }

  Entry entries_[kWays << kSetBits];
  uint64_t uses_ = 0;
};

// The rows of a rectangle and the texel row each samples: draw(out, texels) is called for every row in
// turn, with the row's first pixel and its texel row. Inlined into each kind of row, so that nothing about
// the kind is decided again per row.
struct RowWalk {
  uint32_t* out;  // the rectangle's first pixel
  int stride;     // of the canvas
  int height;     // rows
  const uint32_t* texels;
  int texWidth, texHeight;
  int firstRow;     // the first texel row where they step by one, else -1
  const int* rows;  // else the row map, or null
  const Plane* v;   // else the plane, at column left and rows top + i
  int left, top;

  // draw(pixels, texels, texel row) for each row.
  template <typename DrawRow>
  void EachNumbered(DrawRow draw) const {
    uint32_t* o = out;
    if (firstRow >= 0) {
      const uint32_t* t = texels + static_cast<size_t>(firstRow) * texWidth;
      for (int i = 0; i < height; ++i, o += stride, t += texWidth) draw(o, t, firstRow + i);
      return;
    }
    for (int i = 0; i < height; ++i, o += stride) {
      int texelRow = rows != nullptr ? rows[i] : Wrap(v->At(left, top + i), texHeight);
      draw(o, texels + static_cast<size_t>(texelRow) * texWidth, texelRow);
    }
  }

  // draw(pixels, texels) for each row.
  template <typename DrawRow>
  void Each(DrawRow draw) const {
    EachNumbered([&](uint32_t* o, const uint32_t* t, int) { draw(o, t); });
  }
};

// Along a row u changes only with x and v only with y, so one column map serves every row. A map that
// steps one texel per pixel without wrapping is dropped for straight reads from the texel row; a scaled
// picture small enough is drawn from its texels picked once for the rectangle's size.
void DrawRectangle(const Canvas& canvas, const TextureView& picture, const GfxVertex v[4], PixelRect p) {
  uint32_t color = v[0].diffuse;
  // Vertex alpha 0 makes every pixel's alpha 0: nothing changes.
  if (p.left >= p.right || p.top >= p.bottom || (color >> 24) == 0) return;
  Plane u = TexelPlaneU(picture, v[0], v[1], v[2]);
  Plane vv = TexelPlaneV(picture, v[0], v[1], v[2]);
  int width = p.right - p.left, height = p.bottom - p.top;
  int first = StepRun(u.At(p.left, p.top), u.At(p.right - 1, p.top), width, picture.width);
  int firstRow = StepRun(vv.At(p.left, p.top), vv.At(p.left, p.bottom - 1), height, picture.height);
  TextureView tex = picture;
  // A plain static: every frame is drawn on the one thread that runs the game (the browser's build has no
  // thread-local storage without shared memory).
  static ScaledTexels scaled;
  if (const TextureView* texels = first < 0 ? scaled.Find(picture, u, vv, p) : nullptr) {
    tex = *texels;
    first = firstRow = 0;
  }
  int columns[2048];
  bool contiguous = first >= 0;
  if (!contiguous) {
    FillMap(u, p.left, p.top, width, tex.width, true, columns);
    contiguous = true;
    for (int i = 1; i < width && contiguous; ++i) contiguous = columns[i] == columns[i - 1] + 1;
    first = columns[0];
  }
  int rowScratch[2048];
  const int* rows = nullptr;
  if (firstRow < 0 && height <= 2048) {
    FillMap(vv, p.left, p.top, height, tex.height, false, rowScratch);
    rows = rowScratch;
  }
  RowKind kind = KindOfRows(tex, color, contiguous);
  uint32_t* out = canvas.pixels + static_cast<size_t>(p.top) * canvas.stride + p.left;
  RowWalk walk{out, canvas.stride, height, tex.texels, tex.width, tex.height, firstRow, rows, &vv, p.left, p.top};
  const int* columnMap = contiguous ? nullptr : columns;
  auto rowAt = [&](uint32_t* o, const uint32_t* t) { return Row{o, t, columnMap, first, width}; };
  uint32_t alpha = color >> 24;
  switch (kind) {
    case RowKind::kCopy: walk.Each([&](uint32_t* o, const uint32_t* t) { CopyRow(rowAt(o, t)); }); break;
    case RowKind::kKeyed: {
      // A row with no clear texel is a copy. Looked up only for wide rectangles: a sprite's short rows
      // would pay more for the look-up than the copy saves.
      const uint8_t* solidRows = width >= kWideRows ? tex.opaqueRows : nullptr;
      walk.EachNumbered([&](uint32_t* o, const uint32_t* t, int texelRow) {
        bool solid = solidRows != nullptr && solidRows[texelRow] != 0;
        solid ? CopyRow(rowAt(o, t)) : KeyedRow(rowAt(o, t));
      });
      break;
    }
    case RowKind::kFade: walk.Each([&](uint32_t* o, const uint32_t* t) { FadeRow(rowAt(o, t), alpha); }); break;
    case RowKind::kAlpha: walk.Each([&](uint32_t* o, const uint32_t* t) { UnderWhiteRow(rowAt(o, t), alpha); }); break;
    case RowKind::kShade: walk.Each([&](uint32_t* o, const uint32_t* t) { ShadeRow(rowAt(o, t), color); }); break;
  }
}

bool Visible(const Canvas& canvas, const GfxVertex v[4]) {
  float minX = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), maxX = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
  float minY = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), maxY = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
  return maxX >= 0 && maxY >= 0 && minX < canvas.width && minY < canvas.height;
}

bool HasTexels(const TextureView& tex) { return tex.texels != nullptr && tex.width > 0 && tex.height > 0; }

bool Drawable(const Canvas& canvas, const TextureView& tex, const GfxVertex v[4]) {
  if (!HasTexels(tex)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!Finite(v[i])) return false;
  }
  return Visible(canvas, v);
}

// The quad as its two triangles.
PixelRect DrawFan(const Canvas& canvas, const TextureView& texture, const GfxVertex v[4]) {
  PixelRect first = DrawTriangle(canvas, texture, v[0], v[1], v[2]);
  return first.With(DrawTriangle(canvas, texture, v[0], v[2], v[3]));
}

}  // namespace

PixelRect DrawQuadGeneral(const Canvas& canvas, const TextureView& texture, const GfxVertex v[4]) {
  return Drawable(canvas, texture, v) ? DrawFan(canvas, texture, v) : PixelRect{};
}

bool CoversCanvasOpaquely(const Canvas& canvas, const TextureView& texture, const GfxVertex v[4]) {
  if (!Drawable(canvas, texture, v) || !IsPlainRectangle(v) || canvas.width > 2048) return false;
  if (v[0].diffuse != 0xFFFFFFFFu || !texture.opaque) return false;
  PixelRect p = Covered(canvas, v);
  return p.left == 0 && p.top == 0 && p.right == canvas.width && p.bottom == canvas.height;
}

// DrawRectangle's reckoning for such a quad: a copy whose columns step one texel a pixel, and whose rows
// do too but may run on round the picture (the floor of each row's value, wrapped): where the values at
// both ends lie safely inside their rows, as StepRun asks, every row between does.
bool CopiesOntoCanvas(const Canvas& canvas, const TextureView& texture, const GfxVertex v[4], int* column, int* row) {
  if (!CoversCanvasOpaquely(canvas, texture, v)) return false;
  Plane u = TexelPlaneU(texture, v[0], v[1], v[2]);
  Plane vv = TexelPlaneV(texture, v[0], v[1], v[2]);
  *column = StepRun(u.At(0, 0), u.At(canvas.width - 1, 0), canvas.width, texture.width);
  double top = vv.At(0, 0), bottom = vv.At(0, canvas.height - 1), whole = std::floor(top);
  if (*column < 0 || !(std::fabs(whole) < kCoordinateLimit)) return false;
  if (StepRun(top - whole, bottom - whole, canvas.height, canvas.height) != 0) return false;
  *row = Wrap(whole, texture.height);
  return true;
}

// The checks and the snapping of a rectangle's corners are done once, on the two corners that hold
// all its values: the same answers as Drawable and IsPlainRectangle, at half the work per quad.
PixelRect DrawQuad(const Canvas& canvas, const TextureView& texture, const GfxVertex v[4]) {
  if (!HasTexels(texture)) return {};
  if (canvas.width <= 2048 && RectangleShaped(v)) {
    const GfxVertex& a = v[0];
    const GfxVertex& c = v[2];
    if (!Finite(a) || !Finite(c)) return {};
    if (std::max(a.x, c.x) < 0 || std::max(a.y, c.y) < 0 || std::min(a.x, c.x) >= canvas.width ||
        std::min(a.y, c.y) >= canvas.height) {
      return {};
    }
    Fixed left = Snap(a.x), top = Snap(a.y), right = Snap(c.x), bottom = Snap(c.y);
    if (left < right && top < bottom) {
      PixelRect covered = Covered(canvas, left, top, right, bottom);
      DrawRectangle(canvas, texture, v, covered);
      return covered;
    }
  } else if (!Drawable(canvas, texture, v)) {
    return {};
  }
  return DrawFan(canvas, texture, v);
}

namespace {

// Blends a pixel, and adds it to changed.
void Plot(const Canvas& canvas, int x, int y, double coverage, uint32_t color, PixelRect& changed) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || coverage <= 0) return;
  changed = changed.With(PixelRect{x, y, x + 1, y + 1});
  uint32_t alpha = static_cast<uint32_t>(std::nearbyint(std::min(coverage, 1.0) * Channel(color, 24)));
  uint32_t& dst = canvas.pixels[static_cast<size_t>(y) * canvas.stride + x];
  dst = Shade((alpha << 24) | (color & 0xFFFFFFu), 0xFFFFFFFFu, dst);
}

double Frac(double x) { return x - std::floor(x); }

// One segment by Xiaolin Wu's method: two pixels across the line, shared by their distance from it.
void DrawSegment(const Canvas& canvas, double x0, double y0, double x1, double y1, uint32_t color, PixelRect& changed) {
  bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
  if (steep) std::swap(x0, y0), std::swap(x1, y1);
  if (x0 > x1) std::swap(x0, x1), std::swap(y0, y1);
  double dx = x1 - x0, gradient = dx == 0 ? 1 : (y1 - y0) / dx;
  auto plot = [&](int a, int b, double c) {
    steep ? Plot(canvas, b, a, c, color, changed) : Plot(canvas, a, b, c, color, changed);
  };
  // Endpoints get coverage in proportion to how much of their pixel the line spans.
  int xStart = static_cast<int>(std::nearbyint(x0)), xEnd = static_cast<int>(std::nearbyint(x1));
  double startGap = 1 - Frac(x0 + 0.5), endGap = Frac(x1 + 0.5);
  for (int x = xStart; x <= xEnd; ++x) {
    double y = y0 + gradient * (x - x0);
    double weight = x == xStart ? startGap : (x == xEnd ? endGap : 1.0);
    if (xStart == xEnd) weight = x1 - x0;
    int yi = static_cast<int>(std::floor(y));
    plot(x, yi, (1 - Frac(y)) * weight);
    plot(x, yi + 1, Frac(y) * weight);
  }
}

}  // namespace

PixelRect DrawPolyline(const Canvas& canvas, const float* points, int count, uint32_t color) {
  PixelRect changed;
  for (int i = 0; i + 1 < count; ++i) {
    const float* a = points + 2 * i;
    const float* b = a + 2;
    if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(b[0]) || !std::isfinite(b[1])) continue;
    if (std::fabs(a[0]) > kCoordinateLimit || std::fabs(a[1]) > kCoordinateLimit ||
        std::fabs(b[0]) > kCoordinateLimit || std::fabs(b[1]) > kCoordinateLimit)
      continue;
    DrawSegment(canvas, a[0], a[1], b[0], b[1], color, changed);
  }
  return changed;
}
