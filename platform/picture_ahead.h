// Pictures decoded ahead of their use on a worker thread, so that a large one is ready when it is asked for.
//
// The game can ask for a picture ahead (a stage's background, while the title waits) and later make its
// texture as always; the texture then takes the decoded pixels instead of decoding them itself, waiting
// for the worker if it is not done. The pixels are the same either way, so nothing the game reads depends
// on when the worker finishes. Where there are no threads (the browser) nothing is decoded ahead.
#pragma once

#include <condition_variable>
#include <cstdint>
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
  // Starts decoding the picture of bytes (a resource: the same bytes are always at the same place),
  // unless it is asked for already; a picture asked for before is given up. Empty bytes give it up too.
  void Prepare(std::span<const uint8_t> bytes);
  // The decoded picture of bytes if it was asked for ahead, waiting for the worker to finish it; false
  // when it was not, or did not decode, and the caller decodes it itself.
  bool Take(std::span<const uint8_t> bytes, Picture* out);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  const uint8_t* wanted_ = nullptr;  // the bytes asked for last (by place), none when null
  size_t wantedSize_ = 0;
  std::vector<uint8_t> copy_;  // a copy of them, so that the worker never reads bytes freed meanwhile
  bool working_ = false;       // the worker is decoding the wanted picture
  bool ready_ = false;         // picture_ holds the wanted picture
  Picture picture_;
  bool stopping_ = false;
  std::thread worker_;
};
