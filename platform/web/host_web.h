// The browser host: the game in a web page, with a canvas for its window, the page's keyboard, Web Audio
// for its sound and a dialog for its message boxes. The page's script (page/page.js) drives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/message_loop.h"
#include "platform/pacer.h"
#include "platform/web/keyboard.h"

// What the program does around the game's steps besides the page's own: recording what reaches the game,
// playing a recording back into it. Each call names the tick (the step) it belongs to.
class WebStepObserver {
 public:
  virtual void ClockRead(uint32_t milliseconds) = 0;  // the game seeded its random numbers from it
  virtual void BeforeStep(long tick) = 0;             // the events due now are delivered here
  virtual void CharDelivered(long tick, uint32_t character) = 0;
  virtual void KeyUpDelivered(long tick, uint32_t virtualKey) = 0;
  virtual void CloseDelivered(long tick) = 0;
  virtual void FrameDrawn(long tick, const uint32_t* pixels) = 0;  // 640 × 480

 protected:
  ~WebStepObserver() = default;
};

class WebHost : public Host, public KeyTarget {
 public:
  // The mix runs at the rate of the game's sounds where the browser's audio allows it; the browser then
  // resamples to the speakers, as SDL's converter does on the desktop.
  static constexpr int kMixRate = 11025;

  struct Message {
    std::string caption;
    std::string text;
  };

  // Stepped (the page's test mode): no pacing; each Step is one tick, its frame shown at once and its
  // 1/60 s of sound mixed and kept, as the headless runner does. Otherwise frames follow the page's
  // animation frames and sound goes to the speakers.
  void SetStepped(bool stepped) { stepped_ = stepped; }
  bool Stepped() const { return stepped_; }
  // What the millisecond clock reads when the game seeds its random numbers; without it, the page's clock.
  void FixClock(uint32_t milliseconds) {
    clock_ = milliseconds;
    clockFixed_ = true;
  }

  // Starts the program: the application's InitInstance. False if it failed.
  bool Start(Application& app);
  // Paced: the page's animation frame at time ms. Runs the steps due by the same rule as the desktop
  // and shows the last frame. False once the game has ended.
  bool AnimationFrame(double ms);
  // Stepped: one tick. True if a frame ran.
  bool Step();
  // Stepped: what the last tick's frame and sound took by the page's clock, without showing the frame
  // (as the runner's --timing takes a tick).
  double LastTickMs() const { return lastTickMs_; }
  // The steps run so far: the number of the next one.
  long Ticks() const { return ticks_; }
  bool Ended() const { return loop_.Quit() || (started_ && !loop_.HasWindow()); }

  void KeyDown(const WebKeyEvent& event) { keyboard_.KeyDown(event, *this); }
  void KeyUp(const WebKeyEvent& event) { keyboard_.KeyUp(event, *this); }
  // The page lost the keyboard (another window, another tab): keys still down are released.
  void FocusLost() { keyboard_.ReleaseAll(*this); }
  // Every character, key release and close reaches the window's handlers through these, each told to
  // the observer with the step it came before.
  void DeliverChar(uint32_t character) override;
  void DeliverKeyUp(uint32_t virtualKey) override;
  void DeliverClose();
  // Told of every step and what reaches the game; null for none.
  void SetObserver(WebStepObserver* observer) { observer_ = observer; }
  // The player pressed OK on the dialog of a message box.
  void MessageAnswered();

  // Mixes frames of sound for the page's audio output; the samples stay valid until the next call.
  const int16_t* MixAudio(int frames);
  // Stepped: the whole sound so far, 16-bit stereo at kMixRate.
  const std::vector<int16_t>& CapturedAudio() const { return captured_; }
  const std::vector<Message>& Messages() const { return messages_; }

  // Host
  bool CreateMainWindow(FrameWindow* window, const char* caption, int width, int height, const Picture* icon) override;
  void DestroyMainWindow() override;
  void PostClose() override { loop_.PostClose(); }
  void PostQuit(int exitCode) override { loop_.PostQuit(exitCode); }
  void ShowMessageBox(const char* text, const char* caption) override;
  uint32_t Milliseconds() override;
  int Run(Application& app) override;
  bool HasDisplay() override { return true; }
  bool GetDisplayMode(DisplayMode* mode) override;
  bool OpenPresenter(int kind, GfxDevice* device) override;
  void PresentFrame(const uint32_t* pixels, int width, int height) override;
  void ClosePresenter() override {
    frame_ = nullptr;
    device_ = nullptr;
  }
  bool OpenAudioOutput(AudioEngine* engine, int* rate) override;
  void CloseAudioOutput() override;

 private:
  void ShowFrame();

  Application* app_ = nullptr;
  WebStepObserver* observer_ = nullptr;
  MessageLoop loop_;
  FramePacer pacer_;
  WebKeyboard keyboard_;
  AudioEngine* engine_ = nullptr;
  bool stepped_ = false;
  bool started_ = false;
  bool clockFixed_ = false;
  uint32_t clock_ = 0;
  double last_ = -1;     // the previous animation frame's time in ms; negative before the first
  int dialogsOpen_ = 0;  // message boxes waiting for OK: no steps run meanwhile
  long ticks_ = 0;
  double lastTickMs_ = 0;
  const uint32_t* frame_ = nullptr;
  GfxDevice* device_ = nullptr;  // whose pictures the frames' spare time decodes ahead
  std::vector<uint32_t> rgba_;   // the frame in the canvas's byte order
  std::vector<Message> messages_;
  std::vector<int16_t> mix_;
  std::vector<int16_t> captured_;
  bool audioOpen_ = false;
};
