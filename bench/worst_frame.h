// The worst-case play frame of the benchmarks: 273 quads with the game's real pictures, as our device
// draws them. The desktop benchmark draws it beside SDL's software renderer; the browser edition times
// the same frame in the page (web/bench.cpp).
//
// The quads: the background, the ship and its flame, 10 enemies, 40 enemy bullets, 18 shots, 160
// snowflakes of varying size and alpha, the score bar, 10 digits and 31 gauge segments.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/resources.h"
#include "sprite/sprite.h"

namespace worst_frame {

constexpr int kWidth = GfxDevice::kWidth, kHeight = GfxDevice::kHeight;
constexpr TextureFormat kFull = TextureFormat::A8R8G8B8, kOneBit = TextureFormat::A1R5G5B5;

// The pictures of stage 2, whose snow is the heaviest weather, with the catalogue's format and key.
struct PictureRow {
  int id;
  TextureFormat format;
  uint32_t colorKey;
};
enum Picture { kBack, kJiki, kGas, kTeki1, kTekiDan1, kTama, kYuki, kScore, kSuuji, kGage, kPictures };
constexpr PictureRow kPictureRows[kPictures] = {
    {109, kFull, kNoColorKey},      {119, kOneBit, kBlackColorKey}, {118, kOneBit, kBlackColorKey},
    {123, kOneBit, kBlackColorKey}, {130, kOneBit, kBlackColorKey}, {122, kOneBit, kBlackColorKey},
    {176, kOneBit, kBlackColorKey}, {113, kFull, kNoColorKey},      {116, kOneBit, kBlackColorKey},
    {111, kFull, kNoColorKey},
};

// The background's rows, and how far it moves from one frame to the next, as in play.
constexpr int kBackgroundRows = 19680, kPlayScroll = 2;

// One quad of the frame: which picture, where (whole pixels, as the game places them) and which part.
struct Draw {
  Picture picture;
  float left, top, width, height;
  float u0, v0, u1, v1;
  uint32_t color;
};

// The enemy bullets' cells in tekidan1.png and their sizes on screen, by bullet type.
struct BulletCell {
  float u0, v0, u1, v1, width, height;
};
constexpr BulletCell kBulletCells[6] = {
    {0, 0, 0.125f, 0.75f, 12, 24},      {0.125f, 0, 0.25f, 0.375f, 12, 12},   {0.25f, 0, 0.375f, 0.375f, 12, 12},
    {0.375f, 0, 0.5416f, 0.5f, 16, 16}, {0.5416f, 0, 0.666f, 0.375f, 12, 12}, {0.666f, 0, 1, 1, 32, 32},
};
constexpr float kDigitX[10] = {67, 83, 99, 361, 377, 393, 425, 214, 230, 246};

std::vector<Draw> WorstFrame() {
  std::mt19937 rng(273);
  auto at = [&](int range) { return static_cast<float>(rng() % range); };
  std::vector<Draw> draws;
  draws.push_back({kBack, 0, 0, 640, kBackgroundRows, 0, 0.5f, 1, 1.5f, kOpaqueWhite});
  draws.push_back({kJiki, 296, 408, 48, 48, 0.125f, 0, 0.25f, 1, kOpaqueWhite});
  draws.push_back({kGas, 312, 456, 16, 24, 0, 0, 0.09f, 0.5f, kOpaqueWhite});
  for (int k = 0; k < 10; ++k) {
    float u = (k % 4) * 0.25f;
    draws.push_back({kTeki1, at(593), 32 + at(300), 48, 48, u, 0, u + 0.125f, 1, kOpaqueWhite});
  }
  for (int k = 0; k < 40; ++k) {
    const BulletCell& c = kBulletCells[k % 6];
    draws.push_back({kTekiDan1, at(600), 40 + at(400), c.width, c.height, c.u0, c.v0, c.u1, c.v1, kOpaqueWhite});
  }
  for (int k = 0; k < 18; ++k) draws.push_back({kTama, at(630), 40 + at(420), 8, 12, 0, 0, 0.2f, 1, kOpaqueWhite});
  for (int k = 0; k < 160; ++k) {
    float size = static_cast<float>(4 + rng() % 9);
    uint32_t alpha = 1 + rng() % 255;
    draws.push_back({kYuki, at(625), 32 + at(430), size, size, 0, 0, 1, 1, alpha << 24 | 0xFFFFFFu});
  }
  draws.push_back({kScore, 0, 0, 640, 32, 0, 0, 1, 1, kOpaqueWhite});
  for (int k = 0; k < 10; ++k) {
    float u = (k % 10) * 0.1f;
    draws.push_back({kSuuji, kDigitX[k], 10, 10, 12, u, 0, u + 0.1f, 1, kOpaqueWhite});
  }
  for (int m = 0; m < 31; ++m) {
    draws.push_back({kGage, 630.0f - 4 * m, 16, 4.0f + 4 * m, 9, 0, 0, 1, 1, kOpaqueWhite});
  }
  return draws;
}

// The game's pictures as our device's textures, made the way the texture catalogue makes them.
struct OurPictures {
  GfxDevice device{0};
  std::unique_ptr<GfxTexture, void (*)(GfxTexture*)> textures[kPictures] = {
      {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
      {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
  OurPictures() {
    for (int p = 0; p < kPictures; ++p) {
      const PictureRow& row = kPictureRows[p];
      textures[p] = {device.CreateTexture(FindResource("RCDATA", row.id), row.format, row.colorKey),
                     [](GfxTexture* t) { t->Release(); }};
    }
  }
};

// Our device drawing the frame as the game does: clear, begin, one texture and quad at a time, end; the
// background two rows on each time. Drawn whole, or as play follows it, the device keeping the
// background from the frame before.
struct OurFrame {
  OurPictures pictures;
  std::vector<Draw> draws = WorstFrame();
  std::vector<SpriteQuad> quads;
  bool whole;
  int scrolled = 0;
  // Drawn whole, the device is given a buffer of a frame's rows only: no room to keep the background from
  // one frame to the next, so it copies it whole every frame, as where the window's own surface is
  // given, and as every frame did before the device kept it. The worst case.
  std::vector<uint32_t> noRoom = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight);
  explicit OurFrame(bool drawnWhole = true) : whole(drawnWhole) {
    for (const Draw& d : draws) quads.push_back(Placed(d, d.v0, d.v1));
    if (whole) pictures.device.DrawInto(noRoom.data(), kHeight);
  }
  // The quad of d with its texture rows from v0 to v1. Half a pixel up and left, as the game's sprites
  // are stored, lands each texel on a pixel.
  static SpriteQuad Placed(const Draw& d, float v0, float v1) {
    SpriteQuad q;
    SetQuad(q, d.left - 0.5f, d.top - 0.5f, d.left + d.width - 0.5f, d.top + d.height - 0.5f, d.u0, v0, d.u1, v1,
            d.color);
    return q;
  }
  // Draws the frame; returns its pixels. Never inlined, so that callgrind can count from it.
  [[gnu::noinline]] const uint32_t* DrawOnce() {
    float v = draws[0].v0 + static_cast<float>(scrolled) / kBackgroundRows;
    quads[0] = Placed(draws[0], v, v + 1);
    GfxDevice& device = pictures.device;
    device.Clear(0xFF000000u);
    device.BeginScene();
    for (size_t i = 0; i < draws.size(); ++i) {
      device.SetTexture(pictures.textures[draws[i].picture].get());
      device.DrawQuad(quads[i].v);
    }
    device.EndScene();
    scrolled = (scrolled + kPlayScroll) % kBackgroundRows;
    return device.Pixels();
  }
};

}  // namespace worst_frame
