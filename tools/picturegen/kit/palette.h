// The shared sprite palette and the finishing step that makes colour-keyed sprites clean.
#pragma once

#include "kit/image.h"

// Named sprite colours; all of them come from kSpriteInks so every sprite shares one palette.
namespace ink {
extern const Color kOutline, kIndigo, kSlate, kGrey, kPale, kWhite, kCream, kYellow, kGold, kOrange, kRed, kMaroon,
    kBlush, kPink, kMagenta, kPlum, kIceCyan, kCyan, kBlue, kNavyBlue, kMint, kGreen, kForest, kLavender, kViolet,
    kPurple, kSkin, kTan, kBrown, kTeal, kSmoke, kAsh;
}

// The opaque black that the game's loader turns transparent.
inline const Color kKey{0, 0, 0, 1};

struct KeyStyle {
  bool outline = true;    // ring the shape with ink::kOutline on the outside
  bool quantize = true;   // snap every colour to the sprite palette
  float alphaCut = 0.5f;  // coverage at which a pixel counts as part of the sprite
};

Color NearestInk(Color c);
// Hard edges, palette colours, outline, and exact black around: what the 1-bit alpha keeps.
void FinishKeyed(Image& cell, const KeyStyle& style = {});
// What the game shows after loading: 5 bits a channel, key pixels see-through.
Image SimulateKeyedLoad(const Image& img);
// Every pixel either the exact key or plainly visible: nothing near-black, nothing translucent.
bool KeyedPictureIsClean(const Image& img, int* badX, int* badY);
