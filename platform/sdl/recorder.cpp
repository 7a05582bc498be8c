// The desktop's recording file: each line written and flushed as it happens, the first loss said.
#include "platform/sdl/recorder.h"

#include <cerrno>
#include <cstring>

#include "replay/recording.h"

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
  std::string header = RecordingHeader(seed, path_);
  header.pop_back();  // Line ends it
  Line(header);
}

void Recorder::Char(int64_t tick, uint32_t character) {
  if (ScriptCanHold(character)) Line(CharLine(tick, character));
}

void Recorder::KeyUp(int64_t tick, uint32_t virtualKey) { Line(KeyUpLine(tick, virtualKey)); }

void Recorder::Close(int64_t tick) { Line(CloseLine(tick)); }

void Recorder::Frame(int64_t tick, const uint32_t* pixels, int count) {
  if (tick % kChecksumTicks != 0) return;
  Line(FrameLine(tick, FrameChecksum(pixels, count)));
}

bool Recorder::End(int64_t ticks) {
  Line(EndLine(ticks, seed_));
  if (file_ != nullptr) {
    errno = 0;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && !failed_) Lost();
  }
  return !failed_;
}
