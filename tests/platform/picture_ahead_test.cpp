// Pictures decoded ahead on the worker: the same pixels as a decode in place, only the picture asked for
// last, and nothing when the bytes do not decode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/picture.h"
#include "platform/picture_ahead.h"
#include "platform/resources.h"
#include "tests/support/fixtures.h"

namespace {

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

TEST(PictureAhead, WorksWhereThereAreThreads) { EXPECT_TRUE(PictureAhead::Available()); }

// A PNG and a JPEG resource, taken both right after asking (the take waits) and after the decode is done.
TEST(PictureAhead, TakesTheSamePixelsAsADecodeInPlace) {
  for (int id : {101, 155, 108}) {
    SCOPED_TRACE("resource " + std::to_string(id));
    std::span<const uint8_t> bytes = FindResource("RCDATA", id);
    ASSERT_FALSE(bytes.empty());
    PictureAhead ahead;
    ahead.Prepare(bytes);
    Picture picture;
    ASSERT_TRUE(ahead.Take(bytes, &picture));
    ExpectSamePicture(picture, InPlace(bytes));
    // Taken once: the next texture of those bytes decodes them itself.
    EXPECT_FALSE(ahead.Take(bytes, &picture));
  }
}

TEST(PictureAhead, KeepsOnlyThePictureAskedForLast) {
  std::span<const uint8_t> first = FindResource("RCDATA", 108), second = FindResource("RCDATA", 155);
  PictureAhead ahead;
  // The cursor run round the stages: each ask gives the one before up, whether or not it was begun.
  for (int k = 0; k < 3; ++k) {
    ahead.Prepare(first);
    ahead.Prepare(second);
  }
  Picture picture;
  EXPECT_FALSE(ahead.Take(first, &picture));
  ASSERT_TRUE(ahead.Take(second, &picture));
  ExpectSamePicture(picture, InPlace(second));
  // Empty bytes (a resource removed) give up what was asked for.
  ahead.Prepare(first);
  ahead.Prepare({});
  EXPECT_FALSE(ahead.Take(first, &picture));
}

TEST(PictureAhead, BytesThatDoNotDecodeAreLeftToTheCaller) {
  std::vector<uint8_t> png = OnePixelPng(0xFF102030u);
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> noise(64, 0x5A);
  for (const std::vector<uint8_t>* bytes : {&cut, &noise}) {
    PictureAhead ahead;
    ahead.Prepare(*bytes);
    Picture picture;
    EXPECT_FALSE(ahead.Take(*bytes, &picture));
  }
}

TEST(PictureAhead, BytesFreedAfterTheAskAreNotRead) {
  PictureAhead ahead;
  Picture picture;
  std::span<const uint8_t> asked;
  {
    std::vector<uint8_t> png = OnePixelPng(0xFF405060u);
    asked = png;
    ahead.Prepare(asked);
  }
  // The worker decodes its own copy; the take (by place) finds that copy's picture.
  ASSERT_TRUE(ahead.Take(asked, &picture));
  ASSERT_EQ(picture.pixels.size(), 1u);
  EXPECT_EQ(picture.pixels[0], 0xFF405060u);
}

// The device's texture of bytes prepared ahead has the texels of one made without.
TEST(PictureAhead, DeviceTextureOfAPreparedPictureIsTheSame) {
  std::span<const uint8_t> bytes = FindResource("RCDATA", 119);
  GfxDevice device(2);
  device.PrepareTexture(bytes);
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
