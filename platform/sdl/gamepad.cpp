// Game controllers through SDL's game controller interface, which names the buttons of any pad in its
// mapping database the same way, and what their buttons and sticks do in the game.
#include "platform/sdl/gamepad.h"

#include <cmath>

#include "platform/framework.h"

namespace {

// A stick at rest rarely reads exactly zero; a third of the way out is a deliberate push.
constexpr double kDeadZone = 32767.0 / 3;

// The directions of the eight sectors of 45° round the stick, from right, turning clockwise on the
// screen (SDL's y grows downward).
constexpr uint8_t kSectors[8] = {
    kPadRight, kPadRight | kPadDown, kPadDown, kPadDown | kPadLeft,
    kPadLeft,  kPadLeft | kPadUp,    kPadUp,   kPadUp | kPadRight,
};

// Each direction bit with the character that presses it and the keypad key whose release lets it go.
struct DirectionKey {
  uint8_t bit;
  uint32_t character;
  uint32_t virtualKey;
};

constexpr DirectionKey kDirectionKeys[] = {
    {kPadUp, '8', kVkNumpad8},
    {kPadRight, '6', kVkNumpad6},
    {kPadDown, '2', kVkNumpad2},
    {kPadLeft, '4', kVkNumpad4},
};

struct DpadButton {
  SDL_GameControllerButton button;
  uint8_t bit;
};

constexpr DpadButton kDpad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
};

}  // namespace

uint8_t StickDirections(int x, int y) {
  double length = std::hypot(static_cast<double>(x), static_cast<double>(y));
  if (length < kDeadZone) return 0;
  constexpr double kPi = 3.14159265358979323846;
  int sector = static_cast<int>(std::lround(std::atan2(static_cast<double>(y), static_cast<double>(x)) / (kPi / 4)));
  return kSectors[(sector + 8) % 8];
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

bool Gamepads::Handle(const SDL_Event& event, KeySink& sink) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which, sink); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Button(event.cbutton, sink); return true;
    case SDL_CONTROLLERAXISMOTION: Axis(event.caxis, sink); return true;
    default: return false;
  }
}

void Gamepads::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // A pad already open (SDL reports the pads present at start-up once more) is opened only once.
  if (Find(id) != nullptr) {
    SDL_GameControllerClose(controller);
    return;
  }
  pads_.push_back(Pad{controller, id, 0, 0, 0, 0, false});
}

// A pad pulled out lets go of whatever it held.
void Gamepads::Close(SDL_JoystickID id, KeySink& sink) {
  Pad* pad = Find(id);
  if (pad == nullptr) return;
  SDL_GameControllerClose(pad->controller);
  pads_.erase(pads_.begin() + (pad - pads_.data()));
  Deliver(sink);
}

void Gamepads::CloseAll() {
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  held_ = 0;
  fireHeld_ = false;
}

void Gamepads::Button(const SDL_ControllerButtonEvent& event, KeySink& sink) {
  Pad* pad = Find(event.which);
  if (pad == nullptr) return;
  bool down = event.state == SDL_PRESSED;
  for (const DpadButton& dpad : kDpad) {
    if (event.button == dpad.button) pad->dpad = down ? pad->dpad | dpad.bit : pad->dpad & ~dpad.bit;
  }
  if (event.button == SDL_CONTROLLER_BUTTON_A) pad->fire = down;
  if (down && event.button == SDL_CONTROLLER_BUTTON_START) {
    // S acts only on the title and Y only at game over, so Start types both and one of them acts.
    sink.TypeChar('S');
    sink.TypeChar('Y');
  }
  if (down && event.button == SDL_CONTROLLER_BUTTON_BACK) sink.TypeChar('K');
  Deliver(sink);
}

void Gamepads::Axis(const SDL_ControllerAxisEvent& event, KeySink& sink) {
  Pad* pad = Find(event.which);
  if (pad == nullptr) return;
  if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  (event.axis == SDL_CONTROLLER_AXIS_LEFTX ? pad->stickX : pad->stickY) = event.value;
  pad->stick = StickDirections(pad->stickX, pad->stickY);
  Deliver(sink);
}

void Gamepads::Deliver(KeySink& sink) {
  uint8_t held = 0;
  bool fire = false;
  for (const Pad& pad : pads_) {
    held |= pad.dpad | pad.stick;
    fire = fire || pad.fire;
  }
  // Releases first, so that a stick swinging from one side to the other lets go before it presses.
  for (const DirectionKey& key : kDirectionKeys) {
    if ((held_ & key.bit) != 0 && (held & key.bit) == 0) sink.ReleaseKey(key.virtualKey);
  }
  for (const DirectionKey& key : kDirectionKeys) {
    if ((held_ & key.bit) == 0 && (held & key.bit) != 0) sink.TypeChar(key.character);
  }
  if (fire && !fireHeld_) sink.TypeChar('z');
  if (!fire && fireHeld_) sink.ReleaseKey(kVkZ);
  held_ = held;
  fireHeld_ = fire;
}
