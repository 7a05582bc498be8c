// Ending pictures 0 to 8: homecomings by night.
#include <cmath>

#include "endings/endings.h"
#include "sprites/sprites.h"

// The ground glow is a dark pool 40*scale across. The ship is drawn upright, with its frame centre
// 23*scale above the ground point, so at scale 2 the centre sits 46 px above the ground.
void ParkedShip(Image& img, Vec ground, float scale, bool boyAboard) {
  Glow(img, ground, 40 * scale, WithAlpha(Rgb(20, 16, 40), 0.35f));
  DrawShip(img, Frame{{ground.x, ground.y - 23 * scale}, 0, scale}, true, boyAboard);
}

void FlyingShip(Image& img, Vec at, float angle, float scale) {
  Vec back = Rotate({0, 1}, angle);
  for (int i = 0; i < 40; ++i) {
    float t = i / 39.0f;
    // Each sparkle lies along back, from 26*scale out to 26*scale + 75*scale. A sine wiggle whose
    // size grows with t pushes it sideways, so at scale 1.5 the trail runs from 39 px to 151.5 px
    // out from the ship's centre.
    Vec p = at + back * (26 * scale + t * 150 * scale / 2) + Rotate(back, kPi / 2) * (std::sin(t * 9) * 6 * t);
    // Sparkles shrink and fade along the trail. At scale 1.5 the first has radius 3.5 and alpha
    // 0.8, and the last has radius 1 and alpha 0.
    Sparkle(img, p, (1 - t) * 2.5f * scale / 1.5f + 1, WithAlpha(Rgb(255, 236, 170), 0.8f * (1 - t)));
  }
  // The ship is painted after its trail, so it covers where the trail begins.
  DrawShip(img, Frame{at, angle, scale}, true);
}

void NightSky(Image& img, const Stops& stops, int stars, uint32_t seed) {
  // The gradient fills the whole height before any stars, so every star lands on sky. Each ending
  // passes its own seed.
  SkyGradient(img, 0, img.h, stops);
  Rng rng(seed);
  // The count comes first, then the height limit. Here the limit is img.h, while other callers
  // pass smaller limits such as 90.
  StarField(img, rng, stars, img.h, 1.0f);
}

void DrawStarRiver(Image& img, const StarRiver& river) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Band is the vertical distance from the line through (320, centreY) with gradient -slope,
      // taken as a fraction of width. The pivot stays at x = 320 whatever img.w is, and the
      // thickness measured square to the line is width / sqrt(1 + slope²).
      float band = std::fabs((y - river.centreY) + (x - 320) * river.slope) / river.width;
      float haze = Fbm(x / river.scale, y / river.scale, 4, river.seed);
      // The weight falls linearly from 1 on the line to 0 at width away. For example, a pixel
      // width/2 away gets half of strength times haze.
      img.Blend(x, y, river.color, std::max(0.0f, 1 - band) * river.strength * haze);
    }
}

Image EndingNightTown() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(14, 18, 54)}, {0.7f, Rgb(60, 50, 120)}, {1, Rgb(120, 80, 140)}}, 300, 1);
  Moon(img, {110, 90}, 34, 0.6f, Rgb(255, 244, 196));
  Hills(img, 380, 60, 2, 3, Rgb(44, 40, 96), Rgb(30, 28, 70));
  Rng rng(5);
  // Twelve houses sit about 54 px apart, from x = 20 to x = 614, each jittered by ±8 px.
  for (int i = 0; i < 12; ++i) {
    float x = 20 + i * 54 + rng.Range(-8, 8);
    // Each house takes several draws from rng, so adding or removing one draw changes every later
    // house.
    House(img, {x, 440 + rng.Range(-6, 6)}, rng.Range(30, 42), rng.Range(34, 50),
          Mix(Rgb(90, 80, 150), Rgb(140, 110, 160), rng.Uniform()), Rgb(70, 44, 100), rng.Chance(0.8f));
  }
  FlyingShip(img, {420, 250}, 3.6f, 2.2f);
  Caption(img, "おかえり、ほしくずぼうや", Rgb(255, 246, 220), WithAlpha(Rgb(20, 16, 50), 0.7f));
  return img;
}

Image EndingMoon() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(8, 10, 30)}, {1, Rgb(30, 30, 70)}}, 420, 2);
  // The first fill paints the whole disc blue.
  FillShape(img, Rgb(80, 140, 220), [](Vec p) { return SdCircle(p, {500, 110}, 46); });
  FillShape(img, Rgb(110, 180, 110), [](Vec p) {
    // The green fill keeps only the part of the disc more than 40 px from (470, 96): radius 30
    // plus the offset of 10. A blue patch is left on the upper left.
    return std::max(SdCircle(p, {500, 110}, 46), -SdCircle(p, {470, 96}, 30) + 10);
  });
  Glow(img, {500, 110}, 90, WithAlpha(Rgb(120, 170, 255), 0.4f));
  Hills(img, 380, 40, 1.5f, 8, Rgb(200, 200, 214), Rgb(140, 140, 164));
  // Four flat 26x8 ellipses on the ground. The lambda holds c by reference, which is fine because
  // FillShape uses it at once.
  for (Vec c : {Vec{90, 420}, Vec{250, 450}, Vec{560, 410}, Vec{420, 460}})
    FillShape(img, Rgb(150, 150, 174), [&](Vec p) { return SdEllipse(p, c, 26, 8); });
  ParkedShip(img, {190, 392}, 2.0f);
  DrawBoy(img, {330, 396}, 70, Pose::Sitting);
  Caption(img, "つきで ひとやすみ", Rgb(240, 240, 255), WithAlpha(Rgb(10, 10, 30), 0.6f));
  return img;
}

Image EndingMeteors() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(10, 20, 60)}, {0.8f, Rgb(40, 60, 120)}, {1, Rgb(70, 80, 140)}}, 260, 3);
  Rng rng(33);
  for (int i = 0; i < 14; ++i) {
    Vec head{rng.Range(40, 600), rng.Range(30, 300)};
    // (-0.8, 0.6) has length 1, so every streak falls the same way to the lower left. The meteors
    // come before the hills, so the hills paint over tails that reach below the ridge.
    Meteor(img, head, Vec{-0.8f, 0.6f}, rng.Range(60, 160), Mix(Rgb(255, 250, 220), Rgb(180, 220, 255), rng.Uniform()));
  }
  Hills(img, 420, 90, 1.2f, 9, Rgb(30, 44, 80), Rgb(20, 28, 56));
  ParkedShip(img, {250, 352}, 1.6f);
  DrawBoy(img, {330, 352}, 64, Pose::Waving);
  Caption(img, "ながれぼしに おねがい", Rgb(240, 246, 255), WithAlpha(Rgb(10, 16, 40), 0.6f));
  return img;
}

Image EndingWindowsill() {
  Image img(640, 480);
  SkyGradient(img, 0, 480, {{0, Rgb(120, 76, 60)}, {1, Rgb(80, 50, 46)}});
  for (int x = 0; x < 640; x += 40) FillRect(img, {x, 0, x + 2, 480}, Rgb(106, 66, 54));  // wallpaper stripes
  // The window view is a separate 300x240 picture with its own sky, moon and hills. It is placed
  // at (170, 70), so it covers x 170–470 and y 70–310.
  Image window(300, 240);
  NightSky(window, {{0, Rgb(16, 20, 60)}, {1, Rgb(70, 60, 130)}}, 120, 4);
  Moon(window, {220, 70}, 26, 0.5f, Rgb(255, 244, 200));
  Hills(window, 220, 30, 2, 4, Rgb(40, 36, 90), Rgb(30, 26, 70));
  Place(img, window, 170, 70);
  // This is a ring 12 px wide along the edge of a box spanning x 166–474 and y 66–314. It reaches
  // slightly past the window's edge and hides it.
  FillShape(img, Rgb(236, 220, 196), [](Vec p) { return std::fabs(SdBox(p, {320, 190}, {154, 124})) - 6; });
  // The upright and crossbar meet at (320, 190), the frame's centre.
  FillRect(img, {316, 70, 324, 310}, Rgb(236, 220, 196));
  FillRect(img, {170, 186, 470, 194}, Rgb(236, 220, 196));
  // The sill's top face spans y 310–336, with a darker front edge below it to y 344. The parked
  // ship's ground at y 312 puts it on that face.
  FillRect(img, {140, 310, 500, 336}, Rgb(246, 232, 206));
  FillRect(img, {140, 336, 500, 344}, Rgb(190, 160, 140));
  // A wide warm glow to the right lights the room.
  Glow(img, {560, 260}, 260, WithAlpha(Rgb(255, 200, 120), 0.35f));
  ParkedShip(img, {270, 312}, 1.4f, true);  // on the windowsill, he looks out from his seat
  FillShape(img, Rgb(120, 190, 120), [](Vec p) { return SdEllipse(p, {400, 300}, 22, 12); });  // a little plant
  // The pot is drawn after the leaves, so it covers their lower half; the pot spans y 296–312.
  FillShape(img, Rgb(200, 110, 80), [](Vec p) { return SdBox(p, {400, 304}, {14, 8}, 3); });
  Caption(img, "まどべの ちいさな ほし", Rgb(255, 240, 220), WithAlpha(Rgb(40, 20, 20), 0.6f));
  return img;
}

Image EndingDawnLake() {
  // Dawn over the lake: the last stars fade above, the sky warms to rose and gold at the hills.
  Image img(640, 480);
  const Stops sky{
      {0, Rgb(54, 70, 140)}, {0.45f, Rgb(150, 130, 190)}, {0.8f, Rgb(250, 170, 150)}, {1, Rgb(255, 214, 150)}};
  // The sky stops at row 262, the horizon. The trees stand on it and Reflect works from it.
  SkyGradient(img, 0, 262, sky);
  Rng rng(6);
  // Only 60 faint stars, kept within the top 90 rows.
  StarField(img, rng, 60, 90, 0.6f);
  Glow(img, {330, 250}, 260, WithAlpha(Rgb(255, 220, 160), 0.55f));
  Hills(img, 250, 90, 2.5f, 10, Rgb(96, 80, 130), Rgb(80, 66, 112));
  Tree(img, {60, 262}, 60, Rgb(60, 60, 100), true);
  Tree(img, {590, 262}, 70, Rgb(60, 60, 100), true);
  FlyingShip(img, {400, 150}, 1.2f, 1.6f);
  // Reflect runs after everything above the horizon is painted, ship and trees included.
  Reflect(img, 262, Rgb(120, 100, 150), 0.65f, 11);
  Caption(img, "よあけの みずうみに ただいま", Rgb(80, 50, 70), WithAlpha(Rgb(255, 236, 220), 0.6f));
  return img;
}

Image EndingSnowVillage() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(20, 30, 70)}, {1, Rgb(90, 100, 160)}}, 200, 7);
  Hills(img, 330, 70, 1.8f, 12, Rgb(210, 220, 240), Rgb(170, 184, 220));
  Rng rng(71);
  for (int i = 0; i < 7; ++i) {
    Vec g{50 + i * 92.0f + rng.Range(-10, 10), 400 + rng.Range(-20, 20)};
    House(img, g, 50, 60, Rgb(150, 110, 100), Rgb(236, 240, 255), true);
  }
  ParkedShip(img, {330, 326}, 1.5f);
  DrawBoy(img, {400, 420}, 56, Pose::Waving);
  for (int i = 0; i < 220; ++i) {
    Vec p{rng.Range(0, 640), rng.Range(0, 480)};
    float r = rng.Range(0.8f, 2.2f);
    FillShapeIn(img, BoxAround(p, 3), WithAlpha(Rgb(255, 255, 255), 0.85f), [&](Vec q) { return SdCircle(q, p, r); });
  }
  Caption(img, "ゆきの むらへ ただいま", Rgb(255, 255, 255), WithAlpha(Rgb(30, 40, 80), 0.6f));
  return img;
}

namespace {

// A sky lantern: a warm paper lamp with its flame showing through, and its glow.
void Lantern(Image& img, Vec c, float size) {
  // The glow radius is 3.2 times size. At size 10 it reaches 32 px.
  Glow(img, c, size * 3.2f, WithAlpha(Rgb(255, 170, 80), 0.45f));
  std::vector<Vec> body{{c.x - size * 0.55f, c.y - size * 0.75f},
                        {c.x + size * 0.55f, c.y - size * 0.75f},
                        {c.x + size * 0.42f, c.y + size * 0.7f},
                        {c.x - size * 0.42f, c.y + size * 0.7f}};
  // The body is a trapezoid, 1.1*size wide at the top and 0.84*size at the bottom. Subtracting
  // 0.12*size grows it by that much and rounds its corners.
  FillShape(img, Rgb(250, 150, 70), [&](Vec p) { return SdPolygon(p, body) - size * 0.12f; });
  FillShape(img, Rgb(255, 226, 150), [&](Vec p) {
    // The flame sits 0.15*size below the centre, inside the body.
    return SdEllipse(p, c + Vec{0, size * 0.15f}, size * 0.3f, size * 0.45f);
  });
}

}  // namespace

Image EndingLanterns() {
  // The lantern festival: the town lets warm lanterns rise into the dusk to greet the ship.
  Image img(640, 480);
  SkyGradient(img, 0, 480,
              {{0, Rgb(50, 40, 100)}, {0.5f, Rgb(130, 70, 120)}, {0.85f, Rgb(230, 130, 100)}, {1, Rgb(250, 170, 110)}});
  Rng stars(8);
  StarField(img, stars, 70, 160, 0.7f);
  Hills(img, 400, 30, 3, 13, Rgb(90, 50, 80), Rgb(60, 34, 60));
  Rng rng(9);
  for (int i = 0; i < 10; ++i) House(img, {30 + i * 66.0f, 446}, 40, 48, Rgb(120, 70, 90), Rgb(80, 40, 70), true);
  // Lanterns come after the houses and before the ship, so the ship flies in front of them.
  for (int i = 0; i < 34; ++i) {
    Vec c{rng.Range(10, 630), rng.Range(30, 400)};
    // Lower lanterns are larger. At y = 400 with a factor of 1 the size is 13; at y = 40 it is
    // about 4.9.
    Lantern(img, c, 4 + 9 * (c.y / 400) * rng.Range(0.7f, 1.1f));
  }
  FlyingShip(img, {300, 330}, 0.3f, 1.4f);
  Caption(img, "ランタンの おまつりで おかえり", Rgb(255, 240, 220), WithAlpha(Rgb(60, 24, 40), 0.6f));
  return img;
}

Image EndingAurora() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(6, 16, 36)}, {1, Rgb(20, 50, 70)}}, 260, 10);
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 640; ++x) {
      // The wave centre swings between y 30 and y 210 across the width.
      float wave = 120 + 60 * std::sin(x * 0.012f) + 30 * std::sin(x * 0.031f + 1);
      // This is a Gaussian band 70 px wide. At 70 px from the wave centre the weight is exp(-1),
      // about 0.37.
      float band = std::exp(-std::pow((y - wave) / 70.0f, 2.0f));
      // The noise varies with x only, so the light forms vertical rays.
      float rays = 0.6f + 0.4f * Fbm(x / 14.0f, 0.5f, 3, 77);
      // The mix factor is 0.3 at the wave centre, reaches 1 (full violet) 84 px above it, and
      // drops to 0 (green) 36 px below it.
      Color c = Mix(Rgb(90, 255, 170), Rgb(190, 120, 255), std::clamp((wave - y) / 120.0f + 0.3f, 0.0f, 1.0f));
      img.Blend(x, y, c, band * rays * 0.7f);
    }
  // The pale snowy ridge goes first; the dark nearer hills then cover its foot.
  Hills(img, 380, 140, 1.6f, 14, Rgb(220, 230, 250), Rgb(160, 176, 210));
  Hills(img, 440, 50, 3, 15, Rgb(40, 60, 90), Rgb(30, 44, 70));
  FlyingShip(img, {470, 230}, 5.6f, 1.5f);
  Caption(img, "オーロラの したを とんで", Rgb(230, 255, 246), WithAlpha(Rgb(6, 20, 30), 0.6f));
  return img;
}

Image EndingStarTrain() {
  Image img(640, 480);
  NightSky(img, {{0, Rgb(10, 12, 40)}, {1, Rgb(50, 40, 100)}}, 360, 12);
  DrawStarRiver(img, {240, 0.6f, 110, Rgb(200, 180, 255), 0.4f, 40.0f, 13});
  for (int i = 0; i < 8; ++i) {  // the bridge's arches
    float cx = i * 90.0f + 20;
    FillShape(img, Rgb(60, 50, 100), [&](Vec p) {
      // Each arch is a ring 8 px wide, radius 46–54, around (cx, 470), with everything below y 470
      // cut away. Only the upper half-ring shows, and its top at y 416 meets the deck.
      return std::max(std::fabs(SdCircle(p, {cx, 470}, 50)) - 4, p.y - 470);
    });
  }
  // The deck is drawn after the arches and covers their tops.
  FillRect(img, {0, 410, 640, 424}, Rgb(70, 60, 110));
  for (int car = 0; car < 5; ++car) {
    float x0 = 60 + car * 100.0f;
    // Each car spans x0 to x0 + 88 and y 374–410, so it rests on the deck top with a 12 px gap to
    // the next car.
    FillShape(img, Rgb(40, 50, 110), [&](Vec p) { return SdBox(p, {x0 + 44, 392}, {44, 18}, 6); });
    for (int w = 0; w < 4; ++w) {
      // Four windows per car, at x0 + 14 to x0 + 74, each a 12x10 box over its own glow.
      Vec wc{x0 + 14 + w * 20.0f, 388};
      Glow(img, wc, 18, WithAlpha(Rgb(255, 220, 140), 0.4f));
      FillShape(img, Rgb(255, 226, 150), [&](Vec p) { return SdBox(p, wc, {6, 5}, 2); });
    }
  }
  FlyingShip(img, {560, 320}, 1.45f, 1.5f);
  Caption(img, "ぎんがの せんろを ならんで", Rgb(240, 236, 255), WithAlpha(Rgb(10, 10, 40), 0.6f));
  return img;
}
