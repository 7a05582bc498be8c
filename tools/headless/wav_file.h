// Writing the runner's sound mix as a WAV file while the run goes, so the whole mix is never held.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// A PCM WAVE file of 16-bit samples, channels interleaved: the header goes first with the sizes left
// at zero, the samples follow as they come, and Finish writes the sizes.
class WavWriter {
 public:
  // The RIFF sizes are 32-bit: the samples may take at most this many bytes (about six hours here).
  static constexpr uint64_t kLargestData = UINT32_MAX - 36;

  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  // Creates path and writes the header; false with *error (the system's reason) if it cannot.
  bool Open(const std::string& path, int channels, int rate, std::string* error);
  // Appends samples; false if they would pass kLargestData or cannot be written.
  bool Append(std::span<const int16_t> samples, std::string* error);
  // Writes the sizes and closes the file; false with *error if any of it failed.
  bool Finish(std::string* error);
  uint64_t DataBytes() const { return dataBytes_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  uint64_t dataBytes_ = 0;
  std::vector<uint8_t> bytes_;  // little-endian samples of one Append
};

// The 44-byte header of a PCM WAVE file whose samples take dataBytes.
std::vector<uint8_t> WavHeader(uint32_t dataBytes, int channels, int rate);
