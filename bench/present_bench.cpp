// Presenting: showing a frame the way the game does, per frame, beside the copy it no longer makes.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/sdl/host_sdl.h"

namespace {

// Processor time of this thread: the game's own part of a present, without the X server's.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each way the game may open its presenter: 0 accelerated with vertical sync, 1 accelerated, 2 software.
void BM_PresentFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY to open the window on");
    return;
  }
  SdlHost host;
  // SDL started again in the same process now and then fails to reach the X server at the first
  // attempt, right after the previous run shut it down.
  bool started = host.Init();
  for (int attempt = 0; attempt < 3 && !started; ++attempt) started = host.Init();
  if (!started || !host.CreateMainWindow(nullptr, "hoshikuzu present benchmark", 640, 480, nullptr)) {
    state.SkipWithError(host.Error());
    return;
  }
  GfxDevice device(static_cast<int>(state.range(0)));
  if (!host.OpenPresenter(device.Kind(), &device)) {
    state.SkipWithError("this way of presenting is not available here");
    host.Shutdown();
    return;
  }
  state.SetLabel(host.RendererName());
  // The frame is drawn where the game's device draws it: straight into the buffer the host gives it (in
  // software presentation the picture shared with the X server, or the window's surface), else into
  // memory of its own. Each frame is also shown once from memory of its own, the way every frame went
  // before the host offered its buffer: the reference, timed apart. Before each frame is drawn the host
  // waits until the X server has taken the last one from the buffer: timed apart as well, since here
  // frames follow each other without the rest of a frame's time between them.
  std::vector<uint32_t> own(640 * 480);
  uint32_t shade = 0;
  double copiedSeconds = 0, cpuSeconds = 0, waitedSeconds = 0;
  for (auto _ : state) {
    auto offered = std::chrono::steady_clock::now();
    host.OfferSurface();
    waitedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - offered).count();
    device.Clear(0xFF000000u | shade);  // a new picture each frame, outside the measure
    const uint32_t* frame = device.Pixels();
    shade += 0x010203;
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadSeconds();
    host.PresentFrame(frame, 640, 480);
    host.ShowFrame();
    cpuSeconds += ThreadSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::fill(own.begin(), own.end(), 0xFF000000u | shade);
    shade += 0x010203;
    start = std::chrono::steady_clock::now();
    host.PresentFrame(own.data(), 640, 480);
    host.ShowFrame();
    copiedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["drawn_into_window"] = !device.DrawsInOwnPixels();
  state.counters["cpu_us"] = cpuSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["waited_us"] = waitedSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["copied_us"] = copiedSeconds / static_cast<double>(state.iterations()) * 1e6;
  host.Shutdown();
}
BENCHMARK(BM_PresentFrame)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
