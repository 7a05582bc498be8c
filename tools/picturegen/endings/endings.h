// The storybook pictures: the title, the eighteen endings, the icon, and the boy who stars in them.
// These are whole scenes built from the scenery and the ship, so they sit above sprites and backgrounds.
#pragma once

#include "backgrounds/scenery.h"
#include "kit/image.h"

// The title picture.
Image PaintTitle();

// The eighteen ending pictures, 0 to 17.
Image PaintEnding(int number);
constexpr int kEndingCount = 18;

// The launcher icon at a given edge length.
Image PaintIcon(int size);

enum class Pose { Standing, Waving, Sitting, Sleeping };
// The stardust boy: red scarf, star cap, about `height` pixels tall, feet at `feet`.
void DrawBoy(Image& img, Vec feet, float height, Pose pose, bool facingLeft = false);

// Shared pieces of the ending pictures: small props used by several, and one painter per ending.

// The ship standing on the ground point, nose up, at a given scale; empty unless the boy is aboard
// (where he stands beside it).
void ParkedShip(Image& img, Vec ground, float scale, bool boyAboard = false);
// The ship flying, with a trail of stardust behind it.
void FlyingShip(Image& img, Vec at, float angle, float scale);
// A starry night sky over the whole picture.
void NightSky(Image& img, const Stops& stops, int stars, uint32_t seed);
// A hazy river of stars across the whole picture: the band through (320, centreY) rising by slope per
// pixel to the right, fading out width pixels away from its middle; its haze is noise of the given scale.
struct StarRiver {
  int centreY;
  float slope;
  int width;
  Color color;
  float strength;
  float scale;
  uint32_t seed;
};
void DrawStarRiver(Image& img, const StarRiver& river);

Image EndingNightTown();
Image EndingMoon();
Image EndingMeteors();
Image EndingWindowsill();
Image EndingDawnLake();
Image EndingSnowVillage();
Image EndingLanterns();
Image EndingAurora();
Image EndingStarTrain();
Image EndingSunrise();
Image EndingCloudSea();
Image EndingSunflowers();
Image EndingLighthouse();
Image EndingSunsetPier();
Image EndingConstellation();
Image EndingHome();
Image EndingRainbow();
Image EndingCamp();
