// hoshikuzu-soak: plays the game with seeded random keys for a number of ticks, checking after every
// tick what must always hold; on a break it writes the input script that replays it and fails.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "replay/script.h"
#include "tools/soak/random_player.h"
#include "tools/soak/soak_run.h"

namespace {

// Plays the game in forked child processes and checks it, or replays one kept script. main parses
// the options and picks Soak or Replay. Soak first checks that the output folder takes a file,
// then splits TICKS into runs, building a RunPlan for each. RunInChild forks; in the child,
// RunChild records events to a script while RunProgram plays RandomPlayer's keys, then sends a
// RunReport back through a pipe. The parent reads that report and the exit status, and prints
// either the run's counts or the failure with replay commands. Replay feeds a parsed script to
// RunProgram tick by tick.
constexpr const char* kUsage =
    R"(Usage: hoshikuzu-soak TICKS [SEED] [--out DIR] [--run-ticks N]
       hoshikuzu-soak --replay FILE --seed N --frames N
       hoshikuzu-soak --help

Plays ほしくずぼうや headless with random keys, seeded by SEED (default 1), for TICKS ticks in all,
checking after every tick the invariants of the game's state. Every second run also sets random
variables of hoshikuzu-headless's table at random ticks, to values the game could hold there, as a
fuzzer of the game's state. The ticks are shared out over program
runs of at most --run-ticks each (default TICKS/4, at most 50000), which play the four stages in turn;
a run ends early 900 ticks into its ending. Each run is a process of its own, forked before the game
starts, so that every run begins from the program's state at load.

On a broken invariant, a crash or a sanitizer's report it prints the tick, the seeds and what broke,
keeps the run's input script in DIR (default .) and exits with 1. --replay runs such a script with the
invariants checked, as hoshikuzu-headless would run it.
)";

// Caps only the derived run length; an explicit --run-ticks may be longer.
constexpr int64_t kLongestRun = 50000;
constexpr int kCannotWrite = 4;  // a run's exit status when its script file cannot be made or written

// The first four fields serve the soak and the replay fields serve --replay; runTicks 0 means that
// Soak derives the run length from ticks.
struct Options {
  int64_t ticks = 0;
  uint64_t seed = 1;
  std::string out = ".";
  int64_t runTicks = 0;
  std::string replay;
  uint32_t replaySeed = 1;
  int64_t replayFrames = 0;
  bool help = false;
};

// Checks only the lower bound; Value checks the upper one.
bool Number(std::string_view text, int64_t min, int64_t* value) {
  return ParseWholeNumber(text, value) && *value >= min;
}

// The value after option at argv[*i], read as a whole number from min; false with the reason if none.
bool Value(int argc, char** argv, int* i, std::string_view option, int64_t min, int64_t max, int64_t* value,
           std::string* error) {
  if (*i + 1 >= argc) {
    *error = std::string(option) + " needs a value";
    return false;
  }
  // Advancing *i here makes the caller's loop skip the value it has just consumed.
  std::string_view text = argv[++*i];
  if (Number(text, min, value) && *value <= max) return true;
  // The upper bound is left out of the message when it is INT64_MAX, as in "--run-ticks takes a
  // whole number from 1, not 'x'".
  std::string range = std::to_string(min) + (max < INT64_MAX ? " to " + std::to_string(max) : "");
  *error = std::string(option) + " takes a whole number from " + range + ", not '" + Printable(text) + "'";
  return false;
}

bool Path(int argc, char** argv, int* i, std::string_view option, std::string* path, std::string* error) {
  // An empty argument is refused as a file name, as is a missing one.
  if (*i + 1 >= argc || argv[*i + 1][0] == '\0') {
    *error = std::string(option) + " needs a file name";
    return false;
  }
  *path = argv[++*i];
  return true;
}

// The first bare argument is TICKS (at least 1) and the second is SEED (at least 0). A third one,
// or any unknown word starting with "-", is reported as unexpected; "abc" in first place gives
// "TICKS takes a whole number from 1, not 'abc'".
bool Positional(std::string_view arg, int* positional, Options* o, std::string* error) {
  int64_t n = 0;
  if (*positional == 0 && Number(arg, 1, &n)) {
    o->ticks = n;
  } else if (*positional == 1 && Number(arg, 0, &n)) {
    o->seed = static_cast<uint64_t>(n);
  } else {
    *error = *positional < 2 && !arg.starts_with("-")
                 ? std::string(*positional == 0 ? "TICKS" : "SEED") + " takes a whole number from " +
                       (*positional == 0 ? "1" : "0") + ", not '" + Printable(arg) + "'"
                 : "unexpected '" + Printable(arg) + "'";
    return false;
  }
  // Only an accepted argument moves the count on to the next positional slot.
  ++*positional;
  return true;
}

// Options and positionals may come in any order; the first bad argument ends parsing with its
// error.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    int64_t n = 0;
    bool ok = true;
    if (arg == "--help") {
      o->help = true;
    } else if (arg == "--out") {
      ok = Path(argc, argv, &i, arg, &o->out, error);
    } else if (arg == "--run-ticks") {
      ok = Value(argc, argv, &i, arg, 1, INT64_MAX, &o->runTicks, error);
    } else if (arg == "--replay") {
      ok = Path(argc, argv, &i, arg, &o->replay, error);
    } else if (arg == "--seed") {
      // The upper bound UINT32_MAX keeps the cast to the 32-bit game seed exact.
      ok = Value(argc, argv, &i, arg, 0, UINT32_MAX, &n, error);
      o->replaySeed = static_cast<uint32_t>(n);
    } else if (arg == "--frames") {
      ok = Value(argc, argv, &i, arg, 1, INT64_MAX, &o->replayFrames, error);
    } else {
      ok = Positional(arg, &positional, o, error);
    }
    if (!ok) return false;
  }
  // --help wins even when TICKS is missing.
  if (o->help) return true;
  // In replay mode TICKS is not needed and is ignored.
  if (o->replay.empty() && o->ticks <= 0) *error = "TICKS is needed: how many ticks to play";
  if (!o->replay.empty() && o->replayFrames <= 0) *error = "--replay needs --frames: how many ticks to run";
  // Success means no error was set, so the caller must pass an empty error string.
  return error->empty();
}

// Prints one line: the tick count of each phase, separated by commas, then the event totals.
void PrintPhases(const char* who, const PhaseTicks& p) {
  std::printf("%s", who);
  for (int k = 0; k < kPhaseCount; ++k) std::printf("%s %s %lld", k ? "," : "", kPhaseNames[k], (long long)p.ticks[k]);
  std::printf("; %lld game overs, %lld bosses, %lld breaks, %lld endings\n", (long long)p.gameOvers,
              (long long)p.bossArrivals, (long long)p.bossBreaks, (long long)p.endings);
}

// What a run sends back to the soak through its pipe.
struct RunReport {
  RunResult result;
  PlayCounts counts;
};

struct RunPlan {
  int index;
  int stage;
  uint32_t gameSeed;
  uint64_t keySeed;
  int64_t ticks;
  std::string script;
  bool setsState;  // odd runs also set variables; even ones play on keys alone, through every phase
};

// The child: one program run from the program's state at load; writes its report and exits.
[[noreturn]] void RunChild(const RunPlan& plan, int pipe) {
  // The script is opened before play so that every event is written as it is played, up to a
  // break.
  std::FILE* script = std::fopen(plan.script.c_str(), "w");
  if (script == nullptr) {
    std::fprintf(stderr, "hoshikuzu-soak: cannot write %s: %s\n", Printable(plan.script).c_str(), std::strerror(errno));
    std::_Exit(kCannotWrite);
  }
  std::fprintf(script, "# hoshikuzu-soak run %d: stage %d, game seed %u, key seed %llu\n", plan.index, plan.stage,
               plan.gameSeed, (unsigned long long)plan.keySeed);
  RandomPlayer player(plan.keySeed, plan.stage, plan.ticks - 1, plan.setsState);
  RunReport report;
  // Forwards each tick's request for events to the random player.
  auto play = [&](int64_t tick, std::vector<ScriptEvent>* events) { player.EventsFor(tick, events); };
  report.result = RunProgram(plan.gameSeed, plan.ticks, script, true, play);
  report.counts = player.Counts();
  // A script with lines missing would not replay what broke: the run says so rather than keep it.
  errno = 0;
  bool kept = std::fflush(script) == 0 && std::ferror(script) == 0;
  int reason = errno;
  if (std::fclose(script) != 0 && kept) kept = false, reason = errno;
  if (!kept) {
    std::fprintf(stderr, "hoshikuzu-soak: cannot write %s: %s\n", Printable(plan.script).c_str(),
                 reason != 0 ? std::strerror(reason) : "the write failed");
    std::_Exit(kCannotWrite);
  }
  // Only broken runs leave their scripts behind.
  if (!report.result.broken) std::remove(plan.script.c_str());
  // A short write ends the child with status 3, which the parent treats as a crash.
  ssize_t written = write(pipe, &report, sizeof report);
  close(pipe);
  // exit, not _Exit: the leak checker of a sanitizer build looks at this run's teardown now.
  std::exit(written == sizeof report ? 0 : 3);
}

// Runs plan in a child process. False after a broken invariant, a crash or a sanitizer's report.
bool RunInChild(const RunPlan& plan, RunReport* report) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  // Flushing before fork keeps the parent's buffered output from being printed a second time by
  // the child.
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    RunChild(plan, ends[1]);
  }
  // With its own write end closed, the parent's read returns early if the child dies before
  // writing.
  close(ends[1]);
  // If fork fails (-1), no read or wait takes place and the run counts as a crash.
  ssize_t got = child > 0 ? read(ends[0], report, sizeof *report) : -1;
  close(ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  bool exited = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The write failure is tested before the report, so it is never shown as a crash.
  if (child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kCannotWrite) {
    std::printf("run %d could not keep its script: see the message above\n", plan.index);
    return false;
  }
  // A broken report is printed even though that child exits with status 0.
  if (got == sizeof *report && report->result.broken) {
    std::printf("BROKEN at tick %lld of run %d (stage %d, game seed %u, key seed %llu): %s\n",
                (long long)report->result.brokenTick, plan.index, plan.stage, plan.gameSeed,
                (unsigned long long)plan.keySeed, report->result.what);
  } else if (got != sizeof *report || !exited) {
    // This branch covers a short report, a nonzero exit and a signal.
    const bool signaled = WIFSIGNALED(status);
    std::printf("CRASHED in run %d (stage %d, game seed %u, key seed %llu): %s %d; see the report above\n", plan.index,
                plan.stage, plan.gameSeed, (unsigned long long)plan.keySeed, signaled ? "signal" : "exit status",
                signaled ? WTERMSIG(status) : WEXITSTATUS(status));
  } else {
    return true;
  }
  // Replaying up to and including the broken tick: a break at tick 41 gives --frames 42 and
  // --state 41.
  int64_t frames = report->result.broken ? report->result.brokenTick + 1 : plan.ticks;
  std::printf(
      "replay: hoshikuzu-soak --replay %s --seed %u --frames %lld\n"
      "    or: hoshikuzu-headless --seed %u --frames %lld --input %s --state %lld\n",
      plan.script.c_str(), plan.gameSeed, (long long)frames, plan.gameSeed, (long long)frames, plan.script.c_str(),
      (long long)frames - 1);
  return false;
}

// The folder for the scripts of broken runs must take a file before any run starts: a run that cannot
// keep its script would look like a crash of the game.
bool CanWriteFolder(const std::string& dir) {
  // Creates the folder if needed, writes a probe file, then removes it.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::string probe = dir + "/.hoshikuzu-soak-probe";
  std::FILE* f = error ? nullptr : std::fopen(probe.c_str(), "w");
  if (f == nullptr) {
    std::fprintf(stderr, "hoshikuzu-soak: cannot write the folder %s: %s\n", Printable(dir).c_str(),
                 error ? error.message().c_str() : std::strerror(errno));
    return false;
  }
  std::fclose(f);
  std::remove(probe.c_str());
  return true;
}

int Soak(const Options& o) {
  if (!CanWriteFolder(o.out)) return 1;
  // The default is TICKS/4, at least 1 and at most 50000: TICKS 10 gives 2, and TICKS 3 gives 1.
  int64_t perRun = o.runTicks > 0 ? o.runTicks : std::min(kLongestRun, std::max<int64_t>(1, o.ticks / 4));
  int64_t done = 0, sets = 0;
  PhaseTicks all;
  auto start = std::chrono::steady_clock::now();
  // The loop counts ticks actually played, since a run can end early, so it may take more runs
  // than TICKS divided by perRun.
  for (int r = 0; done < o.ticks; ++r) {
    // Stages rotate 0 to 3. With seed 1 and run 2, gameSeed is 7921 and keySeed is 4294967298,
    // since the seed fills the high 32 bits and the run number the low ones.
    RunPlan plan{.index = r,
                 .stage = r % 4,
                 .gameSeed = static_cast<uint32_t>(o.seed * 7919 + r),
                 .keySeed = (o.seed << 32) | static_cast<uint32_t>(r),
                 .ticks = std::min(perRun, o.ticks - done),
                 .script = o.out + "/soak-" + std::to_string(o.seed) + "-run" + std::to_string(r) + ".txt",
                 .setsState = r % 2 == 1};
    RunReport report;
    // The first failing run ends the soak with status 1, and no further runs start.
    if (!RunInChild(plan, &report)) return 1;
    done += report.result.ticks;
    all += report.result.phases;
    const PlayCounts& c = report.counts;
    std::printf(
        "run %d: stage %d, %lld ticks, %lld events, %lld restarts, %lld lives given back, "
        "%lld jumps over %lld frames, %lld random sets (%lld left out: the tick's keys had moved on)\n",
        r, plan.stage, (long long)report.result.ticks, (long long)c.events, (long long)c.restarts, (long long)c.topUps,
        (long long)c.jumps, (long long)c.framesJumped, (long long)(c.sets - report.result.refusedSets),
        (long long)report.result.refusedSets);
    // Sets refused at their tick are left out of the total.
    sets += c.sets - report.result.refusedSets;
    PrintPhases("  ticks:", report.result.phases);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintPhases("all ticks:", all);
  std::printf("soak passed: %lld ticks in %.1f s, %.0f ticks/s, %lld random sets, seed %llu\n", (long long)done,
              seconds, done / seconds, (long long)sets, (unsigned long long)o.seed);
  return 0;
}

// Exit status 2 marks an unreadable script or one with refused sets, kept apart from 1 for a
// broken invariant.
int Replay(const Options& o) {
  std::string text, error;
  std::vector<ScriptEvent> events;
  if (!ReadScriptFile(o.replay, &text, &error) || !ParseScript(text, o.replay, &events, &error)) {
    std::fprintf(stderr, "hoshikuzu-soak: %s\n", error.c_str());
    return 2;
  }
  size_t next = 0;
  // Events must be in tick order: next only moves forward, and each call hands out the events at
  // the head whose tick matches.
  auto scripted = [&](int64_t tick, std::vector<ScriptEvent>* out) {
    for (; next < events.size() && events[next].tick == tick; ++next) out->push_back(events[next]);
  };
  RunResult result = RunProgram(o.replaySeed, o.replayFrames, nullptr, false, scripted);
  if (result.refusedSets > 0) {
    std::fprintf(stderr, "hoshikuzu-soak: %s:%s\n", Printable(o.replay).c_str(), result.refused);
    return 2;
  }
  if (result.broken) {
    std::printf("BROKEN at tick %lld: %s\n", (long long)result.brokenTick, result.what);
    return 1;
  }
  std::printf("replay held: %lld ticks\n", (long long)result.ticks);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each run's line as it ends, also into a pipe
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "hoshikuzu-soak: %s\nTry 'hoshikuzu-soak --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Any --replay selects replay mode, whatever TICKS says.
  return options.replay.empty() ? Soak(options) : Replay(options);
}
