// An opt-in record of the frame loop (HOSHIKUZU_STEP_LOG=FILE): when each pass that ran game steps began,
// how long its frames and its present took. Written at exit; the windowed benchmark reads it.
#pragma once

#include <string>
#include <vector>

class StepLog {
 public:
  // Records only if HOSHIKUZU_STEP_LOG names a file.
  StepLog();
  bool On() const { return !path_.empty(); }
  // One pass of the loop: its start on the steady clock (the system's monotonic clock, the same in every
  // process), the steps it ran, and the seconds spent in them and in showing the frame (0 if none was).
  void Note(double start, int steps, double work, double present);
  // Writes "start steps work present" lines, in seconds; false if the file could not be written (errno
  // says why).
  bool Write() const;
  const std::string& Path() const { return path_; }

 private:
  struct Pass {
    double start;
    int steps;
    double work, present;
  };
  std::string path_;
  std::vector<Pass> passes_;
};
