// Windows has no X display to share memory with: the frame always goes out as SDL shows it, so the X
// frame never opens and the host never asks it for pixels.
#include "platform/sdl/x11_frame.h"

struct X11Frame::Parts {};

bool IsLocalDisplayName(const char*) { return false; }

X11Frame::X11Frame() = default;
X11Frame::~X11Frame() = default;

bool X11Frame::Open(SDL_Window*) { return false; }
void X11Frame::Close() {}
uint32_t* X11Frame::Pixels() const { return nullptr; }
int X11Frame::Rows() const { return 0; }
int X11Frame::RowOf(const uint32_t*) const { return -1; }
void X11Frame::WaitUntilTaken() {}
void X11Frame::Show(int) {}
