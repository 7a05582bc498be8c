// Reading the runner's options into RunOptions, each option by a row of one table.
#include "tools/headless/options.h"

#include <algorithm>

#include "platform/headless.h"
#include "replay/script.h"
#include "tools/headless/outputs.h"
#include "tools/headless/wav_file.h"

namespace {

// Accepts text only when ParseWholeNumber reads it and the value lies in [min, max], both ends
// included. Otherwise the error names the option and the range, so "--frames" given "abc" says
// "--frames takes a whole number from 0 to 9223372036854775807 would be wrong" is not what it
// says; it gives kMaxTick as the upper bound.
bool Count(std::string_view option, std::string_view text, int64_t min, int64_t max, int64_t* value,
           std::string* error) {
  if (ParseWholeNumber(text, value) && *value >= min && *value <= max) return true;
  *error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + Printable(text) + "'";
  return false;
}

constexpr int64_t kMaxTick = INT64_MAX / 2;  // far beyond any run, and safe to count to

bool Seed(std::string_view v, RunOptions* o, std::string* error) {
  int64_t seed = 0;
  // UINT32_MAX fits in int64_t, so the whole seed range is checked before it is narrowed, and the
  // cast below loses nothing.
  if (!Count("--seed", v, 0, UINT32_MAX, &seed, error)) return false;
  o->seed = static_cast<uint32_t>(seed);
  return true;
}

bool Frames(std::string_view v, RunOptions* o, std::string* error) {
  return Count("--frames", v, 0, kMaxTick, &o->frames, error);
}

// An empty name would quietly do nothing; a file name is needed.
bool FileName(std::string_view option, std::string_view v, std::string* path, std::string* error) {
  if (v.empty()) {
    *error = std::string(option) + " needs a file name, not an empty one";
    return false;
  }
  *path = v;
  return true;
}

bool Input(std::string_view v, RunOptions* o, std::string* error) {
  return FileName("--input", v, &o->inputPath, error);
}

// Each comma-separated piece must pass Count. For "0,100", 0 and then 100 are appended. substr
// with npos takes the last piece whole, and repeated --state options add to the same list.
bool States(std::string_view v, RunOptions* o, std::string* error) {
  while (true) {
    size_t comma = v.find(',');
    int64_t tick = 0;
    if (!Count("--state", v.substr(0, comma), 0, kMaxTick, &tick, error)) return false;
    o->stateTicks.push_back(tick);
    if (comma == std::string_view::npos) return true;
    v.remove_prefix(comma + 1);
  }
}

// Starts at 1 because 0 in stateEvery means no periodic lines, so it cannot be asked for here.
bool StateEvery(std::string_view v, RunOptions* o, std::string* error) {
  return Count("--state-every", v, 1, kMaxTick, &o->stateEvery, error);
}

// Splits at the first colon only, so the path may hold colons: "5:C:\shot.png" gives tick 5 and
// path "C:\shot.png". A missing colon and an empty path are both refused here; an empty tick is
// left to Count.
bool Shot(std::string_view v, RunOptions* o, std::string* error) {
  size_t colon = v.find(':');
  Screenshot shot{0, ""};
  if (colon == std::string_view::npos || colon + 1 == v.size()) {
    *error = "--shot takes TICK:FILE.png, not '" + Printable(v) + "'";
    return false;
  }
  if (!Count("--shot", v.substr(0, colon), 0, kMaxTick, &shot.tick, error)) return false;
  shot.path = v.substr(colon + 1);
  o->shots.push_back(shot);
  return true;
}

bool Wav(std::string_view v, RunOptions* o, std::string* error) { return FileName("--wav", v, &o->wavPath, error); }

bool Fail(std::string_view v, RunOptions* o, std::string* error) {
  Fault fault;
  if (!ParseFault(v, &fault)) {
    *error = "--fail takes one of " + std::string(FaultNames()) + ", not '" + Printable(v) + "'";
    return false;
  }
  o->faults.push_back(fault);
  return true;
}

bool Timing(std::string_view v, RunOptions* o, std::string* error) {
  return FileName("--timing", v, &o->timingPath, error);
}

// Both flags return the assigned true, so they never fail. The value is always empty here, because
// ParseCommandLine refuses "=" on options that take no value.
bool Quiet(std::string_view, RunOptions* o, std::string*) { return o->quiet = true; }
bool Help(std::string_view, RunOptions* o, std::string*) { return o->help = true; }

// takesValue decides whether a bare option uses up the next argument as its value. apply stores
// the value into RunOptions or writes an error and returns false.
struct KnownOption {
  std::string_view name;
  bool takesValue;
  bool (*apply)(std::string_view value, RunOptions* options, std::string* error);
};

// Names are matched exactly and in order by FindOption; a name absent from this table is an
// unknown option.
const KnownOption kOptions[] = {
    {"--seed", true, Seed},
    {"--frames", true, Frames},
    {"--input", true, Input},
    {"--state", true, States},
    {"--state-every", true, StateEvery},
    {"--shot", true, Shot},
    {"--wav", true, Wav},
    {"--fail", true, Fail},
    {"--quiet", false, Quiet},
    {"--help", false, Help},
    {"--timing", true, Timing},
};

const KnownOption* FindOption(std::string_view name) {
  for (const KnownOption& known : kOptions) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

// What the run could not honour, found before it starts: outputs after its last tick, a mix too long
// for a WAV file.
bool CheckRun(const RunOptions& o, std::string* error) {
  std::string last = o.frames > 0 ? "the run's last tick is " + std::to_string(o.frames - 1) : "the run has no tick";
  for (int64_t tick : o.stateTicks) {
    if (tick >= o.frames) {
      *error = "--state " + std::to_string(tick) + " comes after the run: " + last + " (--frames " +
               std::to_string(o.frames) + ")";
      return false;
    }
  }
  for (const Screenshot& shot : o.shots) {
    if (shot.tick >= o.frames) {
      *error = "--shot " + std::to_string(shot.tick) + ":" + Printable(shot.path) + " comes after the run: " + last +
               " (--frames " + std::to_string(o.frames) + ")";
      return false;
    }
  }
  // The tick count is clamped to INT32_MAX before the cast to long. Each audio frame takes 4 bytes
  // (16-bit stereo).
  uint64_t wavBytes = HeadlessHost::AudioFramesOfTicks(static_cast<long>(std::min<int64_t>(o.frames, INT32_MAX))) * 4;
  // Runs beyond INT32_MAX ticks are refused outright, since the clamped byte count would
  // understate them.
  if (!o.wavPath.empty() && (o.frames > INT32_MAX || wavBytes > WavWriter::kLargestData)) {
    // Turns the largest data size back into ticks: bytes / 4 gives audio frames, and × 60 / rate
    // gives ticks of 1/60 s each.
    int64_t most = static_cast<int64_t>(WavWriter::kLargestData / 4 * 60 / HeadlessHost::kAudioRate);
    *error = "--wav cannot hold the sound of " + std::to_string(o.frames) + " ticks: a WAV file holds at most 4 GiB, " +
             std::to_string(most) + " ticks of this mix";
    return false;
  }
  return true;
}

}  // namespace

// Options are applied left to right, so a later --seed or --frames overrides an earlier one while
// list options accumulate. Each option takes its value as "--name=value" or as the following
// argument.
bool ParseCommandLine(std::span<const std::string_view> args, RunOptions* options, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // The name is the text before the first "=", so "--input=a=b" reads the file name "a=b".
    size_t equals = arg.find('=');
    const KnownOption* known = FindOption(arg.substr(0, equals));
    if (known == nullptr) {
      *error = "unknown option '" + Printable(arg) + "'";
      return false;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (known->takesValue) {
      if (i + 1 == args.size()) {
        *error = std::string(known->name) + " needs a value";
        return false;
      }
      // The next argument is taken even if it looks like an option: "--input --quiet" names a file
      // called "--quiet".
      value = args[++i];
    }
    // Checked after the lookup, so "--quiet=" is refused even with an empty value.
    if (equals != std::string_view::npos && !known->takesValue) {
      *error = std::string(known->name) + " takes no value";
      return false;
    }
    if (!known->apply(value, options, error)) return false;
  }
  // The run and output checks come only after every option is read, because they combine --frames
  // with ticks given in any order. With --help they are skipped, so help prints even beside
  // options the run could not honour.
  return options->help || (CheckRun(*options, error) && CheckOutputs(*options, error));
}
