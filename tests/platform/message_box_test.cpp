// The desktop host's message box picture: the game's texts in its own font, laid out to fit, compared
// with the reference drawing; and screenshots of the real window compared with the drawings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/sdl/box_font.h"
#include "platform/sdl/message_box.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The first box of a start without a sound device, as it must look over the still black window.
constexpr const char* kCaption = "ERROR";
constexpr const char* kText = "MasteringVoiceの作成に失敗しました";
constexpr const char* kReference = HOSHIKUZU_SOURCE_DIR "/tests/platform/message_box_reference.png";

std::vector<uint32_t> ReferenceDrawing() {
  std::ifstream in(kReference, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture picture;
  std::string error;
  EXPECT_TRUE(DecodePicture(bytes, &picture, &error)) << kReference << ": " << error;
  EXPECT_EQ(picture.width, kWidth);
  EXPECT_EQ(picture.height, kHeight);
  std::vector<uint32_t> pixels(picture.pixels.begin(), picture.pixels.end());
  for (uint32_t& p : pixels) p |= 0xFF000000u;
  return pixels;
}

// Pixels that differ, with the first of them named; the picture is kept as a PNG beside the test.
void ExpectSamePicture(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                       const std::string& keepAs) {
  ASSERT_EQ(actual.size(), expected.size());
  size_t differ = 0, first = actual.size();
  for (size_t i = 0; i < actual.size(); ++i) {
    if ((actual[i] & 0xFFFFFFu) == (expected[i] & 0xFFFFFFu)) continue;
    if (differ++ == 0) first = i;
  }
  if (differ == 0) return;
  std::string path = testing::TempDir() + keepAs;
  WritePngFile(path, actual.data(), kWidth, kHeight, kWidth, false);
  ADD_FAILURE() << differ << " pixels differ from the reference drawing, the first at (" << first % kWidth << ", "
                << first / kWidth << "); the picture is in " << path;
}

TEST(MessageBox, MatchesTheReferenceDrawing) {
  std::vector<uint32_t> picture;
  DrawMessageBox(nullptr, kCaption, kText, &picture);
  ExpectSamePicture(picture, ReferenceDrawing(), "message_box_drawn.png");
}

// Every character the game's texts use is in the embedded font, not the replacement glyph.
TEST(MessageBox, CarriesTheGlyphsOfTheGamesTexts) {
  const char32_t* texts[] = {U"テクスチャ読み込みに失敗しました",
                             U"g_FrameNo の値が例外です。",
                             U"警告",
                             U"WAV波形データがありません",
                             U"XAudio2の作成に失敗しました",
                             U"ID3DXLineインスタンスの生成に失敗しました",
                             U"アンチエイリアスの設定に失敗しました"};
  const BoxGlyph& replacement = FindBoxGlyph(0xFFFD);
  EXPECT_EQ(replacement.character, 0xFFFDu);
  for (const char32_t* text : texts) {
    for (const char32_t* c = text; *c != 0; ++c) {
      const BoxGlyph& glyph = FindBoxGlyph(*c);
      EXPECT_EQ(glyph.character, static_cast<uint32_t>(*c)) << std::hex << static_cast<uint32_t>(*c);
      EXPECT_EQ(glyph.width, *c < 0x80 ? 8 : 16) << std::hex << static_cast<uint32_t>(*c);
    }
  }
  EXPECT_EQ(&FindBoxGlyph(0x1F31F), &replacement) << "a character the texts never use";
}

// A long text, with and without spaces, is broken into lines inside the screen; the frame behind is
// darkened, never hidden, and the button sits inside the box.
TEST(MessageBox, FitsLongTextsOnTheScreen) {
  std::vector<uint32_t> frame(kWidth * kHeight, 0xFFC08040u);
  std::string spaced, unspaced;
  for (int k = 0; k < 30; ++k) spaced += "word" + std::to_string(k) + " ", unspaced += "失敗";
  for (const std::string& text : {spaced, unspaced, std::string("a\nb\nc"), std::string("\xFF\xC0 bad bytes")}) {
    std::vector<uint32_t> picture;
    MessageBoxLayout layout = DrawMessageBox(frame.data(), "ERROR", text, &picture);
    const BoxRect& box = layout.box;
    EXPECT_GE(box.x, 0) << text;
    EXPECT_LE(box.x + box.width, kWidth) << text;
    EXPECT_GE(box.y, 0) << text;
    EXPECT_LE(box.y + box.height, kHeight) << text;
    EXPECT_TRUE(box.Contains(layout.button.x, layout.button.y)) << text;
    EXPECT_TRUE(box.Contains(layout.button.x + layout.button.width - 1, layout.button.y + layout.button.height - 1));
    EXPECT_EQ(picture[0], 0xFF604020u) << "outside the box the frame shows at half brightness";
  }
  std::vector<uint32_t> picture;
  int oneLine = DrawMessageBox(nullptr, "ERROR", "a", &picture).box.height;
  EXPECT_EQ(DrawMessageBox(nullptr, "ERROR", "a\nb\nc", &picture).box.height, oneLine + 40);
  EXPECT_GT(DrawMessageBox(nullptr, "ERROR", unspaced, &picture).box.height, oneLine) << "no spaces, still broken";
}

// The screenshot of the real window that tests/desktop/message_box_test.sh took under Xvfb (the xwd
// dump's last 640 × 480 × 4 bytes, blue, green, red, pad), kept as a PNG where asked.
std::vector<uint32_t> Screenshot() {
  const char* path = std::getenv("HOSHIKUZU_BOX_SCREENSHOT");
  EXPECT_NE(path, nullptr) << "set HOSHIKUZU_BOX_SCREENSHOT to the xwd dump of the window";
  if (path == nullptr) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(bytes.size(), size_t{kWidth * kHeight * 4});
  if (bytes.size() < size_t{kWidth * kHeight * 4}) return {};
  const uint8_t* p = bytes.data() + bytes.size() - kWidth * kHeight * 4;
  std::vector<uint32_t> screen(kWidth * kHeight);
  for (size_t i = 0; i < screen.size(); ++i, p += 4) screen[i] = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
  if (const char* keep = std::getenv("HOSHIKUZU_BOX_SCREENSHOT_PNG")) {
    WritePngFile(keep, screen.data(), kWidth, kHeight, kWidth, false);
  }
  return screen;
}

// Run by tests/desktop/message_box_test.sh: the box on the screen is the drawing.
TEST(MessageBoxOnScreen, DISABLED_MatchesTheReferenceDrawing) {
  ExpectSamePicture(Screenshot(), ReferenceDrawing(), "message_box_screen.png");
}

// Run by the same script after the game's two boxes about the sound: the third says in plain words that
// the game goes on without it, with SDL's reason (HOSHIKUZU_BOX_REASON, as the game wrote it on
// standard error).
TEST(MessageBoxOnScreen, DISABLED_SaysThereIsNoSound) {
  const char* reason = std::getenv("HOSHIKUZU_BOX_REASON");
  ASSERT_NE(reason, nullptr) << "set HOSHIKUZU_BOX_REASON to SDL's reason";
  std::vector<uint32_t> drawing;
  DrawMessageBox(nullptr, "hoshikuzu", std::string("No sound device: the game plays on without sound\n") + reason,
                 &drawing);
  ExpectSamePicture(Screenshot(), drawing, "no_sound_box_screen.png");
}

}  // namespace
