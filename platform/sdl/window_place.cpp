// The window's size for the screen, and telling whether a window manager places it.
#include "platform/sdl/window_place.h"

#include <algorithm>

int ScaleThatFits(int asked, int width, int height, const SDL_Rect& usable) {
  int fits = std::min(usable.w / width, usable.h / height);
  return std::clamp(fits, 1, std::max(asked, 1));
}

bool FramedByWindowManager(SDL_Window* window) {
  int top = 0;
  return SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) == 0 && top > 0;
}
