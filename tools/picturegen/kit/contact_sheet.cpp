// A review sheet: every picture on one page, sprites enlarged, cell grids drawn over them.
#include "kit/contact_sheet.h"

#include <algorithm>

#include "kit/palette.h"
#include "kit/text.h"

namespace {

const int kSheetWidth = 1500;
const int kGap = 12;
const int kLabelHeight = 16;
const Color kGridColour = Rgb(255, 64, 200, 0.85f);

float ZoomFor(const Picture& p) {
  // The tests run in order. A 640x4800 background becomes 64x480. A 640-wide picture whose file
  // name starts with "ending" is halved, and other wide pictures stay 1:1. A 10x10 picture is
  // enlarged 8 times, and others 4 or 3 times by width.
  if (p.h > 2000) return 0.1f;  // backgrounds
  if (p.w >= 600) return p.file.rfind("ending", 0) == 0 ? 0.5f : 1.0f;
  if (p.w * p.h <= 100) return 8.0f;  // tiny pictures such as the cursor
  return p.w <= 200 ? 4.0f : 3.0f;
}

// A grey checkerboard shows which parts are see-through.
Image Checker(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.At(x, y) = ((x / 8 + y / 8) % 2) ? Rgb(92, 96, 108) : Rgb(120, 124, 136);
  return img;
}

void DrawCellGrid(Image& img, int ox, int oy, const Shown& s) {
  for (const Cell& c : s.picture->cells) {
    // Cell bounds are fractions of the picture, scaled by the preview size. For example, u0 = 0.25
    // on a 128 px preview puts x0 at 32.
    int x0 = ox + static_cast<int>(c.u0 * s.preview.w), x1 = ox + static_cast<int>(c.u1 * s.preview.w);
    int y0 = oy + static_cast<int>(c.v0 * s.preview.h), y1 = oy + static_cast<int>(c.v1 * s.preview.h);
    // The right and bottom lines sit at x1 − 1 and y1 − 1, inside the cell.
    for (int x = x0; x < x1; ++x) img.Blend(x, y0, kGridColour), img.Blend(x, y1 - 1, kGridColour);
    for (int y = y0; y < y1; ++y) img.Blend(x0, y, kGridColour), img.Blend(x1 - 1, y, kGridColour);
  }
}

}  // namespace

Shown PreviewOf(const Picture& picture, const Image& painted) {
  Image shown = picture.keyed ? SimulateKeyedLoad(painted) : painted;
  float zoom = ZoomFor(picture);
  // Zooms of 1 and above are always 1, 3, 4 or 8, so the integer cast is exact. Shrinking uses
  // picture.w and picture.h.
  if (zoom >= 1) shown = Enlarge(shown, static_cast<int>(zoom));
  else shown = Resample(shown, static_cast<int>(picture.w * zoom), static_cast<int>(picture.h * zoom));
  // The returned Shown holds a pointer to picture, so picture must outlive it.
  return {&picture, shown, zoom};
}

Image MakeContactSheet(const std::vector<Shown>& shown) {
  // Shelf layout: left to right, a new row when the next picture would not fit.
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const Shown& s : shown) {
    // A picture starts a new row when its right edge would pass 1488, unless it is first in its
    // row. An oversize picture therefore gets a row of its own.
    if (x + s.preview.w > kSheetWidth - kGap && x > kGap) x = kGap, y += rowHeight + kGap, rowHeight = 0;
    spots.push_back({x, y});
    // Each spot is at least 90 px wide, which leaves room for the label under narrow previews.
    x += std::max(s.preview.w, 90) + kGap;
    rowHeight = std::max(rowHeight, s.preview.h + kLabelHeight);
  }
  Image sheet(kSheetWidth, y + rowHeight + kGap, Rgb(40, 42, 52));
  TextStyle label{Weight::Regular, 11, Rgb(230, 230, 240)};
  for (size_t i = 0; i < shown.size(); ++i) {
    const Shown& s = shown[i];
    DrawText(sheet, s.picture->file, spots[i].x, spots[i].y, label);
    int top = spots[i].y + kLabelHeight;
    // The checker goes down first, so see-through parts of the preview show it.
    Place(sheet, Checker(s.preview.w, s.preview.h), spots[i].x, top);
    Blit(sheet, s.preview, spots[i].x, top);
    DrawCellGrid(sheet, spots[i].x, top, s);
  }
  return sheet;
}
