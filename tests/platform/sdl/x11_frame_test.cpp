// Frames put in an X window through shared memory: where the frame can go that way, and on a real X
// server (Xvfb, run by tests/desktop/x11_frame_test.sh) that the window shows each frame whole, in its
// colours, and keeps it while the pixels are drawn again once the server has taken it.
#include <gtest/gtest.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "platform/sdl/x11_frame.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// A window of the frame's size on the video driver named, or wherever SDL finds a display.
class FrameWindow {
 public:
  explicit FrameWindow(const char* driver) {
    if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("x11 frame test", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_PumpEvents();
  }
  ~FrameWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  SDL_Window* Get() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

// Every pixel different from its neighbours in each colour.
uint32_t Pattern(int x, int y, uint32_t seed) {
  return 0xFF000000u | ((x * 7 + seed) & 0xFF) << 16 | ((y * 5 + seed) & 0xFF) << 8 | ((x ^ y ^ seed) & 0xFF);
}

void Draw(uint32_t* pixels, uint32_t seed) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = Pattern(x, y, seed);
  }
}

// The pixels of the window on the screen that differ from the pattern, read through a connection of
// the test's own.
int PixelsOtherThan(SDL_Window* window, uint32_t seed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return -1;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return -1;
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  int differ = image == nullptr ? -1 : 0;
  for (int y = 0; image != nullptr && y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) differ += (XGetPixel(image, x, y) | 0xFF000000u) != Pattern(x, y, seed);
  }
  if (image != nullptr) XDestroyImage(image);
  XCloseDisplay(display);
  return differ;
}

TEST(X11Frame, SharesMemoryOnlyWithAServerOnThisMachine) {
  struct Case {
    const char* name;
    bool local;
  };
  for (const Case& c :
       {Case{":0", true}, Case{":1.0", true}, Case{"unix:0", true}, Case{"/tmp/launch-XYZ/org.xquartz:0", true},
        Case{"localhost:10.0", false}, Case{"remote.example:0", false}, Case{"[::1]:0", false}, Case{"", false}}) {
    EXPECT_EQ(IsLocalDisplayName(c.name), c.local) << c.name;
  }
  EXPECT_FALSE(IsLocalDisplayName(nullptr));
}

TEST(X11Frame, OpensOnlyForAWindowOnAnXDisplay) {
  FrameWindow window("offscreen");
  ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
  X11Frame frame;
  EXPECT_FALSE(frame.Open(window.Get()));
  EXPECT_FALSE(frame.IsOpen());
}

// A frame may begin at any row of the X frame that leaves a frame's rows below it.
TEST(X11FrameOnScreen, DISABLED_ShowsEachFrameWholeAndKeepsItWhileThePixelsAreDrawnAgain) {
  FrameWindow window("x11");
  ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
  X11Frame frame;
  ASSERT_TRUE(frame.Open(window.Get())) << "no X display sharing memory in the frame's layout";
  const int lastRow = frame.Rows() - kHeight;
  ASSERT_GT(lastRow, 0);
  uint32_t seed = 1;
  for (int row : {0, lastRow, 237, 238}) {
    uint32_t* at = frame.Pixels() + row * kWidth;
    ASSERT_EQ(frame.RowOf(at), row);
    Draw(at, seed);
    frame.Show(row);
    frame.WaitUntilTaken();
    Draw(frame.Pixels(), seed + 100);  // the next frame, not yet shown, over this one's top rows
    Draw(frame.Pixels() + lastRow * kWidth, seed + 100);
    EXPECT_EQ(PixelsOtherThan(window.Get(), seed), 0) << "frame at row " << row;
    ++seed;
  }
  // Only a frame that lies wholly in the pixels, at the start of a row, is one of theirs.
  const uint32_t* pixels = frame.Pixels();
  EXPECT_EQ(frame.RowOf(pixels + (lastRow + 1) * kWidth), -1);
  EXPECT_EQ(frame.RowOf(pixels + 5), -1);
  std::vector<uint32_t> elsewhere(kWidth * kHeight);
  EXPECT_EQ(frame.RowOf(elsewhere.data()), -1);
  EXPECT_EQ(frame.RowOf(nullptr), -1);
  frame.Close();
  EXPECT_FALSE(frame.IsOpen());
}

}  // namespace
