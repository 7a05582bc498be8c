// The worker that decodes a picture ahead of its use (see picture_ahead.h).
#include "platform/picture_ahead.h"

#include <string>
#include <utility>

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

bool PictureAhead::Available() { return kThreads; }

PictureAhead::PictureAhead() {
  if (kThreads) worker_ = std::thread([this] { Work(); });
}

PictureAhead::~PictureAhead() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void PictureAhead::Prepare(std::span<const uint8_t> bytes) {
  if (!kThreads) return;
  Picture dropped;
  {
    std::lock_guard lock(mutex_);
    if (bytes.data() == wanted_ && bytes.size() == wantedSize_) return;
    wanted_ = bytes.empty() ? nullptr : bytes.data();
    wantedSize_ = bytes.size();
    copy_.assign(bytes.begin(), bytes.end());
    dropped = std::exchange(picture_, Picture{});
    ready_ = false;
  }
  changed_.notify_all();
  // dropped frees the picture given up here, outside the lock.
}

bool PictureAhead::Take(std::span<const uint8_t> bytes, Picture* out) {
  if (!kThreads || bytes.empty()) return false;
  std::unique_lock lock(mutex_);
  auto asked = [&] { return bytes.data() == wanted_ && bytes.size() == wantedSize_; };
  // A failed decode gives the picture up, which ends the wait as well.
  changed_.wait(lock, [&] { return ready_ || !asked(); });
  if (!ready_) return false;
  *out = std::exchange(picture_, Picture{});
  ready_ = false;
  wanted_ = nullptr;
  wantedSize_ = 0;
  copy_.clear();
  return true;
}

void PictureAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (wanted_ != nullptr && !ready_ && !working_); });
    if (stopping_) return;
    const uint8_t* wanted = wanted_;
    std::vector<uint8_t> bytes = std::move(copy_);
    working_ = true;
    lock.unlock();
    Picture picture;
    std::string error;
    bool decoded = DecodePicture(bytes, &picture, &error);
    lock.lock();
    working_ = false;
    // Another picture may have been asked for meanwhile; this one is then dropped, and the loop goes on
    // with the new one.
    if (wanted_ == wanted && wantedSize_ == bytes.size()) {
      if (decoded) {
        picture_ = std::move(picture);
        ready_ = true;
      } else {
        wanted_ = nullptr;
        wantedSize_ = 0;
        copy_.clear();
      }
    }
    changed_.notify_all();
  }
}
