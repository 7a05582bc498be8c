// The game's command line: help, version, fullscreen, window scale and recording what is played.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct GameOptions {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  int scale = 1;           // the window is scale × 640 by scale × 480 at start
  std::string recordPath;  // where to record the seed and every key event, or "" for no recording
};

constexpr int kLargestScale = 8;

// Reads the arguments after the program's name. On a bad command line returns false with a one-line
// *error that says what is wrong.
bool ParseGameOptions(std::span<const std::string_view> args, GameOptions* options, std::string* error);

std::string GameHelpText();
std::string GameVersionText();
