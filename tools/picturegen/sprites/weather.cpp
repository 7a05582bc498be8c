// Weather: the balloons of the sunny stage, the rain streak, the snowflake.
#include <cmath>

#include "kit/spritekit.h"
#include "sprites/sprites.h"

namespace {
// A red balloon: no bullet or shot is red, so a far balloon, drawn only a few pixels wide, is never
// taken for one.
const Ramp kBalloon{{ink::kMaroon, ink::kRed, ink::kRed, ink::kRed}};
}  // namespace

Image PaintFuusen() {
  Image sheet = KeyedSheet(48, 64);
  PaintKeyedCell(sheet, {0, 0, 48, 48}, {}, [](Image& c) {
    DrawLit(c, kBalloon, {19, 15}, 22, 0.2f, [](Vec p) { return SdEllipse(p, {24, 22}, 18.5f, 20.5f); });
    FillShape(c, ink::kTan, [](Vec p) { return SdEllipse(p, {16.5f, 13}, 3.2f, 5); });
    FillShape(c, ink::kMaroon, [](Vec p) {
      return SdPolygon(p, std::vector<Vec>{{24, 41}, {28, 46.5f}, {20, 46.5f}});
    });
  });
  // The string, one pixel wide, swaying down from the knot (drawn after the outline pass).
  for (int y = 48; y < 64; ++y) {
    int x = 24 + static_cast<int>(std::lround(1.6f * std::sin((y - 48) * 0.45f)));
    sheet.At(x, y) = ink::kAsh;
  }
  return sheet;
}

Image PaintAme() {
  // A streak that fades in from its top; the game scales its alpha per drop.
  Image img(1, 16);
  for (int y = 0; y < 16; ++y) {
    float t = y / 15.0f;
    img.At(0, y) = WithAlpha(Mix(Rgb(170, 200, 240), Rgb(235, 245, 255), t), 0.9f * t * t);
  }
  return img;
}

Image PaintYuki() {
  // Mid blue-grey with only a small pale heart: the flakes fall above the bullets and must not
  // outshine them.
  Image sheet = KeyedSheet(12, 12);
  PaintKeyedCell(sheet, {0, 0, 12, 12}, {false, true}, [](Image& c) {
    Vec o{6, 6};
    for (int i = 0; i < 3; ++i) {
      Vec arm = Rotate({0, 5.6f}, i * kPi / 3);
      FillShape(c, ink::kGrey, [&](Vec p) { return SdSegment(p, o - arm, o + arm, 0.75f); });
    }
    for (int i = 0; i < 6; ++i) {
      Vec tip = o + Rotate({0, -4.8f}, i * kPi / 3);
      FillShape(c, ink::kSmoke, [&](Vec p) { return SdCircle(p, tip, 0.95f); });
    }
    FillShape(c, ink::kPale, [&](Vec p) { return SdCircle(p, o, 1.6f); });
  });
  return sheet;
}
