// The game's entry points in the browser: the page's script starts the program, feeds it animation
// frames, keys and sound requests, records what is played or plays a recording back, and in the test
// mode steps a runner script tick by tick.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "game/game.h"
#include "platform/faults.h"
#include "platform/framework.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/web/host_web.h"
#include "replay/script.h"
#include "replay/state_json.h"
#include "replay/variables.h"
#include "sound/sound.h"
#include "sprite/textures.h"
#include "web/recordings.h"

namespace {

WebHost g_WebHost;
PageReplay g_Replay(g_WebHost);     // records the game, or plays a recording back into it
std::vector<ScriptEvent> g_Script;  // the test mode's input, by tick
size_t g_NextEvent = 0;
std::string g_ScriptName;           // the test mode's script, as its messages name it
std::string g_Refused;              // why the test mode stopped at a set the game could not hold, or empty
std::vector<std::string> g_Sounds;  // slot operations since the last state line
size_t g_MessagesReported = 0;      // message boxes already in a state line
int g_TickScene = 0;                // the scene the last tick started in, after its events
std::string g_Text;                 // the last string handed to the page
std::string g_Received;             // the last file the page handed in

void LogSound(const char* operation, int slot) {
  g_Sounds.push_back(std::string(operation) + " " + std::to_string(slot));
}

const char* Hand(std::string text) {
  g_Text = std::move(text);
  return g_Text.c_str();
}

WebKeyEvent KeyEvent(const char* code, const char* key, int numLock, int ctrl) {
  return WebKeyEvent{code, key, numLock != 0, ctrl != 0};
}

}  // namespace

extern "C" {

// A runner script for the test mode; "" when it reads, else what is wrong ("name:line: ...").
EMSCRIPTEN_KEEPALIVE const char* WebLoadScript(const char* text, const char* name) {
  std::string error;
  g_Script.clear();
  g_NextEvent = 0;
  g_ScriptName = name;
  if (!ParseScript(text, name, &g_Script, &error)) return Hand(error);
  return "";
}

// The checksum of built-in picture id as this build decodes it (PictureChecksum), whole or a few rows at a
// time as a stage's pictures are decoded ahead, or what went wrong.
EMSCRIPTEN_KEEPALIVE const char* WebPictureChecksum(int id, int inSlices) {
  std::span<const uint8_t> bytes = FindResource("RCDATA", id);
  Picture picture;
  std::string error;
  bool decoded = false;
  if (inSlices != 0) {
    PictureInSlices slices(bytes);
    while (!slices.Next(7)) {
    }
    decoded = slices.Take(&picture, &error);
  } else {
    decoded = DecodePicture(bytes, &picture, &error);
  }
  if (!decoded) return Hand("not decoded: " + error);
  return Hand(PictureChecksum(picture));
}

// A part of the machine made to fail, as the runner's --fail NAME; false for an unknown name.
EMSCRIPTEN_KEEPALIVE int WebInjectFault(const char* name) {
  Fault fault;
  if (!ParseFault(name, &fault)) return 0;
  InjectFault(fault);
  return 1;
}

// Starts the program. fixedSeed: seed replaces the millisecond clock. stepped: the test mode.
EMSCRIPTEN_KEEPALIVE int WebStart(uint32_t seed, int fixedSeed, int stepped) {
  g_Host = &g_WebHost;
  // Players' games are recorded and recordings watched; the test mode (the benchmarks' too) steps scripts
  // it already has, and a frame checksum a second would only weigh on its timings.
  if (stepped == 0) g_WebHost.SetObserver(&g_Replay);
  g_SoundSlotObserver = LogSound;
  g_WebHost.SetStepped(stepped != 0);
  if (fixedSeed != 0) g_WebHost.FixClock(seed);
  Application* app = Application::Instance();
  return app != nullptr && g_WebHost.Start(*app) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int WebAnimationFrame(double ms) { return g_WebHost.AnimationFrame(ms) ? 1 : 0; }

// Test mode: the script's events of the next tick, then its frame, as the headless runner runs them.
// 0 once the program has closed, or at a set the game could not hold (WebRefused says which), where the
// runner stops too.
EMSCRIPTEN_KEEPALIVE int WebStep() {
  if (!DeliverDueEvents(g_WebHost, g_Script, &g_NextEvent, g_WebHost.Ticks(), g_ScriptName, &g_Refused)) return 0;
  if (g_WebHost.Ended()) return 0;
  g_TickScene = g_FrameNo;
  g_WebHost.Step();
  return 1;
}

// For the benchmarks: the scene the last tick started in, and what its frame and sound took.
EMSCRIPTEN_KEEPALIVE const char* WebRefused() {
  return g_Replay.Watching() ? g_Replay.Refused().c_str() : g_Refused.c_str();
}

EMSCRIPTEN_KEEPALIVE int WebTickScene() { return g_TickScene; }
EMSCRIPTEN_KEEPALIVE double WebTickMs() { return g_WebHost.LastTickMs(); }

// The game's state after the last tick, as the runner's state line, with the slot operations and
// message boxes since the previous one.
EMSCRIPTEN_KEEPALIVE const char* WebState() {
  std::vector<std::string> messages;
  const auto& shown = g_WebHost.Messages();
  for (; g_MessagesReported < shown.size(); ++g_MessagesReported) {
    messages.push_back(shown[g_MessagesReported].caption + ": " + shown[g_MessagesReported].text);
  }
  std::string line = StateJson(g_WebHost.Ticks() - 1, g_Sounds, messages);
  g_Sounds.clear();
  return Hand(line);
}

EMSCRIPTEN_KEEPALIVE void WebKeyDown(const char* code, const char* key, int numLock, int ctrl) {
  if (g_Replay.Watching()) return;  // the recording plays, not the player
  g_WebHost.KeyDown(KeyEvent(code, key, numLock, ctrl));
}

EMSCRIPTEN_KEEPALIVE void WebKeyUp(const char* code, const char* key, int numLock, int ctrl) {
  if (g_Replay.Watching()) return;  // the recording plays, not the player
  g_WebHost.KeyUp(KeyEvent(code, key, numLock, ctrl));
}

// Which of the page's on-screen keys do something now, as the game reads them: 1 the title's K and S,
// 2 game over's Y.
EMSCRIPTEN_KEEPALIVE int WebTouchKeys() {
  if (g_Life == -1) return 1;
  if (g_Life == 0 && g_ClearPhase <= 0) return 2;
  return 0;
}

// A pad's press and release, as the desktop's pads deliver them: a typed character, a key's release.
EMSCRIPTEN_KEEPALIVE void WebTypeChar(uint32_t character) {
  if (!g_Replay.Watching()) g_WebHost.DeliverChar(character);
}
EMSCRIPTEN_KEEPALIVE void WebReleaseKey(uint32_t virtualKey) {
  if (!g_Replay.Watching()) g_WebHost.DeliverKeyUp(virtualKey);
}

EMSCRIPTEN_KEEPALIVE void WebFocusLost() {
  if (!g_Replay.Watching()) g_WebHost.FocusLost();
}
EMSCRIPTEN_KEEPALIVE void WebClose() { g_WebHost.DeliverClose(); }
EMSCRIPTEN_KEEPALIVE void WebMessageAnswered() { g_WebHost.MessageAnswered(); }
EMSCRIPTEN_KEEPALIVE int WebEnded() { return g_WebHost.Ended() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const int16_t* WebMixAudio(int frames) { return g_WebHost.MixAudio(frames); }
EMSCRIPTEN_KEEPALIVE const int16_t* WebCapturedAudio() { return g_WebHost.CapturedAudio().data(); }
EMSCRIPTEN_KEEPALIVE int WebCapturedAudioSamples() { return static_cast<int>(g_WebHost.CapturedAudio().size()); }

// ---- Recordings ----

// Room for a file of bytes bytes that the page copies in: a recording may be too large to pass as an
// argument on the stack.
EMSCRIPTEN_KEEPALIVE char* WebReceive(int bytes) {
  g_Received.assign(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  return g_Received.data();
}

// Whether the file received (called name) is a recording the page can play: "" if so, else what to say.
EMSCRIPTEN_KEEPALIVE const char* WebCheckRecording(const char* name) {
  return Hand(PageReplay::Check(g_Received, name));
}

// Plays the file received back instead of recording, before WebStart; "" if it plays, else what to say.
EMSCRIPTEN_KEEPALIVE const char* WebWatch(const char* name) { return Hand(g_Replay.Watch(g_Received, name)); }

// The recording's seed, and the tick at which it ends.
EMSCRIPTEN_KEEPALIVE double WebWatchSeed() { return g_Replay.WatchSeed(); }
EMSCRIPTEN_KEEPALIVE double WebWatchEnd() { return static_cast<double>(g_Replay.WatchEnd()); }
// The frames checked against the recording once a second ("TICK CHECKSUM" lines), and the first tick
// whose frame differs from the one the recording notes, or -1.
EMSCRIPTEN_KEEPALIVE const char* WebWatchedFrames() { return Hand(g_Replay.CheckedFrames()); }
EMSCRIPTEN_KEEPALIVE double WebWatchDifference() { return static_cast<double>(g_Replay.FirstDifference()); }
// The steps run so far.
EMSCRIPTEN_KEEPALIVE double WebTicks() { return static_cast<double>(g_WebHost.Ticks()); }

// What has been played so far, as the desktop's --record writes it.
EMSCRIPTEN_KEEPALIVE const char* WebRecording() { return Hand(g_Replay.Recording()); }

}  // extern "C"
