// The game's entry point on the desktop: read the command line, start SDL, run the application object,
// shut down.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework.h"
#include "platform/sdl/host_sdl.h"
#include "platform/sdl/options.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/system.h"

namespace {

constexpr int kBadUsage = 2;

int BadUsage(const std::string& what) {
  std::fprintf(stderr, "hoshikuzu: %s\nTry 'hoshikuzu --help'.\n", what.c_str());
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  ReachParentConsole();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  GameOptions options;
  std::string error;
  if (!ParseGameOptions(args, &options, &error)) return BadUsage(error);
  if (options.help || options.version) {
    std::fputs(options.help ? GameHelpText().c_str() : GameVersionText().c_str(), stdout);
    return 0;
  }
  std::unique_ptr<Recorder> recorder;
  if (!options.recordPath.empty()) {
    recorder = std::make_unique<Recorder>();
    if (!recorder->Open(options.recordPath, &error)) {
      std::fprintf(stderr, "hoshikuzu: %s\n", error.c_str());
      return 1;
    }
  }
  SdlHost host;
  g_Host = &host;
  host.SetWindowStart(options.scale, options.fullscreen);
  host.SetRecorder(recorder.get());
  if (!host.Init()) {
    std::fprintf(stderr, "hoshikuzu: cannot open a window: %s\n", host.Error());
    return 1;
  }
  Application* app = Application::Instance();
  int exitCode = 1;
  if (app != nullptr && app->InitInstance()) exitCode = host.Run(*app);
  // A recording that lost lines fails the run, though the game played on to its end.
  if (recorder != nullptr && !recorder->End(host.Ticks()) && exitCode == 0) exitCode = 1;
  if (!host.Shutdown() && exitCode == 0) exitCode = 1;
  return exitCode;
}
