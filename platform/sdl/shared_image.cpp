// A tall picture in memory shared with the X server, any 480 of whose rows make a frame.
#include "platform/sdl/shared_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>

namespace {

// Errors of the attach, which the server reports after the fact: a server on another machine cannot
// reach our memory. Xlib's error handler is the process's, so ours stands in only for that moment.
int g_attachErrors = 0;

int CountAttachError(Display*, XErrorEvent*) {
  ++g_attachErrors;
  return 0;
}

char* const kNotAttached = reinterpret_cast<char*>(-1);

}  // namespace

SharedImage::SharedImage(Display* display, Visual* visual, int depth) : display_(display) {
  image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_, kWidth, kRows);
  if (image_ == nullptr) return;
  framesLayout_ = image_->bits_per_pixel == 32 && image_->bytes_per_line == kWidth * 4 &&
                  image_->red_mask == 0xFF0000 && image_->green_mask == 0xFF00 && image_->blue_mask == 0xFF &&
                  (image_->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  if (!framesLayout_) return;  // no memory to share for a picture that cannot be used
  // Readable and writable by all, as SDL makes it, so that the server may attach whoever it runs as.
  segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * kRows, IPC_CREAT | 0777);
  if (segment_.shmid < 0) return;
  segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  if (segment_.shmaddr != kNotAttached) {
    segment_.readOnly = False;
    XSync(display_, False);
    g_attachErrors = 0;
    XErrorHandler previous = XSetErrorHandler(CountAttachError);
    bool asked = XShmAttach(display_, &segment_) != 0;
    XSync(display_, False);
    XSetErrorHandler(previous);
    attached_ = asked && g_attachErrors == 0;
  }
  // The segment goes once both sides let go of it, however the program ends.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
}

SharedImage::~SharedImage() {
  if (image_ == nullptr) return;
  if (attached_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
  }
  if (segment_.shmaddr != nullptr && segment_.shmaddr != kNotAttached) shmdt(segment_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
}

void SharedImage::Put(Drawable drawable, GC gc, int firstRow, bool notify) const {
  XShmPutImage(display_, drawable, gc, image_, 0, firstRow, 0, 0, kWidth, kHeight, notify ? True : False);
}
