// Game controllers as the keys the game knows: the D-pad and the left stick press and release the
// keypad's directions, the south button is Z, Start is S on the title and Y at game over, Back is K.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Where the pads' key events go: typed characters and key releases, as the keyboard delivers them.
class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void TypeChar(uint32_t character) = 0;
  virtual void ReleaseKey(uint32_t virtualKey) = 0;
};

// Direction bits, as the game holds them: up, right, down, left.
constexpr uint8_t kPadUp = 1, kPadRight = 2, kPadDown = 4, kPadLeft = 8;

// The directions a stick at (x, y) points to (SDL's axis values, y growing downward): none inside the
// dead zone, otherwise the nearest of eight directions.
uint8_t StickDirections(int x, int y);

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads() { CloseAll(); }

  // Handles a controller event (pads plugged in or pulled out, buttons, axes); false for other events.
  bool Handle(const SDL_Event& event, KeySink& sink);
  // Closes every pad without delivering anything.
  void CloseAll();
  size_t Count() const { return pads_.size(); }

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    uint8_t dpad;
    uint8_t stick;
    int stickX, stickY;  // the left stick's latest reading
    bool fire;
  };

  Pad* Find(SDL_JoystickID id);
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id, KeySink& sink);
  void Button(const SDL_ControllerButtonEvent& event, KeySink& sink);
  void Axis(const SDL_ControllerAxisEvent& event, KeySink& sink);
  // Delivers what changed in all pads together: every pad plugged in acts as one.
  void Deliver(KeySink& sink);

  std::vector<Pad> pads_;
  uint8_t held_ = 0;       // directions pressed on any pad
  bool fireHeld_ = false;  // the south button held on any pad
};
