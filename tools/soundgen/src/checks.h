// The figures the made sounds must meet by ear: each effect's place in the mix, the boss hit's ring, the wind bed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "wave_file.h"

namespace soundgen {

struct CheckLine {
  int id;            // the sound checked
  std::string text;  // what was measured, its figure and the target it was held to
  bool ok;
};

// Runs every check on the made sounds, keyed by resource id; a sound a check needs but that is missing fails it.
std::vector<CheckLine> CheckSounds(const std::map<int, Bytes>& made);

}  // namespace soundgen
