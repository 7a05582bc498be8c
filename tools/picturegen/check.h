// The checks every painted picture passes before it is written: the size the game expects, clean keys.
#pragma once

#include <string>

#include "catalogue.h"
#include "kit/image.h"

// Why the painted picture cannot be written as the catalogue entry, or "" when it can.
// The game relies on each picture's exact size, and keyed ones on exact black around sprites.
std::string ProblemWith(const Picture& picture, const Image& painted);
