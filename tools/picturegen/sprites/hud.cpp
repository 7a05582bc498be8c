// The head-up display: digit strip, score bar, ships-lost gauge, graph dot and title cursor.
#include <string>

#include "kit/spritekit.h"
#include "kit/text.h"
#include "sprites/sprites.h"

namespace {

// The score digits, 8 x 10 with two-pixel strokes; '#' is ink. Index 10 is the per-cent sign.
// clang-format off
const char* const kGlyphs[11][10] = {
    {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", ".##..##.", "..####.."},
    {"...##...", "..###...", ".####...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", ".######."},
    {"..####..", ".##..##.", "##....##", "......##", ".....##.", "...###..", "..##....", ".##.....", "##......", "########"},
    {".######.", "......##", ".....##.", "....##..", "...####.", "......##", "......##", "##....##", ".##..##.", "..####.."},
    {"....###.", "...####.", "..##.##.", ".##..##.", "##...##.", "##...##.", "########", ".....##.", ".....##.", ".....##."},
    {"#######.", "##......", "##......", "######..", ".....##.", "......##", "......##", "##....##", ".##..##.", "..####.."},
    {"...###..", "..##....", ".##.....", "##......", "######..", "##...##.", "##....##", "##....##", ".##..##.", "..####.."},
    {"########", "##....##", ".....##.", ".....##.", "....##..", "....##..", "...##...", "...##...", "...##...", "...##..."},
    {"..####..", ".##..##.", "##....##", ".##..##.", "..####..", ".##..##.", "##....##", "##....##", ".##..##.", "..####.."},
    {"..####..", ".##..##.", "##....##", "##....##", ".##...##", "..######", "......##", ".....##.", "....##..", "..###..."},
    {"##....##", "##...##.", ".....##.", "....##..", "...##...", "...##...", "..##....", ".##.....", ".##...##", "##....##"},
};
// clang-format on

// Top to bottom the digits warm from cream to gold, like a lit sign.
Color GlyphColour(int row) {
  static const Color kRows[10] = {ink::kWhite,  ink::kCream,  ink::kCream, ink::kYellow, ink::kYellow,
                                  ink::kYellow, ink::kYellow, ink::kGold,  ink::kGold,   ink::kGold};
  return kRows[row];
}

// One 10 x 12 digit cell: the glyph at (1, 1) with a navy ring around it, on the key colour.
Image DigitCell(int glyph) {
  Image c(10, 12);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 8; ++x)
      if (kGlyphs[glyph][y][x] == '#') c.At(x + 1, y + 1) = GlyphColour(y);
  FinishKeyed(c, {true, false});
  return c;
}

// Digit-style ink on the opaque score bar: only the glyph and its ring, never the key.
void StampGlyph(Image& bar, int glyph, int x, int y) {
  Image c = DigitCell(glyph);
  for (int j = 0; j < c.h; ++j)
    for (int i = 0; i < c.w; ++i)
      if (c.At(i, j).r + c.At(i, j).g + c.At(i, j).b > 0) bar.At(x + i, y + j) = c.At(i, j);
}

}  // namespace

Image PaintSuuji() {
  Image sheet = KeyedSheet(100, 12);
  for (int d = 0; d < 10; ++d) Place(sheet, DigitCell(d), d * 10, 0);
  return sheet;
}

namespace {

void DrawPanel(Image& bar) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 640; ++x) bar.At(x, y) = Mix(Rgb(44, 38, 92), Rgb(26, 22, 58), y / 31.0f);
  for (int x = 0; x < 640; ++x) {
    bar.At(x, 0) = Rgb(86, 76, 150);
    bar.At(x, 30) = Rgb(120, 104, 190);
    bar.At(x, 31) = Rgb(18, 16, 40);
  }
}

void DrawLabels(Image& bar) {
  TextStyle label{Weight::Bold, 12, Rgb(206, 196, 250)};
  label.shadow = Rgb(14, 12, 34);
  const struct {
    const char* text;
    int right;
  } kLabels[] = {{"スコア", 62}, {"ハイスコア", 209}, {"めいちゅう", 356}, {"ミス", 504}};
  for (const auto& l : kLabels) DrawText(bar, l.text, l.right - TextWidth(l.text, Weight::Bold, 12), 7, label);
  // Thin dividers between the groups.
  for (int x : {146, 294, 460})
    for (int y = 6; y < 26; ++y) bar.At(x, y) = Rgb(86, 76, 150);
}

void DrawGaugeTrough(Image& bar) {
  FillRect(bar, {507, 13, 637, 28}, Rgb(120, 104, 190));
  FillRect(bar, {508, 14, 636, 27}, Rgb(16, 14, 38));
  for (int x = 510; x < 634; x += 4) bar.At(x, 26) = Rgb(60, 52, 110);
}

}  // namespace

Image PaintScore() {
  Image bar(640, 32);
  DrawPanel(bar);
  DrawLabels(bar);
  DrawGaugeTrough(bar);
  // The fixed hundreds after the score and the best score: the numbers read as one.
  for (int x : {115, 131, 262, 278}) StampGlyph(bar, 0, x, 10);
  // The hit ratio's decimal point and per-cent sign.
  FillRect(bar, {412, 18, 417, 23}, ink::kOutline);
  FillRect(bar, {413, 19, 416, 22}, ink::kGold);
  StampGlyph(bar, 10, 439, 10);
  return bar;
}

Image PaintGage() {
  // One gauge segment, stretched sideways by the game: a glossy pink bar.
  static const Color kRows[9] = {Rgb(255, 214, 232), Rgb(255, 150, 196), Rgb(246, 104, 170),
                                 Rgb(236, 80, 150),  Rgb(220, 60, 136),  Rgb(204, 46, 124),
                                 Rgb(180, 36, 110),  Rgb(140, 28, 96),   Rgb(92, 20, 72)};
  Image img(4, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 4; ++x) img.At(x, y) = kRows[y];
  return img;
}

Image PaintTen() {
  const char* const rows[6] = {".mmmm.", "mppppm", "mpwwpm", "mpwwpm", "mppppm", ".mmmm."};
  Image img = KeyedSheet(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      char k = rows[y][x];
      if (k != '.') img.At(x, y) = k == 'm' ? ink::kMagenta : k == 'p' ? ink::kPink : ink::kWhite;
    }
  return img;
}

Image PaintSelect() {
  // A twinkling star that sits exactly on the title's black squares.
  const char* const rows[9] = {"....w....", "....y....", "...ywy...", "..gwwwg..", "wywwwwwyw",
                               "..gwwwg..", "...ywy...", "....y....", "....w...."};
  Image img(9, 9, kKey);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      char k = rows[y][x];
      if (k != '.') img.At(x, y) = k == 'w' ? ink::kWhite : k == 'y' ? ink::kYellow : ink::kGold;
    }
  return img;
}
