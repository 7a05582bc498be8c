// The windowed game in play: how much of a core it takes, and how evenly it steps, over 10 s of stage 2.
//
// The real game runs on the display (Xvfb under tools/bench.sh), xdotool starts stage 2 as a player
// would, and the game's processor time (all its threads) is read from /proc/PID/stat over the 10 s. The
// game's own record of its frame loop (HOSHIKUZU_STEP_LOG) gives, for the same 10 s, the intervals
// between its steps and the work of its frames and presents. Each way the window may be: focused,
// another window focused, or minimised (unmapped, which is what a window manager does to minimise; Xvfb
// has none); each with the timer pacing the steps and with vertical sync asked for (SDL_RENDER_VSYNC=1,
// SDL's own for software presentation, which sleeps whole milliseconds: the game finds within a second
// that it does not keep the display's rhythm and goes over to its timer; on an X display, where the
// game puts its frames out itself, it is not asked for at all).
//
// Beside the game, in the same 10 s, a bare loop of the benchmark's own sleeps to a 60 Hz rhythm and
// records when it wakes: how evenly this machine wakes a sleeping thread at all. Some virtual machines
// stop every thread for tens of milliseconds at a fixed period (on ours, the kernel's sampling of
// physical memory every 0.5 s), which no program's pacing can hide.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <dlfcn.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/spawn.h"

// Last: Xlib defines names (None, Bool, Status) that other headers use for their own.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

constexpr double kPlaySeconds = 10;
enum WindowState { kFocused, kUnfocused, kMinimised };

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Runs xdotool with args; false if it failed. Its standard output goes to out, if given.
bool Xdotool(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<std::string> argv = {"env", "xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  Child child;
  if (!Spawn("/usr/bin/env", argv, {}, 1, &child)) return false;
  std::string text, line;
  while (ReadLine(child, &line)) text += line;
  if (out != nullptr) *out = text;
  return Finish(child) == 0;
}

// The processor time of every thread of process pid so far, in seconds: utime and stime of its stat.
double ProcessSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  double utime = 0, stime = 0;
  // After the name come state (field 3) ... utime (14) and stime (15).
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stod(field);
    if (n == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Pass {
  double start;
  int steps;
  double work, present;
  int keys;                                                // key presses first seen by this pass's steps
  double Shown() const { return start + work + present; }  // when its frame was handed to the display
};

std::vector<Pass> ReadStepLog(const std::string& path, double from, double to) {
  std::vector<Pass> passes;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Pass p{};
    if (line.empty() || line[0] == '#') continue;
    int read = std::sscanf(line.c_str(), "%lf %d %lf %lf %d", &p.start, &p.steps, &p.work, &p.present, &p.keys);
    if (read >= 4 && p.start >= from && p.start < to) {
      passes.push_back(p);
    }
  }
  return passes;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(q * static_cast<double>(v.size()) + 0.999999);
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// A thread that sleeps to a 60 Hz rhythm, as the game's timer does, and keeps when each wake-up was due
// and when it came: the machine's own pacing, free of any work, to set beside the game's.
struct Wake {
  double due, at;
};

class BareTicker {
 public:
  BareTicker() : thread_([this] { Run(); }) {}
  ~BareTicker() { Stop(); }
  std::vector<Wake> Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return wakes_;
  }

 private:
  void Run() {
    double due = Now();
    while (!stop_) {
      due += 1.0 / 60;
      timespec t{};
      t.tv_sec = static_cast<time_t>(due);
      t.tv_nsec = static_cast<long>((due - static_cast<double>(t.tv_sec)) * 1e9);
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
      }
      double now = Now();
      wakes_.push_back(Wake{due, now});
      if (now > due + 1.0 / 60) due = now;  // a whole period late: start the rhythm afresh rather than hurry
    }
  }
  std::atomic<bool> stop_{false};
  std::vector<Wake> wakes_;
  std::thread thread_;
};

// The intervals between the bare loop's wake-ups, in milliseconds.
std::vector<double> Intervals(const std::vector<Wake>& wakes) {
  std::vector<double> intervals;
  for (size_t i = 1; i < wakes.size(); ++i) intervals.push_back((wakes[i].at - wakes[i - 1].at) * 1e3);
  return intervals;
}

// A small window of the benchmark's own that takes the keyboard focus away from the game.
struct OtherWindow {
  SDL_Window* window = nullptr;
  OtherWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("another window", 0, 0, 64, 64, 0);
    if (window == nullptr) return;
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    SDL_PumpEvents();
  }
  ~OtherWindow() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Starts the game with extra environment entries, its standard error led to game.output, and finds its
// window (empty if none appeared within 10 s). False if it could not start at all.
bool StartGame(const std::vector<std::string>& env, Child* game, std::string* window) {
  if (!Spawn(HOSHIKUZU_GAME_PATH, {"hoshikuzu"}, env, 2, game)) return false;
  window->clear();
  for (int i = 0; i < 100 && window->empty(); ++i) {
    if (!Xdotool({"search", "--onlyvisible", "--pid", std::to_string(game->pid)}, window)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  *window = window->substr(0, window->find('\n'));
  return true;
}

void Summarise(benchmark::State& state, const std::vector<Pass>& passes, const std::vector<double>& bare,
               double cpuSeconds, double seconds) {
  std::vector<double> intervals, work, present;
  double previous = -1;
  int steps = 0;
  for (const Pass& p : passes) {
    if (p.steps > 0) {
      if (previous >= 0) intervals.push_back((p.start - previous) * 1e3);
      previous = p.start;
      work.push_back(p.work * 1e3 / p.steps);
    }
    if (p.present > 0) present.push_back(p.present * 1e3);
    steps += p.steps;
  }
  state.counters["cpu_pct"] = cpuSeconds / seconds * 100;
  state.counters["steps_per_s"] = steps / seconds;
  state.counters["interval_p1_ms"] = Quantile(intervals, 0.01);
  state.counters["interval_median_ms"] = Quantile(intervals, 0.5);
  state.counters["interval_p99_ms"] = Quantile(intervals, 0.99);
  state.counters["step_work_median_ms"] = Quantile(work, 0.5);
  state.counters["present_median_ms"] = Quantile(present, 0.5);
  state.counters["presents_per_s"] = static_cast<double>(present.size()) / seconds;
  state.counters["bare_interval_p99_ms"] = Quantile(bare, 0.99);
  state.counters["bare_interval_worst_ms"] = bare.empty() ? 0 : *std::max_element(bare.begin(), bare.end());
}

void BM_WindowedPlay(benchmark::State& state) {
  auto windowState = static_cast<WindowState>(state.range(0));
  bool vsync = state.range(1) != 0;
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY to open the window on");
    return;
  }
  std::string log = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                    "/hoshikuzu-steps-" + std::to_string(getpid()) + ".txt";
  for (auto _ : state) {
    std::vector<std::string> env = {"HOSHIKUZU_STEP_LOG=" + log, "SDL_AUDIODRIVER=dummy"};
    env.push_back(vsync ? "SDL_RENDER_VSYNC=1" : "SDL_RENDER_VSYNC=0");
    Child game;
    std::string window;
    if (!StartGame(env, &game, &window)) {
      state.SkipWithError("cannot start hoshikuzu");
      return;
    }
    // K twice and S: stage 2, whose snow is the heaviest weather. A window just mapped may not take the
    // focus at the first attempt.
    bool started = false;
    for (int i = 0; i < 5 && !window.empty() && !started; ++i) {
      started = Xdotool({"windowfocus", "--sync", window, "key", "--delay", "100", "k", "k", "s"});
      if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!started) {
      kill(game.pid, SIGTERM);
      Finish(game);
      state.SkipWithError("the game's window did not appear or took no keys (is xdotool installed?)");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the stage's set-up, then play settles
    OtherWindow* other = windowState == kUnfocused ? new OtherWindow() : nullptr;
    if (windowState == kMinimised) Xdotool({"windowunmap", "--sync", window});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double from = Now(), cpuFrom = ProcessSeconds(game.pid);
    BareTicker ticker;
    std::this_thread::sleep_for(std::chrono::duration<double>(kPlaySeconds));
    double to = Now(), cpuTo = ProcessSeconds(game.pid);
    std::vector<double> bare = Intervals(ticker.Stop());
    delete other;
    kill(game.pid, SIGTERM);  // SDL turns it into the window's close request
    if (Finish(game) != 0) {
      state.SkipWithError("the game did not close cleanly");
      return;
    }
    std::vector<Pass> passes = ReadStepLog(log, from, to);
    std::remove(log.c_str());
    if (passes.empty()) {
      state.SkipWithError("the game logged no steps");
      return;
    }
    Summarise(state, passes, bare, cpuTo - cpuFrom, to - from);
    state.SetIterationTime(to - from);
  }
}
BENCHMARK(BM_WindowedPlay)
    ->ArgsProduct({{kFocused, kUnfocused, kMinimised}, {0, 1}})
    ->ArgNames({"window", "vsync"})
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Input lag: from a key press to the first frame that shows it, handed to the display.
//
// On the title, K moves the stage cursor the moment its event is handled, so the next step's frame
// shows it. The benchmark presses K through XTest (the X server takes it as from a keyboard) at random
// moments within the game's frame, noting the steady clock just before each is sent; the game's step
// log gives, for each pass of its loop, the presses its steps were the first to see and when its frame
// was handed over. Beside that, the shortest lag there could be: the next frame handed over after the
// press at all. A press during a stall of the machine is counted apart: no program could have answered
// it in time. A stall is a wake-up more than 4 ms late, of the bare 60 Hz loop running alongside or of
// the game's own loop (it sleeps to a fixed deadline, so waking late is the scheduler's doing, as when
// other programs hold both cores), or a pass of the game's loop that took longer than that: a title
// tick takes about 0.02 ms at most (the runner's --timing), so such a pass lost its core.
constexpr int kPresses = 240;
constexpr double kFrame = 1.0 / 60;
constexpr double kStallSeconds = 0.004;  // a wake-up of the bare loop later than this is the machine's

// XTest's one function, loaded at run time: its library is there wherever X is, its headers need not be.
class FakeKeyboard {
 public:
  FakeKeyboard() {
    library_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library_ != nullptr) fake_ = reinterpret_cast<FakeKeyEvent>(dlsym(library_, "XTestFakeKeyEvent"));
    display_ = XOpenDisplay(nullptr);
  }
  ~FakeKeyboard() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (library_ != nullptr) dlclose(library_);
  }
  bool Ready() const { return fake_ != nullptr && display_ != nullptr; }
  // Sends the key's press or release to the server at once; false if the key is not on the keyboard.
  bool Key(KeySym key, bool down) {
    KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0 || fake_(display_, code, down ? True : False, 0) == 0) return false;
    XFlush(display_);
    return true;
  }

 private:
  using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
  void* library_ = nullptr;
  FakeKeyEvent fake_ = nullptr;
  Display* display_ = nullptr;
};

void SleepUntilSeconds(double when) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(when);
  t.tv_nsec = static_cast<long>((when - static_cast<double>(t.tv_sec)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

// The times the machine held a loop up: the bare loop's late wake-ups, and the game's, each from when
// it was due to when it came.
std::vector<Wake> Stalls(const std::vector<Wake>& bare, const std::vector<Pass>& passes) {
  std::vector<Wake> stalls;
  for (const Wake& w : bare) {
    if (w.at - w.due > kStallSeconds) stalls.push_back(w);
  }
  for (size_t i = 0; i < passes.size(); ++i) {
    const Pass& p = passes[i];
    if (p.work + p.present > kStallSeconds) stalls.push_back(Wake{p.start, p.Shown()});
    double due = i > 0 ? passes[i - 1].start + kFrame : p.start;
    if (p.start - due > kStallSeconds) stalls.push_back(Wake{due, p.start});
  }
  return stalls;
}

bool StalledBetween(const std::vector<Wake>& stalls, double from, double to) {
  for (const Wake& w : stalls) {
    if (w.at > from && w.due < to) return true;
  }
  return false;
}

// How the game says it shows its frames (HOSHIKUZU_TIMING): the renderer, whether vertical sync paces
// it, and whether it later gave the sync up for the timer.
std::string PresenterOf(const std::string& err) {
  std::string said;
  size_t at = err.find("(renderer ");
  if (at != std::string::npos) said = err.substr(at + 1, err.find(')', at) - at - 1);
  if (err.find("the timer paces the game") != std::string::npos) said += ", then the timer";
  return said;
}

void BM_InputLag(benchmark::State& state) {
  bool vsync = state.range(0) != 0;
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY to open the window on");
    return;
  }
  FakeKeyboard keyboard;
  if (!keyboard.Ready()) {
    state.SkipWithError("XTest (libXtst.so.6) or the display is not available");
    return;
  }
  std::string log = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/hoshikuzu-lag-" +
                    std::to_string(getpid()) + ".txt";
  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> within(0, kFrame);
  for (auto _ : state) {
    std::vector<std::string> env = {"HOSHIKUZU_STEP_LOG=" + log, "SDL_AUDIODRIVER=dummy", "HOSHIKUZU_TIMING=1",
                                    vsync ? "SDL_RENDER_VSYNC=1" : "SDL_RENDER_VSYNC=0"};
    Child game;
    std::string window;
    if (!StartGame(env, &game, &window)) {
      state.SkipWithError("cannot start hoshikuzu");
      return;
    }
    bool focused = false;
    for (int i = 0; i < 5 && !window.empty() && !focused; ++i) {
      focused = Xdotool({"windowfocus", "--sync", window});
      if (!focused) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!focused) {
      kill(game.pid, SIGTERM);
      Finish(game);
      state.SkipWithError("the game's window did not appear or took no focus (is xdotool installed?)");
      return;
    }
    // Past the first second, in which the game judges whether its presents keep the display's rhythm.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    double from = Now();
    BareTicker ticker;
    std::vector<double> pressed;
    bool sent = true;
    // Six frames apart and a random part of a seventh, each held three frames.
    double next = from + kFrame;
    for (int i = 0; i < kPresses && sent; ++i) {
      SleepUntilSeconds(next);
      pressed.push_back(Now());
      sent = keyboard.Key(XK_k, true);
      SleepUntilSeconds(pressed.back() + 3 * kFrame);
      sent = sent && keyboard.Key(XK_k, false);
      next = pressed.back() + 6 * kFrame + within(random);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the last press shown
    double to = Now();
    std::vector<Wake> wakes = ticker.Stop();
    kill(game.pid, SIGTERM);
    std::string err, line;
    while (ReadLine(game, &line)) err += line;
    if (Finish(game) != 0 || !sent) {
      state.SkipWithError(sent ? "the game did not close cleanly" : "XTest did not send the key");
      return;
    }
    std::vector<Pass> passes = ReadStepLog(log, from - kFrame, to);
    std::remove(log.c_str());
    // The presses in the order the game saw them, each with the frame that first showed it.
    std::vector<double> reflected, shown;
    for (const Pass& p : passes) {
      if (p.present > 0) shown.push_back(p.Shown());
      for (int k = 0; k < p.keys; ++k) reflected.push_back(p.Shown());
    }
    if (reflected.size() != pressed.size()) {
      state.SkipWithError(("the game saw " + std::to_string(reflected.size()) + " of " +
                           std::to_string(pressed.size()) + " key presses")
                              .c_str());
      return;
    }
    std::vector<Wake> stalls = Stalls(wakes, passes);
    std::vector<double> lag, shortest, stalled;
    int later = 0;  // presses shown not in the next frame handed over but in one after it
    for (size_t i = 0; i < pressed.size(); ++i) {
      double ms = (reflected[i] - pressed[i]) * 1e3;
      if (StalledBetween(stalls, pressed[i], reflected[i])) {
        stalled.push_back(ms);
        continue;
      }
      lag.push_back(ms);
      auto after = std::upper_bound(shown.begin(), shown.end(), pressed[i]);
      shortest.push_back(after != shown.end() ? (*after - pressed[i]) * 1e3 : ms);
      later += after != shown.end() && *after < reflected[i];
    }
    state.counters["presses"] = static_cast<double>(pressed.size());
    state.counters["lag_median_ms"] = Quantile(lag, 0.5);
    state.counters["lag_p95_ms"] = Quantile(lag, 0.95);
    state.counters["lag_worst_ms"] = lag.empty() ? 0 : *std::max_element(lag.begin(), lag.end());
    state.counters["next_median_ms"] = Quantile(shortest, 0.5);
    state.counters["next_p95_ms"] = Quantile(shortest, 0.95);
    state.counters["next_worst_ms"] = shortest.empty() ? 0 : *std::max_element(shortest.begin(), shortest.end());
    state.counters["later_than_next"] = later;
    state.counters["stalled_presses"] = static_cast<double>(stalled.size());
    state.counters["stalled_worst_ms"] = stalled.empty() ? 0 : *std::max_element(stalled.begin(), stalled.end());
    state.counters["bare_interval_p99_ms"] = Quantile(Intervals(wakes), 0.99);
    state.SetLabel(PresenterOf(err));
    state.SetIterationTime(to - from);
  }
}
BENCHMARK(BM_InputLag)
    ->ArgsProduct({{0, 1}})
    ->ArgNames({"vsync"})
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A stage's start as the player meets it: the title waits a second and a half (time enough for the
// stage's pictures to be decoded ahead), K chooses the stage, a second later S starts it, and the game's
// step log gives the longest pass of steps in the next second and a half: the stage's set-up is in it.
void BM_StageStart(benchmark::State& state) {
  int stage = static_cast<int>(state.range(0));
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY to open the window on");
    return;
  }
  std::string log = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                    "/hoshikuzu-stage-start-" + std::to_string(getpid()) + ".txt";
  for (auto _ : state) {
    Child game;
    std::string window;
    if (!StartGame({"HOSHIKUZU_STEP_LOG=" + log, "SDL_AUDIODRIVER=dummy"}, &game, &window)) {
      state.SkipWithError("cannot start hoshikuzu");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::vector<std::string> keys = {"windowfocus", "--sync", window, "key", "--delay", "100"};
    for (int k = 0; k < stage; ++k) keys.push_back("k");
    bool chosen = window.empty() ? false : stage == 0 || Xdotool(keys);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double from = Now();
    bool started = chosen && Xdotool({"windowfocus", "--sync", window, "key", "s"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    double to = Now();
    kill(game.pid, SIGTERM);
    Finish(game);
    std::vector<Pass> passes = ReadStepLog(log, from, to);
    std::remove(log.c_str());
    if (!started || passes.empty()) {
      state.SkipWithError("the game's window took no keys or logged no steps (is xdotool installed?)");
      return;
    }
    double longest = 0;
    for (const Pass& p : passes) longest = std::max(longest, p.work);
    state.counters["longest_pass_ms"] = longest * 1e3;
    state.SetIterationTime(to - from);
  }
}
BENCHMARK(BM_StageStart)
    ->DenseRange(0, 3)
    ->ArgNames({"stage"})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
