// The virtual key code table, and the keys that type the direction digits.
#include "platform/sdl/keymap.h"

namespace {

struct KeyRow {
  SDL_Keycode key;
  uint32_t code;           // with Num Lock on (or for keys it does not affect)
  uint32_t codeNoNumLock;  // keypad keys with Num Lock off
};

// The keypad's direction keys keep their codes with Num Lock off: the title tells the player to fly
// with the keypad, and a lock light must not make the game deaf to it. The arrow keys are the same
// four keys for players without a keypad.
constexpr KeyRow kKeys[] = {
    {SDLK_KP_0, 0x60, 0x2D},     {SDLK_KP_1, 0x61, 0x23},      {SDLK_KP_2, 0x62, 0x62},
    {SDLK_KP_3, 0x63, 0x22},     {SDLK_KP_4, 0x64, 0x64},      {SDLK_KP_5, 0x65, 0x0C},
    {SDLK_KP_6, 0x66, 0x66},     {SDLK_KP_7, 0x67, 0x24},      {SDLK_KP_8, 0x68, 0x68},
    {SDLK_KP_9, 0x69, 0x21},     {SDLK_KP_PERIOD, 0x6E, 0x2E}, {SDLK_KP_MULTIPLY, 0x6A, 0x6A},
    {SDLK_KP_PLUS, 0x6B, 0x6B},  {SDLK_KP_MINUS, 0x6D, 0x6D},  {SDLK_KP_DIVIDE, 0x6F, 0x6F},
    {SDLK_KP_ENTER, 0x0D, 0x0D}, {SDLK_BACKSPACE, 0x08, 0x08}, {SDLK_TAB, 0x09, 0x09},
    {SDLK_RETURN, 0x0D, 0x0D},   {SDLK_ESCAPE, 0x1B, 0x1B},    {SDLK_SPACE, 0x20, 0x20},
    {SDLK_PAGEUP, 0x21, 0x21},   {SDLK_PAGEDOWN, 0x22, 0x22},  {SDLK_END, 0x23, 0x23},
    {SDLK_HOME, 0x24, 0x24},     {SDLK_LEFT, 0x64, 0x64},      {SDLK_UP, 0x68, 0x68},
    {SDLK_RIGHT, 0x66, 0x66},    {SDLK_DOWN, 0x62, 0x62},      {SDLK_INSERT, 0x2D, 0x2D},
    {SDLK_DELETE, 0x2E, 0x2E},   {SDLK_LSHIFT, 0x10, 0x10},    {SDLK_RSHIFT, 0x10, 0x10},
    {SDLK_LCTRL, 0x11, 0x11},    {SDLK_RCTRL, 0x11, 0x11},     {SDLK_LALT, 0x12, 0x12},
    {SDLK_RALT, 0x12, 0x12},
};

struct TypedRow {
  SDL_Keycode key;
  uint32_t character;
  bool alsoWithNumLock;  // false: with Num Lock on, text input already types it
};

constexpr TypedRow kTyped[] = {
    {SDLK_KP_2, '2', false}, {SDLK_KP_4, '4', false}, {SDLK_KP_6, '6', false}, {SDLK_KP_8, '8', false},
    {SDLK_DOWN, '2', true},  {SDLK_LEFT, '4', true},  {SDLK_RIGHT, '6', true}, {SDLK_UP, '8', true},
};

}  // namespace

uint32_t VirtualKeyOf(SDL_Keycode key, bool numLock) {
  if (key >= SDLK_a && key <= SDLK_z) return 0x41 + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return 0x30 + static_cast<uint32_t>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<uint32_t>(key - SDLK_F1);
  for (const KeyRow& row : kKeys) {
    if (row.key == key) return numLock ? row.code : row.codeNoNumLock;
  }
  return 0;
}

uint32_t TypedCharOf(SDL_Keycode key, bool numLock) {
  for (const TypedRow& row : kTyped) {
    if (row.key == key) return numLock && !row.alsoWithNumLock ? 0 : row.character;
  }
  return 0;
}
