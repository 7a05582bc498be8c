// The WAVE container around the mix: a RIFF header, a "fmt " chunk and the samples, little-endian.
#include "tools/headless/wav_file.h"

#include <cerrno>
#include <cstring>

namespace {

// The RIFF size field counts everything after its own 8 bytes, so it is this minus 8 plus the
// data: 1000 data bytes give 1036.
constexpr uint32_t kHeaderBytes = 44;
constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

// Low byte first, as WAVE wants: Put(out, 0x12345678, 2) appends 0x78 then 0x56.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Only the four characters go out; the string literal's closing null is left behind.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// This reads errno when it is called, so it must come straight after the call that failed.
std::string Reason(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::vector<uint8_t> WavHeader(uint32_t dataBytes, int channels, int rate) {
  // Bytes per frame of all channels: two 16-bit channels give 4, so a rate of 48000 gives 192000
  // bytes a second.
  uint16_t blockAlign = static_cast<uint16_t>(channels * kBitsPerSample / 8);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put(out, kHeaderBytes - 8 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, kPcm, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, kBitsPerSample, 2);
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  return out;
}

WavWriter::~WavWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, int channels, int rate, std::string* error) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    *error = Reason("write", path);
    return false;
  }
  // The sizes are written as zero here; Finish puts in the real ones.
  std::vector<uint8_t> header = WavHeader(0, channels, rate);
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
    *error = Reason("write", path);
    return false;
  }
  return true;
}

bool WavWriter::Append(std::span<const int16_t> samples, std::string* error) {
  if (file_ == nullptr) return false;
  // The sum is taken in 64 bits, so it cannot wrap before it is compared.
  uint64_t more = samples.size() * sizeof(int16_t);
  if (dataBytes_ + more > kLargestData) {
    *error = "the sound mix would pass 4 GiB, the most a WAV file holds: " + path_ + " ends before it";
    return false;
  }
  bytes_.clear();
  // The cast keeps the sample's two's-complement bits: -1 goes out as FF FF.
  for (int16_t s : samples) Put(bytes_, static_cast<uint16_t>(s), 2);
  if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
    *error = Reason("write", path_);
    return false;
  }
  // The count grows only after the whole block was written.
  dataBytes_ += more;
  return true;
}

bool WavWriter::Finish(std::string* error) {
  if (file_ == nullptr) return false;
  // Only the two sizes change: the RIFF chunk's at byte 4 and the data chunk's at byte 40.
  std::vector<uint8_t> header = WavHeader(static_cast<uint32_t>(dataBytes_), 0, 0);
  bool ok = std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(header.data() + 4, 1, 4, file_) == 4 &&
            std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(header.data() + 40, 1, 4, file_) == 4;
  if (!ok) *error = Reason("write", path_);
  // The file is let go before fclose, so the destructor never closes it a second time.
  std::FILE* f = file_;
  file_ = nullptr;
  // A close error is reported only when the earlier steps passed, so the first reason stays in
  // *error.
  if (std::fclose(f) != 0 && ok) {
    *error = Reason("write", path_);
    ok = false;
  }
  return ok;
}
