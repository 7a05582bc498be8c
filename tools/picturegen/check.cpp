// The checks every painted picture passes before it is written: the size the game expects, clean keys.
#include "check.h"

#include "kit/palette.h"

std::string ProblemWith(const Picture& picture, const Image& painted) {
  if (painted.w != picture.w || painted.h != picture.h) return "has the wrong size";
  int bx = 0, by = 0;
  if (picture.keyed && !KeyedPictureIsClean(painted, &bx, &by))
    return "has a near-black or translucent pixel at " + std::to_string(bx) + "," + std::to_string(by);
  return "";
}
