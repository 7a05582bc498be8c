// Tests of the checks a painted picture passes before it is written: its size, and clean keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "check.h"
#include "kit/image.h"
#include "kit/palette.h"

namespace {

// A 4 x 3 picture entry; only its size and key matter to the checks.
Picture Entry(bool keyed) { return {"test.png", 4, 3, Format::PngRgba, keyed, nullptr, {}}; }

struct Pixel {
  int x, y;
  Color colour;
};

// A w x h picture of exact key black with a few pixels set.
Image Painted(int w, int h, const std::vector<Pixel>& pixels) {
  Image img(w, h, kKey);
  for (const Pixel& p : pixels) img.At(p.x, p.y) = p.colour;
  return img;
}

struct Case {
  const char* what;
  bool keyed;
  Image painted;
  std::string problem;  // "" when the picture may be written
};

const Color kVisible = Rgb(200, 40, 60);

TEST(PictureCheck, NamesEachFaultAndPassesGoodPictures) {
  const Case cases[] = {
      {"keyed, all key", true, Painted(4, 3, {}), ""},
      {"keyed, sprite pixels on key", true, Painted(4, 3, {{0, 0, kVisible}, {3, 2, ink::kOutline}}), ""},
      {"keyed, darkest channel just visible", true, Painted(4, 3, {{1, 1, Rgb(40, 0, 0)}}), ""},
      {"plain, near-black and translucent are its own business", false,
       Painted(4, 3, {{0, 0, Rgb(10, 10, 10)}, {1, 0, WithAlpha(kVisible, 0.5f)}, {2, 0, {0, 0, 0, 0}}}), ""},
      {"too narrow", false, Painted(3, 3, {}), "has the wrong size"},
      {"too tall", true, Painted(4, 4, {}), "has the wrong size"},
      {"right area, turned", false, Painted(3, 4, {}), "has the wrong size"},
      {"keyed, wrong size is told first", true, Painted(5, 3, {{0, 0, Rgb(10, 10, 10)}}), "has the wrong size"},
      {"keyed, near-black off the key", true, Painted(4, 3, {{2, 1, Rgb(39, 39, 39)}}),
       "has a near-black or translucent pixel at 2,1"},
      {"keyed, one step off the key", true, Painted(4, 3, {{3, 0, Rgb(0, 0, 1)}}),
       "has a near-black or translucent pixel at 3,0"},
      {"keyed, translucent sprite pixel", true, Painted(4, 3, {{0, 2, WithAlpha(kVisible, 0.99f)}}),
       "has a near-black or translucent pixel at 0,2"},
      {"keyed, see-through key where the key must be opaque", true, Painted(4, 3, {{1, 2, {0, 0, 0, 0}}}),
       "has a near-black or translucent pixel at 1,2"},
      {"keyed, the first fault in reading order is told", true,
       Painted(4, 3, {{0, 2, Rgb(5, 5, 5)}, {3, 1, Rgb(5, 5, 5)}}), "has a near-black or translucent pixel at 3,1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProblemWith(Entry(c.keyed), c.painted), c.problem) << c.what;
}

// The real sprite sheets pass the checks they are written under. The large pictures are left to the
// generator's own run: painting them here would make the tests slow in an unoptimised build.
TEST(PictureCheck, PassesEverySmallPictureOfTheCatalogue) {
  int painted = 0;
  for (const Picture& p : PictureCatalogue()) {
    if (p.w * p.h > 640 * 64) continue;
    EXPECT_EQ(ProblemWith(p, p.paint()), "") << p.file;
    ++painted;
  }
  EXPECT_GT(painted, 20);
}

}  // namespace
