// Pictures decoded ahead of their use on a worker thread, so that a stage's pictures are ready when it
// starts rather than decoded in the frame that starts it.
//
// The game names the pictures it will want (a stage's, while the title waits) and later makes their
// textures as always; a texture then takes the decoded pixels instead of decoding them itself, waiting
// for the worker if it is not done yet. The pixels are the same either way, so nothing the game reads
// depends on when the worker finishes. Where there are no threads (the browser), the pictures are decoded a
// few rows at a time in the spare moments the host gives (Slice), and the rest when a texture wants one.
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
  // With a worker thread where there are threads (or without, when worker is false).
  explicit PictureAhead(bool worker = Threaded());
  // Waits for a decode under way to end.
  ~PictureAhead();
  PictureAhead(const PictureAhead&) = delete;
  PictureAhead& operator=(const PictureAhead&) = delete;

  // Whether there are threads here for a worker to decode the pictures on; if not, Slice does.
  static bool Threaded();
  // The pictures wanted next, each by its bytes (a resource: the same bytes are always at the same
  // place), decoded in this order. Pictures asked for before and not among them are given up; those
  // among them keep what was done for them already.
  void Prepare(std::span<const std::span<const uint8_t>> pictures);
  // The decoded picture of bytes if it was asked for ahead, waiting for the worker to finish it; false
  // when it was not, or did not decode, and the caller decodes it itself. Either way it is asked for no
  // more.
  bool Take(std::span<const uint8_t> bytes, Picture* out);
  // Without a worker: decodes the pictures asked for, a few rows at a time, for about seconds or until
  // they are all done. Nothing with a worker.
  void Slice(double seconds);

 private:
  struct Wanted {
    const uint8_t* place;
    size_t size;
    std::vector<uint8_t> copy;  // the worker reads this, never bytes that may be freed meanwhile
    bool done = false;          // decoded, or failed to
    bool decoded = false;
    Picture picture;
    std::unique_ptr<PictureInSlices> slices;  // without a worker: the decode under way
  };
  // Without a worker: the next rows of wanted; true once it is done.
  static bool DecodeSome(Wanted& wanted, int rows);
  std::shared_ptr<Wanted> Find(std::span<const uint8_t> bytes) const;
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Wanted>> wanted_;  // in the order asked for
  bool stopping_ = false;
  std::thread worker_;
};
