// Tests that the sheet layout the game and the generator share gives every painted cell texels of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "kit/spritekit.h"
#include "sprite/sheet_layout.h"

namespace {

// A sheet pairs a catalogue file with the UV rectangles the game draws from it, held as pointers
// to rows of the shared tables.
struct Sheet {
  std::string file;
  std::vector<const float*> cells;  // {left u, top v, right u, bottom v} each
};

template <size_t N>
std::vector<const float*> RowsOf(const float (&uv)[N][4]) {
  std::vector<const float*> out;
  for (const auto& rect : uv) out.push_back(rect);
  return out;
}

std::vector<Sheet> Sheets() {
  // The two exhaust rows share gas.png, so both are joined into one list. That way no cell of
  // either row may overlap a cell of the other.
  std::vector<const float*> exhaust = RowsOf(kExhaustUV[0]);
  for (const auto& rect : kExhaustUV[1]) exhaust.push_back(rect);
  return {{"tama.png", RowsOf(kShotUV)},
          {"tekidan1.png", RowsOf(kBulletUV)},
          {"tekidan2.png", RowsOf(kMissileUV)},
          {"gas.png", exhaust},
          {"teki41.png", {kBossFlashUV, kBossPupilUV}}};
}

const Picture& Find(const std::string& file) {
  for (const Picture& p : PictureCatalogue())
    if (p.file == file) return p;
  ADD_FAILURE() << file << " is not in the catalogue";
  // The failure is recorded and an empty picture is returned, so the test goes on past an unlisted
  // file.
  static const Picture kNone{};
  return kNone;
}

// Boxes are half-open, so two boxes that only share an edge, one's x1 equal to the other's x0, do
// not overlap.
bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(SheetLayout, GivesEachCellTexelsOfItsOwnInsideItsSheet) {
  for (const Sheet& sheet : Sheets()) {
    const Picture& p = Find(sheet.file);
    std::vector<Box> boxes;
    for (const float* uv : sheet.cells) boxes.push_back(CellBox(uv[0], uv[1], uv[2], uv[3], p.w, p.h));
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= p.w && b.y1 <= p.h) << sheet.file << " cell " << i;
      EXPECT_TRUE(b.x0 < b.x1 && b.y0 < b.y1) << sheet.file << " cell " << i << " is empty";
      // Each box is tried against every earlier one, so each pair is checked once.
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(boxes[j], b)) << sheet.file << " cells " << j << ", " << i;
    }
  }
}

// The score bar's digits and the title's squares stay apart and on their pictures.
TEST(SheetLayout, KeepsDigitsAndStageSquaresApartOnTheirPictures) {
  for (int i = 0; i < 10; ++i) {
    Box a{kDigitX[i], kDigitTop, kDigitX[i] + kDigitWidth, kDigitTop + kDigitHeight};
    // Each digit must lie between x 0 and 640 and end by row 32.
    EXPECT_TRUE(a.x0 >= 0 && a.y1 <= 32 && a.x1 <= 640) << "digit " << i;
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(a, {kDigitX[j], kDigitTop, kDigitX[j] + kDigitWidth, kDigitTop + kDigitHeight}))
          << "digits " << j << ", " << i;
  }
  // A step longer than the cursor keeps neighbouring cursor places apart. The fourth place, three
  // steps down, must end by row 480.
  EXPECT_GT(kCursorStep, kCursorSize);
  EXPECT_LE(kCursorTop + 3 * kCursorStep + kCursorSize, 480);
  EXPECT_LE(kGaugeBottom, 32);
}

}  // namespace
