// The four stage backgrounds, 640 x 19680, scrolled from the bottom up.
// Backgrounds here are whole skies and landscapes; the storybook scenery lives here too, as the
// backgrounds paint with it most and the sprites and endings borrow from it.
#pragma once

#include "kit/image.h"

Image PaintBackSunny();
Image PaintBackFog();
Image PaintBackNeedle();
Image PaintBackMosaic();

// The sunny day's cloud colours, from the shade under a heap to the light on its rim: what is cloud there.
extern const Color kSunnyCloudTones[4];
