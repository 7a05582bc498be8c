// Game controllers through SDL's virtual joystick: what the D-pad, the stick and the buttons type and
// release, two pads acting as one, and pads plugged in and pulled out while the game runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/gamepad.h"

namespace {

// The key events a sink received, as short words: "c8" typed 8, "u68" released virtual key 0x68.
class EventLog : public KeySink {
 public:
  void TypeChar(uint32_t character) override { events.push_back("c" + std::string(1, static_cast<char>(character))); }
  void ReleaseKey(uint32_t virtualKey) override {
    char text[8];
    std::snprintf(text, sizeof text, "u%02X", virtualKey);
    events.push_back(text);
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// SDL with only its game controller part, and virtual pads that the test moves.
class VirtualPads : public testing::Test {
 protected:
  void SetUp() override {
    // Only the test's own pads: none of the machine's, through USB (HIDAPI) or the device manager.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    pads_.CloseAll();
    for (SDL_Joystick* joystick : joysticks_) SDL_JoystickClose(joystick);
    SDL_Quit();
  }

  // Plugs in a virtual pad with every button and axis a game controller has; returns its joystick.
  SDL_Joystick* PlugIn() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    joysticks_.push_back(joystick);
    Pump();
    return joystick;
  }

  Events PullOut(SDL_Joystick* joystick) {
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) index = i;
    }
    EXPECT_GE(index, 0);
    SDL_JoystickClose(joystick);
    std::erase(joysticks_, joystick);
    EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    return Pump();
  }

  Events Button(SDL_Joystick* joystick, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    return Pump();
  }

  Events Stick(SDL_Joystick* joystick, int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    return Pump();
  }

  // Lets SDL read the pads and hands every event to the pads under test, as the host's loop does.
  Events Pump() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads_.Handle(event, log_);
    return log_.Take();
  }

  Gamepads pads_;
  EventLog log_;
  std::vector<SDL_Joystick*> joysticks_;
};

TEST(StickDirections, DeadZoneAndEightSectors) {
  struct Case {
    int x, y;
    uint8_t directions;
  } cases[] = {
      // resting and slight pushes
      {0, 0, 0},
      {5000, -5000, 0},
      {-9000, 0, 0},
      // full pushes along each axis
      {32767, 0, kPadRight},
      {-32768, 0, kPadLeft},
      {0, -32768, kPadUp},
      {0, 32767, kPadDown},
      // full pushes along each diagonal
      {30000, -30000, kPadUp | kPadRight},
      {30000, 30000, kPadDown | kPadRight},
      {-30000, 30000, kPadDown | kPadLeft},
      {-30000, -30000, kPadUp | kPadLeft},
      {30000, -10000, kPadRight},           // nearer right than up-right
      {30000, -14000, kPadUp | kPadRight},  // nearer up-right than right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickDirections(c.x, c.y), c.directions) << c.x << ", " << c.y;
  }
}

TEST_F(VirtualPads, DpadAndSouthButtonPressAndReleaseTheKeypadAndZ) {
  SDL_Joystick* pad = PlugIn();
  ASSERT_EQ(pads_.Count(), 1u);
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true), (Events{"c8"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), (Events{"c6"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false), (Events{"u68"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), (Events{"u66"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), (Events{"c2"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), (Events{"u62"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), (Events{"c4"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), (Events{"u64"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_A, true), (Events{"cz"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_A, false), (Events{"u5A"}));
}

TEST_F(VirtualPads, StartAndBackTypeTheTitleAndGameOverCommands) {
  SDL_Joystick* pad = PlugIn();
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_START, true), (Events{"cS", "cY"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_START, false), Events{});
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_BACK, true), (Events{"cK"}));
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_BACK, false), Events{});
  // Buttons the game has no use for do nothing.
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_B, true), Events{});
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_Y, true), Events{});
}

TEST_F(VirtualPads, StickPressesDiagonalsAndLetsGoInTheDeadZone) {
  SDL_Joystick* pad = PlugIn();
  EXPECT_EQ(Stick(pad, 3000, -2000), Events{});
  // The axes arrive one at a time: right first, then up with it.
  EXPECT_EQ(Stick(pad, 30000, -30000), (Events{"c6", "c8"}));
  EXPECT_EQ(Stick(pad, 0, -32768), (Events{"u66"}));
  // Swung straight to the other side: the old direction is let go before the new one is pressed.
  EXPECT_EQ(Stick(pad, 0, 32767), (Events{"u68", "c2"}));
  EXPECT_EQ(Stick(pad, 1000, 1000), (Events{"u62"}));
}

TEST_F(VirtualPads, TwoPadsActAsOne) {
  SDL_Joystick* first = PlugIn();
  SDL_Joystick* second = PlugIn();
  ASSERT_EQ(pads_.Count(), 2u);
  EXPECT_EQ(Button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), (Events{"c4"}));
  // Left held on both, then let go on one: still held.
  EXPECT_EQ(Stick(second, -32768, 0), Events{});
  EXPECT_EQ(Button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), Events{});
  EXPECT_EQ(Stick(second, 0, 0), (Events{"u64"}));
  EXPECT_EQ(Button(first, SDL_CONTROLLER_BUTTON_A, true), (Events{"cz"}));
  EXPECT_EQ(Button(second, SDL_CONTROLLER_BUTTON_A, true), Events{});
  EXPECT_EQ(Button(first, SDL_CONTROLLER_BUTTON_A, false), Events{});
  EXPECT_EQ(Button(second, SDL_CONTROLLER_BUTTON_A, false), (Events{"u5A"}));
}

TEST_F(VirtualPads, PullingOutAPadLetsGoOfWhatItHeld) {
  SDL_Joystick* first = PlugIn();
  SDL_Joystick* second = PlugIn();
  Button(first, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Button(first, SDL_CONTROLLER_BUTTON_A, true);
  Button(second, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  // Up is still held on the second pad.
  EXPECT_EQ(PullOut(first), (Events{"u5A"}));
  EXPECT_EQ(pads_.Count(), 1u);
  EXPECT_EQ(PullOut(second), (Events{"u68"}));
  EXPECT_EQ(pads_.Count(), 0u);
  // A pad plugged in while the game runs works at once.
  SDL_Joystick* third = PlugIn();
  EXPECT_EQ(Button(third, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), (Events{"c4"}));
}

}  // namespace
