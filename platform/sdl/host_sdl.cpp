// The SDL host: a window with a 640 × 480 streaming texture shown with vertical sync where the display
// offers it, keyboard messages in the form the game's handlers take, and an audio device fed by the mixer.
#include "platform/sdl/host_sdl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/framework.h"
#include "platform/picture.h"
#include "platform/sdl/held_stderr.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/system.h"
#include "platform/sdl/window_place.h"
#include "platform/utf8.h"

namespace {

// A wake-up of the timer this soon after the step it waited for counts as exactly on time.
constexpr double kOnTimeSeconds = 0.001;

// Seconds on the steady clock, which the timer sleeps by.
double Now() { return SteadySeconds(); }

void FeedAudio(void* engine, Uint8* stream, int length) {
  static_cast<AudioEngine*>(engine)->Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

// An OpenGL renderer whose implementation is itself a software rasterizer (Mesa's llvmpipe, softpipe or
// swrast, as on machines without a graphics driver) accelerates nothing: it draws the frame on the
// processor in threads of its own and then hands it to the window system, about ten times slower than
// SDL's software presentation, which copies the frame straight into the window.
bool DrawnBySoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(name, software) != nullptr) return true;
  }
  return false;
}

constexpr const char* kNoDisplay = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";

#ifndef _WIN32
// The display named by variable; an empty name names none.
const char* NamedDisplay(const char* variable) {
  const char* name = SDL_getenv(variable);
  return name != nullptr && *name != '\0' ? name : nullptr;
}
#endif

}  // namespace

bool SdlHost::Init() {
  BeginFinePacing();
  // Window managers and docks group the window with its launcher by these names.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "hoshikuzu", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.hoshikuzu.hoshikuzu", 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "ほしくずぼうや");
  // Integer scaling with nearest sampling keeps the pixel art crisp in fullscreen.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Software presentation copies into the window's own framebuffer rather than through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // With neither an X nor a Wayland display there is only the console's own display left to try;
  // asking the others would have their libraries print their complaints before ours. Windows always
  // has its own display, and names none of these.
#ifdef _WIN32
  const char* named = nullptr;
  constexpr bool noDesktop = false;
#else
  const char* named = NamedDisplay("DISPLAY") != nullptr ? NamedDisplay("DISPLAY") : NamedDisplay("WAYLAND_DISPLAY");
  bool noDesktop = named == nullptr;
#endif
  if (noDesktop) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (noDesktop) SDL_SetError(kNoDisplay);
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see is an error,
  // unless those drivers were asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    SDL_Quit();
    // Say which display would not open where one was named.
    if (named != nullptr) {
      SDL_SetError("the display %s does not answer (is its server running?)", named);
    } else {
      SDL_SetError(kNoDisplay);
    }
    return false;
  }
  // Game controllers are a way in, not a need: without them the keyboard still plays. Pads plugged in
  // now or later arrive as events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "hoshikuzu: gamepads cannot be used: %s\n", SDL_GetError());
  }
  return true;
}

bool SdlHost::Shutdown() {
  errno = 0;
  bool logged = stepLog_.Write();
  if (!logged) {
    std::fprintf(stderr, "hoshikuzu: cannot write the step log %s: %s\n", stepLog_.Path().c_str(),
                 errno != 0 ? std::strerror(errno) : "the write failed");
  }
  ClosePresenter();
  CloseAudioOutput();
  gamepads_.CloseAll();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
  EndFinePacing();
  return logged;
}

bool SdlHost::CreateMainWindow(FrameWindow* window, const char* caption, int width, int height, const Picture* icon) {
  // The window can be resized and maximised; the picture is scaled by whole steps within it.
  int scale = ScaleForScreen(width, height);
  window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale, height * scale,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::fprintf(stderr, "hoshikuzu: the window could not be opened: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, width, height);
  if (icon != nullptr) {
    void* pixels = const_cast<uint32_t*>(icon->pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon->width, icon->height, 32, icon->width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
      SDL_SetWindowIcon(window_, surface);
      SDL_FreeSurface(surface);
    }
  }
  loop_.SetWindow(window);
  return true;
}

// A window larger than the screen would open with its title bar and the bottom of the playfield off
// it: the scale asked for is lowered to the largest that fits, with a word why.
int SdlHost::ScaleForScreen(int width, int height) const {
  SDL_Rect usable;
  if (scale_ <= 1 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale_;
  int scale = ScaleThatFits(scale_, width, height, usable);
  if (scale < scale_) {
    std::fprintf(stderr,
                 "hoshikuzu: --scale %d does not fit the screen (%d x %d free): the window opens at --scale %d\n",
                 scale_, usable.w, usable.h, scale);
  }
  return scale;
}

void SdlHost::DestroyMainWindow() {
  loop_.SetWindow(nullptr);
  if (window_ != nullptr) SDL_HideWindow(window_);
}

bool SdlHost::GetDisplayMode(DisplayMode* mode) {
  SDL_DisplayMode desktop;
  int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &desktop) != 0) {
    std::fprintf(stderr, "hoshikuzu: the display's mode could not be read: %s\n", SDL_GetError());
    return false;
  }
  *mode = DisplayMode{desktop.w, desktop.h, desktop.refresh_rate};
  return true;
}

bool SdlHost::OpenPresenter(int kind, GfxDevice* device) {
  static constexpr Uint32 kRendererFlags[] = {
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
      SDL_RENDERER_ACCELERATED,
      SDL_RENDERER_SOFTWARE,
  };
  if (window_ == nullptr || (kind != 2 && softwareOpenGl_)) return false;
  constexpr int kLastKind = 2;
  renderer_ = SDL_CreateRenderer(window_, -1, kRendererFlags[kind]);
  if (renderer_ == nullptr) {
    if (kind == kLastKind)
      std::fprintf(stderr, "hoshikuzu: frames cannot be drawn in the window: %s\n", SDL_GetError());
    return false;
  }
  if (kind != 2 && DrawnBySoftwareOpenGl(renderer_)) {
    softwareOpenGl_ = true;
    ClosePresenter();  // not accelerated after all: the game goes on to software presentation
    return false;
  }
  // The framebuffer is always opaque, so the texture takes it without alpha: nothing is blended when it is
  // drawn, and where the window has the same format the software presenter copies it as it is.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (texture_ == nullptr) {
    if (kind == kLastKind)
      std::fprintf(stderr, "hoshikuzu: frames cannot be drawn in the window: %s\n", SDL_GetError());
    ClosePresenter();
    return false;
  }
  // An OpenGL renderer makes the window anew, without the smallest size it had been given.
  SDL_SetWindowMinimumSize(window_, 640, 480);
  SDL_RenderSetLogicalSize(renderer_, 640, 480);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  // SDL's software renderer claims vertical sync whether or not it waits, so only a sync that was asked
  // for counts. SDL_RENDER_VSYNC=1, SDL's own variable, asks for it in software too: SDL then waits for
  // the refresh by its own timer. Not on an X display, where the software presenter puts the frame out
  // itself, past SDL, and no present waits.
  bool software = kind == kLastKind;
  bool pastSdl = software && x11Frame_.Open(window_);
  bool asked = (kRendererFlags[kind] & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (software && !pastSdl && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_FALSE)) {
    asked = SDL_RenderSetVSync(renderer_, 1) == 0;
  }
  SDL_RendererInfo info;
  vsync_ = asked && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  sync_ = SyncCheck(SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0);
  device_ = device;
  OfferSurface();
  return true;
}

// The frame is copied out only when it is shown: a minimised window needs no copy, and after a
// catch-up of several steps only the last frame is copied. The device keeps its framebuffer until then.
void SdlHost::PresentFrame(const uint32_t* pixels, int width, int height) {
  if (recorder_ != nullptr) recorder_->Frame(ticks_, pixels, width * height);
  frame_ = width == 640 && height == 480 ? pixels : nullptr;
  frameInSurface_ = frame_ != nullptr && (x11Frame_.IsOpen() ? x11Frame_.RowOf(frame_) >= 0 : frame_ == direct_);
  copiedInto_ = frameInSurface_ ? frame_ : nullptr;
}

void SdlHost::ClosePresenter() {
  x11Frame_.Close();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  frame_ = nullptr;
  copiedInto_ = nullptr;
  GiveBuffer(nullptr, 0);
  device_ = nullptr;
  frameInSurface_ = false;
}

// ALSA writes its own lines about a missing card straight to standard error; where SDL then gives the
// reason in one line, they are only noise, and are dropped. The player, who may have started the game
// from a menu and never sees standard error, is told in a box once the game's own boxes are answered.
bool SdlHost::OpenAudioOutput(AudioEngine* engine, int* rate) {
  HeldStderr held;
  std::string failure;
  bool opened = OpenAudioDevice(engine, rate, &failure);
  held.Release(opened || SDL_GetError()[0] == '\0');
  if (opened) return true;
  const char* reason = SDL_GetError()[0] != '\0' ? SDL_GetError() : "SDL gave no reason";
  std::fprintf(stderr, "hoshikuzu: %s: %s\n", failure.c_str(), reason);
  noSound_ = reason;
  return false;
}

bool SdlHost::OpenAudioDevice(AudioEngine* engine, int* rate, std::string* failure) {
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *failure = "no sound";
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kAudioBufferFrames;
  want.callback = FeedAudio;
  want.userdata = engine;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio_ == 0) {
    *failure = "the sound output could not be opened";
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetError("%s", reason.c_str());
    return false;
  }
  *rate = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlHost::CloseAudioOutput() {
  if (audio_ == 0) return;
  SDL_CloseAudioDevice(audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = 0;
}

uint32_t SdlHost::Milliseconds() {
  uint32_t now = SDL_GetTicks();
  // The game reads the clock once, for its random seed: the replay needs it.
  if (recorder_ != nullptr) recorder_->Seed(now);
  return now;
}

void SdlHost::TypeChar(uint32_t character) {
  if (recorder_ != nullptr) recorder_->Char(ticks_, character);
  loop_.DeliverChar(character);
}

void SdlHost::ReleaseKey(uint32_t virtualKey) {
  if (recorder_ != nullptr) recorder_->KeyUp(ticks_, virtualKey);
  loop_.DeliverKeyUp(virtualKey);
}

void SdlHost::DeliverClose() {
  if (recorder_ != nullptr) recorder_->Close(ticks_);
  loop_.DeliverClose();
}

void SdlHost::DeliverText(const char* utf8) {
  // Malformed bytes are passed over one at a time.
  for (std::string_view text = utf8; !text.empty();) {
    uint32_t c = 0;
    size_t length = DecodeUtf8(text, &c);
    if (length != 0) TypeChar(c);
    text.remove_prefix(length != 0 ? length : 1);
  }
}

void SdlHost::DeliverKeyDown(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0) {
    if (!key.repeat) ToggleFullscreen();
    return;
  }
  // The keys that type a direction digit where text input gives none (the arrows, and the keypad with
  // Num Lock off) type it again as they repeat, as the keypad's digits do.
  uint32_t typed = TypedCharOf(key.keysym.sym, (key.keysym.mod & KMOD_NUM) != 0);
  if (typed != 0) TypeChar(typed);
}

void SdlHost::Dispatch(const SDL_Event& event) {
  if (!loop_.HasWindow()) return;
  if (gamepads_.Handle(event, *this)) return;
  switch (event.type) {
    case SDL_TEXTINPUT: DeliverText(event.text.text); return;
    case SDL_KEYDOWN:
      stepLog_.KeyPressed();
      DeliverKeyDown(event.key);
      return;
    case SDL_KEYUP: ReleaseKey(VirtualKeyOf(event.key.keysym.sym, (event.key.keysym.mod & KMOD_NUM) != 0)); return;
    case SDL_QUIT: DeliverClose(); return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        DeliverClose();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        renderer_ != nullptr ? ShowFrame() : PaintBlack();
      }
      return;
    default: return;
  }
}

void SdlHost::ToggleFullscreen() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    EnterFullscreen();
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // A window manager puts the window back where it was by itself. Moving it here as well would go
  // wrong: a fullscreen window has no frame, so the move would put the frame's corner where the
  // window's own had been, and each round trip would lower the window by its title bar.
  if (managed_) return;
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

// A window manager makes a fullscreen window cover the screen. Where none runs nobody does, and the
// picture scaled for the whole screen would show in the corner the window still covers; so the window
// is first made as large as the screen itself.
void SdlHost::EnterFullscreen() {
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  managed_ = FramedByWindowManager(window_);
  SDL_Rect screen;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (!managed_ && SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) == 0) {
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::PaintBlack() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window_);
}

// SDL's software renderer draws into the window's own surface. Where that surface is the frame's size
// and pixel layout, the frame goes straight into it: one copy instead of two, with no texture between.
SDL_Surface* SdlHost::UnscaledSoftwareSurface() const {
  SDL_RendererInfo info;
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return nullptr;
  if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w != 640 || surface->h != 480) return nullptr;
  Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

// Whether the frame fills the window as it is: the window is the frame's size.
bool SdlHost::ShowsFrameUnscaled() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return width == 640 && height == 480;
}

// Better still, the device draws its frames straight into the buffer the frame is shown from: then
// showing a frame copies nothing at all. On an X display that is the X frame, which stays while the
// window changes size; elsewhere the window's surface, when its rows have no padding. The X frame is
// twice the frame's height, and the game's alone: the device may keep a picture in it from one frame to
// the next, so it is given again only when the host has written into it. A surface is given again
// before each pass's steps, since the window makes a new one when its size changes, and a new surface
// may come at the old one's address.
void SdlHost::OfferSurface() {
  if (x11Frame_.IsOpen()) {
    x11Frame_.WaitUntilTaken();
    if (direct_ != x11Frame_.Pixels()) GiveBuffer(x11Frame_.Pixels(), x11Frame_.Rows());
    return;
  }
  SDL_Surface* surface = UnscaledSoftwareSurface();
  bool drawable = surface != nullptr && surface->pitch == 640 * 4;
  GiveBuffer(drawable ? static_cast<uint32_t*>(surface->pixels) : nullptr, drawable ? 480 : 0);
}

void SdlHost::GiveBuffer(uint32_t* pixels, int rows) {
  direct_ = pixels;
  directRows_ = rows;
  if (device_ != nullptr) device_->DrawInto(pixels, rows);
}

void SdlHost::ShowFrame() {
  if (x11Frame_.IsOpen()) {
    if (ShowsFrameUnscaled()) {
      ShowInX11Frame();
      return;
    }
  } else {
    SDL_Surface* surface = UnscaledSoftwareSurface();
    // A frame drawn into a surface the window has since replaced went with it (its memory is freed).
    if (frameInSurface_ && (surface == nullptr || frame_ != surface->pixels)) {
      frame_ = nullptr;
      frameInSurface_ = false;
      copiedInto_ = nullptr;
    }
    if (surface != nullptr) {
      ShowInSurface(surface);
      return;
    }
  }
  ShowThroughTexture();
}

void SdlHost::ShowInX11Frame() {
  int row = x11Frame_.RowOf(frame_);
  if (row < 0) {
    // A frame drawn elsewhere (or none yet) goes to the top of the X frame, over what the device drew.
    uint32_t* pixels = x11Frame_.Pixels();
    if (copiedInto_ != pixels) {
      x11Frame_.WaitUntilTaken();
      if (frame_ != nullptr) {
        std::memcpy(pixels, frame_, 640 * 480 * 4);
      } else {
        std::fill(pixels, pixels + 640 * 480, 0xFF000000u);
      }
      copiedInto_ = pixels;
      GiveBuffer(pixels, x11Frame_.Rows());  // over what the device kept there
    }
    row = 0;
  }
  x11Frame_.Show(row);
}

void SdlHost::ShowInSurface(SDL_Surface* surface) {
  if (frame_ == nullptr && copiedInto_ != surface->pixels) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    copiedInto_ = surface->pixels;
  } else if (frame_ != nullptr && frame_ != surface->pixels && copiedInto_ != surface->pixels) {
    for (int y = 0; y < 480; ++y) {
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, frame_ + y * 640,
                  640 * 4);
    }
    copiedInto_ = surface->pixels;
  }
  SDL_RenderPresent(renderer_);
}

void SdlHost::ShowThroughTexture() {
  if (frame_ != nullptr && copiedInto_ != texture_) {
    SDL_UpdateTexture(texture_, nullptr, frame_, 640 * 4);
    copiedInto_ = texture_;
  }
  // Only a window larger than the frame (fullscreen) has borders to paint black.
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width != 640 || height != 480) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

const char* SdlHost::RendererName() const {
  SDL_RendererInfo info;
  return renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

// An opt-in timing log (HOSHIKUZU_TIMING set): the start-up benchmark waits for this line.
void SdlHost::NoteFirstFrame() {
  if (firstFrameShown_) return;
  firstFrameShown_ = true;
  if (std::getenv("HOSHIKUZU_TIMING") != nullptr) {
    std::fprintf(stderr, "hoshikuzu: first frame shown %u ms after SDL started (renderer %s, vertical sync %s)\n",
                 SDL_GetTicks(), RendererName(), vsync_ ? "yes" : "no");
  }
}

// Minimised or hidden, the window shows nothing: no frame is shown, and the timer paces the steps.
bool SdlHost::Hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0; }

// Whether showing a frame waits for the display's refresh: vertical sync was granted and has kept the
// display's rhythm so far, and the window is on the screen.
bool SdlHost::WaitsForDisplay() const { return vsync_ && renderer_ != nullptr && !Hidden(); }

// Vertical sync paces the game only while its presents keep the display's rhythm; once they do not, it
// is turned off and the timer paces instead, so that presents no longer wait at all.
void SdlHost::CheckSync(double end, bool shown) {
  if (!vsync_) return;
  if (!shown) {
    sync_.Interrupted();
    return;
  }
  sync_.Presented(end);
  if (sync_.Trusted()) return;
  vsync_ = false;
  SDL_RenderSetVSync(renderer_, 0);
  if (std::getenv("HOSHIKUZU_TIMING") != nullptr) {
    std::fprintf(stderr, "hoshikuzu: presents do not keep the display's rhythm: the timer paces the game\n");
  }
}

// The time the pacer is given for a pass. The timer's next step is due a whole step after the last was
// due, so a wake-up shortly after it counts as exactly on time: waking late never adds up to a slower
// game, and the pacer's snapping of near-whole intervals cannot hide it.
double SdlHost::PaceTime(double clock) const {
  return due_ > 0 && clock >= due_ && clock - due_ < kOnTimeSeconds ? due_ : clock;
}

// Where showing the frame does not wait for the display, the thread sleeps until the next step is due.
void SdlHost::WaitForNextStep(double loopStart, double end, bool shown) {
  CheckSync(end, shown);
  due_ = 0;
  if (WaitsForDisplay()) return;
  due_ = loopStart + pacer_.TimeToNextStep();
  SleepUntil(due_);
}

// One idle step, counted: the recording names each key event by the step it came before.
bool SdlHost::Step(Application& app) {
  if (loop_.Quit()) return false;
  bool more = loop_.Idle(app);
  ++ticks_;
  return more;
}

// After the game's own boxes about the sound, one in plain words that the game goes on.
void SdlHost::SayNoSound() {
  if (noSound_.empty()) return;
  std::string text = "No sound device: the game plays on without sound\n" + noSound_;
  noSound_.clear();
  ShowMessageBox(text.c_str(), kProgramName);
}

int SdlHost::Run(Application& app) {
  SayNoSound();
  // Only now: opening the presenter may have made the window anew, in its windowed place.
  if (startFullscreen_ && window_ != nullptr) EnterFullscreen();
  double last = Now();
  while (!loop_.Quit()) {
    SDL_Event event;
    if (loop_.IdleStopped()) {
      // No frames to run: sleep until the next message, as an idle message loop does.
      if (renderer_ == nullptr) PaintBlack();
      if (SDL_WaitEvent(&event) != 0) Dispatch(event);
      last = Now();
      due_ = 0;
      sync_.Interrupted();
    }
    while (!loop_.Quit() && SDL_PollEvent(&event) != 0) Dispatch(event);
    double clock = Now(), now = PaceTime(clock);
    OfferSurface();
    int steps = pacer_.Advance(now - last);
    last = now;
    for (int i = 0; i < steps; ++i) {
      if (!Step(app)) break;
    }
    if (loop_.Quit() || loop_.IdleStopped()) continue;
    // A new frame is shown after steps; while presents wait for the display, every pass shows one.
    double worked = Now();
    bool show = renderer_ != nullptr && !Hidden() && (steps > 0 || WaitsForDisplay());
    if (show) {
      ShowFrame();
      NoteFirstFrame();
    }
    double end = Now();
    if (steps > 0 || show) stepLog_.Note(clock, steps, worked - clock, show ? end - worked : 0);
    WaitForNextStep(now, end, show);
  }
  return loop_.ExitCode();
}
