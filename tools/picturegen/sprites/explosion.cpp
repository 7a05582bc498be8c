// Explosions in three frames (flash, fireball, drifting smoke), bursts and hit sparks.
#include <cmath>

#include "kit/noise.h"
#include "kit/spritekit.h"
#include "sprites/sprites.h"

namespace {

// The colours of one kind of explosion.
struct Blast {
  Ramp flash;   // the first frame's star
  Ramp fire;    // the fireball
  Ramp smoke;   // the last frame's puffs
  Color ember;  // sparks left in the smoke
};

const Blast kEnemyBlast{{{ink::kMagenta, ink::kPink, ink::kBlush, ink::kWhite}},
                        {{ink::kMagenta, ink::kPink, ink::kYellow, ink::kWhite}},
                        ramps::kLavender,
                        ink::kPink};
const Blast kBossBlast{{{ink::kViolet, ink::kLavender, ink::kCream, ink::kWhite}},
                       {{ink::kPurple, ink::kMagenta, ink::kOrange, ink::kYellow}},
                       ramps::kLavender,
                       ink::kYellow};

void DrawFlash(Image& c, Vec o, float r, const Ramp& ramp, Rng& rng) {
  FillShape(c, ramp.tone[1], [&](Vec p) { return SdStar(p, o, 8, r, r * 0.55f, -kPi / 2); });
  FillShape(c, ramp.tone[2], [&](Vec p) { return SdStar(p, o, 4, r * 0.9f, r * 0.4f, -kPi / 2); });
  FillShape(c, ramp.tone[2], [&](Vec p) { return SdCircle(p, o, r * 0.5f); });
  FillShape(c, ramp.tone[3], [&](Vec p) { return SdCircle(p, o, r * 0.33f); });
  for (int i = 0; i < 4; ++i) {
    Vec s = o + Rotate({0, -r * rng.Range(0.95f, 1.15f)}, kPi / 4 + i * kPi / 2);
    FillShape(c, ramp.tone[3], [&](Vec p) { return SdStar(p, s, 4, r * 0.16f, r * 0.05f, 0); });
  }
}

// Lumps of fire around the centre, lit from the upper left.
void DrawFireball(Image& c, Vec o, float r, const Ramp& ramp, Rng& rng) {
  for (int i = 0; i < 7; ++i) {
    float a = rng.Range(0, 2 * kPi), dist = i == 0 ? 0 : rng.Range(0.3f, 0.55f) * r;
    Vec p0 = o + Vec{std::cos(a), std::sin(a)} * dist;
    float pr = (i == 0 ? 0.62f : rng.Range(0.32f, 0.45f)) * r;
    auto puff = [&](Vec p) { return SdCircle(p, p0, pr); };
    PaintShape(c, BoxAround(p0, pr), puff, [&](Vec p, float) {
      float hot = 1 - Length(p - o) / r;
      return RampColor(ramp, 0.2f + hot * 0.9f + 0.25f * SphereLight(p, p0, pr));
    });
  }
}

void DrawSmoke(Image& c, Vec o, float r, const Blast& b, Rng& rng) {
  for (int i = 0; i < 7; ++i) {
    float a = i * kPi * 2 / 7 + rng.Range(-0.4f, 0.4f);
    Vec p0 = o + Vec{std::cos(a), std::sin(a)} * (r * rng.Range(0.25f, 0.62f));
    float pr = r * rng.Range(0.16f, 0.3f);
    auto puff = [&](Vec p) { return SdCircle(p, p0, pr); };
    PaintShape(c, BoxAround(p0, pr), puff,
               [&](Vec p, float) { return RampColor(b.smoke, SphereLight(p, p0, pr) * 0.9f); });
  }
  for (int i = 0; i < 5; ++i) {
    float a = rng.Range(0, 2 * kPi);
    Vec e = o + Vec{std::cos(a), std::sin(a)} * (r * rng.Range(0.15f, 0.9f));
    FillShape(c, b.ember, [&](Vec p) { return SdCircle(p, e, r * 0.06f + 0.6f); });
  }
}

void DrawBlastFrame(Image& c, int frame, const Blast& b, uint32_t seed) {
  Rng rng(seed * 7 + frame);
  Vec o{c.w / 2.0f, c.h / 2.0f};
  float r = c.w * 0.46f;
  if (frame == 0) DrawFlash(c, o, r * 0.8f, b.flash, rng);
  if (frame == 1) DrawFireball(c, o, r * 0.85f, b.fire, rng);
  if (frame == 2) DrawSmoke(c, o, r, b, rng);
}

Image BlastSheet(int cell, const Blast& b, uint32_t seed) {
  Image sheet = KeyedSheet(cell * 3, cell);
  for (int f = 0; f < 3; ++f)
    PaintKeyedCell(sheet, {f * cell, 0, f * cell + cell, cell}, {false, true},
                   [&](Image& c) { DrawBlastFrame(c, f, b, seed); });
  return sheet;
}

// The ship's loss has to be seen at a glance, even in the middle of a fight: a flash as big as the ship
// and mostly white-hot, a fireball that fills the cell, then pale smoke ringed in navy that reads on the
// sunny and misty skies (by its ring) and on the dark ones (by its body).
void DrawShipFlash(Image& c, Vec o, Rng& rng) {
  FillShape(c, ink::kOrange, [&](Vec p) { return SdStar(p, o, 8, 22.5f, 15.5f, -kPi / 2); });
  FillShape(c, ink::kYellow, [&](Vec p) { return SdStar(p, o, 4, 22.0f, 10.0f, -kPi / 2); });
  FillShape(c, ink::kYellow, [&](Vec p) { return SdCircle(p, o, 16.5f); });
  FillShape(c, ink::kCream, [&](Vec p) { return SdCircle(p, o, 12.0f); });
  FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, o, 7.5f); });
  for (int i = 0; i < 4; ++i) {
    Vec s = o + Rotate({0, -rng.Range(17.0f, 19.0f)}, kPi / 4 + i * kPi / 2);
    FillShape(c, ink::kWhite, [&](Vec p) { return SdStar(p, s, 4, 4.0f, 1.2f, 0); });
  }
}

void DrawShipSmoke(Image& c, Vec o, Rng& rng) {
  const Ramp pale{{ink::kSmoke, ink::kPale, ink::kPale, ink::kWhite}};
  auto puff = [&](Vec p0, float pr) {
    PaintShape(
        c, BoxAround(p0, pr), [&](Vec p) { return SdCircle(p, p0, pr); },
        [&](Vec p, float) { return RampColor(pale, 0.35f + 0.65f * SphereLight(p, p0, pr)); });
  };
  puff(o, 10.5f);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4 + rng.Range(-0.3f, 0.3f);
    puff(o + Vec{std::cos(a), std::sin(a)} * rng.Range(11.0f, 14.0f), rng.Range(6.5f, 8.5f));
  }
  for (int i = 0; i < 5; ++i) {
    float a = rng.Range(0, 2 * kPi);
    Vec e = o + Vec{std::cos(a), std::sin(a)} * rng.Range(4.0f, 16.0f);
    FillShape(c, ink::kOrange, [&](Vec p) { return SdCircle(p, e, 1.6f); });
  }
}

void DrawShipBlastFrame(Image& c, int frame) {
  Rng rng(7 + frame);
  Vec o{c.w / 2.0f, c.h / 2.0f};
  if (frame == 0) DrawShipFlash(c, o, rng);
  if (frame == 1) DrawFireball(c, o, 21.5f, ramps::kFire, rng);
  if (frame == 2) DrawShipSmoke(c, o, rng);
}

}  // namespace

Image PaintJikiBaku() {
  Image sheet = KeyedSheet(48 * 3, 48);
  for (int f = 0; f < 3; ++f)
    PaintKeyedCell(sheet, {f * 48, 0, f * 48 + 48, 48}, {}, [&](Image& c) { DrawShipBlastFrame(c, f); });
  return sheet;
}

Image PaintTekiBaku1() { return BlastSheet(48, kEnemyBlast, 2); }
Image PaintTeki4Baku() { return BlastSheet(64, kBossBlast, 3); }

Image PaintTekiDan2Baku() {
  Image sheet = KeyedSheet(32, 32);
  PaintKeyedCell(sheet, {0, 0, 32, 32}, {false, true}, [](Image& c) {
    Rng rng(44);
    DrawFlash(c, {16, 16}, 14, kEnemyBlast.flash, rng);
    for (int i = 0; i < 6; ++i) {
      Vec e = Vec{16, 16} + Rotate({0, -13}, i * kPi / 3 + 0.5f);
      FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, e, 1.3f); });
    }
  });
  return sheet;
}

namespace {

const float kShotDegrees[8] = {0, 90, 180, 270, 315, 45, 135, 225};

// A spark where a shot struck the boss: a burst that fills its cell, white-hot in the middle,
// its longest ray thrown back the way the shot came, ringed in navy so it shows on any sky.
void DrawSpark(Image& c, int d) {
  float a = kShotDegrees[d] * kPi / 180;
  Vec o{8, 8};
  FillShape(c, ink::kOrange, [&](Vec p) { return SdStar(p, o, 8, 6.9f, 3.6f, a - kPi / 2); });
  Vec back = Rotate({0, 1}, a);
  FillShape(c, ink::kOrange, [&](Vec p) { return SdTaper(p, o, o + back * 6.6f, 2.6f, 0.9f); });
  FillShape(c, ink::kYellow, [&](Vec p) { return SdStar(p, o, 4, 5.6f, 2.6f, a - kPi / 2); });
  FillShape(c, ink::kCream, [&](Vec p) { return SdCircle(p, o, 3.3f); });
  FillShape(c, ink::kWhite, [&](Vec p) { return SdCircle(p, o, 2.2f); });
}

}  // namespace

Image PaintJikiDanBaku() {
  Image sheet = KeyedSheet(128, 16);
  for (int d = 0; d < 8; ++d)
    PaintKeyedCell(sheet, {d * 16, 0, d * 16 + 16, 16}, {}, [&](Image& c) { DrawSpark(c, d); });
  return sheet;
}
