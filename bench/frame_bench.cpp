// The drawing of a worst-case play frame, by our rasterizer and by SDL's own software renderer.
//
// Both draw the same 273 quads with the game's real pictures, decoded and converted as the texture
// catalogue does: the background, the ship and its flame, 10 enemies, 40 enemy bullets, 18 shots, 160
// snowflakes of varying size and alpha, the score bar, 10 digits and 31 gauge segments.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/worst_frame.h"

namespace {

using namespace worst_frame;

// The same pictures as textures of SDL's software renderer drawing into a 640 × 480 ARGB surface.
struct SdlPictures {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* textures[kPictures] = {};
  bool opaque[kPictures] = {};
  int width[kPictures] = {}, height[kPictures] = {};
  SdlPictures() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) return;
    OurPictures ours;
    for (int p = 0; p < kPictures; ++p) {
      const GfxTexture* t = ours.textures[p].get();
      width[p] = t->Width(), height[p] = t->Height(), opaque[p] = t->View().opaque;
      textures[p] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width[p],
                                      height[p]);
      SDL_UpdateTexture(textures[p], nullptr, t->Texels().data(), width[p] * 4);
      SDL_SetTextureScaleMode(textures[p], SDL_ScaleModeNearest);
    }
  }
  ~SdlPictures() {
    for (SDL_Texture* t : textures) {
      if (t != nullptr) SDL_DestroyTexture(t);
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

// The pixels our rule covers, [ceil(l), ceil(r)), and the texel rectangle, for SDL's whole-pixel copies.
struct SdlCopy {
  int picture;
  SDL_Rect source, target;
  uint8_t alpha;
  SDL_BlendMode blend;
};

SdlCopy ToSdlCopy(const Draw& d, const SdlPictures& sdl) {
  int w = sdl.width[d.picture], h = sdl.height[d.picture];
  SdlCopy c;
  c.picture = d.picture;
  c.source = {static_cast<int>(std::lround(d.u0 * w)), static_cast<int>(std::lround(d.v0 * h)),
              static_cast<int>(std::lround((d.u1 - d.u0) * w)), static_cast<int>(std::lround((d.v1 - d.v0) * h))};
  c.target = {static_cast<int>(d.left), static_cast<int>(d.top), static_cast<int>(d.width), static_cast<int>(d.height)};
  // The background's visible rows only: SDL has no repeat, and draws what we draw.
  if (d.picture == kBack) c.source.h = kHeight, c.target.h = kHeight;
  c.alpha = static_cast<uint8_t>(d.color >> 24);
  // SDL is given every advantage: an opaque picture at full alpha is copied without blending.
  c.blend = sdl.opaque[d.picture] && c.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  return c;
}

// SDL's software renderer drawing the same quads; it draws its queued copies when flushed. Its
// background moves as ours does, so that both read the same rows of the picture; where ours runs on
// round the picture's end, SDL's stops at the last rows.
struct SdlFrame {
  SdlPictures sdl;
  std::vector<SdlCopy> copies;
  int scrolled = 0, firstRow = 0;
  SdlFrame() {
    if (sdl.renderer == nullptr) return;
    for (const Draw& d : WorstFrame()) copies.push_back(ToSdlCopy(d, sdl));
    firstRow = copies[0].source.y;
  }
  [[gnu::noinline]] void DrawOnce() {  // never inlined, so that callgrind can count from it
    copies[0].source.y = std::min((firstRow + scrolled) % kBackgroundRows, kBackgroundRows - kHeight);
    scrolled = (scrolled + kPlayScroll) % kBackgroundRows;
    for (const SdlCopy& c : copies) {
      SDL_Texture* t = sdl.textures[c.picture];
      SDL_SetTextureBlendMode(t, c.blend);
      SDL_SetTextureAlphaMod(t, c.alpha);
      SDL_RenderCopy(sdl.renderer, t, &c.source, &c.target);
    }
    SDL_RenderFlush(sdl.renderer);
    benchmark::DoNotOptimize(sdl.surface->pixels);
    benchmark::ClobberMemory();
  }
};

// The share of pixels where the two frames differ by more than rounding (2 in any channel): a check that
// the reference draws the same picture.
double DifferingShare(const uint32_t* ours, const SDL_Surface* reference) {
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(reference->pixels) +
                                                        y * reference->pitch);
    for (int x = 0; x < kWidth; ++x) {
      uint32_t a = ours[y * kWidth + x], b = row[x];
      bool same = true;
      for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        same = same && d >= -2 && d <= 2;
      }
      differing += !same;
    }
  }
  return static_cast<double>(differing) / (kWidth * kHeight);
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The two draw in turns, each timed by this thread's processor time, so that both meet the same load
// of a shared machine and the ratio holds when the absolute times do not. The background moves two rows
// a frame; SDL draws the frame whole each time, ours whole or keeping the background.
void DrawInTurns(benchmark::State& state, bool drawnWhole) {
  OurFrame ours(drawnWhole);
  SdlFrame reference;
  if (reference.sdl.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const uint32_t* first = ours.DrawOnce();
  reference.DrawOnce();
  state.counters["differing_pixels_pct"] = 100 * DifferingShare(first, reference.sdl.surface);
  double oursTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    double start = ThreadSeconds();
    benchmark::DoNotOptimize(ours.DrawOnce());
    benchmark::ClobberMemory();
    double middle = ThreadSeconds();
    reference.DrawOnce();
    double end = ThreadSeconds();
    state.SetIterationTime(middle - start);
    oursTotal += middle - start;
    referenceTotal += end - middle;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursTotal / n * 1e6;
  state.counters["sdl_us"] = referenceTotal / n * 1e6;
  state.counters["ratio"] = oursTotal / referenceTotal;
  state.counters["quads"] = static_cast<double>(ours.draws.size());
}

// The background copied whole every frame: the worst case.
void BM_WorstFrame(benchmark::State& state) { DrawInTurns(state, true); }
BENCHMARK(BM_WorstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame as play follows it: the device keeps the background but the two rows new to the screen.
void BM_PlayFrame(benchmark::State& state) { DrawInTurns(state, false); }
BENCHMARK(BM_PlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
