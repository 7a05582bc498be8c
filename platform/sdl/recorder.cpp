// The recording's lines: comments for the seed and the frame checksums, events as the runner reads them.
#include "platform/sdl/recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/utf8.h"

namespace {

// A script line holds one character between blanks, and # starts a comment. Characters it cannot hold
// (blanks, control characters, #, and what is not a character at all) have no effect in the game.
bool Writable(uint32_t c) { return c > 0x20 && c != 0x7F && c != '#' && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

uint32_t FrameChecksum(const uint32_t* pixels, int count) {
  // FNV-1a over the red, green and blue bytes.
  uint32_t hash = 2166136261u;
  for (int i = 0; i < count; ++i) {
    for (int shift : {16, 8, 0}) {
      hash ^= (pixels[i] >> shift) & 0xFF;
      hash *= 16777619u;
    }
  }
  return hash;
}

Recorder::~Recorder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, std::string* error) {
  file_ = std::fopen(path.c_str(), "wb");  // the same script on every system: lines end in "\n"
  if (file_ == nullptr) {
    *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

// A bug report that silently lacks its end is worse than none: the first lost line is said at once.
// Nothing more is written after it, so the file never has a gap in its middle.
void Recorder::Line(const std::string& line) {
  if (file_ == nullptr || failed_) return;
  errno = 0;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) Lost();
}

void Recorder::Lost() {
  failed_ = true;
  std::fprintf(stderr, "hoshikuzu: cannot write the recording %s: %s\n", path_.c_str(),
               errno != 0 ? std::strerror(errno) : "the write failed");
}

void Recorder::Seed(uint32_t seed) {
  if (seedWritten_) return;
  seedWritten_ = true;
  seed_ = seed;
  Line("# hoshikuzu recording, seed " + std::to_string(seed));
  Line("# replay: hoshikuzu-headless --seed " + std::to_string(seed) + " --frames TICKS --input " + path_);
  Line("# (TICKS: the count on the last line; lines \"# TICK frame CHECKSUM\" note the picture seen then)");
}

void Recorder::Char(int64_t tick, uint32_t character) {
  if (Writable(character)) Line(std::to_string(tick) + " char " + EncodeUtf8(character));
}

void Recorder::KeyUp(int64_t tick, uint32_t virtualKey) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", virtualKey & 0xFF);
  Line(std::to_string(tick) + " keyup " + code);
}

void Recorder::Close(int64_t tick) { Line(std::to_string(tick) + " close"); }

void Recorder::Frame(int64_t tick, const uint32_t* pixels, int count) {
  if (tick % kChecksumTicks != 0) return;
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", FrameChecksum(pixels, count));
  Line("# " + std::to_string(tick) + " frame " + checksum);
}

bool Recorder::End(int64_t ticks) {
  Line("# the game ended after " + std::to_string(ticks) + " ticks: replay with --seed " + std::to_string(seed_) +
       " --frames " + std::to_string(ticks));
  if (file_ != nullptr) {
    errno = 0;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && !failed_) Lost();
  }
  return !failed_;
}
