// The SDL host: the game's window, keyboard, display and sound output on a Linux desktop.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/host.h"
#include "platform/message_loop.h"
#include "platform/pacer.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/step_log.h"
#include "platform/sdl/x11_frame.h"

class Recorder;

class SdlHost : public Host, private KeySink {
 public:
  // The mix runs at the rate of the game's sounds, so no voice is ever interpolated; SDL's converter, a
  // windowed-sinc resampler, takes it to the device's own rate.
  static constexpr int kMixRate = 11025;
  // Audio buffer in frames: small enough that effects stay in time with the picture (about 12 ms).
  static constexpr int kAudioBufferFrames = 128;

  // Starts SDL's video; false (with SDL's reason in Error()) when there is no display to open.
  bool Init();
  const char* Error() const { return SDL_GetError(); }
  // Closes everything; false when the step log could not be written (said on standard error).
  bool Shutdown();
  // How the window opens: scale × its client size, or fullscreen. Set before the window is created.
  void SetWindowStart(int scale, bool fullscreen) {
    scale_ = scale;
    startFullscreen_ = fullscreen;
  }
  // Records the seed and every key event to recorder as the game runs; null for no recording.
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  // Idle steps run so far: the tick the next key event comes before.
  int64_t Ticks() const { return ticks_; }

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
  void ClosePresenter() override;
  bool OpenAudioOutput(AudioEngine* engine, int* rate) override;
  void CloseAudioOutput() override;

  // Gives the device the buffer to draw the next frame in, once it is free to be drawn in; before each
  // pass's steps. Then puts the last uploaded frame on the screen. (Public for the presenting benchmark.)
  void OfferSurface();
  void ShowFrame();
  // The SDL renderer presenting the frames, or "" before one is open.
  const char* RendererName() const;

 private:
  void Dispatch(const SDL_Event& event);
  void DeliverText(const char* utf8);
  void DeliverKeyDown(const SDL_KeyboardEvent& key);
  void DeliverClose();
  // KeySink: every key event of keyboard and pads goes through these, and so into the recording.
  void TypeChar(uint32_t character) override;
  void ReleaseKey(uint32_t virtualKey) override;
  bool Step(Application& app);
  void NoteFirstFrame();
  bool Hidden() const;
  bool WaitsForDisplay() const;
  double PaceTime(double clock) const;
  void WaitForNextStep(double loopStart, double end, bool shown);
  void CheckSync(double end, bool shown);
  int ScaleForScreen(int width, int height) const;
  bool OpenAudioDevice(AudioEngine* engine, int* rate, std::string* failure);
  void SayNoSound();
  void ToggleFullscreen();
  void EnterFullscreen();
  void PaintBlack();
  // Puts a message box picture (640 × 480 ARGB) on window (host_message_box.cpp).
  void ShowBoxPicture(SDL_Window* window, const uint32_t* picture);
  SDL_Surface* UnscaledSoftwareSurface() const;
  bool ShowsFrameUnscaled() const;
  void ShowInSurface(SDL_Surface* surface);
  void ShowInX11Frame();
  void ShowThroughTexture();
  // Gives the device pixels (rows of 640 words; none: its own) to draw in; what it drew there before
  // counts as gone.
  void GiveBuffer(uint32_t* pixels, int rows);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  X11Frame x11Frame_;  // software presentation on an X display, where the server can share our memory
  SDL_AudioDeviceID audio_ = 0;
  std::string noSound_;  // why the sound output could not be opened, until the player is told
  MessageLoop loop_;
  Gamepads gamepads_;
  Recorder* recorder_ = nullptr;
  int64_t ticks_ = 0;
  int scale_ = 1;
  bool startFullscreen_ = false;
  SDL_Rect windowed_{};   // the window's place before fullscreen, to go back to
  bool managed_ = false;  // a window manager frames the window, and so places it
  FramePacer pacer_;
  bool vsync_ = false;
  SyncCheck sync_;  // whether the presents keep the display's rhythm, while vertical sync paces
  bool firstFrameShown_ = false;
  bool softwareOpenGl_ = false;       // OpenGL here is a software rasterizer: no accelerated presentation
  bool closeAsked_ = false;           // the window was closed while a message box was up: the program ends
  const uint32_t* frame_ = nullptr;   // the device's last frame: copied out when shown, drawn under message boxes
  const void* copiedInto_ = nullptr;  // the texture, window surface or X frame that holds a copy of it
  GfxDevice* device_ = nullptr;       // the device whose frames are presented, while the presenter is open
  uint32_t* direct_ = nullptr;        // the window's surface or the X frame, given to the device to draw in
  int directRows_ = 0;                // its rows
  bool frameInSurface_ = false;       // frame_ was drawn straight into direct_
  double due_ = 0;                    // steady-clock seconds the next step is due when the timer paces; 0 if not
  StepLog stepLog_;
};
