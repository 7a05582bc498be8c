// The results graph shown after a game over: score axis, runs 1 to 9, and six verdicts.
#include <cmath>
#include <string>

#include "backgrounds/scenery.h"
#include "kit/text.h"
#include "sprites/sprites.h"

namespace {

// Picture rows of the score lines: 0 points at row 280, 10,000 more every 40 rows up.
int RowOfScore(int tenThousands) { return 280 - 40 * tenThousands; }
// Picture column of run n (1 to 9): the centre of its dot.
float ColumnOfRun(int n) { return 80.5f + 40 * (n - 1); }

// Verdicts from the lowest band (0 to 10,000) to the highest (50,000 to 60,000).
struct Verdict {
  const char* text;
  Color tint;
};
// Entry k tints the band from RowOfScore(k + 1) to RowOfScore(k); for example, band 2 spans rows
// 160 to 200.
const Verdict kVerdicts[6] = {{"もうすこし", Rgb(110, 130, 200)}, {"まあまあ", Rgb(110, 180, 200)},
                              {"なかなか", Rgb(120, 200, 150)},   {"すごい", Rgb(230, 200, 100)},
                              {"すばらしい", Rgb(246, 150, 90)},  {"ほしくずマスター", Rgb(250, 120, 170)}};

void DrawBoard(Image& img) {
  FillShape(img, WithAlpha(Rgb(22, 24, 64), 0.94f), [](Vec p) { return SdBox(p, {300, 160}, {298, 158}, 14); });
  // The absolute distance minus 1 is negative only within one pixel of the box edge, so this
  // paints a thin ring just inside the panel.
  FillShape(img, Rgb(170, 150, 240), [](Vec p) { return std::fabs(SdBox(p, {300, 160}, {296, 156}, 13)) - 1; });
  TextStyle title{Weight::Bold, 17, Rgb(255, 240, 200)};
  DrawText(img, "ほしくずの きろく", 20, 10, title);
  TextStyle hint{Weight::Regular, 13, Rgb(200, 196, 240)};
  std::string again = "Yキーで もういちど";
  // The hint is right-aligned so that its text ends at column 580.
  DrawText(img, again, 580 - TextWidth(again, Weight::Regular, 13), 14, hint);
}

void DrawBandsAndAxis(Image& img) {
  for (int k = 0; k < 6; ++k)
    FillRect(img, {64, RowOfScore(k + 1), 424, RowOfScore(k)}, WithAlpha(kVerdicts[k].tint, k % 2 ? 0.10f : 0.16f));
  TextStyle label{Weight::Regular, 11, Rgb(196, 200, 240)};
  for (int k = 0; k <= 6; ++k) {
    int y = RowOfScore(k);
    for (int x = 64; x < 424; ++x)
      if (k == 0 || x % 4 < 2) img.Blend(x, y, Rgb(150, 160, 230), k == 0 ? 0.95f : 0.55f);
    std::string value = k == 0 ? "0" : std::to_string(k * 10000);
    // The value is right-aligned to column 58 and lifted 9 rows so it sits level with its line.
    DrawText(img, value, 58 - TextWidth(value, Weight::Regular, 11), y - 9, label);
  }
  // This runs once and draws the vertical axis at column 64, from row 40 to row 280 inclusive.
  for (int x = 64; x <= 64; ++x)
    for (int y = RowOfScore(6); y <= RowOfScore(0); ++y) img.Blend(x, y, Rgb(150, 160, 230), 0.95f);
}

void DrawRuns(Image& img) {
  TextStyle label{Weight::Bold, 12, Rgb(230, 226, 255)};
  for (int n = 1; n <= 9; ++n) {
    float x = ColumnOfRun(n);
    // This is a faint guide dotted every third row. The column is truncated, so run 1 at 80.5 uses
    // column 80.
    for (int y = RowOfScore(6); y < RowOfScore(0); y += 3) img.Blend(static_cast<int>(x), y, Rgb(150, 160, 230), 0.25f);
    DrawTextCentred(img, std::to_string(n), static_cast<int>(std::lround(x)), 284, label);
  }
  TextStyle unit{Weight::Regular, 11, Rgb(196, 200, 240)};
  DrawText(img, "かいめ", 388, 300, unit);
}

void DrawVerdicts(Image& img) {
  for (int k = 0; k < 6; ++k) {
    // The label sits midway through its band; band 0 gives (280 + 240) / 2 = 260.
    float cy = (RowOfScore(k) + RowOfScore(k + 1)) / 2.0f;
    Color tint = kVerdicts[k].tint;
    FillShape(img, WithAlpha(ScaleRgb(tint, 0.45f), 0.9f), [&](Vec p) { return SdBox(p, {512, cy}, {76, 15}, 8); });
    FillShape(img, tint, [&](Vec p) { return std::fabs(SdBox(p, {512, cy}, {76, 15}, 8)) - 0.8f; });
    TextStyle s{Weight::Bold, 14, Rgb(255, 252, 240)};
    s.shadow = WithAlpha(Rgb(10, 10, 30), 0.7f);
    DrawTextCentred(img, kVerdicts[k].text, 512, static_cast<int>(cy) - 10, s);
    // Band k gets k + 1 sparkles, 5 pixels apart from column 440. The lowest band gets none.
    for (int i = 0; i <= k && k > 0; ++i) Sparkle(img, {440.0f + i * 5, cy - 12}, 2.5f, Rgb(255, 240, 170));
  }
}

}  // namespace

// Each layer blends over the ones before it, so the board must be drawn first.
Image PaintGraph() {
  Image img(600, 320);
  DrawBoard(img);
  DrawBandsAndAxis(img);
  DrawRuns(img);
  DrawVerdicts(img);
  return img;
}
