// Ending pictures 9 to 17: homecomings at dawn, by day, at dusk and by the campfire.
#include <cmath>

#include "endings/endings.h"
#include "sprites/sprites.h"

namespace {

void Sun(Image& img, Vec c, float r, Color colour) {
  // The glow, five radii wide, goes down first, then the solid disc over it.
  Glow(img, c, r * 5, WithAlpha(colour, 0.45f));
  FillShape(img, colour, [&](Vec p) { return SdCircle(p, c, r); });
}

}  // namespace

Image EndingSunrise() {
  Image img(640, 480);
  const Stops sky{
      {0, Rgb(90, 110, 190)}, {0.45f, Rgb(250, 170, 160)}, {0.7f, Rgb(255, 214, 150)}, {1, Rgb(255, 230, 170)}};
  SkyGradient(img, 0, 480, sky);
  // The sun is painted before the hills, so their ridges can cover its lower part.
  Sun(img, {470, 300}, 36, Rgb(255, 244, 200));
  Hills(img, 330, 60, 1.5f, 21, Rgb(120, 170, 110), Rgb(80, 140, 90));
  Hills(img, 400, 50, 2.5f, 22, Rgb(100, 170, 90), Rgb(70, 130, 80));
  Rng rng(23);
  // 160 small yellow or pink dots are scattered over the bottom 80 rows; the caption band later
  // covers part of them.
  for (int i = 0; i < 160; ++i) {
    Vec p{rng.Range(0, 640), rng.Range(400, 480)};
    Color c = rng.Chance(0.5f) ? Rgb(255, 240, 150) : Rgb(250, 170, 200);
    FillShapeIn(img, BoxAround(p, 3), c, [&](Vec q) { return SdCircle(q, p, 2); });
  }
  // The ship and the boy are drawn after the ground and flowers, so they stand in front.
  ParkedShip(img, {200, 418}, 1.8f);
  DrawBoy(img, {300, 424}, 70, Pose::Waving);
  Caption(img, "あさひと いっしょに ただいま", Rgb(90, 50, 60), WithAlpha(Rgb(255, 240, 220), 0.6f));
  return img;
}

Image EndingCloudSea() {
  Image img(640, 480);
  const Stops sky{
      {0, Rgb(60, 100, 200)}, {0.5f, Rgb(170, 190, 240)}, {0.62f, Rgb(255, 214, 190)}, {1, Rgb(250, 230, 220)}};
  SkyGradient(img, 0, 480, sky);
  Sun(img, {150, 290}, 30, Rgb(255, 246, 214));
  // Four rows of seven clouds. i starts at -1 so each row begins past the left edge. Each row
  // moves 50 px right and down, grows taller, shades toward a cooler lilac, and overlaps the row
  // before. Seed row × 10 + i + 50 differs for every cloud: 49 to 55 in the first row and 59 to 65
  // in the next.
  for (int row = 0; row < 4; ++row)
    for (int i = -1; i < 6; ++i)
      Cloud(img, {i * 140.0f + row * 50, 300.0f + row * 50}, 220, 70 + row * 10, Rgb(255, 250, 246),
            Mix(Rgb(220, 190, 210), Rgb(190, 170, 210), row / 3.0f), row * 10 + i + 50);
  FlyingShip(img, {420, 200}, 0.9f, 2.0f);
  Caption(img, "くもの うみを こえて", Rgb(80, 60, 110), WithAlpha(Rgb(255, 246, 240), 0.6f));
  return img;
}

Image EndingSunflowers() {
  Image img(640, 480);
  SkyGradient(img, 0, 480, {{0, Rgb(70, 140, 230)}, {1, Rgb(190, 226, 250)}});
  Cloud(img, {140, 90}, 200, 60, Rgb(255, 255, 255), Rgb(200, 214, 240), 61);
  Cloud(img, {500, 130}, 160, 50, Rgb(255, 255, 255), Rgb(200, 214, 240), 62);
  Hills(img, 300, 30, 2, 24, Rgb(110, 170, 90), Rgb(80, 140, 70));
  Rng rng(25);
  // Six rows of twelve sunflowers, with odd rows shifted half of the 58 px spacing. Each row sits
  // 34 px lower and has a radius 3 px larger, from 8 up to 23, so later rows are drawn in front
  // and look nearer.
  for (int row = 0; row < 6; ++row)
    for (int i = 0; i < 12; ++i) {
      float y = 310 + row * 34.0f, r = 8 + row * 3.0f;
      Vec c{i * 58.0f + (row % 2) * 29 + rng.Range(-6, 6), y};
      // Each flower is a stem running three radii down from the head, then a twelve-point star of
      // petals, then the brown centre.
      FillShape(img, Rgb(70, 130, 60), [&](Vec p) { return SdSegment(p, c, c + Vec{0, r * 3}, r * 0.18f); });
      FillShape(img, Rgb(255, 210, 60), [&](Vec p) { return SdStar(p, c, 12, r * 1.25f, r * 0.8f); });
      FillShape(img, Rgb(130, 80, 40), [&](Vec p) { return SdCircle(p, c, r * 0.55f); });
    }
  ParkedShip(img, {330, 296}, 1.5f);
  DrawBoy(img, {420, 330}, 64, Pose::Standing);
  Caption(img, "ひまわりばたけに ちゃくりく", Rgb(60, 50, 30), WithAlpha(Rgb(255, 250, 220), 0.6f));
  return img;
}

Image EndingLighthouse() {
  Image img(640, 480);
  SkyGradient(img, 0, 300, {{0, Rgb(40, 50, 110)}, {0.7f, Rgb(200, 120, 150)}, {1, Rgb(250, 180, 140)}});
  Rng rng(26);
  // Stars are placed only above row 140. With brightness 0.8 no star passes the sparkle threshold,
  // so all 60 are single pixels.
  StarField(img, rng, 60, 140, 0.8f);
  SkyGradient(img, 300, 480, {{0, Rgb(80, 90, 150)}, {1, Rgb(30, 40, 90)}});
  // The water gradient goes down first and is then overlaid with the mirrored sky. The hills come
  // after, so they are not reflected.
  Reflect(img, 300, Rgb(40, 50, 110), 0.5f, 27);
  Hills(img, 330, 40, 1, 28, Rgb(60, 50, 80), Rgb(40, 36, 60));
  auto tower = [](Vec p) { return SdPolygon(p, std::vector<Vec>{{500, 320}, {540, 320}, {532, 170}, {508, 170}}); };
  FillShape(img, Rgb(240, 236, 230), tower);
  for (float y : {290.0f, 240.0f, 200.0f})
    FillShape(img, Rgb(210, 70, 80), [&](Vec p) { return std::max(SdBox(p, {520, y}, {30, 8}), tower(p)); });
  FillShape(img, Rgb(255, 236, 160), [](Vec p) { return SdBox(p, {520, 160}, {16, 12}, 3); });
  // The beam fans left from the lamp at x 520. Its middle rises 0.12 px per px, its half-width
  // grows 0.22 px per px, and alpha fades toward its edges and, by x / 520, toward the left. At x
  // 20 the middle is row 100 and the half-width is 110.
  for (int y = 60; y < 260; ++y)
    for (int x = 0; x < 520; ++x) {
      float spread = (520 - x) * 0.22f;
      float d = std::fabs(y - (160 - (520 - x) * 0.12f));
      if (d < spread) img.Blend(x, y, Rgb(255, 240, 190), 0.35f * (1 - d / spread) * (x / 520.0f));
    }
  FlyingShip(img, {200, 130}, 1.9f, 1.4f);
  Caption(img, "とうだいが みちしるべ", Rgb(255, 240, 230), WithAlpha(Rgb(30, 30, 70), 0.6f));
  return img;
}

Image EndingSunsetPier() {
  Image img(640, 480);
  SkyGradient(img, 0, 280, {{0, Rgb(120, 80, 170)}, {0.6f, Rgb(250, 130, 140)}, {1, Rgb(255, 190, 130)}});
  // The sun reaches below row 280. The water painted next covers that part, and the reflection
  // then mirrors the sky into the water.
  Sun(img, {320, 268}, 40, Rgb(255, 220, 150));
  SkyGradient(img, 280, 480, {{0, Rgb(240, 150, 130)}, {1, Rgb(90, 70, 130)}});
  Reflect(img, 280, Rgb(200, 110, 130), 0.6f, 29);
  // The deck runs from the left edge to x 300, with posts every 50 px beneath it.
  FillRect(img, {0, 360, 300, 376}, Rgb(110, 70, 70));
  for (int x = 20; x < 300; x += 50) FillRect(img, {x, 376, x + 8, 440}, Rgb(80, 50, 60));
  DrawBoy(img, {220, 368}, 60, Pose::Sitting);
  // A thin dark pole reaches from beside the seated boy out over the water, and a pale line hangs
  // down from its tip.
  FillShape(img, Rgb(80, 50, 60), [](Vec p) { return SdSegment(p, {238, 336}, {330, 290}, 1.2f); });
  FillShape(img, Rgb(250, 240, 230), [](Vec p) { return std::max(SdSegment(p, {330, 290}, {330, 400}, 0.6f), 0.0f); });
  ParkedShip(img, {100, 360}, 1.3f);
  Caption(img, "ゆうやけの さんばしで", Rgb(255, 240, 230), WithAlpha(Rgb(60, 30, 60), 0.6f));
  return img;
}

Image EndingConstellation() {
  // Moonlit snow: a full moon lights the snowfield, and the stars draw the ship in the sky.
  Image img(640, 480);
  NightSky(img, {{0, Rgb(30, 44, 96)}, {1, Rgb(90, 110, 170)}}, 220, 30);
  Glow(img, {540, 90}, 220, WithAlpha(Rgb(200, 220, 255), 0.45f));
  Moon(img, {540, 90}, 40, 0, Rgb(250, 250, 240));
  // The outline starts and ends at the same point, so nine segments close it. The sparkle loop
  // visits all ten entries, so the shared point is sparkled twice.
  const Vec pts[] = {{300, 60},  {330, 110}, {400, 190}, {340, 180}, {320, 230},
                     {280, 230}, {260, 180}, {200, 190}, {270, 110}, {300, 60}};
  for (int i = 1; i < 10; ++i)
    FillShape(img, WithAlpha(Rgb(210, 220, 255), 0.6f), [&](Vec p) { return SdSegment(p, pts[i - 1], pts[i], 0.9f); });
  for (const Vec& p : pts) Sparkle(img, p, 8, Rgb(255, 250, 230));
  Hills(img, 330, 60, 1.4f, 31, Rgb(220, 230, 250), Rgb(170, 186, 226));
  Hills(img, 400, 40, 2.2f, 37, Rgb(236, 242, 255), Rgb(190, 204, 236));
  // Five pointed trees stand 140 px apart, with every other one 10 px lower.
  for (int i = 0; i < 5; ++i) Tree(img, {40 + i * 140.0f, 338 + (i % 2) * 10.0f}, 50, Rgb(50, 70, 110), true);
  DrawBoy(img, {200, 400}, 60, Pose::Waving);
  ParkedShip(img, {110, 404}, 1.3f);
  Caption(img, "つきよの ゆきに ふねの せいざ", Rgb(230, 236, 255), WithAlpha(Rgb(20, 30, 70), 0.6f));
  return img;
}

Image EndingHome() {
  Image img(640, 480);
  SkyGradient(img, 0, 480, {{0, Rgb(250, 200, 150)}, {0.6f, Rgb(255, 226, 180)}, {1, Rgb(255, 236, 200)}});
  Hills(img, 330, 30, 2, 32, Rgb(140, 180, 100), Rgb(110, 150, 80));
  // The roof triangle's base at row 225 overlaps the top of the wall at row 220, so no gap shows
  // between them.
  FillShape(img, Rgb(240, 226, 200), [](Vec p) { return SdBox(p, {380, 290}, {110, 70}); });
  FillShape(img, Rgb(200, 90, 70), [](Vec p) {
    return SdPolygon(p, std::vector<Vec>{{250, 225}, {380, 130}, {510, 225}});
  });
  FillShape(img, Rgb(255, 210, 120), [](Vec p) { return SdBox(p, {380, 320}, {20, 40}, 3); });
  // The glow is laid over the door, lighting it and the ground around it.
  Glow(img, {380, 330}, 90, WithAlpha(Rgb(255, 220, 140), 0.5f));
  for (float x : {320.0f, 440.0f})
    FillShape(img, Rgb(255, 226, 150), [&](Vec p) { return SdBox(p, {x, 280}, {18, 16}, 2); });
  Tree(img, {560, 370}, 130, Rgb(90, 150, 80), false);
  Tree(img, {170, 360}, 90, Rgb(80, 140, 80), false);
  ParkedShip(img, {120, 420}, 1.6f);
  // facingLeft is set, mirroring the boy so he faces left.
  DrawBoy(img, {300, 420}, 66, Pose::Waving, true);
  Caption(img, "ただいま！ おうちに とうちゃく", Rgb(90, 50, 40), WithAlpha(Rgb(255, 246, 230), 0.6f));
  return img;
}

Image EndingRainbow() {
  Image img(640, 480);
  SkyGradient(img, 0, 480, {{0, Rgb(110, 150, 210)}, {1, Rgb(210, 226, 240)}});
  const Color bands[7] = {Rgb(240, 90, 90),   Rgb(250, 160, 80),  Rgb(250, 230, 100), Rgb(120, 210, 110),
                          Rgb(100, 170, 240), Rgb(120, 110, 220), Rgb(180, 110, 210)};
  // Seven rings, each 10 px wide (|distance| - 5) and 10 px smaller than the last, so they meet
  // without gaps. They are centred near the bottom edge, so only the arch shows.
  for (int i = 0; i < 7; ++i) {
    float r = 300 - i * 10.0f;
    FillShape(img, WithAlpha(bands[i], 0.6f), [&](Vec p) { return std::fabs(SdCircle(p, {320, 470}, r)) - 5; });
  }
  // The two clouds sit over the two feet of the rainbow.
  Cloud(img, {90, 330}, 220, 60, Rgb(255, 255, 255), Rgb(200, 210, 230), 71);
  Cloud(img, {560, 320}, 220, 60, Rgb(255, 255, 255), Rgb(200, 210, 230), 72);
  Hills(img, 420, 50, 2, 33, Rgb(100, 170, 100), Rgb(70, 130, 80));
  FlyingShip(img, {320, 170}, 1.57f, 1.6f);
  Caption(img, "にじの はしを わたって", Rgb(50, 60, 90), WithAlpha(Rgb(250, 250, 255), 0.6f));
  return img;
}

Image EndingCamp() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(10, 14, 40)}, {1, Rgb(40, 40, 80)}}, 380, 34);
  // Fields in order: centre row, slope, width, colour, strength, noise scale, seed.
  DrawStarRiver(img, {150, 0.5f, 80, Rgb(210, 200, 255), 0.35f, 30.0f, 35});
  Hills(img, 360, 50, 1.3f, 36, Rgb(40, 50, 60), Rgb(30, 36, 44));
  // A large triangle, then a lighter, narrower triangle inside its base.
  FillShape(img, Rgb(230, 140, 80), [](Vec p) {
    return SdPolygon(p, std::vector<Vec>{{380, 420}, {470, 300}, {560, 420}});
  });
  FillShape(img, Rgb(255, 210, 130), [](Vec p) {
    return SdPolygon(p, std::vector<Vec>{{450, 420}, {470, 340}, {490, 420}});
  });
  // A wide warm glow, then a five-point star and a pale disc over it.
  Glow(img, {300, 420}, 140, WithAlpha(Rgb(255, 170, 80), 0.5f));
  FillShape(img, Rgb(255, 190, 80), [](Vec p) { return SdStar(p, {300, 414}, 5, 22, 10); });
  FillShape(img, Rgb(255, 240, 170), [](Vec p) { return SdCircle(p, {300, 418}, 8); });
  DrawBoy(img, {220, 430}, 60, Pose::Sitting);
  ParkedShip(img, {100, 420}, 1.4f);
  Caption(img, "キャンプで ほしを かぞえよう", Rgb(255, 236, 210), WithAlpha(Rgb(20, 16, 30), 0.6f));
  return img;
}

Image PaintEnding(int number) {
  // The order matches the ending numbers and the ending00 to ending17 files. number must be 0 to
  // kEndingCount - 1, since it indexes the table directly.
  static Image (*const kEndings[kEndingCount])() = {
      EndingNightTown,  EndingMoon,       EndingMeteors,       EndingWindowsill, EndingDawnLake, EndingSnowVillage,
      EndingLanterns,   EndingAurora,     EndingStarTrain,     EndingSunrise,    EndingCloudSea, EndingSunflowers,
      EndingLighthouse, EndingSunsetPier, EndingConstellation, EndingHome,       EndingRainbow,  EndingCamp};
  return kEndings[number]();
}
