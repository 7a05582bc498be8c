// Tests of the measurements made on painted pictures, on small pictures whose figures are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/figures.h"
#include "kit/image.h"
#include "kit/palette.h"

namespace {

// A picture from rows of letters: '.' the key, 'n' navy outline, 'w' white, 'p' pink, 'g' mid grey,
// 'c' cyan, 'b' near black (not the key).
Image Drawn(const std::vector<std::string>& rows) {
  // The width comes from the first row, and every row is read to that width. Spots that are not
  // set stay exact key black.
  Image img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), kKey);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Any letter outside the legend, such as '.' or 'P', leaves the key in place.
      switch (rows[y][x]) {
        case 'n': img.At(x, y) = ink::kOutline; break;
        case 'w': img.At(x, y) = Rgb(248, 248, 248); break;
        case 'p': img.At(x, y) = Rgb(240, 104, 176); break;
        case 'g': img.At(x, y) = Rgb(128, 128, 128); break;
        case 'c': img.At(x, y) = Rgb(64, 208, 240); break;
        case 'b': img.At(x, y) = Rgb(8, 0, 0); break;
        default: break;
      }
    }
  return img;
}

Box Whole(const Image& img) { return {0, 0, img.w, img.h}; }

// A ball of a bullet: white core, pink rim, navy outline, key around.
// clang-format off
const std::vector<std::string> kBall = {
    ".......",
    "..nnn..",
    ".nppPn.",
    ".npwpn.",
    ".nppPn.",
    "..nnn..",
    ".......",
};
// clang-format on

TEST(Figures, BrightnessOfAPicture) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // These are the expected mean luma over the box and the share of its pixels above luma 200.
    float meanLuma, shareAbove200;
  };
  // Key black counts as luma 0 in the mean. "half white" averages 248 and 0 to 124, and "one white
  // of four" gives (248 + 0 + 128 + 128) / 4 = 126.
  const Case cases[] = {
      {"all key", {"..", ".."}, 0, 0},
      {"half white", {"ww", ".."}, 124, 0.5f},
      {"grey is not bright", {"gg", "gg"}, 128, 0},
      {"one white of four", {"w.", "gg"}, 126, 0.25f},
  };
  for (const Case& c : cases) {
    Image img = Drawn(c.rows);
    EXPECT_NEAR(MeanLuma(img, Whole(img)), c.meanLuma, 0.6f) << c.what;
    EXPECT_FLOAT_EQ(ShareLumaAbove(img, Whole(img), 200), c.shareAbove200) << c.what;
  }
  Image img = Drawn({"ww", ".."});
  // The box {-5, -5, 50, 1} clips to the top row, which is two whites, so the mean is 248.
  EXPECT_NEAR(MeanLuma(img, {-5, -5, 50, 1}), 248, 0.6f) << "a box beyond the picture is clipped to it";
  // The box {1, 1, 1, 5} has zero width, and the mean of no pixels comes out as 0.
  EXPECT_EQ(MeanLuma(img, {1, 1, 1, 5}), 0) << "an empty box";
}

TEST(Figures, SpotsNearColours) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Color> colours;
    int step;
    float share;
  };
  const Color cyan = Rgb(64, 208, 240), pink = Rgb(240, 104, 176);
  // A spot counts when it lies within distance 60 of any listed colour. At step 2 the spots are
  // (0,0), (2,0), (0,2) and (2,2), all cyan, so the share is 1. Grey moved 35 on each channel is
  // about 60.6 away, past the limit; moved 34 it is about 58.9 away, inside it.
  const Case cases[] = {
      {"no colours", {"cc", "cc"}, {}, 1, 0},
      {"the colour itself", {"cg", "gg"}, {cyan}, 1, 0.25f},
      {"any of several", {"cp", "gg"}, {cyan, pink}, 1, 0.5f},
      {"the grid skips every other spot", {"cgcg", "gggg", "cgcg", "gggg"}, {cyan}, 2, 1},
      {"near but beyond 60 does not count", {"g"}, {Rgb(128 + 35, 128 + 35, 128 + 35)}, 1, 0},
      {"within 60 counts", {"g"}, {Rgb(128 + 34, 128 + 34, 128 + 34)}, 1, 1},
  };
  for (const Case& c : cases) {
    Image img = Drawn(c.rows);
    EXPECT_FLOAT_EQ(ShareNear(img, Whole(img), c.colours, 60, c.step), c.share) << c.what;
  }
}

TEST(Figures, LumaSpread) {
  const Image flat = Drawn({"gg", "gg"}), halves = Drawn({"ww", ".."});
  EXPECT_NEAR(LumaSpread(flat, Whole(flat)), 0, 0.01f);
  EXPECT_NEAR(LumaSpread(halves, Whole(halves)), 124, 0.01f);  // half at 248, half black: 124 either side
  // The top row alone is all white, so it has no spread.
  EXPECT_NEAR(LumaSpread(halves, {0, 0, 2, 1}), 0, 0.01f);
}

TEST(Figures, ContrastRatio) {
  // The ratio is the lighter relative luminance plus 0.05 over the darker plus 0.05. White over
  // black is 1.05 / 0.05 = 21. White 248 over grey 128 is about 3.72, just above the 3:1 the
  // targets use.
  EXPECT_NEAR(ContrastRatio(Rgb(255, 255, 255), Rgb(0, 0, 0)), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0f, 0.01f);  // either way round
  EXPECT_NEAR(ContrastRatio(Rgb(128, 128, 128), Rgb(128, 128, 128)), 1.0f, 1e-5f);
  EXPECT_NEAR(ContrastRatio(Rgb(248, 248, 248), Rgb(128, 128, 128)), 3.72f, 0.01f);
  // Green counts far more than blue in how bright a colour looks.
  EXPECT_GT(ContrastRatio(Rgb(0, 255, 0), Rgb(0, 0, 0)), 3 * ContrastRatio(Rgb(0, 0, 255), Rgb(0, 0, 0)));
}

// A patch counts when any listed colour stands off it at the ratio. White against the white patch
// is 1:1 but against grey it is 3.72, so white alone counts half the patches, and 3.72 falls short
// of 4.
TEST(Figures, PatchesAColourStandsOff) {
  // Two 2 x 2 patches, white and mid grey; the fifth column is no whole patch and is left out.
  const Image img = Drawn({"wwggw", "wwggw"});
  const Color white = Rgb(248, 248, 248), grey = Rgb(128, 128, 128);
  const struct {
    const char* what;
    std::vector<Color> colours;
    float ratio, share;
  } cases[] = {
      {"navy stands off both", {ink::kOutline}, 3, 1},
      {"white only off the grey", {white}, 3, 0.5f},
      {"nothing at a ratio of 4", {white}, 4, 0},
      {"either of two colours will do", {white, grey}, 3, 1},
      {"no colours", {}, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ShareOfPatchesAtContrast(img, Whole(img), 2, c.colours, c.ratio), c.share) << c.what;
}

// At step 3 the bullet is laid at two places. The bare white core stands off the navy half but not
// the white half, so one place of two counts.
TEST(Figures, BulletsLaidOverASky) {
  // A white-cored bullet of 3 x 3 over a sky half navy, half white: two places at a step of 3.
  const Image sky = Drawn({"nnnwww", "nnnwww", "nnnwww"});
  const struct {
    const char* what;
    std::vector<std::string> bullet;
    int step;
    float share;
  } cases[] = {
      {"bare: it reads on the navy half only", {"...", ".w.", "..."}, 3, 0.5f},
      {"ringed in navy to its edge: on both", {".n.", "nwn", ".n."}, 3, 1},
      {"ringed on two sides: the white half's mean is too bright still", {"...", "nwn", "..."}, 3, 0.5f},
      {"a pink core: too dark for the white half too", {"...", ".p.", "..."}, 3, 0.5f},
      {"its brightest pixel is its core, grey corners or not", {"g.g", ".w.", "g.g"}, 3, 0.5f},
      {"every place at a step of 1: the ring straddles the halves", {"...", ".w.", "..."}, 1, 0.5f},
  };
  for (const auto& c : cases) {
    Image sheet = Drawn(c.bullet);
    EXPECT_FLOAT_EQ(ShareOfBulletsAtContrast(sky, Whole(sky), sheet, Whole(sheet), c.step, 3), c.share) << c.what;
  }
}

TEST(Figures, SpritePixelsAndTheirEdge) {
  Image ball = Drawn(kBall);
  // 'P' is not a letter of the legend: it stays key, a hole in the rim.
  EXPECT_EQ(OpaqueCount(ball, Whole(ball)), 19);
  // An edge pixel is an opaque one with key directly beside it. That covers the 12 navy and the
  // three pinks that touch a hole, so the share is 12 of 15.
  EXPECT_FLOAT_EQ(EdgeShare(ball, Whole(ball), ink::kOutline), 12.0f / 15) << "the holes put pink on the edge";
  Image whole = Drawn({".....", ".nnn.", ".nwn.", ".nnn.", "....."});
  EXPECT_FLOAT_EQ(EdgeShare(whole, Whole(whole), ink::kOutline), 1);
  EXPECT_FLOAT_EQ(EdgeShare(whole, Whole(whole), Rgb(248, 248, 248)), 0);
  Color inside = RimColour(whole, Whole(whole), 2, 5);
  EXPECT_NEAR(inside.r * 255, 248, 0.5f) << "step 2 is the white inside the outline";
  Color edge = RimColour(whole, Whole(whole), 1, 1);
  EXPECT_NEAR(edge.b * 255, 48, 0.5f) << "step 1 is the outline";
  Image atBorder = Drawn({"ww", "ww"});
  EXPECT_FLOAT_EQ(EdgeShare(atBorder, Whole(atBorder), Rgb(248, 248, 248)), 1) << "the cell's border is an edge";
  Image nearBlack = Drawn({"b."});
  EXPECT_EQ(OpaqueCount(nearBlack, Whole(nearBlack)), 1) << "only the exact key is see-through";
}

TEST(Figures, ColoursThatCatchTheEye) {
  Image ball = Drawn(kBall);
  // The white is 1 of 19 sprite pixels, about 5.3 %. That falls under a 0.10 share but over 0.05,
  // which is why the white core joins at 0.05.
  std::vector<Color> bright = BodyColours(ball, Whole(ball), 0.10f, 100);
  ASSERT_EQ(bright.size(), 1u) << "pink only: the outline is dark, the single white below 10 %";
  EXPECT_NEAR(bright[0].r * 255, 240, 0.5f);
  EXPECT_EQ(BodyColours(ball, Whole(ball), 0.05f, 100).size(), 2u) << "with the white core";
  EXPECT_EQ(BodyColours(ball, Whole(ball), 0.05f, 0).size(), 3u) << "with the outline";
  // A box of key only yields no colours.
  EXPECT_TRUE(BodyColours(Drawn({".."}), {0, 0, 2, 1}, 0.1f, 0).empty());
}

TEST(Figures, Saturation) {
  // Saturation is (max − min) / max, and it is 0 for black or grey. Pink gives 1 − 104/240, about
  // 0.57; the grey and the equal-channel white give 0, so the mean over the three non-key pixels
  // is a third of that. Only pink passes 0.5, which gives a share of 1/3.
  EXPECT_FLOAT_EQ(Saturation(Rgb(255, 0, 0)), 1);
  EXPECT_FLOAT_EQ(Saturation(Rgb(128, 128, 128)), 0);
  EXPECT_FLOAT_EQ(Saturation(Rgb(0, 0, 0)), 0);
  Image img = Drawn({"pg", "w."});
  EXPECT_NEAR(MeanSaturation(img, Whole(img)), (1 - 104.0f / 240) / 3, 1e-4f) << "the key is left out";
  EXPECT_FLOAT_EQ(ShareSaturated(img, Whole(img), 0.5f), 1.0f / 3);
}

TEST(Figures, HowAlikeTwoPicturesLook) {
  // The result is the mean per-channel difference. Half the rows differ by 255, so "halves" gives
  // 127.5.
  Image black(16, 16, Rgb(0, 0, 0)), white(16, 16, Rgb(255, 255, 255)), halves(16, 16, Rgb(0, 0, 0));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) halves.At(x, y) = Rgb(255, 255, 255);
  EXPECT_FLOAT_EQ(PictureDifference(black, black), 0);
  EXPECT_NEAR(PictureDifference(black, white), 255, 0.01f);
  EXPECT_NEAR(PictureDifference(black, halves), 127.5f, 0.01f);
  EXPECT_FLOAT_EQ(PictureDifference(black, Image(8, 16)), 255) << "pictures of two sizes are unlike";
}

}  // namespace
