// Events as script lines: characters in UTF-8, key releases by code, values that read back exactly.
#include "tools/headless/script_writer.h"

#include <cstdio>

#include "platform/utf8.h"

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
  std::string line = std::to_string(event.tick);
  switch (event.kind) {
    case EventKind::Char: return line + " char " + EncodeUtf8(event.code);
    case EventKind::KeyUp: {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", event.code);
      return line + " keyup " + code;
    }
    case EventKind::Close: return line + " close";
    case EventKind::Set: return line + " set " + event.variable->name + " " + Value(event);
  }
  return line;
}
