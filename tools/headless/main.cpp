// hoshikuzu-headless: the game without a window or sound device, for tests, benchmarks and bug reports.
#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "replay/script.h"
#include "tools/headless/options.h"
#include "tools/headless/runner.h"

namespace {

constexpr int kBadUsage = 2;

int BadUsage(const std::string& what) {
  std::fprintf(stderr, "hoshikuzu-headless: %s\nTry 'hoshikuzu-headless --help'.\n", what.c_str());
  return kBadUsage;
}

// Events the run ends before are not played; the user is told, since a script usually means all of
// them. A close just after the last tick is what the runner does then anyway, as at the end of every
// recording, and is not worth a word.
void WarnOfLateEvents(const std::vector<ScriptEvent>& events, const RunOptions& options) {
  auto late = std::find_if(events.begin(), events.end(), [&](const ScriptEvent& e) {
    return e.tick > options.frames || (e.tick == options.frames && e.kind != EventKind::Close);
  });
  if (late == events.end()) return;
  std::string last = options.frames > 0 ? "the run's last tick is " + std::to_string(options.frames - 1) +
                                              " (--frames " + std::to_string(options.frames) + ")"
                                        : "the run has no tick (--frames 0)";
  size_t count = static_cast<size_t>(events.end() - late);
  std::string dropped = count == 1 ? "its event is not played"
                                   : std::to_string(count) + " events from here on are not played";
  std::fprintf(stderr, "hoshikuzu-headless: %s:%d: tick %lld comes after the run: %s; %s\n",
               Printable(options.inputPath).c_str(), late->line, static_cast<long long>(late->tick), last.c_str(),
               dropped.c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The state lines and messages are the same bytes as on Linux: Windows' text mode would end each line
  // in "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::vector<std::string_view> args(argv + 1, argv + argc);
  RunOptions options;
  std::string error;
  if (!ParseCommandLine(args, &options, &error)) return BadUsage(error);
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  std::vector<ScriptEvent> events;
  if (!options.inputPath.empty()) {
    std::string script;
    if (!ReadScriptFile(options.inputPath, &script, &error)) return BadUsage(error);
    if (!ParseScript(script, options.inputPath, &events, &error)) return BadUsage(error);
    WarnOfLateEvents(events, options);
  }
  return RunHeadless(options, events, stdout);
}
