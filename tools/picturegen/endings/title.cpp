// The title picture: the name as a logo among stars, how to choose and start, the four stages.
#include <cmath>

#include "backgrounds/scenery.h"
#include "endings/endings.h"
#include "kit/text.h"
#include "sprite/sheet_layout.h"
#include "sprites/sprites.h"

namespace {

// The stage names, each beside the black square the cursor sits on.
const char* const kStageNames[4] = {"晴れた日", "霧の日", "ニードル・マインド", "離散空間場"};

void DrawNightSky(Image& img) {
  // The gradient covers all 640x480, so the black canvas from PaintTitle never shows.
  SkyGradient(img, 0, 480, {{0, Rgb(16, 18, 52)}, {0.55f, Rgb(42, 40, 110)}, {1, Rgb(92, 70, 150)}});
  // A faint river of stars across the sky.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Band is the vertical distance from the line y = 60 + 0.35*(x − 320) as a fraction of 90
      // px. That line runs from y = −52 at the left edge to y = 172 at the right. The haze
      // vanishes 90 px above or below it.
      float band = std::fabs((y - 60) - (x - 320) * 0.35f) / 90;
      float haze = Fbm(x * 0.01f, y * 0.01f, 4, 3) * std::max(0.0f, 1 - band);
      img.Blend(x, y, Rgb(170, 160, 240), haze * 0.35f);
    }
  Rng rng(2024);
  // The count comes before the height limit, as in NightSky's call: 420 stars within the top 420
  // rows.
  StarField(img, rng, 420, 420, 1.0f);
  Moon(img, {548, 78}, 30, 0.55f, Rgb(255, 244, 200));
}

void DrawTown(Image& img) {
  Hills(img, 430, 40, 3, 11, Rgb(58, 52, 118), Rgb(40, 36, 90));
  Hills(img, 462, 26, 5, 12, Rgb(38, 44, 98), Rgb(28, 30, 70));
  Rng rng(31);
  // Every house takes several draws from rng, and so does its tree 26 px to the right. Adding a
  // draw shifts all later houses and trees.
  for (int i = 0; i < 9; ++i) {
    float x = 40 + i * 70 + rng.Range(-12, 12);
    Color wall = Mix(Rgb(80, 72, 140), Rgb(120, 96, 150), rng.Uniform());
    House(img, {x, 472}, rng.Range(20, 30), rng.Range(22, 32), wall, Rgb(60, 40, 100), rng.Chance(0.7f));
    Tree(img, {x + 26, 474}, rng.Range(16, 24), Rgb(34, 46, 90), rng.Chance(0.5f));
  }
}

// The logo: rounded bold letters, warm gradient, thick navy outline and a soft shadow.
void DrawLogo(Image& img) {
  const std::string name = "ほしくずぼうや";
  const int size = 74, top = 62;
  TextMask m = RenderText(name, Weight::Bold, size, 2);
  // This centres the text mask on x = 320.
  int left = 320 - m.w / 2;
  TextMask ring = Dilate(m, 5);
  TextMask halo = Dilate(m, 11);
  // The offsets match the dilation radii, which keeps the grown masks lined up with the letters.
  // The halo and the dark ring move 4 px down to form the shadow. The ring is then drawn again in
  // place as the outline, and the gradient goes on last.
  PaintMask(img, halo, left - 11, top - 11 + 4, WithAlpha(Rgb(120, 100, 230), 0.35f));
  PaintMask(img, ring, left - 5, top - 5 + 4, Rgb(16, 12, 40));
  PaintMask(img, ring, left - 5, top - 5, Rgb(40, 30, 96));
  PaintMask(img, m, left, top, [&](int, int y) {
    // t is 0 at mask row 14 and 1 at row m.h − 16. For a mask 90 rows tall, that is rows 14 and
    // 74.
    float t = static_cast<float>(y - top - 14) / (m.h - 30);
    return GradientAt({{0, Rgb(255, 255, 236)}, {0.45f, Rgb(255, 226, 110)}, {1, Rgb(255, 150, 90)}}, t);
  });
  for (Vec s : {Vec{112, 66}, Vec{530, 150}, Vec{174, 168}, Vec{468, 54}}) Sparkle(img, s, 9, Rgb(255, 250, 220));
}

void DrawShipWithTrail(Image& img) {
  for (int i = 0; i < 30; ++i) {
    float t = i / 29.0f;
    // The trail runs from (410, 430) to (506, 280). The t² term bends it upward as it nears the
    // ship, and sparkles grow from radius 2 to 5 and alpha 0.35 to 0.85 toward the ship.
    Vec p{410 + t * 96, 430 - t * t * 130 - t * 20};
    Sparkle(img, p, 2 + t * 3, WithAlpha(Rgb(255, 236, 160), 0.35f + t * 0.5f));
  }
  DrawShip(img, Frame{{530, 268}, 0.55f, 1.5f}, true, false);  // the boy waves from the ground
  DrawBoy(img, {96, 452}, 44, Pose::Waving);
}

void DrawInstructions(Image& img) {
  TextStyle s{Weight::Bold, 19, Rgb(255, 248, 226)};
  s.outline = Rgb(30, 24, 70);
  s.outlineWidth = 2.5f;
  DrawTextCentred(img, "Kキーで背景をえらんで　Sキーでスタート", 320, 196, s);
  TextStyle small{Weight::Regular, 13, Rgb(214, 206, 250)};
  small.outline = Rgb(30, 24, 70);
  small.outlineWidth = 2;
  DrawTextCentred(img, "テンキーの 8 4 6 2 でいどう　Z でショット", 320, 340, small);
}

void DrawStageList(Image& img) {
  // The panel spans x 184–396 and y 242–318. The next shape outlines it with a ring 1.6 px wide.
  FillShape(img, WithAlpha(Rgb(20, 16, 54), 0.72f), [](Vec p) { return SdBox(p, {290, 280}, {106, 38}, 10); });
  FillShape(img, Rgb(150, 130, 230), [](Vec p) { return std::fabs(SdBox(p, {290, 280}, {106, 38}, 10)) - 0.8f; });
  TextStyle s{Weight::Bold, 12, Rgb(240, 236, 255)};
  for (int stage = 0; stage < 4; ++stage) {
    int x = kCursorLeft, y = kCursorTop + stage * kCursorStep;
    FillRect(img, {x, y, x + kCursorSize, y + kCursorSize}, Rgb(0, 0, 0));
    // Each name starts 16 px right of its square's left edge and 4 px above its top.
    DrawText(img, kStageNames[stage], x + 16, y - 4, s);
  }
}

}  // namespace

Image PaintTitle() {
  // The order sets the layering: the logo covers the ship and town, and the stage list goes on
  // last.
  Image img(640, 480, Rgb(0, 0, 0));
  DrawNightSky(img);
  DrawTown(img);
  DrawShipWithTrail(img);
  DrawLogo(img);
  DrawInstructions(img);
  DrawStageList(img);
  return img;
}
