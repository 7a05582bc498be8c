// Pictures decoded ahead on the worker: the same pixels as a decode in place, only the pictures asked for
// last, and nothing when the bytes do not decode.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx.h"
#include "platform/picture.h"
#include "platform/picture_ahead.h"
#include "platform/resources.h"
#include "tests/support/fixtures.h"

namespace {

using Bytes = std::span<const uint8_t>;

void Ask(PictureAhead& ahead, std::initializer_list<Bytes> pictures) {
  std::vector<Bytes> list(pictures);
  ahead.Prepare(list);
}

Picture InPlace(std::span<const uint8_t> bytes) {
  Picture picture;
  std::string error;
  EXPECT_TRUE(DecodePicture(bytes, &picture, &error)) << error;
  return picture;
}

void ExpectSamePicture(const Picture& got, const Picture& expected) {
  EXPECT_EQ(got.width, expected.width);
  EXPECT_EQ(got.height, expected.height);
  EXPECT_EQ(got.hasAlpha, expected.hasAlpha);
  EXPECT_TRUE(got.pixels == expected.pixels);
}

TEST(PictureAhead, HasAWorkerWhereThereAreThreads) { EXPECT_TRUE(PictureAhead::Threaded()); }

// Without a worker, as in the browser: the pictures are decoded a slice at a time, a take finishes the one
// it wants, and the pixels are the same either way.
TEST(PictureAhead, WithoutAWorkerSlicesGiveTheSamePixels) {
  Bytes sprite = FindResource("RCDATA", 119), back = FindResource("RCDATA", 107), ending = FindResource("RCDATA", 155);
  PictureAhead ahead(false);
  Ask(ahead, {sprite, back, ending});
  // Slices too short to finish anything still move on; many finish the sprite and begin the background.
  for (int k = 0; k < 50; ++k) ahead.Slice(0);
  Picture picture;
  ASSERT_TRUE(ahead.Take(sprite, &picture));
  ExpectSamePicture(picture, InPlace(sprite));
  ASSERT_TRUE(ahead.Take(back, &picture));  // the rest of it, at once
  ExpectSamePicture(picture, InPlace(back));
  ahead.Slice(10);  // all that is left: the ending
  ASSERT_TRUE(ahead.Take(ending, &picture));
  ExpectSamePicture(picture, InPlace(ending));
  EXPECT_FALSE(ahead.Take(back, &picture));
}

// PNG and JPEG resources asked for together, each taken in turn: the first at once (the take waits), the
// later ones mostly after the worker is done with them.
TEST(PictureAhead, TakesTheSamePixelsAsADecodeInPlace) {
  Bytes title = FindResource("RCDATA", 101), ending = FindResource("RCDATA", 155), back = FindResource("RCDATA", 108);
  ASSERT_FALSE(title.empty() || ending.empty() || back.empty());
  PictureAhead ahead;
  Ask(ahead, {title, ending, back});
  for (Bytes bytes : {title, ending, back}) {
    Picture picture;
    ASSERT_TRUE(ahead.Take(bytes, &picture));
    ExpectSamePicture(picture, InPlace(bytes));
    // Taken once: the next texture of those bytes decodes them itself.
    EXPECT_FALSE(ahead.Take(bytes, &picture));
  }
}

TEST(PictureAhead, KeepsOnlyThePicturesAskedForLast) {
  Bytes sprite = FindResource("RCDATA", 119), first = FindResource("RCDATA", 108), second = FindResource("RCDATA", 155);
  PictureAhead ahead;
  // The cursor run round the stages: each ask gives up what is not asked for again, begun or not, and
  // keeps what is (named twice, it is one picture).
  for (int k = 0; k < 3; ++k) {
    Ask(ahead, {sprite, first});
    Ask(ahead, {sprite, second, sprite});
  }
  Picture picture;
  EXPECT_FALSE(ahead.Take(first, &picture));
  ASSERT_TRUE(ahead.Take(second, &picture));
  ExpectSamePicture(picture, InPlace(second));
  ASSERT_TRUE(ahead.Take(sprite, &picture));
  ExpectSamePicture(picture, InPlace(sprite));
  EXPECT_FALSE(ahead.Take(sprite, &picture));
  // An empty ask (or an empty resource in it) gives up everything.
  Ask(ahead, {first});
  Ask(ahead, {Bytes{}});
  EXPECT_FALSE(ahead.Take(first, &picture));
}

// A stage makes its small textures before its background: none of them may take the background decoded
// ahead, whether the worker is still at it or long done.
TEST(PictureAhead, OtherBytesNeverTakeThePictureAskedFor) {
  std::vector<uint8_t> asked = OnePixelPng(0xFF405060u);
  Bytes other = FindResource("RCDATA", 119);
  PictureAhead ahead;
  Ask(ahead, {asked});
  Picture picture;
  // The one-pixel picture is ready within the first of these tries.
  for (int k = 0; k < 100; ++k) {
    ASSERT_FALSE(ahead.Take(other, &picture)) << "try " << k;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(ahead.Take(asked, &picture));
  ASSERT_EQ(picture.pixels.size(), 1u);
  EXPECT_EQ(picture.pixels[0], 0xFF405060u);
}

TEST(PictureAhead, BytesThatDoNotDecodeAreLeftToTheCaller) {
  std::vector<uint8_t> png = OnePixelPng(0xFF102030u);
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> noise(64, 0x5A);
  for (const std::vector<uint8_t>* bytes : {&cut, &noise}) {
    PictureAhead ahead;
    Ask(ahead, {*bytes});
    Picture picture;
    EXPECT_FALSE(ahead.Take(*bytes, &picture));
  }
}

TEST(PictureAhead, BytesFreedAfterTheAskAreNotRead) {
  PictureAhead ahead;
  Picture picture;
  Bytes asked;
  {
    std::vector<uint8_t> png = OnePixelPng(0xFF405060u);
    asked = png;
    Ask(ahead, {asked});
  }
  // The worker decodes its own copy; the take (by place) finds that copy's picture.
  ASSERT_TRUE(ahead.Take(asked, &picture));
  ASSERT_EQ(picture.pixels.size(), 1u);
  EXPECT_EQ(picture.pixels[0], 0xFF405060u);
}

// The device's texture of bytes prepared ahead has the texels of one made without.
TEST(PictureAhead, DeviceTextureOfAPreparedPictureIsTheSame) {
  Bytes bytes = FindResource("RCDATA", 119);
  GfxDevice device(2);
  std::vector<Bytes> pictures{bytes};
  device.PrepareTextures(pictures);
  GfxTexture* ahead = device.CreateTexture(bytes, TextureFormat::A1R5G5B5, kBlackColorKey);
  GfxTexture* inPlace = device.CreateTexture(bytes, TextureFormat::A1R5G5B5, kBlackColorKey);
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(inPlace, nullptr);
  EXPECT_TRUE(ahead->Texels() == inPlace->Texels());
  EXPECT_EQ(ahead->View().opaque, inPlace->View().opaque);
  ahead->Release();
  inPlace->Release();
}

}  // namespace
