// Storybook scenery for the backgrounds, the title and the endings: skies, stars, moons, hills, houses.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/image.h"
#include "kit/noise.h"
#include "kit/shape.h"

using Stops = std::vector<std::pair<float, Color>>;  // (position 0..1, colour), ascending

// Colour along a list of stops, smoothly.
Color GradientAt(const Stops& stops, float t);
// Fills rows y0..y1 with a vertical gradient.
void SkyGradient(Image& img, int y0, int y1, const Stops& stops);

// A soft round light: full at the centre, fading to nothing at the radius.
void Glow(Image& img, Vec centre, float radius, Color c, float strength = 1.0f);
// Stars above the given row; brighter ones get a little cross of light.
void StarField(Image& img, Rng& rng, int count, int bottom, float brightness = 1.0f);
// A four-pointed twinkle.
void Sparkle(Image& img, Vec centre, float size, Color c);
// A moon; phase 0 is full, toward 1 a thinner crescent lit from the right.
void Moon(Image& img, Vec centre, float radius, float phase, Color light);
// Rolling ground below a wavy line: base row, wave height, features per 640 px.
void Hills(Image& img, float base, float height, float waves, uint32_t seed, Color top, Color bottom);
// A cloud of overlapping puffs, lit from above.
void Cloud(Image& img, Vec centre, float width, float height, Color light, Color shade, uint32_t seed);
// A small house standing on the ground point, windows lit or dark.
void House(Image& img, Vec ground, float width, float height, Color wall, Color roof, bool lit);
// A round-topped or pointed tree standing on the ground point.
void Tree(Image& img, Vec ground, float height, Color leaves, bool pointed);
// A streak of light with a bright head.
void Meteor(Image& img, Vec head, Vec dir, float length, Color c);

// Mirrors the rows above the waterline into the water below it, darker and rippled.
void Reflect(Image& img, int waterline, Color tint, float strength, uint32_t seed);

// A short line of text at the bottom centre, in a soft band, as a storybook caption.
void Caption(Image& img, const std::string& text, Color ink, Color band);
