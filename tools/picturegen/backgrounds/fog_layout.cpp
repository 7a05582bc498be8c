// Stage 1, a misty day: where the cottages, the shrine, the jetties and the bridge stand.
#include <cmath>

#include "backgrounds/backdrop.h"
#include "backgrounds/fog.h"
#include "kit/noise.h"

namespace fog {

namespace {

// A spot at the given height beside the path, on whichever side keeps it clear of the
// stream and the picture's edges.
Vec BesideThePath(float s, float offset) {
  float y = RowAt(s);
  float px = PathCentre(y);
  auto fits = [&](float x) {
    return x > 70 && x < kBackW - 70 && std::fabs(x - StreamCentre(y)) > std::fabs(offset) * 0.8f;
  };
  float x = fits(px + offset) ? px + offset : px - offset;
  return {x, y};
}

// Walks along the path from a row toward the lake until the path meets water.
Vec WhereThePathMeetsTheLake(float fromRow, float step) {
  float y = fromRow;
  while (LakeDepth(PathCentre(y), y) <= 0 && y > 0 && y < kBackH) y += step;
  return {PathCentre(y), y - step * 3};  // a few pixels back on land
}

// A hut beside a jetty, on dry land and away from the stream; `inland` is the step in rows
// from the jetty's root away from the water.
Vec BesideTheJetty(Vec root, float inland) {
  for (float side : {50.0f, -50.0f, 80.0f, -80.0f}) {
    Vec p{root.x + side, root.y + inland};
    bool dry = LakeDepth(p.x, p.y) < -24 && LakeDepth(p.x, p.y - inland * 0.6f) < -12;
    if (dry && p.x > 40 && p.x < kBackW - 40 && std::fabs(p.x - StreamCentre(p.y)) > 40) return p;
  }
  return {root.x + 50, root.y + inland * 2};
}

// Where land starts along a row, walking out from the middle of the narrows.
float ShoreAlongRow(float y, float step) {
  float x = 315;
  while (LakeDepth(x, y) > 0 && x > 0 && x < kBackW) x += step;
  return x + step * 4;
}

// Mossy rocks on dry ground in the hills, clear of the stream and the path.
std::vector<Vec> ScatterBoulders() {
  std::vector<Vec> out;
  Rng rng(808);
  for (int i = 0; i < 90 && out.size() < 26; ++i) {
    Vec p{rng.Range(40, kBackW - 40.0f), RowAt(rng.Range(0.54f, 0.82f))};
    bool clear = LakeDepth(p.x, p.y) < -30 && std::fabs(p.x - StreamCentre(p.y)) > 26 &&
                 std::fabs(p.x - PathCentre(p.y)) > 26;
    if (clear) out.push_back(p);
  }
  return out;
}

Landmarks LayOut() {
  Landmarks m{};
  m.cottage = BesideThePath(0.034f, 82);
  m.shrine = BesideThePath(0.108f, 96);
  m.southJetty = WhereThePathMeetsTheLake(RowAt(kLakeSouth - 0.05f), -2);
  m.hut = BesideTheJetty(m.southJetty, 34);
  m.northJetty = WhereThePathMeetsTheLake(RowAt(kLakeNorth + 0.05f), 2);
  m.boathouse = BesideTheJetty(m.northJetty, -30);
  m.wayside = BesideThePath(0.64f, 34);
  m.woodshed = {PathCentre(RowAt(kNorthPathEnd)), RowAt(kNorthPathEnd)};
  float narrows = RowAt(kNarrows);
  m.bridgeWest = {ShoreAlongRow(narrows, -1), narrows};
  m.bridgeEast = {ShoreAlongRow(narrows, 1), narrows};
  m.boulders = ScatterBoulders();
  return m;
}

std::vector<Clearing> Clear() {
  const Landmarks& m = TheLandmarks();
  std::vector<Clearing> out = {{m.cottage + Vec{0, 4}, 64}, {m.shrine, 64},    {m.southJetty, 14}, {m.hut, 32},
                               {m.northJetty, 14},          {m.boathouse, 36}, {m.woodshed, 40},   {m.bridgeWest, 16},
                               {m.bridgeEast, 16},          {m.wayside, 30}};
  for (Vec b : m.boulders) out.push_back({b, 12});
  return out;
}

}  // namespace

const Landmarks& TheLandmarks() {
  static const Landmarks m = LayOut();
  return m;
}

const std::vector<Clearing>& Clearings() {
  static const std::vector<Clearing> list = Clear();
  return list;
}

bool InClearing(Vec p, float margin) {
  for (const Clearing& c : Clearings())
    if (Length(p - c.centre) < c.radius + margin) return true;
  return false;
}

bool OnLawn(Vec p) {
  float ragged = 10 * ValueNoise(p.x / 9, p.y / 9, 812);
  for (const Clearing& c : Clearings())
    if (c.radius >= 30 && Length(p - c.centre) < c.radius - 4 - ragged) return true;
  return false;
}

}  // namespace fog
