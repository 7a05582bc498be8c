// Events as script lines: characters in UTF-8, key releases by code, values that read back exactly.
#include "replay/script_writer.h"

#include <cstdio>

#include "replay/recording.h"

namespace {

std::string Value(const ScriptEvent& event) {
  char text[48];
  // Nine significant digits bring a float back exactly; whole numbers are written out in full.
  if (event.variable->type == VariableType::F32) {
    std::snprintf(text, sizeof text, "%.9g", event.value);
  } else {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(event.value));
  }
  return text;
}

}  // namespace

std::string ScriptLine(const ScriptEvent& event) {
  switch (event.kind) {
    case EventKind::Char: return CharLine(event.tick, event.code);
    case EventKind::KeyUp: return KeyUpLine(event.tick, event.code);
    case EventKind::Close: return CloseLine(event.tick);
    case EventKind::Set: return std::to_string(event.tick) + " set " + event.variable->name + " " + Value(event);
  }
  return std::to_string(event.tick);
}
