// The game's numbers that a script can set: the range each takes, and when the game could hold it.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class VariableType { U8, I32, F32 };

// The values a variable may be given at this moment of the game.
struct ValueRange {
  double min, max;
};

struct GameVariable {
  const char* name;   // the game's own name, also the key of the state line
  VariableType type;  // how the game stores it
  void* address;
  double min, max;  // the values the game ever stores; others could take it outside its tables
  double step;      // whole numbers: the game stores only min + k × step; 0 for a float
  // Narrows the range to what the game could hold now; false when the game never changes it now.
  bool (*now)(ValueRange* range);
  const char* when;  // when it can be set, for the refusal: "on the title"
};

// Every settable variable, in the order the state line shows them.
std::span<const GameVariable> GameVariables();
// The variable called name, or null.
const GameVariable* FindGameVariable(std::string_view name);
double ReadGameVariable(const GameVariable& variable);
// Stores value, which must lie in the variable's range.
void WriteGameVariable(const GameVariable& variable, double value);

// The values the game could hold in variable at this moment; false if it cannot be set now.
bool ValuesNow(const GameVariable& variable, ValueRange* range);
// True if value can be stored now without taking the game where its own play never goes (and so out
// of its tables); otherwise false, with *why naming the variable and when or what it takes.
bool SettableNow(const GameVariable& variable, double value, std::string* why);
