// A picture 640 pixels wide and 960 high in memory shared with an X server (its MIT-SHM extension): the
// server takes the pixels straight from our memory instead of through its socket. A frame is any 480 of
// its rows, so that one drawn there may stay where it is while the next is drawn beside it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

class SharedImage {
 public:
  static constexpr int kWidth = 640, kHeight = 480, kRows = 2 * kHeight;

  // Shared with display's server, in the layout of a drawable of visual and depth.
  SharedImage(Display* display, Visual* visual, int depth);
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // Whether the server holds the memory and keeps its pixels as the game's frames are kept: rows of 640
  // words, each 0xAARRGGBB in this machine's byte order. Where it is false (a display on another machine,
  // a visual of other depth or colour order) the picture cannot be used.
  bool Ready() const { return attached_ && framesLayout_; }
  uint32_t* Pixels() const { return reinterpret_cast<uint32_t*>(image_->data); }
  // Puts the frame of kHeight rows from row firstRow at the top left of drawable. With notify the server
  // sends a completion event once it has taken the pixels; either way they may change only after that.
  void Put(Drawable drawable, GC gc, int firstRow, bool notify) const;

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  bool framesLayout_ = false;
};
