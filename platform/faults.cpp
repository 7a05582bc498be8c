// The switches of the injectable failures.
#include "platform/faults.h"

namespace {

// Indexed by the enum's value. As a namespace-scope array it starts all false, so no fault is
// active until InjectFault switches one on.
bool g_Faults[static_cast<int>(Fault::Count)];

constexpr std::string_view kFaultNames[] = {
    "graphics", "display-mode", "device0", "device1", "device2", "line", "antialias", "audio-engine", "audio-output",
};
// ParseFault turns position i into Fault i, so the names must keep the enum's order; this check
// only catches a wrong count.
static_assert(std::size(kFaultNames) == static_cast<size_t>(Fault::Count));

}  // namespace

void InjectFault(Fault fault, bool on) { g_Faults[static_cast<int>(fault)] = on; }

bool FaultActive(Fault fault) { return g_Faults[static_cast<int>(fault)]; }

void ClearFaults() {
  for (bool& f : g_Faults) f = false;
}

bool ParseFault(std::string_view name, Fault* fault) {
  for (size_t i = 0; i < std::size(kFaultNames); ++i) {
    if (kFaultNames[i] == name) {
      *fault = static_cast<Fault>(i);
      return true;
    }
  }
  return false;
}

const char* FaultNames() {
  return "graphics, display-mode, device0, device1, device2, line, antialias, audio-engine, audio-output";
}
