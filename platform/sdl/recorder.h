// Recording what is played into a file, in the lines of replay/recording.h: the seed, then every key
// event with the tick it came before, each line flushed at once so that a crash keeps everything before
// it. A line that cannot be written is reported at once; the game plays on, and the program's status
// tells it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();

  // Creates the file; false with the system's reason in *error if it cannot.
  bool Open(const std::string& path, std::string* error);
  // The seed the game took from the clock; only the first is written.
  void Seed(uint32_t seed);
  void Char(int64_t tick, uint32_t character);
  void KeyUp(int64_t tick, uint32_t virtualKey);
  void Close(int64_t tick);
  // The frame shown at tick; its checksum is noted every kChecksumTicks ticks (replay/recording.h).
  void Frame(int64_t tick, const uint32_t* pixels, int count);
  // The program has ended after running ticks ticks: the last line, and the file closed. False when any
  // line was lost (already reported on standard error).
  bool End(int64_t ticks);
  // A line could not be written: the recording stops there.
  bool Failed() const { return failed_; }

 private:
  void Line(const std::string& line);
  void Lost();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool seedWritten_ = false;
  uint32_t seed_ = 0;
  bool failed_ = false;
};
