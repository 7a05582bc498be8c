// The X server's own floor under the software present: a 640 × 480 frame put through MIT-SHM and waited
// for, as SDL's X11 framebuffer shows the window's surface, with no SDL and no game around it.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// A window and a shared-memory image of its size; Ready() is false where the display or MIT-SHM is missing.
class ShmWindow {
 public:
  ShmWindow() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr || !XShmQueryExtension(display_)) return;
    int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(display_, window_);
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                             nullptr, &shm_, kWidth, kHeight);
    if (image_ == nullptr || image_->bits_per_pixel != 32) return;
    // Created as SDL creates it, so that the server may attach to it whoever it runs as.
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * kHeight, IPC_CREAT | 0777);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    if (shm_.shmaddr == reinterpret_cast<char*>(-1)) {
      shmctl(shm_.shmid, IPC_RMID, nullptr);
      return;
    }
    shm_.readOnly = False;
    attached_ = XShmAttach(display_, &shm_) != 0;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  ~ShmWindow() {
    if (display_ == nullptr) return;
    if (attached_) XShmDetach(display_, &shm_);
    if (image_ != nullptr) {
      if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }
  ShmWindow(const ShmWindow&) = delete;
  ShmWindow& operator=(const ShmWindow&) = delete;

  bool Ready() const { return attached_; }
  uint32_t* Pixels() { return reinterpret_cast<uint32_t*>(image_->data); }
  // What SDL's framebuffer does for a whole window: put the image, then wait until the server has it.
  void Show() {
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, kWidth, kHeight, False);
    XSync(display_, False);
  }

  static constexpr int kWidth = 640, kHeight = 480;

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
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
