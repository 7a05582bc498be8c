// Where the game's window goes on the screen: a size that fits it, and a window manager's part in it.
#pragma once

#include <SDL.h>

// The largest scale up to asked at which a width × height picture fits in usable (the screen less its
// panels); 1 when even that does not fit, as the picture needs its whole size.
int ScaleThatFits(int asked, int width, int height, const SDL_Rect& usable);

// Whether a window manager frames the window (gives it a title bar), and so decides where it goes.
bool FramedByWindowManager(SDL_Window* window);
