// The worker that decodes pictures ahead of their use (see picture_ahead.h).
#include "platform/picture_ahead.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Browser builds without pthreads have no threads; every other build has them.
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool PictureAhead::Threaded() { return kThreads; }

// Without a started worker, worker_ stays not joinable, and each method checks that to choose
// between waiting on the worker and decoding in slices.
PictureAhead::PictureAhead(bool worker) {
  if constexpr (kThreads) {
    if (worker) worker_ = std::thread([this] { Work(); });
  }
}

PictureAhead::~PictureAhead() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // stopping_ is set under the lock so the worker's wait sees it; a decode under way finishes
    // before the worker checks it again.
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

// Matches by address and size alone; Prepare and Take call it with mutex_ held.
std::shared_ptr<PictureAhead::Wanted> PictureAhead::Find(std::span<const uint8_t> bytes) const {
  for (const std::shared_ptr<Wanted>& wanted : wanted_) {
    if (wanted->place == bytes.data() && wanted->size == bytes.size()) return wanted;
  }
  return nullptr;
}

void PictureAhead::Prepare(std::span<const std::span<const uint8_t>> pictures) {
  std::vector<std::shared_ptr<Wanted>> next;
  {
    std::lock_guard lock(mutex_);
    for (std::span<const uint8_t> bytes : pictures) {
      if (bytes.empty()) continue;
      std::shared_ptr<Wanted> wanted = Find(bytes);
      // A picture named twice keeps its first place in the order.
      if (wanted != nullptr && std::find(next.begin(), next.end(), wanted) != next.end()) continue;  // named twice
      if (wanted == nullptr) {
        wanted = std::make_shared<Wanted>();
        wanted->place = bytes.data();
        wanted->size = bytes.size();
        // A new picture gets its own copy, so its decode never reads the caller's bytes.
        wanted->copy.assign(bytes.begin(), bytes.end());
      }
      next.push_back(std::move(wanted));
    }
    std::swap(wanted_, next);
  }
  changed_.notify_all();
  // next now holds the pictures given up; they are freed here, outside the lock.
}

bool PictureAhead::Take(std::span<const uint8_t> bytes, Picture* out) {
  if (bytes.empty()) return false;
  std::unique_lock lock(mutex_);
  std::shared_ptr<Wanted> wanted = Find(bytes);
  if (wanted == nullptr) return false;
  if (worker_.joinable()) {
    // The worker's notify after each picture wakes this wait; done is read under the lock.
    changed_.wait(lock, [&] { return wanted->done; });
  } else {
    DecodeSome(*wanted, 1 << 20);  // the rest of it, now
  }
  wanted_.erase(std::find(wanted_.begin(), wanted_.end(), wanted));
  if (!wanted->decoded) return false;
  *out = std::move(wanted->picture);
  return true;
}

bool PictureAhead::DecodeSome(Wanted& wanted, int rows) {
  if (wanted.done) return true;
  // The slicer is made on first use, over the copy, which stays until the decode ends.
  if (wanted.slices == nullptr) wanted.slices = std::make_unique<PictureInSlices>(wanted.copy);
  if (!wanted.slices->Next(rows)) return false;
  std::string error;
  wanted.decoded = wanted.slices->Take(&wanted.picture, &error);
  wanted.done = true;
  wanted.slices.reset();
  // Once done, the slicer and the copy are released, and only the picture and its verdict stay.
  wanted.copy = {};
  return true;
}

void PictureAhead::Slice(double seconds) {
  if (worker_.joinable()) return;
  double until = SteadySeconds() + seconds;
  // Rows of a background a slice: a fraction of a millisecond, so that the clock is read often enough.
  constexpr int kRows = 16;
  for (const std::shared_ptr<Wanted>& wanted : wanted_) {
    // The clock is read after every 16-row slice and after each finished picture, so the time is
    // overrun by at most one slice.
    while (!DecodeSome(*wanted, kRows)) {
      if (SteadySeconds() >= until) return;
    }
    if (SteadySeconds() >= until) return;
  }
}

void PictureAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::shared_ptr<Wanted> next;
    changed_.wait(lock, [&] {
      // The first undone picture in the order asked for is taken; next is set each time the
      // predicate finds one.
      auto undone = std::find_if(wanted_.begin(), wanted_.end(), [](const auto& w) { return !w->done; });
      if (undone != wanted_.end()) next = *undone;
      return stopping_ || next != nullptr;
    });
    if (stopping_) return;
    // Decoded outside the lock; the picture may be given up meanwhile, and is then dropped with next.
    lock.unlock();
    Picture picture;
    std::string error;
    // copy is read here without the lock, since DecodeSome, the only other code that clears it,
    // runs only without a worker; next's shared pointer keeps the Wanted alive if Prepare gives it
    // up.
    bool decoded = DecodePicture(next->copy, &picture, &error);
    lock.lock();
    next->decoded = decoded;
    next->picture = std::move(picture);
    next->done = true;
    next->copy = {};
    changed_.notify_all();
  }
}
