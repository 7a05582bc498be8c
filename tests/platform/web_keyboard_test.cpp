// The page's keyboard: the same virtual keys as the SDL host's key table for the same physical keys,
// the characters a key press types, and releases as SDL makes them (only of keys down, all on focus loss).
#include "platform/web/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/message_loop.h"
#include "platform/sdl/keymap.h"

namespace {

// One physical key: what the browser reports with Num Lock on and off, and SDL's key symbol for it.
struct PhysicalKey {
  const char* code;
  const char* keyNumLock;
  const char* keyNoNumLock;
  SDL_Keycode sdl;
};

constexpr PhysicalKey kPhysicalKeys[] = {
    {"KeyZ", "z", "z", SDLK_z},
    {"KeyK", "k", "k", SDLK_k},
    {"KeyS", "S", "S", SDLK_s},
    {"KeyY", "y", "y", SDLK_y},
    {"KeyQ", "q", "q", SDLK_q},
    {"Digit2", "2", "2", SDLK_2},
    {"Digit0", "0", "0", SDLK_0},
    {"F1", "F1", "F1", SDLK_F1},
    {"F12", "F12", "F12", SDLK_F12},
    {"Numpad0", "0", "Insert", SDLK_KP_0},
    {"Numpad1", "1", "End", SDLK_KP_1},
    {"Numpad2", "2", "ArrowDown", SDLK_KP_2},
    {"Numpad4", "4", "ArrowLeft", SDLK_KP_4},
    {"Numpad5", "5", "Clear", SDLK_KP_5},
    {"Numpad6", "6", "ArrowRight", SDLK_KP_6},
    {"Numpad8", "8", "ArrowUp", SDLK_KP_8},
    {"Numpad9", "9", "PageUp", SDLK_KP_9},
    {"NumpadDecimal", ".", "Delete", SDLK_KP_PERIOD},
    {"NumpadEnter", "Enter", "Enter", SDLK_KP_ENTER},
    {"NumpadAdd", "+", "+", SDLK_KP_PLUS},
    {"NumpadDivide", "/", "/", SDLK_KP_DIVIDE},
    {"Enter", "Enter", "Enter", SDLK_RETURN},
    {"Escape", "Escape", "Escape", SDLK_ESCAPE},
    {"Space", " ", " ", SDLK_SPACE},
    {"Backspace", "Backspace", "Backspace", SDLK_BACKSPACE},
    {"Tab", "Tab", "Tab", SDLK_TAB},
    {"ArrowUp", "ArrowUp", "ArrowUp", SDLK_UP},
    {"ArrowLeft", "ArrowLeft", "ArrowLeft", SDLK_LEFT},
    {"PageDown", "PageDown", "PageDown", SDLK_PAGEDOWN},
    {"ShiftLeft", "Shift", "Shift", SDLK_LSHIFT},
    {"ControlRight", "Control", "Control", SDLK_RCTRL},
    {"AltLeft", "Alt", "Alt", SDLK_LALT},
    {"Minus", "-", "-", SDLK_MINUS},
    {"Backquote", "`", "`", SDLK_BACKQUOTE},
};

TEST(WebKeyboard, EveryPhysicalKeyHasTheSdlHostsVirtualKey) {
  for (const PhysicalKey& k : kPhysicalKeys) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(WebVirtualKey({k.code, k.keyNumLock, true, false}), VirtualKeyOf(k.sdl, true));
    EXPECT_EQ(WebVirtualKey({k.code, k.keyNoNumLock, false, false}), VirtualKeyOf(k.sdl, false));
  }
}

TEST(WebKeyboard, LettersFollowTheLayoutAndKeypadDigitsTellNumLock) {
  // On a French layout the key where QWERTY has W is Z: SDL's symbol there is z, and so is the page's.
  EXPECT_EQ(WebVirtualKey({"KeyW", "z", false, false}), kVkZ);
  // A layout without Latin letters: the key's place decides, as SDL does.
  EXPECT_EQ(WebVirtualKey({"KeyZ", "я", false, false}), kVkZ);
  // A page that cannot read Num Lock still sees it on when keypad 8 types its digit.
  EXPECT_EQ(WebVirtualKey({"Numpad8", "8", false, false}), kVkNumpad8);
  EXPECT_EQ(WebVirtualKey({"Numpad9", "PageUp", false, false}), 0x21u);
  // The keypad's directions and the arrows are the keypad's direction keys in either Num Lock state.
  EXPECT_EQ(WebVirtualKey({"Numpad8", "ArrowUp", false, false}), kVkNumpad8);
  EXPECT_EQ(WebVirtualKey({"ArrowLeft", "ArrowLeft", true, false}), kVkNumpad4);
  EXPECT_EQ(WebVirtualKey({"", "", false, false}), 0u);
}

TEST(WebKeyboard, APressTypesOnePrintableCharacterUnlessAShortcut) {
  struct Case {
    const char* key;
    bool ctrl;
    uint32_t typed;
  } cases[] = {
      {"z", false, 'z'},   {"Z", false, 'Z'},     {"8", false, '8'},      {" ", false, ' '},
      {"é", false, 0xE9},  {"😀", false, 0x1F600}, {"z", true, 0},         {"ArrowUp", false, 0},
      {"Enter", false, 0}, {"Dead", false, 0},    {"", false, 0},         {"\x7f", false, 0},
      {"\x1a", false, 0},  {"\xff", false, 0},    {"\xe3\x81", false, 0}, {"ab", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(WebTypedCharacter({"KeyA", c.key, true, c.ctrl}), c.typed);
  }
  // The keypad's directions type their digit with Num Lock off too, and the arrows type the same digits.
  EXPECT_EQ(WebTypedCharacter({"Numpad2", "ArrowDown", false, false}), uint32_t{'2'});
  EXPECT_EQ(WebTypedCharacter({"ArrowUp", "ArrowUp", true, false}), uint32_t{'8'});
  EXPECT_EQ(WebTypedCharacter({"ArrowRight", "ArrowRight", false, true}), 0u);
  EXPECT_EQ(WebTypedCharacter({"Numpad9", "PageUp", false, false}), 0u);
}

// Records what reaches the main window.
class RecordingWindow : public FrameWindow {
 public:
  void OnChar(uint32_t character) override { log.push_back("char " + std::string(1, static_cast<char>(character))); }
  void OnKeyUp(uint32_t virtualKey) override { log.push_back("keyup " + std::to_string(virtualKey)); }
  std::vector<std::string> log;
};

// Hands the keyboard's events to the window, as the host does.
class LoopTarget : public KeyTarget {
 public:
  void DeliverChar(uint32_t character) override { loop.DeliverChar(character); }
  void DeliverKeyUp(uint32_t virtualKey) override { loop.DeliverKeyUp(virtualKey); }
  MessageLoop loop;
};

class WebKeyboardDelivery : public testing::Test {
 protected:
  WebKeyboardDelivery() { target.loop.SetWindow(&window); }
  void Down(const char* code, const char* key) { keyboard.KeyDown({code, key, true, false}, target); }
  void Up(const char* code, const char* key) { keyboard.KeyUp({code, key, true, false}, target); }
  RecordingWindow window;
  LoopTarget target;
  WebKeyboard keyboard;
};

TEST_F(WebKeyboardDelivery, RepeatsTypeAgainAndOnlyKeysDownAreReleased) {
  Up("KeyZ", "z");  // held before the page had the keyboard: SDL drops such a release
  Down("Numpad8", "8");
  Down("Numpad8", "8");  // the key's auto-repeat
  Up("Numpad8", "8");
  Up("Numpad8", "8");
  EXPECT_EQ(window.log, (std::vector<std::string>{"char 8", "char 8", "keyup 104"}));
  EXPECT_EQ(keyboard.KeysDown(), 0);
}

TEST_F(WebKeyboardDelivery, LosingTheFocusReleasesEveryKeyDownInScancodeOrder) {
  Down("Numpad8", "8");
  Down("Minus", "-");
  Down("KeyZ", "z");
  Down("Numpad4", "4");
  window.log.clear();
  keyboard.ReleaseAll(target);
  EXPECT_EQ(window.log, (std::vector<std::string>{"keyup 90", "keyup 100", "keyup 104", "keyup 0"}));
  Up("KeyZ", "z");  // already let go
  keyboard.ReleaseAll(target);
  EXPECT_EQ(window.log.size(), 4u);
}

}  // namespace
