// The picture under each frame of play, kept in the frame buffer from one frame to the next.
//
// A frame of play begins with the stage's picture copied onto the whole screen texel for texel, a row or
// two further along it than the frame before, and draws sprites over it. Copying all 480 rows again
// every frame was most of a frame's drawing, and wrote every byte of the frame. So frames are drawn in a
// buffer taller than the screen, each placed where the rows of the picture already in the buffer line up
// with it: only the rows new to the screen, and the places the frame before drew over, take the picture
// again. Where a frame would not fit, or the picture is another, it is placed in the middle and copied
// whole. Every frame comes out as drawing it whole would have made it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster.h"

class Backdrop {
 public:
  static constexpr int kWidth = 640, kHeight = 480;

  // Whether the buffer holds a frame's picture, apart from the places noted as drawn over since.
  bool Holds() const { return top_ < bottom_; }
  // What the buffer holds is unknown from now on: another buffer, or pixels changed but not noted.
  void Forget();
  // Draws the picture's part from texel (column, row) on as a frame's background, in buffer's rows of
  // kWidth words; rows (at least kHeight) says how many there are. The picture's rows run on round it,
  // after its last comes its first. A picture not told apart from others (tex.picture 0) is copied whole
  // every time. Returns the buffer row the frame begins at.
  int Draw(uint32_t* buffer, int rows, const TextureView& tex, int column, int row);
  // The frame drawn last was drawn over there (its own pixels, within the frame).
  void DrawnOver(const PixelRect& drawn) {
    if (Holds() && !drawn.Empty()) drawnOver_.push_back(drawn);
  }

 private:
  // Copies the picture into the buffer's pixels of area (its rows the buffer's).
  void Restore(const TextureView& tex, PixelRect area) const;

  uint32_t* buffer_ = nullptr;
  int rows_ = 0;
  uint64_t picture_ = 0;
  int column_ = 0;                    // the picture's column in the buffer's first
  int frameRow_ = 0;                  // where the last frame begins
  int texelRow_ = 0;                  // the picture's row there: row j holds row texelRow_ + j - frameRow_, round
  int top_ = 0, bottom_ = 0;          // the buffer rows that hold it, but for the places drawn over
  std::vector<PixelRect> drawnOver_;  // in the last frame's pixels
};
