// What the pictures must show in play, as figures measured on them when they are painted.
#include "targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backgrounds/backdrop.h"
#include "backgrounds/backgrounds.h"
#include "endings/endings.h"
#include "kit/figures.h"
#include "kit/palette.h"
#include "kit/spritekit.h"

namespace {

constexpr double kNoLimit = 1e9;

constexpr int kShipCell = 48;
constexpr size_t kFirstRoundBullet = 1;  // bullet 0 is the long needle

// The boss is fought once the background has climbed to its top.
constexpr int kLastScrollFrame = 9756;

// Bullets must stand off every sky: few spots of a sky may lie this close to a bullet's colour.
constexpr float kNearBullet = 60;
constexpr double kMostNearBullet = 0.05;

Box CellOf(const Picture& p, size_t i) {
  const Cell& c = p.cells[i];
  return CellBox(c.u0, c.v0, c.u1, c.v1, p.w, p.h);
}

const Picture& Entry(const std::string& file) {
  for (const Picture& p : PictureCatalogue())
    if (p.file == file) return p;
  std::fprintf(stderr, "picturegen: no picture %s in the catalogue\n", file.c_str());
  std::exit(1);
}

// The colours of the enemies' round bullets and the boss's chain orbs that catch the eye.
std::vector<Color> BulletColours(const PaintedPicture& other) {
  std::vector<Color> out;
  const Picture& rounds = Entry("tekidan1.png");
  for (size_t i = 0; i < rounds.cells.size(); ++i)
    for (Color c : BodyColours(other(rounds.file), CellOf(rounds, i), 0.10f, 100)) out.push_back(c);
  const Picture& chain = Entry("tekidan3.png");
  for (Color c : BodyColours(other(chain.file), CellOf(chain, 0), 0.10f, 100)) out.push_back(c);
  return out;
}

// The sunny day: a clear blue sky with some cloud, never so much that the land or the blue is lost; cool
// cloud no darker than middle grey and no brighter than the bullets' cores. The spiral phase (frames 4000
// to 6000) brings the densest fire, so its stretch of sky is held apart from the bullets' colours.
void SunnyFigures(const Image& img, const std::vector<Color>& bullets, std::vector<Figure>& out) {
  std::vector<Color> cloud(std::begin(kSunnyCloudTones), std::end(kSunnyCloudTones));
  double most = 0;
  for (int frame = 0; frame <= kLastScrollFrame + 100; frame += 100)
    most = std::max(most, static_cast<double>(ShareNear(img, BackgroundViewAt(frame), cloud, 1, 2)));
  out.push_back({"cloudiest view: share of the screen under cloud", most, 0, 0.40});
  const float grey = RelativeLuminance(Rgb(128, 128, 128)), core = RelativeLuminance(ink::kWhite);
  for (Color c : cloud) out.push_back({"cloud tone: relative luminance", RelativeLuminance(c), grey, core});
  Box sky{0, 0, kBackW, BackgroundViewAt(kLastScrollFrame).y1};
  out.push_back({"the sky at the top: mean saturation", MeanSaturation(img, sky), 0.35, 1});
  Box spiral{0, BackgroundViewAt(6000).y0, kBackW, BackgroundViewAt(4000).y1};
  out.push_back({"spiral phase's sky: share of spots near a bullet colour",
                 ShareNear(img, spiral, bullets, kNearBullet, 3), 0, kMostNearBullet});
}

void BackgroundFigures(const Picture& p, const Image& img, const PaintedPicture& other, std::vector<Figure>& out) {
  std::vector<Color> bullets = BulletColours(other);
  if (p.file == "back0.png") SunnyFigures(img, bullets, out);
  if (p.file == "back1.jpg") {
    // The boss fight and the ending's fade happen under the top of the misty sky: some colour and shape there.
    Box arena{0, 0, kBackW, 2000};
    out.push_back({"top 2000 rows: mean saturation (of 255)", 255 * MeanSaturation(img, arena), 40, 255});
    out.push_back({"top 2000 rows: luma spread", LumaSpread(img, arena), 18, 255});
  }
  double worst = 0;
  for (int frame = 0; frame <= kLastScrollFrame + 100; frame += 100)
    worst = std::max(worst, static_cast<double>(ShareNear(img, BackgroundViewAt(frame), bullets, kNearBullet, 4)));
  out.push_back({"worst view along the scroll: share of spots near a bullet colour", worst, 0, kMostNearBullet});
  // Each round bullet laid over every part of the sky: its white core must stand off what lies around it.
  const Picture& rounds = Entry("tekidan1.png");
  for (size_t i = kFirstRoundBullet; i < rounds.cells.size(); ++i)
    out.push_back({"round bullet " + std::to_string(i) + ": share of the sky its core stands off at 3:1",
                   ShareOfBulletsAtContrast(img, {0, 0, kBackW, kBackH}, other(rounds.file), CellOf(rounds, i), 8, 3),
                   0.9, 1});
  // A lost ship's smoke must read wherever it dies: its pale puffs on dark skies, their navy ring on light ones.
  const Picture& blast = Entry("jikibaku.png");
  Color smoke = RimColour(other(blast.file), CellOf(blast, 2), 2, kShipCell);
  out.push_back({"ship's smoke: share of the sky its body or outline stands off at 3:1",
                 ShareOfPatchesAtContrast(img, {0, 0, kBackW, kBackH}, kShipCell, {smoke, ink::kOutline}, 3), 0.99, 1});
  // The boss's warm rim, just inside its outline, against the sky where it is fought.
  const Picture& boss = Entry("teki4.png");
  Color rim = RimColour(other(boss.file), CellOf(boss, 0), 2, 5);
  out.push_back({"boss's rim against the top of the sky: colour distance",
                 RgbDistance(rim, MeanColour(img, BackgroundViewAt(kLastScrollFrame))), 90, kNoLimit});
}

// Pixels of the box above a luma level (the key, black, never is).
double CountLumaAbove(const Image& img, Box box, float level) {
  return ShareLumaAbove(img, box, level) * (box.x1 - box.x0) * (box.y1 - box.y0);
}

// Every round bullet fills at least half its cell, with a white core and a saturated rim; the
// spiral ball, the one that comes in the densest pattern, fills 100 pixels and wears the navy outline.
void BulletFigures(const Picture& p, const Image& img, std::vector<Figure>& out) {
  const size_t kSpiral = 4;
  for (size_t i = 0; i < p.cells.size(); ++i) {
    Box cell = CellOf(p, i);
    std::string name = "round bullet " + std::to_string(i) + ": ";
    int area = (cell.x1 - cell.x0) * (cell.y1 - cell.y0);
    out.push_back({name + "sprite pixels", static_cast<double>(OpaqueCount(img, cell)),
                   i == kSpiral ? 100.0 : area / 2.0, static_cast<double>(area)});
    out.push_back({name + "white core pixels", CountLumaAbove(img, cell, 235), 1, kNoLimit});
    out.push_back({name + "share of saturated pixels", ShareSaturated(img, cell, 0.5f), 0.25, 1});
    if (i == kSpiral) out.push_back({name + "edge in the navy outline", EdgeShare(img, cell, ink::kOutline), 1, 1});
  }
}

// A hit on the boss shows as a burst that fills its cell, white in the middle, ringed in navy.
void SparkFigures(const Picture& p, const Image& img, std::vector<Figure>& out) {
  for (size_t i = 0; i < p.cells.size(); ++i) {
    Box cell = CellOf(p, i);
    std::string name = "hit spark " + std::to_string(i) + ": ";
    int area = (cell.x1 - cell.x0) * (cell.y1 - cell.y0);
    out.push_back({name + "sprite pixels", static_cast<double>(OpaqueCount(img, cell)), area / 2.0, kNoLimit});
    int cx = (cell.x0 + cell.x1) / 2, cy = (cell.y0 + cell.y1) / 2;
    out.push_back({name + "luma of the core", MeanLuma(img, {cx - 1, cy - 1, cx + 1, cy + 1}), 235, 255});
    out.push_back({name + "edge in the navy outline", EdgeShare(img, cell, ink::kOutline), 1, 1});
  }
}

// A lost ship must be seen: three pictures that fill their cells, a big bright flash, smoke ringed in navy.
void ShipBlastFigures(const Picture& p, const Image& img, std::vector<Figure>& out) {
  for (size_t i = 0; i < p.cells.size(); ++i)
    out.push_back({"ship's explosion " + std::to_string(i) + ": sprite pixels",
                   static_cast<double>(OpaqueCount(img, CellOf(p, i))), 600, kNoLimit});
  out.push_back({"ship's explosion 0: pixels above luma 200", CountLumaAbove(img, CellOf(p, 0), 200), 900, kNoLimit});
  out.push_back({"ship's explosion 2: edge in the navy outline", EdgeShare(img, CellOf(p, 2), ink::kOutline), 1, 1});
}

void WeatherFigures(const Picture& p, const Image& img, const PaintedPicture& other, std::vector<Figure>& out) {
  Box whole{0, 0, p.w, p.h};
  if (p.file == "yuki.png") {
    // The flakes fall above the bullets: mid blue-grey, only a small pale heart.
    double sprite = std::max(1, OpaqueCount(img, whole));
    out.push_back({"snowflake: share of pixels above luma 200", CountLumaAbove(img, whole, 200) / sprite, 0, 0.15});
    out.push_back({"snowflake: mean luma", Luma255(MeanSpriteColour(img, whole)), 110, 190});
  }
  if (p.file == "fuusen.png") {
    // Balloons far off are drawn a few pixels wide, where only their colour tells them from bullets and shots.
    std::vector<Color> fire = BulletColours(other);
    const Picture& shots = Entry("tama.png");
    for (size_t i = 0; i < shots.cells.size(); ++i)
      for (Color c : BodyColours(other(shots.file), CellOf(shots, i), 0.10f, 100)) fire.push_back(c);
    Box body{0, 0, p.w, p.w};
    double near = ShareNear(img, body, fire, kNearBullet, 1) * p.w * p.w / std::max(1, OpaqueCount(img, body));
    out.push_back({"balloon: share of its pixels near a bullet or shot colour", near, 0, 0.02});
  }
}

}  // namespace

Box BackgroundViewAt(int frame) {
  constexpr int kViewH = 480;
  int top = std::max(0, static_cast<int>(std::floor(kBackH - kViewH - frame * 1.968 + 0.5)));
  return {0, top, kBackW, top + kViewH};
}

bool FiguresRead(const std::string& file) {
  return file == "tekidan1.png" || file == "jikibaku.png" || file == "tama.png" || file == "tekidan3.png" ||
         file == "teki4.png" || file.starts_with("ending");
}

std::vector<Figure> FiguresOf(const Picture& p, const Image& img, const PaintedPicture& other) {
  std::vector<Figure> out;
  if (p.file.starts_with("back")) BackgroundFigures(p, img, other, out);
  if (p.file == "tekidan1.png") BulletFigures(p, img, out);
  if (p.file == "jikidanbaku.png") SparkFigures(p, img, out);
  if (p.file == "jikibaku.png") ShipBlastFigures(p, img, out);
  if (p.file == "yuki.png" || p.file == "fuusen.png") WeatherFigures(p, img, other, out);
  if (p.file == "teki4.png") {
    Color rim = RimColour(img, CellOf(p, 0), 2, 5);
    out.push_back({"boss's rim: warmth (red less blue)", 255 * (rim.r - rim.b), 40, kNoLimit});
  }
  if (p.file.starts_with("ending")) out.push_back({"mean luma", MeanLuma(img, {0, 0, p.w, p.h}), 0, 255});
  return out;
}

std::vector<Figure> EndingFigures(const PaintedPicture& other) {
  std::vector<const Image*> endings;
  for (int n = 0; n < kEndingCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ending%02d.jpg", n);
    endings.push_back(&other(name));
  }
  int dark = 0;
  for (const Image* e : endings) dark += MeanLuma(*e, {0, 0, e->w, e->h}) <= 60;
  double closest = kNoLimit;
  for (size_t a = 0; a < endings.size(); ++a)
    for (size_t b = a + 1; b < endings.size(); ++b)
      closest = std::min(closest, static_cast<double>(PictureDifference(*endings[a], *endings[b])));
  // Night skies are lovely, but not as eight rewards of eighteen; and no two endings look alike.
  return {{"endings with a mean luma of 60 or below", static_cast<double>(dark), 0, 6},
          {"the two most alike endings: mean difference", closest, 15, kNoLimit}};
}
