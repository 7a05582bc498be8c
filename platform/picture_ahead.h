// Pictures decoded ahead of their use on a worker thread, so that a stage's pictures are ready when it
// starts rather than decoded in the frame that starts it.
//
// The game names the pictures it will want (a stage's, while the title waits) and later makes their
// textures as always; a texture then takes the decoded pixels instead of decoding them itself, waiting
// for the worker if it is not done yet. The pixels are the same either way, so nothing the game reads
// depends on when the worker finishes. Where there are no threads (the browser) nothing is decoded ahead.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/picture.h"

class PictureAhead {
 public:
  PictureAhead();
  // Waits for a decode under way to end.
  ~PictureAhead();
  PictureAhead(const PictureAhead&) = delete;
  PictureAhead& operator=(const PictureAhead&) = delete;

  // Whether pictures can be decoded ahead here.
  static bool Available();
  // The pictures wanted next, each by its bytes (a resource: the same bytes are always at the same
  // place), decoded in this order. Pictures asked for before and not among them are given up; those
  // among them keep what was done for them already.
  void Prepare(std::span<const std::span<const uint8_t>> pictures);
  // The decoded picture of bytes if it was asked for ahead, waiting for the worker to finish it; false
  // when it was not, or did not decode, and the caller decodes it itself. Either way it is asked for no
  // more.
  bool Take(std::span<const uint8_t> bytes, Picture* out);

 private:
  struct Wanted {
    const uint8_t* place;
    size_t size;
    std::vector<uint8_t> copy;  // the worker reads this, never bytes that may be freed meanwhile
    bool done = false;          // decoded, or failed to
    bool decoded = false;
    Picture picture;
  };
  std::shared_ptr<Wanted> Find(std::span<const uint8_t> bytes) const;
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Wanted>> wanted_;  // in the order asked for
  bool stopping_ = false;
  std::thread worker_;
};
