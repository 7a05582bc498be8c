// The input script of the headless runner: one event a line, each delivered before the tick it names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/variables.h"

enum class EventKind {
  Char,   // a typed character
  KeyUp,  // a key released
  Close,  // the window's close request
  Set,    // a game variable given a value
};

struct ScriptEvent {
  int64_t tick = 0;
  EventKind kind = EventKind::Close;
  uint32_t code = 0;                       // Char: the character; KeyUp: the virtual key
  const GameVariable* variable = nullptr;  // Set: which
  double value = 0;                        // Set: the value, already within the variable's range
  int line = 0;                            // the script line it came from; 0 if from no file
};

// Parses one line without its line break. A blank or comment-only line is good but gives no event.
// On a bad line returns false and says what is wrong in *error.
bool ParseScriptLine(std::string_view line, std::optional<ScriptEvent>* event, std::string* error);

// Scripts larger than this are refused while they are read: no script of a real run comes near it.
inline constexpr size_t kLargestScript = 64u << 20;

// Reads the whole text of a script file; false if it cannot be read (a folder, a missing or unreadable
// file, an error while reading, more than kLargestScript bytes), with *error saying which and why.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);

// text with control characters, backslashes and bytes that are not UTF-8 written as escapes (\n, \x1b),
// fit for a message on a terminal.
std::string Printable(std::string_view text);

// Parses a whole script. Ticks must not decrease. A set is checked against the variable's whole range
// here; whether the game could hold the value is known only when it is delivered (SettableNow). On a
// bad line returns false with *error as "name:line: what is wrong".
bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptEvent>* events, std::string* error);

// Delivers event to host (any host with DeliverChar, DeliverKeyUp and DeliverClose) as every runner of
// scripts does: a set only where the game could hold the value now; false for one it could not, with
// *why saying why, and nothing delivered.
template <typename Host>
bool DeliverScriptEvent(Host& host, const ScriptEvent& event, std::string* why) {
  switch (event.kind) {
    case EventKind::Char: host.DeliverChar(event.code); break;
    case EventKind::KeyUp: host.DeliverKeyUp(event.code); break;
    case EventKind::Close: host.DeliverClose(); break;
    case EventKind::Set:
      if (!SettableNow(*event.variable, event.value, why)) return false;
      WriteGameVariable(*event.variable, event.value);
      break;
  }
  return true;
}

// The virtual key of a key name ("Z", "KP2".."KP8") or a code such as "0x41"; false if neither.
bool ParseKeyName(std::string_view name, uint32_t* virtualKey);

// A whole decimal number that fills all of text; false for anything else or out of range.
bool ParseWholeNumber(std::string_view text, int64_t* value);
