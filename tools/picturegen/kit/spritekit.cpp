// Helpers for drawing sprite sheets: tone ramps, lighting, tapered strokes and keyed cells.
#include "kit/spritekit.h"

#include <cmath>

Color RampColor(const Ramp& ramp, float t, bool smooth) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (smooth) {
    // Three segments between four tones: t = 0.5 gives s = 1.5, i = 1, a half mix of tone 1 and
    // tone 2; i is capped at 2 so t = 1 gives tone 3.
    float s = t * 3;
    int i = std::min(2, static_cast<int>(s));
    return Mix(ramp.tone[i], ramp.tone[i + 1], s - i);
  }
  static const float kSteps[3] = {0.28f, 0.58f, 0.86f};  // tone borders, tuned by eye
  int i = 0;
  while (i < 3 && t >= kSteps[i]) ++i;
  return ramp.tone[i];
}

float SphereLight(Vec p, Vec centre, float radius) {
  Vec n = (p - centre) * (1.0f / radius);
  // Points beyond the radius clamp to the rim, where nz = 0.
  float r2 = std::min(1.0f, Dot(n, n));
  float nz = std::sqrt(1 - r2);
  // Light direction: up-left and towards the viewer.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  // Lambert shading plus 0.15 ambient: the ball's centre (nz = 1) gets 0.15 + 0.85 * 0.70 = 0.745.
  return std::clamp(0.15f + 0.85f * (n.x * lx + n.y * ly + nz * lz), 0.0f, 1.0f);
}

Box CellBox(float u0, float v0, float u1, float v1, int w, int h) {
  // A texel split between two cells belongs to the one that holds most of it.
  return {static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
          static_cast<int>(std::lround(u1 * w)), static_cast<int>(std::lround(v1 * h))};
}

void PaintKeyedCell(Image& sheet, Box cell, const KeyStyle& style, const std::function<void(Image&)>& draw) {
  // The cell is drawn on a fresh transparent picture in local coordinates, then finished so every
  // pixel is ink, outline or key before Place overwrites the whole cell of the sheet.
  Image c(cell.x1 - cell.x0, cell.y1 - cell.y0);
  draw(c);
  FinishKeyed(c, style);
  Place(sheet, c, cell.x0, cell.y0);
}

Image KeyedSheet(int w, int h) { return Image(w, h, kKey); }

namespace ramps {
const Ramp kHull{{ink::kSlate, ink::kGrey, ink::kPale, ink::kWhite}};
const Ramp kRed{{ink::kMaroon, ink::kRed, ink::kOrange, ink::kGold}};
const Ramp kGlass{{ink::kNavyBlue, ink::kBlue, ink::kCyan, ink::kIceCyan}};
// A ramp may repeat a tone, so the stepped lookup gives only two distinct colours here.
const Ramp kSkin{{ink::kTan, ink::kTan, ink::kSkin, ink::kSkin}};
const Ramp kHair{{ink::kBrown, ink::kBrown, ink::kTan, ink::kTan}};
const Ramp kViolet{{ink::kPurple, ink::kViolet, ink::kLavender, ink::kPale}};
const Ramp kPink{{ink::kPlum, ink::kMagenta, ink::kPink, ink::kBlush}};
const Ramp kGreen{{ink::kForest, ink::kGreen, ink::kMint, ink::kCream}};
const Ramp kGold{{ink::kBrown, ink::kOrange, ink::kGold, ink::kYellow}};
const Ramp kCyan{{ink::kNavyBlue, ink::kBlue, ink::kCyan, ink::kIceCyan}};
const Ramp kMetal{{ink::kIndigo, ink::kAsh, ink::kGrey, ink::kPale}};
const Ramp kLavender{{ink::kSlate, ink::kSmoke, ink::kLavender, ink::kPale}};
const Ramp kFire{{ink::kRed, ink::kOrange, ink::kYellow, ink::kWhite}};
const Ramp kSmoke{{ink::kAsh, ink::kSmoke, ink::kPale, ink::kWhite}};
const Ramp kBlue{{ink::kIndigo, ink::kNavyBlue, ink::kBlue, ink::kCyan}};
}  // namespace ramps

void DrawEyes(Image& img, Vec left, Vec right, float radius) {
  for (Vec e : {left, right}) {
    FillShape(img, ink::kOutline, [&](Vec p) { return SdEllipse(p, e, radius, radius * 1.25f); });
    // The glint sits up and to the left of each eye, on the same side as the light of SphereLight.
    Vec glint = e + Vec{-radius * 0.35f, -radius * 0.45f};
    FillShape(img, ink::kWhite, [&](Vec p) { return SdCircle(p, glint, radius * 0.42f); });
  }
}
