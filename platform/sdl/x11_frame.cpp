// Frames handed to a local X server through shared memory, without waiting for it to take them.
#include "platform/sdl/x11_frame.h"

#include <SDL_syswm.h>

#include <cstring>

#include "platform/sdl/shared_image.h"

// The frame's own connection to the display: the server's completion events come back on it, where
// SDL's event loop on its connection would read them and drop them.
struct X11Frame::Parts {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  std::unique_ptr<SharedImage> image;
  int completionType = 0;
  int inFlight = 0;  // frames put that the server has not yet said it has taken

  ~Parts() {
    image.reset();
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }
};

bool IsLocalDisplayName(const char* name) {
  if (name == nullptr) return false;
  return name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0;
}

X11Frame::X11Frame() = default;
X11Frame::~X11Frame() = default;

bool X11Frame::Open(SDL_Window* window) {
  Close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  if (!IsLocalDisplayName(DisplayString(info.info.x11.display))) return false;
  auto parts = std::make_unique<Parts>();
  parts->display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (parts->display == nullptr || !XShmQueryExtension(parts->display)) return false;
  parts->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(parts->display, parts->window, &attributes) == 0) return false;
  parts->image = std::make_unique<SharedImage>(parts->display, attributes.visual, attributes.depth);
  if (!parts->image->Ready()) return false;
  parts->gc = XCreateGC(parts->display, parts->window, 0, nullptr);
  parts->completionType = XShmGetEventBase(parts->display) + ShmCompletion;
  parts_ = std::move(parts);
  return true;
}

void X11Frame::Close() {
  if (parts_ != nullptr) WaitUntilTaken();
  parts_.reset();
}

uint32_t* X11Frame::Pixels() const { return parts_->image->Pixels(); }

int X11Frame::Rows() const { return SharedImage::kRows; }

int X11Frame::RowOf(const uint32_t* frame) const {
  if (parts_ == nullptr || frame == nullptr) return -1;
  // As addresses, so that a frame elsewhere is compared without arithmetic across objects.
  auto at = reinterpret_cast<uintptr_t>(frame), first = reinterpret_cast<uintptr_t>(Pixels());
  constexpr uintptr_t kRowBytes = SharedImage::kWidth * sizeof(uint32_t);
  if (at < first || (at - first) % kRowBytes != 0) return -1;
  uintptr_t row = (at - first) / kRowBytes;
  return row + SharedImage::kHeight <= SharedImage::kRows ? static_cast<int>(row) : -1;
}

void X11Frame::WaitUntilTaken() {
  XEvent event;
  while (parts_->inFlight > 0 && XCheckTypedEvent(parts_->display, parts_->completionType, &event)) {
    --parts_->inFlight;
  }
  if (parts_->inFlight == 0) return;
  // Once the server answers, it has carried out every put before: the pixels are taken, even of a put
  // that failed and will send no event (a window gone meanwhile).
  XSync(parts_->display, False);
  while (XCheckTypedEvent(parts_->display, parts_->completionType, &event)) {
  }
  parts_->inFlight = 0;
}

void X11Frame::Show(int firstRow) {
  parts_->image->Put(parts_->window, parts_->gc, firstRow, true);
  XFlush(parts_->display);
  ++parts_->inFlight;
}
