// Frames shown in the game's window on an X display without waiting for the X server: the frame goes
// out through shared memory, and the server takes it while the game goes on to its next one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

// Whether an X display name names a server on this machine, reached through a local socket (":0",
// "unix:0", a socket's path): only such a server can share our memory. Over the network, as "ssh -X"
// forwards a display ("localhost:10"), another machine's server could attach a segment of the same
// number there, and show its contents.
bool IsLocalDisplayName(const char* name);

class X11Frame {
 public:
  X11Frame();
  ~X11Frame();
  X11Frame(const X11Frame&) = delete;
  X11Frame& operator=(const X11Frame&) = delete;

  // For window when it is on an X display on this machine that shares memory with us in the frame's
  // pixel layout; false where it is not (Wayland, a display reached over the network, another depth),
  // and the frame goes out as SDL shows it.
  bool Open(SDL_Window* window);
  void Close();
  bool IsOpen() const { return parts_ != nullptr; }

  // The pixels frames are drawn in: Rows() rows of 640 words, of which a frame takes any 480. They keep
  // what was drawn in them.
  uint32_t* Pixels() const;
  int Rows() const;
  // The row of the pixels a frame at frame begins at; -1 if it does not lie wholly in them.
  int RowOf(const uint32_t* frame) const;
  // Returns once the server has taken every frame shown from the pixels, so that they may be drawn in
  // again: at once in play, where a whole frame's time has passed since the last was shown.
  void WaitUntilTaken();
  // Puts the frame from row firstRow at the window's top left and returns without waiting for the server.
  void Show(int firstRow);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
