// The picture of the game's modal message box, drawn by the game itself over its last frame with the
// font it carries: it reads the same on every desktop, with or without Japanese fonts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct BoxRect {
  int x, y, width, height;
  bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Where the parts of a box landed, for the clicks.
struct MessageBoxLayout {
  BoxRect box;
  BoxRect button;
};

// Draws into out (640 × 480 ARGB) the frame (or black when null) darkened, and over it a box with the
// caption, the text (broken into lines that fit) and an OK button, centred. Returns where they are.
MessageBoxLayout DrawMessageBox(const uint32_t* frame, std::string_view caption, std::string_view text,
                                std::vector<uint32_t>* out);
