// The list of every picture the generator makes: file, size, format, key and cell grid.
#include "catalogue.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "backgrounds/backgrounds.h"
#include "endings/endings.h"
#include "sprite/sheet_layout.h"
#include "sprites/sprites.h"

namespace {

// Splits the picture into n side-by-side, full-height cells. Width 0 means 1/n each, so Columns(8)
// gives cells 0.125 wide. A smaller width leaves the right-hand part of the picture outside every
// cell.
std::vector<Cell> Columns(int n, float width = 0) {
  if (width == 0) width = 1.0f / n;
  std::vector<Cell> out;
  for (int i = 0; i < n; ++i) out.push_back({i * width, 0, i * width + width, 1});
  return out;
}

Cell CellOf(const float (&uv)[4]) { return {uv[0], uv[1], uv[2], uv[3]}; }

// N comes from the array's length, so tables of any size convert without a separate count.
template <size_t N>
std::vector<Cell> CellsOf(const float (&uv)[N][4]) {
  std::vector<Cell> out;
  for (const auto& rect : uv) out.push_back(CellOf(rect));
  return out;
}

// The exhaust's two flicker rows, by direction.
std::vector<Cell> GasCells() {
  // The first row of rectangles comes before the second.
  std::vector<Cell> out = CellsOf(kExhaustUV[0]);
  for (const auto& rect : kExhaustUV[1]) out.push_back(CellOf(rect));
  return out;
}

// The title's four stage squares, where the cursor lands.
std::vector<Cell> TitleSquares() {
  std::vector<Cell> out;
  for (int stage = 0; stage < 4; ++stage) {
    // Cursor positions are pixels of the 640 × 480 title, divided by those sizes to give texture
    // coordinates.
    int top = kCursorTop + stage * kCursorStep;
    out.push_back({kCursorLeft / 640.f, top / 480.f, (kCursorLeft + kCursorSize) / 640.f, (top + kCursorSize) / 480.f});
  }
  return out;
}

// The digit slots from left to right, and the whole reach of the gauge.
std::vector<Cell> ScoreSlots() {
  // kDigitX is sorted so the slots run left to right, whatever order it lists them in. Positions
  // are divided by the 640 × 32 size of score.png.
  std::vector<int> xs(std::begin(kDigitX), std::end(kDigitX));
  std::sort(xs.begin(), xs.end());
  std::vector<Cell> out;
  for (int x : xs)
    out.push_back({x / 640.f, kDigitTop / 32.f, (x + kDigitWidth) / 640.f, (kDigitTop + kDigitHeight) / 32.f});
  // The gauge's trough shows from x 510, where the thirty-first ship lost reaches.
  out.push_back({510 / 640.f, kGaugeTop / 32.f, kGaugeRight / 640.f, kGaugeBottom / 32.f});
  return out;
}

std::vector<Picture> BuildCatalogue() {
  using F = Format;
  // Each entry gives file, width, height, format, keyed, painter and cells, plus a JPEG quality
  // where one is written; entries without one use 90.
  std::vector<Picture> list = {
      {"title.png", 640, 480, F::PngRgba, false, PaintTitle, TitleSquares()},
      {"select.png", 9, 9, F::PngRgb, false, PaintSelect, {}},
      {"back0.png", 640, 19680, F::PngRgb, false, PaintBackSunny, {}},
      // The misty stage is thick with treetops and reeds; a little lower quality keeps it near 1.8 MB.
      {"back1.jpg", 640, 19680, F::Jpeg, false, PaintBackFog, {}, 80},
      {"back2.jpg", 640, 19680, F::Jpeg, false, PaintBackNeedle, {}, 86},
      {"back3.jpg", 640, 19680, F::Jpeg, false, PaintBackMosaic, {}, 86},
      {"gage.png", 4, 9, F::PngRgba, false, PaintGage, {}},
      {"graph.png", 600, 320, F::PngRgba, false, PaintGraph, {}},
      {"score.png", 640, 32, F::PngRgba, false, PaintScore, ScoreSlots()},
      {"shutter2.png", 640, 960, F::PngRgba, true, PaintShutter, {{0, 0, 1, 0.5f}}},
      {"suuji.png", 100, 12, F::PngRgba, true, PaintSuuji, Columns(10)},
      {"ten.png", 6, 6, F::PngRgba, true, PaintTen, {}},
      {"gas.png", 174, 48, F::PngRgb, true, PaintGas, GasCells()},
      {"jiki.png", 384, 48, F::PngRgba, true, PaintJiki, Columns(8)},
      {"jikibaku.png", 144, 48, F::PngRgb, true, PaintJikiBaku, Columns(3)},
      {"jikidanbaku.png", 128, 16, F::PngRgba, true, PaintJikiDanBaku, Columns(8)},
      {"tama.png", 40, 12, F::PngRgb, true, PaintTama, CellsOf(kShotUV)},
      {"teki1.png", 384, 48, F::PngRgba, true, PaintTeki1, Columns(8)},
      {"teki2.png", 288, 48, F::PngRgba, true, PaintTeki2, Columns(6)},
      {"teki3.png", 384, 48, F::PngRgba, true, PaintTeki3, Columns(8)},
      {"teki4.png", 256, 64, F::PngRgba, true, PaintTeki4, Columns(4)},
      {"teki4baku.png", 192, 64, F::PngRgba, true, PaintTeki4Baku, Columns(3)},
      {"teki41.png", 40, 24, F::PngRgba, true, PaintTeki41, {CellOf(kBossFlashUV), CellOf(kBossPupilUV)}},
      {"tekibaku1.png", 144, 48, F::PngRgb, true, PaintTekiBaku1, Columns(3)},
      {"tekidan1.png", 96, 32, F::PngRgba, true, PaintTekiDan1, CellsOf(kBulletUV)},
      {"tekidan2.png", 88, 48, F::PngRgb, true, PaintTekiDan2, CellsOf(kMissileUV)},
      {"tekidan2baku.png", 32, 32, F::PngRgba, true, PaintTekiDan2Baku, {}},
      {"tekidan3.png", 256, 32, F::PngRgb, true, PaintTekiDan3, Columns(8)},
      {"fuusen.png", 48, 64, F::PngRgba, true, PaintFuusen, {}},
      {"ame.png", 1, 16, F::PngRgba, false, PaintAme, {}},
      {"yuki.png", 12, 12, F::PngRgba, true, PaintYuki, {}},
  };
  // The endings are appended after the fixed list, named ending00.jpg to ending17.jpg.
  for (int n = 0; n < kEndingCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ending%02d.jpg", n);
    // n is captured by value, so each entry paints its own ending. The char buffer is turned into
    // the entry's string.
    list.push_back({name, 640, 480, F::Jpeg, false, [n] { return PaintEnding(n); }, {}, 90});
  }
  return list;
}

}  // namespace

const std::vector<Picture>& PictureCatalogue() {
  // The list is built once, on the first call, and shared by every later caller; C++ runs this
  // initialisation only once, even across threads.
  static const std::vector<Picture> list = BuildCatalogue();
  return list;
}
