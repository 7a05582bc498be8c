// The storybook pictures: the title, the eighteen endings, the icon, and the boy who stars in them.
// These are whole scenes built from the scenery and the ship, so they sit above sprites and backgrounds.
#pragma once

#include "backgrounds/scenery.h"
#include "kit/image.h"

// The title picture.
Image paintTitle();

// The eighteen ending pictures, 0 to 17.
Image paintEnding(int number);
constexpr int kEndingCount = 18;

// The launcher icon at a given edge length.
Image paintIcon(int size);

enum class Pose { Standing, Waving, Sitting, Sleeping };
// The stardust boy: red scarf, star cap, about `height` pixels tall, feet at `feet`.
void drawBoy(Image& img, Vec feet, float height, Pose pose, bool facingLeft = false);

// Shared pieces of the ending pictures: small props used by several, and one painter per ending.

// The ship standing on the ground point, nose up, at a given scale.
void parkedShip(Image& img, Vec ground, float scale);
// The ship flying, with a trail of stardust behind it.
void flyingShip(Image& img, Vec at, float angle, float scale);
// A starry night sky over the whole picture.
void nightSky(Image& img, const Stops& stops, int stars, uint32_t seed);

Image endingNightTown();
Image endingMoon();
Image endingMeteors();
Image endingWindowsill();
Image endingStarLake();
Image endingSnowVillage();
Image endingFireworks();
Image endingAurora();
Image endingStarTrain();
Image endingSunrise();
Image endingCloudSea();
Image endingSunflowers();
Image endingLighthouse();
Image endingSunsetPier();
Image endingConstellation();
Image endingHome();
Image endingRainbow();
Image endingCamp();
