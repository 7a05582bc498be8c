// What the pictures must show in play, as figures measured on them when they are painted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue.h"

struct Figure {
  std::string what;  // what was measured, in words
  double value;
  double low, high;  // the target, both ends included
  bool Met() const { return value >= low && value <= high; }
};

// Another picture of the catalogue, painted when a figure needs it.
using PaintedPicture = std::function<const Image&(const std::string& file)>;

// The rows of a stage background that the play shows at a frame of the stage: its bottom 480 rows at
// first, climbing 1.968 rows a frame (the game's scroll) until its top rows show, from frame 9756 on.
Box BackgroundViewAt(int frame);
// Whether figures of other pictures read this one (so it is worth keeping once painted).
bool FiguresRead(const std::string& file);
// The figures of one painted picture; none for a picture without targets.
std::vector<Figure> FiguresOf(const Picture& picture, const Image& painted, const PaintedPicture& other);
// The figures of the eighteen endings taken together: how many are dark, how alike the closest two are.
std::vector<Figure> EndingFigures(const PaintedPicture& other);
