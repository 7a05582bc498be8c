// The X server's own floor under the software present: a 640 × 480 frame put through MIT-SHM and waited
// for, as SDL's X11 framebuffer shows the window's surface, with no SDL and no game around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/sdl/shared_image.h"

namespace {

// A window of the benchmark's own and a shared-memory image of its size; Ready() is false where the
// display or MIT-SHM is missing.
class ShmWindow {
 public:
  ShmWindow() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr || !XShmQueryExtension(display_)) return;
    int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(display_, window_);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    image_ = std::make_unique<SharedImage>(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen));
  }
  ~ShmWindow() {
    if (display_ == nullptr) return;
    image_.reset();
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }
  ShmWindow(const ShmWindow&) = delete;
  ShmWindow& operator=(const ShmWindow&) = delete;

  bool Ready() const { return image_ != nullptr && image_->Ready(); }
  uint32_t* Pixels() { return image_->Pixels(); }
  // What SDL's framebuffer does for a whole window: put the image, then wait until the server has it.
  void Show() {
    image_->Put(window_, gc_, 0, false);
    XSync(display_, False);
  }

  static constexpr int kWidth = SharedImage::kWidth, kHeight = SharedImage::kHeight;

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  std::unique_ptr<SharedImage> image_;
};

// The same frame each way the present benchmark times it: a new picture each time, outside the measure.
void BM_PresentFloorX11(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY to open the window on");
    return;
  }
  // One window for the process: the benchmark runs this function several times, and a display opened
  // again right after one was closed is not always there at once.
  static ShmWindow window;
  if (!window.Ready()) {
    state.SkipWithError("no X display with MIT-SHM");
    return;
  }
  uint32_t shade = 0;
  for (auto _ : state) {
    std::fill(window.Pixels(), window.Pixels() + ShmWindow::kWidth * ShmWindow::kHeight, 0xFF000000u | shade);
    shade += 0x010203;
    auto start = std::chrono::steady_clock::now();
    window.Show();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_PresentFloorX11)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
