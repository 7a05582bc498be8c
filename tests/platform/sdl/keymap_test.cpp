// The keyboard's keys as the game takes them: the keypad's directions in either Num Lock state, and the
// arrow keys as the keypad.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/sdl/keymap.h"

namespace {

struct KeyCase {
  SDL_Keycode key;
  bool numLock;
  uint32_t typed;     // what the press types beside text input (0: text input alone, or nothing)
  uint32_t released;  // the virtual key of the release
};

TEST(Keymap, DirectionKeysTypeAndReleaseTheKeypadsDigits) {
  constexpr KeyCase kCases[] = {
      // With Num Lock on, text input types the keypad's digits; the release is the keypad key.
      {SDLK_KP_2, true, 0, kVkNumpad2},
      {SDLK_KP_4, true, 0, kVkNumpad4},
      {SDLK_KP_6, true, 0, kVkNumpad6},
      {SDLK_KP_8, true, 0, kVkNumpad8},
      // With it off, text input types nothing: the press types the digit itself.
      {SDLK_KP_2, false, '2', kVkNumpad2},
      {SDLK_KP_4, false, '4', kVkNumpad4},
      {SDLK_KP_6, false, '6', kVkNumpad6},
      {SDLK_KP_8, false, '8', kVkNumpad8},
      // The arrows are the keypad's keys in both states.
      {SDLK_UP, true, '8', kVkNumpad8},
      {SDLK_DOWN, false, '2', kVkNumpad2},
      {SDLK_LEFT, true, '4', kVkNumpad4},
      {SDLK_RIGHT, false, '6', kVkNumpad6},
      // The digit row types through text input and releases its own keys, which let nothing go.
      {SDLK_8, false, 0, 0x38},
      {SDLK_2, true, 0, 0x32},
      // The keypad's other keys stay what they were.
      {SDLK_KP_5, true, 0, 0x65},
      {SDLK_KP_5, false, 0, 0x0C},
      {SDLK_KP_9, false, 0, 0x21},
      {SDLK_z, false, 0, kVkZ},
      {SDLK_F13, true, 0, 0},
  };
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << (c.numLock ? " with" : " without") << " Num Lock");
    EXPECT_EQ(TypedCharOf(c.key, c.numLock), c.typed);
    EXPECT_EQ(VirtualKeyOf(c.key, c.numLock), c.released);
  }
}

}  // namespace
