// The frame loop's record for the windowed benchmark: kept in memory while the game runs, so that
// keeping it costs the loop nothing measurable, and written once at exit.
#include "platform/sdl/step_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

// An hour of passes at 60 a second; beyond that the record stops growing.
constexpr size_t kMaxPasses = 60 * 60 * 60;

}  // namespace

StepLog::StepLog() {
  const char* path = std::getenv("HOSHIKUZU_STEP_LOG");
  if (path == nullptr || *path == '\0') return;
  path_ = path;
  passes_.reserve(60 * 60);
}

void StepLog::Note(double start, int steps, double work, double present) {
  if (!On() || passes_.size() >= kMaxPasses) return;
  int keys = steps > 0 ? pressed_ : 0;
  if (steps > 0) pressed_ = 0;
  passes_.push_back(Pass{start, steps, work, present, keys});
}

bool StepLog::Write() const {
  if (!On()) return true;
  std::FILE* f = std::fopen(path_.c_str(), "wb");  // lines end in "\n" on every system
  if (f == nullptr) return false;
  std::fprintf(f,
               "# start_s steps work_s present_s keys: each pass of the frame loop that ran steps or showed a "
               "frame\n");
  for (const Pass& p : passes_) {
    std::fprintf(f, "%.6f %d %.6f %.6f %d\n", p.start, p.steps, p.work, p.present, p.keys);
  }
  // A write that failed on the way (a full disk) leaves its mark on the stream even if the last one passed.
  bool written = std::ferror(f) == 0;
  return std::fclose(f) == 0 && written;
}
