// The browser host: the pacing, presentation, dialogs and sound of the page, over the few functions
// that the page's script gives it (library_host.js).
#include "platform/web/host_web.h"

#include <emscripten.h>

#include "platform/audio.h"
#include "platform/framework.h"
#include "platform/headless.h"

extern "C" {
// Provided by library_host.js.
void host_set_title(const char* caption);
void host_show_message(const char* caption, const char* text);
void host_present(const uint32_t* rgba, int width, int height);
int host_open_audio(int rate);
void host_close_audio();
int host_screen_width();
int host_screen_height();
void host_poll_input();
}

bool WebHost::Start(Application& app) {
  app_ = &app;
  started_ = true;
  return app.InitInstance();
}

bool WebHost::CreateMainWindow(FrameWindow* window, const char* caption, int, int, const Picture*) {
  host_set_title(caption);
  loop_.SetWindow(window);
  return true;
}

void WebHost::DestroyMainWindow() { loop_.SetWindow(nullptr); }

// A browser cannot hold a call until the player answers, so the box is shown and the call returns; the
// game's frames wait until OK, which is what the player sees of a modal box on the desktop.
void WebHost::ShowMessageBox(const char* text, const char* caption) {
  messages_.push_back(Message{caption, text});
  if (stepped_) return;  // answered at once, as the headless runner does
  ++dialogsOpen_;
  host_show_message(caption, text);
}

void WebHost::MessageAnswered() {
  if (dialogsOpen_ > 0) --dialogsOpen_;
}

uint32_t WebHost::Milliseconds() {
  // Like SDL's tick count, milliseconds since the program (here the page) started.
  uint32_t now = clockFixed_ ? clock_ : static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
  // The game reads the clock once, for its random seed: a replay needs it.
  if (observer_ != nullptr) observer_->ClockRead(now);
  return now;
}

void WebHost::DeliverChar(uint32_t character) {
  if (observer_ != nullptr) observer_->CharDelivered(ticks_, character);
  loop_.DeliverChar(character);
}

void WebHost::DeliverKeyUp(uint32_t virtualKey) {
  if (observer_ != nullptr) observer_->KeyUpDelivered(ticks_, virtualKey);
  loop_.DeliverKeyUp(virtualKey);
}

void WebHost::DeliverClose() {
  if (observer_ != nullptr) observer_->CloseDelivered(ticks_);
  loop_.DeliverClose();
}

int WebHost::Run(Application&) { return loop_.ExitCode(); }

bool WebHost::GetDisplayMode(DisplayMode* mode) {
  *mode = DisplayMode{host_screen_width(), host_screen_height(), 60};
  return true;
}

bool WebHost::OpenPresenter(int, GfxDevice* device) {
  device_ = device;
  return true;
}

void WebHost::PresentFrame(const uint32_t* pixels, int width, int height) {
  frame_ = pixels;
  if (observer_ != nullptr && width == 640 && height == 480) observer_->FrameDrawn(ticks_, pixels);
}

// The canvas takes bytes R, G, B, A; the framebuffer holds 0xAARRGGBB, which is B, G, R, A in memory.
void WebHost::ShowFrame() {
  if (frame_ == nullptr) return;
  constexpr size_t kPixels = 640 * 480;
  rgba_.resize(kPixels);
  for (size_t i = 0; i < kPixels; ++i) {
    uint32_t p = frame_[i];
    rgba_[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  host_present(rgba_.data(), 640, 480);
}

bool WebHost::AnimationFrame(double ms) {
  double begun = emscripten_get_now();
  if (Ended()) return false;
  if (dialogsOpen_ > 0) return true;  // the time spent here is caught up afterwards as after any stall
  if (loop_.IdleStopped()) {
    // No frames to run until the next message, as on the desktop, which sleeps until then.
    last_ = ms;
    return true;
  }
  double seconds = last_ < 0 ? 0 : (ms - last_) / 1000.0;
  last_ = ms;
  int steps = pacer_.Advance(seconds);
  for (int i = 0; i < steps && dialogsOpen_ == 0; ++i) {
    if (observer_ != nullptr) observer_->BeforeStep(ticks_);
    host_poll_input();  // the pads, read once a step as the keys' events arrive once a step
    bool more = loop_.Idle(*app_);
    ++ticks_;  // after the step, so that what reaches the game meanwhile is named by the step it came before
    if (!more) break;
  }
  if (Ended()) return false;
  if (!loop_.IdleStopped()) ShowFrame();
  // The page has no threads to decode a stage's pictures ahead on: the frames' spare time does it, up to
  // half of each frame, a few rows at a time.
  constexpr double kAheadUntilMs = 8;
  if (device_ != nullptr) device_->DecodeAhead((begun + kAheadUntilMs - emscripten_get_now()) / 1000);
  return true;
}

bool WebHost::Step() {
  double start = emscripten_get_now();
  if (observer_ != nullptr) observer_->BeforeStep(ticks_);
  if (app_ != nullptr) host_poll_input();
  bool ran = app_ != nullptr && loop_.Idle(*app_);
  int frames = static_cast<int>(HeadlessHost::AudioFramesOfTicks(ticks_ + 1) -
                                HeadlessHost::AudioFramesOfTicks(ticks_));
  ++ticks_;
  if (engine_ != nullptr) {
    const int16_t* mixed = MixAudio(frames);
    captured_.insert(captured_.end(), mixed, mixed + 2 * static_cast<size_t>(frames));
  }
  lastTickMs_ = emscripten_get_now() - start;
  if (ran) ShowFrame();
  return ran;
}

const int16_t* WebHost::MixAudio(int frames) {
  mix_.resize(2 * static_cast<size_t>(frames > 0 ? frames : 0));
  if (engine_ != nullptr && frames > 0) engine_->Mix(mix_.data(), frames);
  return mix_.data();
}

bool WebHost::OpenAudioOutput(AudioEngine* engine, int* rate) {
  if (stepped_) {
    *rate = HeadlessHost::kAudioRate;
  } else {
    *rate = host_open_audio(kMixRate);
    if (*rate <= 0) return false;
    audioOpen_ = true;
  }
  engine_ = engine;
  return true;
}

void WebHost::CloseAudioOutput() {
  if (audioOpen_) host_close_audio();
  audioOpen_ = false;
  engine_ = nullptr;
}
