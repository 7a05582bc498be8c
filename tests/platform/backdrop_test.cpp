// The picture under play kept from frame to frame: each frame must come out exactly as drawing it whole
// on a cleared canvas makes it, however the picture moves, whatever was drawn over it, and wherever the
// frames are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/raster.h"
#include "sprite/sprite.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kClear = 0xFF102030u;
constexpr int kPictureRows = 1000;

PixelVector Texels(int width, int height, uint32_t seed) {
  PixelVector texels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u ^ seed);
  return texels;
}

// A buffer of the host's, as the desktop's X frame is, that the host may write into itself, as it does
// when it shows a frame drawn elsewhere, and then gives the device again.
struct HostBuffer {
  std::vector<uint32_t> pixels;
  explicit HostBuffer(int rows) : pixels(static_cast<size_t>(640) * rows, 0xFF7F7F7Fu) {}
  void GiveTo(GfxDevice& device) { device.DrawInto(pixels.data(), static_cast<int>(pixels.size() / 640)); }
  void Scribble(GfxDevice& device) {
    std::fill(pixels.begin(), pixels.end(), 0xFFABCDEFu);
    GiveTo(device);
  }
};

// What a frame holds: the picture under it, moved to texel row `row` (none: the frame is cleared),
// then sprites, then perhaps the results graph's line.
struct Frame {
  const char* what;
  int picture;  // 0 or 1; -1 for none
  int row;
  uint32_t color = kWhite;  // of the picture: anything but opaque white is drawn over the clear
  bool line = false;
  bool scribble = false;  // the host writes into its buffer before the frame
};

class KeptPicture : public ::testing::Test {
 protected:
  void SetUp() override { g_HalfPixel = 0.5f; }
  void TearDown() override { g_HalfPixel = 0; }
};

TEST_F(KeptPicture, EveryFrameIsTheFrameDrawnWhole) {
  GfxTexture pictures[] = {{640, kPictureRows, Texels(640, kPictureRows, 1)},
                           {640, kPictureRows, Texels(640, kPictureRows, 2)}};
  PixelVector keyedTexels = Texels(24, 16, 3);
  for (size_t i = 0; i < keyedTexels.size(); i += 3) keyedTexels[i] = 0;
  PixelVector translucentTexels = Texels(12, 12, 4);
  for (size_t i = 0; i < translucentTexels.size(); ++i) translucentTexels[i] &= 0x7FFFFFFFu;
  GfxTexture keyed(24, 16, keyedTexels), translucent(12, 12, translucentTexels), solid(32, 32, Texels(32, 32, 5));
  const GfxTexture* sprites[] = {&keyed, &translucent, &solid};
  const GfxPoint line[] = {{10, 400}, {300, 20}, {630, 470}};
  const Frame frames[] = {
      {"the first", 0, 500},
      {"still", 0, 500},
      {"two rows up the picture, as play scrolls", 0, 498},
      {"two more", 0, 496},
      {"three down", 0, 499},
      {"round the picture's end", 0, 998},
      {"and back past it", 0, 3},
      {"far along, past the buffer", 0, 300},
      {"one row short of the buffer's room", 0, 60},
      {"the other picture", 1, 60},
      {"tinted: not kept", 1, 58, 0xFFFFFFFEu},
      {"kept again", 1, 56},
      {"no picture under the frame", -1, 0},
      {"the picture again", 1, 54},
      {"the results graph's line over it", 1, 52, kWhite, true},
      {"after the line", 1, 50},
      {"the host wrote in its buffer", 1, 48, kWhite, false, true},
      {"after that", 1, 46},
  };
  struct Where {
    const char* what;
    int offeredRows;  // 0: the device's own buffer
  };
  for (const Where& where : {Where{"own buffer", 0}, Where{"offered, twice the frame's rows", 960},
                             Where{"offered, a frame's rows", 480}, Where{"offered, a few rows more", 487}}) {
    SCOPED_TRACE(where.what);
    HostBuffer offered(std::max(where.offeredRows, 480));
    HeadlessHost host;
    Host* previous = g_Host;
    g_Host = &host;
    std::mt19937 rng(7);
    {
      GfxDevice device(2);
      bool given = where.offeredRows > 0;
      if (given) offered.GiveTo(device);
      for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.scribble && given) offered.Scribble(device);
        std::vector<std::pair<const GfxTexture*, SpriteQuad>> draws;
        if (f.picture >= 0) {
          float v = static_cast<float>(f.row) / kPictureRows;
          SpriteQuad back;
          SetQuad(back, -0.5f, -0.5f, 639.5f, kPictureRows - 0.5f, 0, v, 1, v + 1, f.color);
          draws.emplace_back(&pictures[f.picture], back);
        }
        for (int k = 0; k < 40; ++k) {
          const GfxTexture* t = sprites[rng() % 3];
          // Whole, half and quarter pixels, some over the edges.
          float x = static_cast<float>(static_cast<int>(rng() % 720) - 40) + 0.25f * static_cast<float>(rng() % 4);
          float y = static_cast<float>(static_cast<int>(rng() % 560) - 40) + 0.25f * static_cast<float>(rng() % 4);
          uint32_t alpha = k % 4 == 0 ? 1 + rng() % 254 : 255;
          SpriteQuad q;
          SetQuad(q, x, y, x + static_cast<float>(t->Width()), y + static_cast<float>(t->Height()), 0, 0, 1, 1,
                  alpha << 24 | 0xFFFFFFu);
          draws.emplace_back(t, q);
        }
        std::vector<uint32_t> expected(640 * 480, kClear);
        Canvas canvas{expected.data(), 640, 480, 640};
        device.Clear(kClear);
        device.BeginScene();
        for (const auto& [texture, quad] : draws) {
          device.SetTexture(texture);
          device.DrawQuad(quad.v);
          DrawQuad(canvas, texture->View(), quad.v);
        }
        if (f.line) {
          device.DrawPolyline(line, 3, 0xFFFFAEC9u);
          DrawPolyline(canvas, &line[0].x, 3, 0xFFFFAEC9u);
        }
        device.EndScene();
        device.Present();
        const uint32_t* pixels = device.Pixels();
        int wrong = 0;
        for (int p = 0; p < 640 * 480; ++p) wrong += pixels[p] != expected[static_cast<size_t>(p)];
        EXPECT_EQ(wrong, 0);
        if (given) {
          const uint32_t* buffer = offered.pixels.data();
          EXPECT_TRUE(pixels >= buffer && pixels + 640 * 480 <= buffer + offered.pixels.size())
              << "drawn outside the given buffer";
        }
      }
    }
    g_Host = previous;
  }
}

}  // namespace
