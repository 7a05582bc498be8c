// Tests of the figures each picture must meet: the right figures are measured, and a picture that
// misses a target is caught.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue.h"
#include "kit/image.h"
#include "kit/palette.h"
#include "sprites/sprites.h"
#include "targets.h"

namespace {

const Picture& Entry(const std::string& file) {
  for (const Picture& p : PictureCatalogue())
    if (p.file == file) return p;
  static Picture none;
  ADD_FAILURE() << file << " is not in the catalogue";
  return none;
}

// Sprite figures read no other picture.
const Image& NoOtherPicture(const std::string& file) {
  ADD_FAILURE() << "a sprite's figure read " << file;
  static Image none;
  return none;
}

// The painted pictures of the catalogue, for figures that read the bullets and shots.
const Image& PaintedSprite(const std::string& file) {
  static std::map<std::string, Image> kept;
  auto it = kept.find(file);
  return it != kept.end() ? it->second : kept[file] = Entry(file).paint();
}

// A 144 x 48 explosion sheet with a small square of one colour in each cell: the kind that goes unnoticed.
Image SmallBlasts(Color c) {
  Image img(144, 48, kKey);
  for (int f = 0; f < 3; ++f)
    for (int y = 16; y < 32; ++y)
      for (int x = 16; x < 32; ++x) img.At(f * 48 + x, y) = c;
  return img;
}

// The figure whose name starts with `what`; fails the test when there is none.
Figure Named(const std::vector<Figure>& figures, const std::string& what) {
  for (const Figure& f : figures)
    if (f.what.starts_with(what)) return f;
  ADD_FAILURE() << "no figure " << what;
  return {what, 0, 1, 0};
}

// A keyed 12 x 12 snowflake: a plus of one colour on the key.
Image Flake(Color c) {
  Image img(12, 12, kKey);
  for (int i = 2; i < 10; ++i) img.At(i, 6) = img.At(6, i) = c;
  return img;
}

// A 48 x 64 balloon sheet: a filled disc of one colour.
Image Balloon(Color c) {
  Image img(48, 64, kKey);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if ((x - 24) * (x - 24) + (y - 22) * (y - 22) < 18 * 18) img.At(x, y) = c;
  return img;
}

// A sheet of the given size with one small yellow star per 16 x 16 cell: the old, thin hit spark.
Image ThinSparks() {
  Image img(128, 16, kKey);
  for (int d = 0; d < 8; ++d)
    for (int i = 5; i < 11; ++i) img.At(d * 16 + i, 8) = img.At(d * 16 + 8, i) = ink::kYellow;
  return img;
}

// The painted bullet sheet with the spiral ball's cell (52..64 x 0..12) cut down to a 6 x 6 square.
Image SmallSpiralBall() {
  Image img = PaintTekiDan1();
  for (int y = 0; y < 12; ++y)
    for (int x = 52; x < 64; ++x)
      if (x < 55 || x >= 61 || y < 3 || y >= 9) img.At(x, y) = kKey;
  return img;
}

struct Case {
  const char* file;
  const char* what;  // the figure's name, or its start
  Image painted;
  bool met;
};

TEST(PictureTargets, CatchAPictureThatMissesItsTarget) {
  const Case cases[] = {
      {"yuki.png", "snowflake: share of pixels above", Flake(Rgb(248, 248, 248)), false},
      {"yuki.png", "snowflake: share of pixels above", Flake(ink::kGrey), true},
      {"yuki.png", "snowflake: mean luma", Flake(ink::kGrey), true},
      {"yuki.png", "snowflake: mean luma", Flake(ink::kSlate), false},
      {"yuki.png", "snowflake: share of pixels above", PaintYuki(), true},
      {"jikibaku.png", "ship's explosion 1: sprite pixels", SmallBlasts(ink::kWhite), false},
      {"jikibaku.png", "ship's explosion 0: pixels above luma 200", SmallBlasts(ink::kWhite), false},
      {"jikibaku.png", "ship's explosion 2: edge in the navy outline", SmallBlasts(ink::kWhite), false},
      {"jikibaku.png", "ship's explosion 0: sprite pixels", PaintJikiBaku(), true},
      {"jikibaku.png", "ship's explosion 1: sprite pixels", PaintJikiBaku(), true},
      {"jikibaku.png", "ship's explosion 2: sprite pixels", PaintJikiBaku(), true},
      {"jikibaku.png", "ship's explosion 0: pixels above luma 200", PaintJikiBaku(), true},
      {"jikibaku.png", "ship's explosion 2: edge in the navy outline", PaintJikiBaku(), true},
      {"jikidanbaku.png", "hit spark 3: sprite pixels", ThinSparks(), false},
      {"jikidanbaku.png", "hit spark 3: edge in the navy outline", ThinSparks(), false},
      {"jikidanbaku.png", "hit spark 3: sprite pixels", PaintJikiDanBaku(), true},
      {"jikidanbaku.png", "hit spark 7: luma of the core", PaintJikiDanBaku(), true},
      {"jikidanbaku.png", "hit spark 7: edge in the navy outline", PaintJikiDanBaku(), true},
      {"tekidan1.png", "round bullet 4: sprite pixels", SmallSpiralBall(), false},
      {"tekidan1.png", "round bullet 4: edge in the navy outline", SmallSpiralBall(), false},
      {"tekidan1.png", "round bullet 4: sprite pixels", PaintTekiDan1(), true},
      {"tekidan1.png", "round bullet 4: edge in the navy outline", PaintTekiDan1(), true},
      {"tekidan1.png", "round bullet 0: sprite pixels", PaintTekiDan1(), true},
      {"tekidan1.png", "round bullet 5: white core pixels", PaintTekiDan1(), true},
      {"tekidan1.png", "round bullet 5: white core pixels", Image(96, 32, Rgb(64, 208, 240)), false},
      {"teki4.png", "boss's rim: warmth", PaintTeki4(), true},
      {"teki4.png", "boss's rim: warmth", Image(256, 64, ink::kViolet), false},
  };
  for (const Case& c : cases) {
    Figure f = Named(FiguresOf(Entry(c.file), c.painted, NoOtherPicture), c.what);
    EXPECT_EQ(f.Met(), c.met) << c.file << ": " << f.what << " " << f.value;
  }
}

TEST(PictureTargets, KeepTheBalloonOutOfTheBulletsAndShotsColours) {
  const Case cases[] = {
      {"fuusen.png", "balloon: share of its pixels near", Balloon(Rgb(248, 240, 200)), false},  // cream, as the shots
      {"fuusen.png", "balloon: share of its pixels near", Balloon(Rgb(64, 208, 240)), false},   // a cyan bullet's
      {"fuusen.png", "balloon: share of its pixels near", Balloon(ink::kRed), true},
      {"fuusen.png", "balloon: share of its pixels near", PaintFuusen(), true},
  };
  for (const Case& c : cases) {
    Figure f = Named(FiguresOf(Entry(c.file), c.painted, PaintedSprite), c.what);
    EXPECT_EQ(f.Met(), c.met) << c.file << ": " << f.what << " " << f.value;
  }
}

TEST(PictureTargets, MeasureEveryBulletAndEverySpark) {
  std::vector<Figure> bullets = FiguresOf(Entry("tekidan1.png"), PaintTekiDan1(), NoOtherPicture);
  for (int i = 0; i < 6; ++i) Named(bullets, "round bullet " + std::to_string(i) + ": sprite pixels");
  std::vector<Figure> sparks = FiguresOf(Entry("jikidanbaku.png"), PaintJikiDanBaku(), NoOtherPicture);
  for (int i = 0; i < 8; ++i) Named(sparks, "hit spark " + std::to_string(i) + ": sprite pixels");
  EXPECT_TRUE(FiguresOf(Entry("tama.png"), PaintTama(), NoOtherPicture).empty()) << "no targets, no figures";
}

TEST(PictureTargets, BackgroundRowsThePlayShows) {
  struct Case {
    int frame;
    int top;
  };
  const Case cases[] = {
      {0, 19200},     // the bottom 480 rows at the start
      {1, 19198},     // 1.968 rows a frame, to the nearest row
      {4000, 11328},  // the spiral phase begins
      {6000, 7392},   // and ends
      {9756, 0},      // the top: where the boss is fought
      {9757, 0},      // the scroll stops there
      {100000, 0},
  };
  for (const Case& c : cases) {
    Box view = BackgroundViewAt(c.frame);
    EXPECT_EQ(view.y0, c.top) << "frame " << c.frame;
    EXPECT_EQ(view.y1 - view.y0, 480) << "frame " << c.frame;
    EXPECT_EQ(view.x1 - view.x0, 640) << "frame " << c.frame;
  }
}

// Eighteen flat endings of the given colours.
PaintedPicture FlatEndings(const std::vector<Color>& colours) {
  auto kept = std::make_shared<std::vector<Image>>();
  for (Color c : colours) kept->push_back(Image(64, 48, c));
  return [kept](const std::string& file) -> const Image& {
    int n = 0;
    std::sscanf(file.c_str(), "ending%d.jpg", &n);
    return kept->at(n);
  };
}

TEST(PictureTargets, EndingsTogether) {
  // Eighteen bright colours, any two a whole step of 80 apart in at least one channel.
  std::vector<Color> apart;
  for (int r : {80, 160, 240})
    for (int g : {80, 160, 240})
      for (int b : {80, 240}) apart.push_back(Rgb(r, g, b));
  // Dark ones (luma 60 or below), any two 60 apart in a channel.
  const Color dark[7] = {Rgb(0, 0, 0),   Rgb(60, 0, 0),  Rgb(0, 60, 0), Rgb(0, 0, 60),
                         Rgb(60, 60, 0), Rgb(60, 0, 60), Rgb(0, 60, 60)};
  std::vector<Color> sixDark = apart, sevenDark = apart, twins = apart;
  for (int n = 0; n < 6; ++n) sixDark[n] = sevenDark[n] = dark[n];
  sevenDark[6] = dark[6];
  twins[17] = Rgb(240, 240, 95);  // 15 off ending 16, (240, 240, 80), in one channel
  struct Case {
    const char* what;
    std::vector<Color> colours;
    double dark, closest;
  };
  const Case cases[] = {
      {"all alike and dark", std::vector<Color>(18, Rgb(20, 20, 20)), 18, 0},
      {"all apart and bright", apart, 0, 80 / 3.0},
      {"six dark is the most", sixDark, 6, 20},
      {"seven dark is too many", sevenDark, 7, 20},
      {"two nearly alike", twins, 0, 5},
  };
  for (const Case& c : cases) {
    std::vector<Figure> f = EndingFigures(FlatEndings(c.colours));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_DOUBLE_EQ(f[0].value, c.dark) << c.what;
    EXPECT_NEAR(f[1].value, c.closest, 0.01) << c.what;
    EXPECT_EQ(f[0].Met(), c.dark <= 6) << c.what;
    EXPECT_EQ(f[1].Met(), c.closest >= 15) << c.what;
  }
}

}  // namespace
