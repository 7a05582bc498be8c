// Holding back what libraries print on standard error while a device is tried, so that a failure can be
// said in one plain line rather than under a page of a library's own complaints.
#pragma once

class HeldStderr {
 public:
  // From now on, until Release, standard error goes to a file of its own (where none can be made, it
  // is not held at all).
  HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;
  ~HeldStderr() { Release(true); }

  // Standard error as it was; what was held is written to it when show is true, and dropped otherwise.
  void Release(bool show);

 private:
  int saved_ = -1;  // the real standard error, while it is held
  int held_ = -1;   // the file that takes it meanwhile
};
