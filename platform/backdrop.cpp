// The backdrop: the stage picture kept in a tall frame buffer, so each frame copies only its new rows.
#include "platform/backdrop.h"

#include <algorithm>
#include <cstring>

void Backdrop::Forget() {
  top_ = bottom_ = 0;
  drawnOver_.clear();
}

namespace {

// n mod height, in 0 .. height - 1.
int Round(int n, int height) { return (n % height + height) % height; }

}  // namespace

void Backdrop::Restore(const TextureView& tex, PixelRect area) const {
  size_t width = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
  int row = Round(texelRow_ + area.top - frameRow_, tex.height);
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* from = tex.texels + static_cast<size_t>(row) * tex.width + column_ + area.left;
    std::memcpy(buffer_ + static_cast<size_t>(y) * kWidth + area.left, from, width);
    if (++row == tex.height) row = 0;
  }
}

int Backdrop::Draw(uint32_t* buffer, int rows, const TextureView& tex, int column, int row) {
  int last = frameRow_, at = -1;  // where the frame's rows line up with those in the buffer
  if (Holds() && buffer == buffer_ && rows == rows_ && tex.picture != 0 && tex.picture == picture_ &&
      column == column_) {
    int moved = Round(row - texelRow_, tex.height);  // the shorter way round
    at = last + (moved > tex.height / 2 ? moved - tex.height : moved);
  }
  texelRow_ = row;
  if (at >= 0 && at + kHeight <= rows) {
    frameRow_ = at;
    // Of the rows the buffer held, the places drawn over; then the rows new to the screen.
    int top = std::max(at, top_), bottom = std::min(at + kHeight, bottom_);
    for (const PixelRect& d : drawnOver_) {
      PixelRect held{d.left, std::max(d.top + last, top), d.right, std::min(d.bottom + last, bottom)};
      if (!held.Empty()) Restore(tex, held);
    }
    if (at < top) Restore(tex, PixelRect{0, at, kWidth, std::min(top, at + kHeight)});
    if (at + kHeight > bottom) Restore(tex, PixelRect{0, std::max(bottom, at), kWidth, at + kHeight});
  } else {
    buffer_ = buffer;
    rows_ = rows;
    picture_ = tex.picture;
    column_ = column;
    frameRow_ = (rows - kHeight) / 2;  // room to move either way
    Restore(tex, PixelRect{0, frameRow_, kWidth, frameRow_ + kHeight});
  }
  drawnOver_.clear();
  top_ = frameRow_;
  bottom_ = frameRow_ + kHeight;
  return frameRow_;
}
