// An opt-in record of the frame loop (HOSHIKUZU_STEP_LOG=FILE): when each pass that ran game steps began,
// how long its frames and its present took, and how many key presses its steps were the first to see.
// Written at exit; the windowed benchmarks read it.
#pragma once

#include <string>
#include <vector>

class StepLog {
 public:
  // Records only if HOSHIKUZU_STEP_LOG names a file.
  StepLog();
  bool On() const { return !path_.empty(); }
  // A key went down (or repeated) and its event was handed to the game, which acts on it in the next
  // step it runs. Repeats count too: a release and the next press that reach SDL at the same moment
  // can read as a repeat, and the game acts on them all the same.
  void KeyPressed() { ++pressed_; }
  // One pass of the loop: its start on the steady clock (the system's monotonic clock, the same in every
  // process), the steps it ran, and the seconds spent in them and in showing the frame (0 if none was).
  // A pass that ran steps takes the key presses handed over since the last such pass: its frame is the
  // first to show them.
  void Note(double start, int steps, double work, double present);
  // Writes "start steps work present keys" lines, times in seconds; false if the file could not be
  // written (errno says why).
  bool Write() const;
  const std::string& Path() const { return path_; }

 private:
  struct Pass {
    double start;
    int steps;
    double work, present;
    int keys;
  };
  std::string path_;
  int pressed_ = 0;
  std::vector<Pass> passes_;
};
