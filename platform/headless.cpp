// The headless host: message boxes to standard error, frames kept in memory, sound mixed into a buffer.
#include "platform/headless.h"

#include <cstdio>

#include "platform/audio.h"
#include "platform/framework.h"

bool HeadlessHost::Start(Application& app) {
  app_ = &app;
  return app.InitInstance();
}

bool HeadlessHost::CreateMainWindow(FrameWindow* window, const char*, int, int, const Picture*) {
  loop_.SetWindow(window);
  return true;
}

void HeadlessHost::DestroyMainWindow() { loop_.SetWindow(nullptr); }

void HeadlessHost::ShowMessageBox(const char* text, const char* caption) {
  messages_.push_back(Message{caption, text});
  if (!quiet_) std::fprintf(stderr, "%s: %s\n", caption, text);
}

void HeadlessHost::DeliverChar(uint32_t character) { loop_.DeliverChar(character); }
void HeadlessHost::DeliverKeyUp(uint32_t virtualKey) { loop_.DeliverKeyUp(virtualKey); }
void HeadlessHost::DeliverClose() { loop_.DeliverClose(); }

bool HeadlessHost::Tick() {
  // Sound is mixed and the tick counted even when idle processing ran no frame.
  bool ran = app_ != nullptr && loop_.Idle(*app_);
  // The difference of running totals keeps the sound exact: ticks 0 to 1 give 183 frames (11025 /
  // 60 = 183.75, floored), and ticks 1 to 2 give 367 − 183 = 184. Sixty ticks sum to exactly
  // 11025.
  int frames = static_cast<int>(AudioFramesOfTicks(ticks_ + 1) - AudioFramesOfTicks(ticks_));
  ++ticks_;
  if (engine_ != nullptr) {
    // Two samples per frame for stereo; it is resized every tick because the count alternates
    // between 183 and 184.
    mixBuffer_.resize(2 * static_cast<size_t>(frames));
    engine_->Mix(mixBuffer_.data(), frames);
    if (captureAudio_) audio_.insert(audio_.end(), mixBuffer_.begin(), mixBuffer_.end());
  }
  return ran;
}

int HeadlessHost::Finish() {
  // This goes through the loop as a close-box message would, so the window's OnClose handler runs
  // and may post the exit code returned here.
  loop_.DeliverClose();
  return loop_.ExitCode();
}

int HeadlessHost::Run(Application&) {
  while (!loop_.Quit() && Tick()) {
  }
  return loop_.ExitCode();
}

bool HeadlessHost::GetDisplayMode(DisplayMode* mode) {
  *mode = DisplayMode{640, 480, 60};
  return true;
}

bool HeadlessHost::OpenPresenter(int, GfxDevice*) { return true; }

void HeadlessHost::PresentFrame(const uint32_t* pixels, int, int) {
  // Only the pointer is kept, so it points into the device's buffer; ClosePresenter sets it back
  // to null.
  frame_ = pixels;
  ++presented_;
}

bool HeadlessHost::OpenAudioOutput(AudioEngine* engine, int* rate) {
  engine_ = engine;
  *rate = kAudioRate;
  return true;
}
