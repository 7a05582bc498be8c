// The window and launcher icon: the boy's ship on a round night-sky badge.
#include "backgrounds/scenery.h"
#include "endings/endings.h"
#include "sprites/sprites.h"

Image PaintIcon(int size) {
  // Painted four times larger and shrunk, so even the 16-pixel icon keeps clean edges.
  const int big = size * 4;
  const float k = big / 256.0f;
  Image img(big, big);
  Vec c{big / 2.0f, big / 2.0f};
  PaintShape(img, {0, 0, big, big}, [&](Vec p) { return SdCircle(p, c, 124 * k); }, [&](Vec p, float) {
    return GradientAt({{0, Rgb(30, 34, 96)}, {1, Rgb(96, 70, 170)}}, p.y / big);
  });
  FillShape(img, [&](Vec p) { return std::fabs(SdCircle(p, c, 120 * k)) - 4 * k; }, Rgb(255, 214, 110));
  if (size >= 32)
    for (Vec s : {Vec{70, 70}, Vec{190, 84}, Vec{72, 180}})
      FillShape(img, [&](Vec p) { return SdStar(p, s * k, 4, 12 * k, 3 * k, 0); }, Rgb(255, 246, 200));
  DrawShip(img, Frame{c + Vec{4 * k, 6 * k}, 0.6f, 4.6f * k}, true);
  return Resample(img, size, size);
}
