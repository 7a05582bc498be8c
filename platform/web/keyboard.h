// The page's keyboard as the game's handlers take it: the browser's key events become the same typed
// characters and key releases that the SDL host delivers for the same physical keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the keyboard's typed characters and key releases go: the host, which hands them to the game.
class KeyTarget {
 public:
  virtual void DeliverChar(uint32_t character) = 0;
  virtual void DeliverKeyUp(uint32_t virtualKey) = 0;

 protected:
  ~KeyTarget() = default;
};

// What the page tells of one keydown or keyup event.
struct WebKeyEvent {
  std::string_view code;  // the physical key, as KeyboardEvent.code names it ("KeyZ", "Numpad8")
  std::string_view key;   // what it means in the layout, as KeyboardEvent.key gives it ("z", "8", "ArrowUp")
  bool numLock = false;   // Num Lock on
  bool ctrl = false;      // Control or Meta held: a shortcut, which types nothing
};

// The virtual key code of a key event, or 0 for a key the game has no code for (the SDL host delivers
// those releases as 0 too). Letters follow the layout, as SDL's key symbols do; the other keys their
// place. The keypad's direction keys and the arrows have the keypad's direction codes whatever the Num Lock
// state; the keypad's other digits have their number codes only with Num Lock on.
uint32_t WebVirtualKey(const WebKeyEvent& event);
// The character a key press types, or 0 for none: exactly one printable character, not as a shortcut; the
// keypad's direction keys and the arrows type the keypad's digit.
uint32_t WebTypedCharacter(const WebKeyEvent& event);

class WebKeyboard {
 public:
  // A press (auto-repeats included) types its character, if any.
  void KeyDown(const WebKeyEvent& event, KeyTarget& target);
  // A release is delivered only for a key that is down, as SDL does.
  void KeyUp(const WebKeyEvent& event, KeyTarget& target);
  // The page lost the keyboard: every key still down is released, in SDL's scancode order, as SDL
  // does when its window loses the focus.
  void ReleaseAll(KeyTarget& target);
  int KeysDown() const { return static_cast<int>(down_.size()); }

 private:
  struct Down {
    std::string code;     // which key
    int scancode;         // SDL's order of release
    uint32_t virtualKey;  // as it was pressed
  };
  std::vector<Down> down_;
};
