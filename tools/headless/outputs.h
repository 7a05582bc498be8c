// The runner's files, checked before the run: no output may overwrite another or the run's own input.
#pragma once

#include <string>

#include "tools/headless/options.h"

// False, with a one-line reason, when two of the run's files are one and the same (a file that exists is
// known by its device and inode, whatever name reaches it; one still to be made, by its path), or when
// the WAVE would go to the standard output the state lines go to.
bool CheckOutputs(const RunOptions& options, std::string* error);
