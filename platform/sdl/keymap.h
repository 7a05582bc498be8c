// Translation of SDL's keys to what the game's key handlers take: virtual key codes of releases, and the
// characters some presses type where the system's text input types none.
#pragma once

#include <SDL.h>

#include <cstdint>

// The virtual key code of key, or 0 for a key the game has no code for. The keypad's 2, 4, 6 and 8 and
// the arrow keys release the keypad's direction keys whatever the Num Lock state; the keypad's other
// keys are the cursor keys they double as while Num Lock is off.
uint32_t VirtualKeyOf(SDL_Keycode key, bool numLock);

// The character a press of key types for the game where text input gives none, or 0: the keypad's
// direction digits with Num Lock off, and the arrow keys, type the keypad's digits.
uint32_t TypedCharOf(SDL_Keycode key, bool numLock);
