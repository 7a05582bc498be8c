// Reading the game's command line, and its help.
#include "platform/sdl/options.h"

#include <charconv>

#ifndef HOSHIKUZU_VERSION
// Without a version from the build, GameVersionText reads "hoshikuzu 0".
#define HOSHIKUZU_VERSION "0"
#endif

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole word must be the number: "3x" parses 3 but fails the end check, and "0" or "9" fail
// the range check. from_chars takes no leading "+", so "+2" is refused too. On failure *scale
// keeps its earlier value.
bool ParseScale(std::string_view text, int* scale, std::string* error) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestScale) {
    *error = "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ", not " + Quoted(text);
    return false;
  }
  *scale = value;
  return true;
}

// An option's value: after "=" in the same word, or the next word.
bool TakeValue(std::span<const std::string_view> args, size_t* i, std::string_view name, std::string_view* value,
               std::string* error) {
  // A word longer than the name only gets here as "name=value", since IsOption matched it, so the
  // "=" is skipped. "--scale=" yields an empty value for the caller to refuse.
  std::string_view word = args[*i];
  if (word.size() > name.size()) {
    *value = word.substr(name.size() + 1);
    return true;
  }
  // In the two-word form *i is advanced, so the loop skips the value. The next word is taken even
  // if it starts with "-": "--record --fullscreen" records to a file of that name.
  if (*i + 1 >= args.size()) {
    *error = std::string(name) + " needs a value";
    return false;
  }
  *value = args[++*i];
  return true;
}

// The "=" check keeps "--scalex" from matching "--scale", so it falls through as an unknown
// option.
bool IsOption(std::string_view word, std::string_view name) {
  return word == name || (word.size() > name.size() && word.substr(0, name.size()) == name && word[name.size()] == '=');
}

}  // namespace

// Words are read in order and the first error stops the reading, so "--help --bogus" fails. A
// repeated option overwrites the earlier one, and fields set before an error stay set.
bool ParseGameOptions(std::span<const std::string_view> args, GameOptions* options, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    std::string_view value;
    if (word == "--help" || word == "-h") {
      options->help = true;
    } else if (word == "--version") {
      options->version = true;
    } else if (word == "--fullscreen") {
      options->fullscreen = true;
    } else if (IsOption(word, "--scale")) {
      if (!TakeValue(args, &i, "--scale", &value, error) || !ParseScale(value, &options->scale, error)) return false;
    } else if (IsOption(word, "--record")) {
      if (!TakeValue(args, &i, "--record", &value, error)) return false;
      if (value.empty()) {
        *error = "--record needs a file name";
        return false;
      }
      options->recordPath = value;
    } else if (!word.empty() && word[0] == '-') {
      *error = "unknown option " + Quoted(word);
      return false;
    } else {
      *error = "unexpected argument " + Quoted(word) + " (the game takes only options)";
      // An empty word lands here too, as does any word not starting with "-".
      return false;
    }
  }
  return true;
}

// The version is joined by literal concatenation, so HOSHIKUZU_VERSION must be a string literal.
std::string GameVersionText() { return "hoshikuzu " HOSHIKUZU_VERSION "\n"; }

std::string GameHelpText() {
  // The range "1 to 8" is written out here rather than taken from kLargestScale, so both change
  // together.
  return "Usage: hoshikuzu [OPTION]...\n"
         "ほしくずぼうや (Hoshikuzu Boy), a vertically scrolling shoot-'em-up.\n"
         "\n"
         "Options:\n"
         "  --fullscreen     start in fullscreen (Alt+Enter switches at any time)\n"
         "  --scale N        open the window N times 640 x 480 (1 to 8; default 1), or at the\n"
         "                   largest scale that fits the screen\n"
         "  --record FILE    write the seed and every key event to FILE as the game runs, in the\n"
         "                   input script format of hoshikuzu-headless, which replays it\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Keys:\n"
         "  K                on the title: choose the next stage\n"
         "  S                on the title: start\n"
         "  keypad 2 4 6 8   fly down, left, right, up (the arrow keys do the same)\n"
         "  Z                fire a volley; release and press again for the next one\n"
         "  Y                after game over: play the same stage again\n"
         "  Q                quit\n"
         "  Alt+Enter        fullscreen and back\n"
         "\n"
         "Gamepad: D-pad or left stick to fly, A (cross) to fire, Start to start or play again,\n"
         "Back (Select) to choose the stage.\n"
         "\n"
         "Nothing is saved between runs: the best score and the results graph last while the game runs.\n";
}
