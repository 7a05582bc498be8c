// Tests of drawings that the figures do not measure: the empty canopy and the hand-drawn icons.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "endings/endings.h"
#include "kit/figures.h"
#include "kit/image.h"
#include "kit/palette.h"
#include "sprites/sprites.h"

namespace {

// Pixels close to the boy's skin tones inside the canopy of a ship drawn at (50, 50), twice sprite size.
int SkinPixelsInCanopy(const Image& img) {
  int n = 0;
  for (int y = 28; y < 53; ++y)
    for (int x = 38; x < 63; ++x) {
      const Color& c = img.At(x, y);
      bool inside = (x + 0.5f - 50) * (x + 0.5f - 50) + (y + 0.5f - 40) * (y + 0.5f - 40) < 12 * 12;
      if (inside && (RgbDistance(c, ink::kSkin) < 30 || RgbDistance(c, ink::kTan) < 30)) ++n;
    }
  return n;
}

TEST(Painting, TheCanopyShowsTheBoyOnlyWhenHeIsAboard) {
  struct Case {
    bool smooth, aboard;
  };
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    Image img(100, 100);
    DrawShip(img, Frame{{50, 50}, 0, 2}, c.smooth, c.aboard);
    if (c.aboard) EXPECT_GT(SkinPixelsInCanopy(img), 20) << "smooth " << c.smooth;
    else EXPECT_EQ(SkinPixelsInCanopy(img), 0) << "smooth " << c.smooth;
  }
}

TEST(Painting, SmallIconsAreDrawnPixelByPixel) {
  for (int size : {16, 32}) {
    Image icon = PaintIcon(size);
    ASSERT_EQ(icon.w, size);
    ASSERT_EQ(icon.h, size);
    std::set<std::tuple<int, int, int, int>> colours;
    for (const Color& c : icon.px) colours.insert({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    // A shrunk painting blends every edge into dozens of in-between colours.
    EXPECT_LE(colours.size(), 12u) << size;
    EXPECT_EQ(icon.At(0, 0).a, 0) << "outside the disc, " << size;
    EXPECT_EQ(icon.At(size - 1, size - 1).a, 0) << "outside the disc, " << size;
    // The ship stands in the middle, lighter than the dark disc around it.
    EXPECT_GT(Luma255(icon.At(size / 2, size / 2)), 100) << size;
    EXPECT_LT(Luma255(icon.At(size / 8 + 1, size / 2)), 60) << "the disc at the left, " << size;
  }
}

}  // namespace
