// The runner program end to end: scripted games, determinism, screenshots, sound, messages, exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/picture.h"
#include "tests/support/json_reader.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

// Runs hoshikuzu-headless in a folder of this test's own, so tests can run side by side.
class HeadlessProgram : public ::testing::Test {
 protected:
  // Each test gets its own emptied folder, and the folder is removed afterwards, whether the test
  // passed or not.
  void SetUp() override { dir_ = FreshFolderForThisTest(); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the program with args; a non-empty script is written to run.txt and given as --input.
  Outcome Run(const std::string& args, const std::string& script = "") {
    // The script is written in binary mode, so its line endings reach the runner unchanged. Its
    // path is single-quoted for the shell. An empty script adds no --input at all.
    std::string all = args;
    if (!script.empty()) {
      std::ofstream(PathOf("run.txt"), std::ios::binary) << script;
      all += " --input '" + PathOf("run.txt") + "'";
    }
    return RunHeadless(all, dir_);
  }

  fs::path dir_;
};

// Every line of out, each of which must be one JSON object.
std::vector<JsonValue> States(const std::string& out) {
  // A line that fails to parse is still added, as a null value, so size checks stay meaningful
  // after a reported failure.
  std::vector<JsonValue> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    JsonValue state;
    std::string error;
    EXPECT_TRUE(ParseJson(line, &state, &error)) << error << "\n" << line;
    EXPECT_EQ(state.kind, JsonValue::Kind::Object);
    states.push_back(state);
  }
  return states;
}

// Items that are not strings come out as empty strings.
std::vector<std::string> Strings(const JsonValue& array) {
  std::vector<std::string> strings;
  for (const JsonValue& item : array.items) strings.push_back(item.string);
  return strings;
}

bool Contains(const std::vector<std::string>& strings, const std::string& s) {
  return std::find(strings.begin(), strings.end(), s) != strings.end();
}

// An unreadable file gives no bytes, so decoding fails and the test records the path with the
// reason.
Picture ReadPng(const std::string& path) {
  std::string bytes = ReadAll(path);
  Picture picture;
  std::string error;
  EXPECT_TRUE(DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &picture, &error))
      << path << ": " << error;
  return picture;
}

// Ticks: K at 1 picks stage 1 and S at 2 starts it. Up is held from tick 10 to 40, fire is pressed
// at 50 and released at 70, then pressed again at 80. States are kept at the title (1), the
// stage's first frame (2), after the volley (51) and after the second press (81).
TEST_F(HeadlessProgram, FliesAndFiresThroughAScript) {
  Outcome run = Run("--frames 150 --state 1,2,51,81,149 --shot 149:" + PathOf("flight.png"),
                    "1 char K      # the second stage\n"
                    "2 char S\n"
                    "10 char 8     # up for 30 frames\n"
                    "40 keyup KP8\n"
                    "50 char z     # a volley\n"
                    "70 keyup Z\n"
                    "80 char z     # and the next\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<JsonValue> s = States(run.out);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0]["tick"].number, 1);
  EXPECT_EQ(s[0]["g_FrameNo"].number, 1);
  EXPECT_EQ(s[0]["g_Life"].number, -1);
  EXPECT_EQ(s[0]["g_StageNo"].number, 1);

  EXPECT_EQ(s[1]["g_FrameNo"].number, 11);
  EXPECT_EQ(s[1]["g_Life"].number, 32);
  EXPECT_EQ(s[1]["g_StageNo"].number, 1);
  EXPECT_EQ(s[1]["g_FrameCount"].number, 1);
  EXPECT_TRUE(Contains(Strings(s[1]["sounds"]), "play 1")) << "the stage's music";

  // 30 frames up at 6 pixels a frame, then a volley of two shots on their way up.
  EXPECT_EQ(s[2]["player"]["x"].number, s[1]["player"]["x"].number);
  // Up is held for ticks 10 to 39, 30 frames at 6 pixels a frame: 180 pixels.
  EXPECT_EQ(s[2]["player"]["y"].number, s[1]["player"]["y"].number - 180);
  int flying = 0;
  for (const JsonValue& shot : s[2]["playerShots"].items) {
    if (shot["active"].number == 0) continue;
    ++flying;
    EXPECT_LT(shot["dy"].number, 0);
  }
  EXPECT_EQ(flying, 2);
  EXPECT_EQ(Strings(s[2]["sounds"]), (std::vector<std::string>{"rewind 2", "play 2"}));
  EXPECT_TRUE(Contains(Strings(s[3]["sounds"]), "play 2")) << "Z released, so the next Z fires";

  Picture shot = ReadPng(PathOf("flight.png"));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
  // More than 16 distinct colours means the screenshot shows the stage rather than a blank frame.
  std::set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
  EXPECT_GT(colours.size(), 16u) << "a picture of the stage, not a blank";
}

// Seed 1 is run twice; the two state outputs and the two screenshots must match byte for byte.
// Seed 2 must place its enemies differently at tick 101. Tick 101 is listed on its own because
// --state-every 10 does not reach it.
TEST_F(HeadlessProgram, SameSeedSameRunOtherSeedOtherEnemies) {
  const std::string script = "1 char S\n30 char 6\n60 keyup KP6\n70 char z\n";
  auto args = [&](int seed, const char* shot) {
    return "--seed " + std::to_string(seed) + " --frames 130 --state-every 10 --state 101 --shot 129:" + PathOf(shot);
  };
  Outcome first = Run(args(1, "a.png"), script);
  Outcome again = Run(args(1, "b.png"), script);
  Outcome other = Run(args(2, "c.png"), script);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  EXPECT_EQ(ReadAll(PathOf("a.png")), ReadAll(PathOf("b.png")));

  // Tick 101 runs frame 100 of the stage, where the first enemies come in.
  auto enemiesAt101 = [](const std::string& out) {
    std::vector<double> x;
    int active = 0;
    // Only tick 101's state is used. Its enemy table has ten records, of which four are active.
    for (const JsonValue& state : States(out)) {
      if (state["tick"].number != 101) continue;
      for (const JsonValue& e : state["enemies"].items) x.push_back(e["x"].number), active += e["active"].number != 0;
    }
    EXPECT_EQ(active, 4);
    return x;
  };
  std::vector<double> one = enemiesAt101(first.out), two = enemiesAt101(other.out);
  ASSERT_EQ(one.size(), 10u);
  EXPECT_NE(one, two);
}

// A close event, Q and q at tick 5 each end the run after ticks 0 to 4, five states, with status 0
// and a note on standard error.
TEST_F(HeadlessProgram, ClosingEndsTheRunEarly) {
  for (const char* script : {"5 close\n", "5 char Q\n", "5 char q\n"}) {
    SCOPED_TRACE(script);
    Outcome run = Run("--frames 20 --state-every 1", script);
    EXPECT_EQ(run.status, 0);
    std::vector<JsonValue> states = States(run.out);
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states.back()["tick"].number, 4);
    EXPECT_NE(run.err.find("the program closed before tick 5"), std::string::npos) << run.err;
  }
}

// Sets at tick 5 act before tick 5 runs. State 4 still shows 32 lives and wave 0; state 5 shows 3
// lives and g_FrameCount 1001, that is 1000 plus the tick's own step, with the second wave begun.
TEST_F(HeadlessProgram, SetChangesTheGameBeforeItsTick) {
  // Jump the stage clock to the second wave's start and keep only three ships.
  Outcome run = Run("--frames 6 --state 4,5", "1 char S\n5 set g_Life 3\n5 set g_FrameCount 1000\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<JsonValue> s = States(run.out);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]["g_Life"].number, 32);
  EXPECT_EQ(s[0]["g_WaveNo"].number, 0);
  EXPECT_EQ(s[1]["g_Life"].number, 3);
  EXPECT_EQ(s[1]["g_FrameCount"].number, 1001);
  EXPECT_EQ(s[1]["g_WaveNo"].number, 1);
}

// --fail line raises the message box in tick 0. --quiet keeps it off standard error, but the state
// line of tick 0 lists it either way, and the state of tick 1 does not repeat it.
TEST_F(HeadlessProgram, MessageBoxesGoToStandardErrorAndTheStateLine) {
  const std::string message = "ERROR: ID3DXLineインスタンスの生成に失敗しました";
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "not quiet");
    Outcome run = Run(std::string("--fail line --frames 2 --state 0,1") + (quiet ? " --quiet" : ""));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, quiet ? "" : message + "\n");
    std::vector<JsonValue> s = States(run.out);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(Strings(s[0]["messages"]), std::vector<std::string>{message});
    EXPECT_TRUE(s[1]["messages"].items.empty()) << "each message is listed once";
  }
}

// With graphics failing at start-up, g_Life stays -2, the one message names the failure, and the
// screenshot is all opaque black.
TEST_F(HeadlessProgram, WithoutADisplayNoFrameRunsAndTheScreenshotIsBlack) {
  Outcome run = Run("--fail graphics --quiet --frames 3 --state 2 --shot 2:" + PathOf("black.png"));
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<JsonValue> s = States(run.out);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["g_Life"].number, -2) << "the title set-up never ran";
  EXPECT_EQ(Strings(s[0]["messages"]), std::vector<std::string>{"hoshikuzu: D3D No Create "});
  Picture shot = ReadPng(PathOf("black.png"));
  ASSERT_EQ(shot.pixels.size(), 640u * 480u);
  EXPECT_TRUE(std::all_of(shot.pixels.begin(), shot.pixels.end(), [](uint32_t p) { return p == 0xFF000000u; }));
}

// Little-endian: the last byte is the most significant, so bytes 01 02 read with size 2 give
// 0x0201.
uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// 60 ticks give 11025 frames of 2 channels × 2 bytes, 44100 bytes, after a 44-byte header. The
// checks read the RIFF size at offset 4 (the file less 8 bytes), the channel count at 22, the rate
// at 24, the bits per sample at 34 and the data size at 40. Without a sound engine the file keeps
// its full length but holds only zeros.
TEST_F(HeadlessProgram, WavHoldsTheWholeRun) {
  constexpr size_t kBytes = 11025 * 4;  // one second of 16-bit stereo at the sounds' own rate
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with a sound engine" : "without one");
    std::string args = "--quiet --frames 60 --wav " + PathOf("mix.wav") + (withSound ? "" : " --fail audio-engine");
    Outcome run = Run(args, "1 char S\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string wav = ReadAll(PathOf("mix.wav"));
    ASSERT_EQ(wav.size(), 44 + kBytes);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 22, 2), 2u);
    EXPECT_EQ(Le(wav, 24, 4), 11025u);
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(Le(wav, 40, 4), kBytes);
    bool sound = std::any_of(wav.begin() + 44, wav.end(), [](char b) { return b != 0; });
    EXPECT_EQ(sound, withSound);
  }
}

// Each mistake gives status 2 and no state lines: an unknown event (named with its file, line and
// the valid events), an option missing its value, and a script that cannot be read, with the
// system's reason.
TEST_F(HeadlessProgram, MistakesStopWithStatus2BeforeTheRun) {
  Outcome badLine = Run("--state-every 1", "1 char S\n2 jump\n");
  EXPECT_EQ(badLine.status, 2);
  EXPECT_EQ(badLine.out, "");
  EXPECT_EQ(badLine.err, "hoshikuzu-headless: " + PathOf("run.txt") +
                             ":2: unknown event 'jump': char, keyup, close or set\nTry 'hoshikuzu-headless --help'.\n");

  Outcome badOption = Run("--frames");
  EXPECT_EQ(badOption.status, 2);
  EXPECT_NE(badOption.err.find("--frames needs a value"), std::string::npos) << badOption.err;

  Outcome noScript = Run("--input " + PathOf("missing.txt"));
  EXPECT_EQ(noScript.status, 2);
  const std::string message = "cannot read the script " + PathOf("missing.txt") + ": No such file or directory";
  EXPECT_NE(noScript.err.find(message), std::string::npos) << noScript.err;
}

// Script events the run ends before are said, not dropped in silence; a close just after the last tick,
// as every recording ends, is what the runner does then anyway.
TEST_F(HeadlessProgram, EventsAfterTheLastTickAreSaid) {
  // says is the standard-error text after the script's path; an empty one means nothing is
  // printed. With --frames 10 the last tick is 9. For example, the first script has two lines at
  // ticks past 9, so it reports "2 events", and even the largest 64-bit tick is named in full.
  struct Case {
    std::string script, says;
  } const kCases[] = {
      {"1 char S\n12 char z\n15 close\n",
       ":2: tick 12 comes after the run: the run's last tick is 9 (--frames 10); 2 events from here on are not played"},
      {"1 char S\n10 keyup Z\n",
       ":2: tick 10 comes after the run: the run's last tick is 9 (--frames 10); its event is not played"},
      {"9223372036854775807 char z\n",
       ":1: tick 9223372036854775807 comes after the run: the run's last tick is 9 (--frames 10); its event is not "
       "played"},
      {"1 char S\n10 close\n", ""},
  };
  for (const Case& c : kCases) {
    Outcome run = Run("--frames 10", c.script);
    EXPECT_EQ(run.status, 0) << c.script;
    EXPECT_EQ(run.err, c.says.empty() ? "" : "hoshikuzu-headless: " + PathOf("run.txt") + c.says + "\n") << c.script;
  }
}

// What the runner cannot honour is refused before the run, not quietly skipped.
TEST_F(HeadlessProgram, RefusesWhatItCannotHonourBeforeTheRun) {
  // An existing folder given as --input must be refused as a folder.
  fs::create_directories(PathOf("folder"));
  struct Case {
    std::string args;
    std::string says;
  } const kCases[] = {
      {"--input '" + PathOf("folder") + "'", "cannot read the script " + PathOf("folder") + ": it is a folder"},
      {"--input /dev/zero", "/dev/zero is larger than 64 MiB: not a script"},
      {"--input ''", "--input needs a file name, not an empty one"},
      {"--wav ''", "--wav needs a file name, not an empty one"},
      {"--timing=", "--timing needs a file name, not an empty one"},
      {"--frames 10 --shot '50:" + PathOf("late.png") + "'",
       "--shot 50:" + PathOf("late.png") + " comes after the run: the run's last tick is 9 (--frames 10)"},
      {"--frames 10 --state 3,10", "--state 10 comes after the run: the run's last tick is 9 (--frames 10)"},
      {"--frames 0 --state 0", "--state 0 comes after the run: the run has no tick (--frames 0)"},
      {"--frames 25000000 --wav '" + PathOf("long.wav") + "'",
       "--wav cannot hold the sound of 25000000 ticks: a WAV file holds at most 4 GiB, 5843492 ticks of this mix"},
      {"--seed \"$(printf '\\033[31m')\"", "--seed takes a whole number from 0 to 4294967295, not '\\x1b[31m'"},
      // Outputs that would overwrite the script, each other, or the state lines.
      {"--input '" + PathOf("run.txt") + "' --wav '" + PathOf("run.txt") + "'",
       "--wav " + PathOf("run.txt") + " and --input " + PathOf("run.txt") + " name the same file"},
      {"--wav '" + PathOf("same.out") + "' --timing '" + PathOf("folder/../same.out") + "'",
       "--timing " + PathOf("folder/../same.out") + " and --wav " + PathOf("same.out") + " name the same file"},
      {"--wav '" + PathOf("x") + "' --shot '50:" + PathOf("x") + "'",
       "--shot 50:" + PathOf("x") + " and --wav " + PathOf("x") + " name the same file"},
      {"--shot '10:" + PathOf("same.png") + "' --shot '50:" + PathOf("same.png") + "'",
       "--shot 50:" + PathOf("same.png") + " and --shot 10:" + PathOf("same.png") + " name the same file"},
      {"--state 99 --wav /dev/stdout", "--wav /dev/stdout is the standard output, where the state lines go"},
  };
  // run.txt is written once here. The cases that name it do so themselves, since Run is given no
  // script.
  const std::string script = "1 char S\n";
  std::ofstream(PathOf("run.txt"), std::ios::binary) << script;
  for (const Case& c : kCases) {
    Outcome run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    // rfind with position 0 matches only at the start, so this checks that standard error begins
    // with the expected line.
    EXPECT_EQ(run.err.rfind("hoshikuzu-headless: " + c.says + "\n", 0), 0u) << c.args << "\n" << run.err;
  }
  // Nothing refused may have been created, and the script must be left as it was.
  EXPECT_FALSE(fs::exists(PathOf("late.png")));
  EXPECT_FALSE(fs::exists(PathOf("long.wav")));
  EXPECT_EQ(ReadAll(PathOf("run.txt")), script);
  for (const char* name : {"same.out", "x", "same.png"}) EXPECT_FALSE(fs::exists(PathOf(name))) << name;

  // The null device may take several outputs, and the state lines too.
  Outcome discarded = Run("--frames 3 --state 2 --wav /dev/null --timing /dev/null --shot 1:/dev/null");
  EXPECT_EQ(discarded.status, 0) << discarded.err;
}

// A set the game could not hold at its tick stops the run there, naming the line: here the stage
// changed under the rain's 160 drops, which the balloons' table of 16 cannot hold.
TEST_F(HeadlessProgram, StopsAtASetTheGameCouldNotHoldThen) {
  Outcome run = Run("--frames 30 --state-every 1",
                    "1 char K\n1 char S\n5 set g_FrameCount 6099\n5 set g_WeatherCount 16\n7 set g_StageNo 0\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "hoshikuzu-headless: " + PathOf("run.txt") +
                         ":5: tick 7: g_StageNo can be set only on the title (g_FrameNo 1)\n");
  EXPECT_EQ(States(run.out).size(), 7u) << "ticks 0 to 6 ran";

  // On stage 0 at the same frame, 10 is accepted, but 11 is refused at its own line and tick with
  // the range "0 to 10".
  Outcome honoured = Run("--frames 30 --state 29", "1 char S\n5 set g_FrameCount 6099\n5 set g_WeatherCount 10\n");
  EXPECT_EQ(honoured.status, 0) << honoured.err;
  Outcome tooMany = Run("--frames 30", "1 char S\n5 set g_WeatherCount 11\n");
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_NE(tooMany.err.find(":2: tick 5: g_WeatherCount takes 0 to 10 now, not 11"), std::string::npos) << tooMany.err;
}

// Each output that cannot be written is named with the system's reason, and fails the run.
TEST_F(HeadlessProgram, AnOutputThatCannotBeWrittenFailsTheRun) {
  // A failed output gives status 1, unlike the status 2 given for mistakes found before the run.
  Outcome shot = Run("--frames 2 --shot 1:" + PathOf("no/such/folder/shot.png"));
  EXPECT_EQ(shot.status, 1);
  const std::string message = "cannot write the screenshot " + PathOf("no/such/folder/shot.png") +
                              ": No such file or directory";
  EXPECT_NE(shot.err.find(message), std::string::npos) << shot.err;

  Outcome wav = Run("--frames 2 --wav /dev/full");
  EXPECT_EQ(wav.status, 1);
  EXPECT_NE(wav.err.find("No space left on device"), std::string::npos) << wav.err;

  // /dev/full as the standard output: the state lines are refused as on a full disk.
  const std::string err = PathOf("err.txt");
  // Called through the shell directly, because Run would send standard output to out.txt. This
  // call always uses the built path and ignores HOSHIKUZU_HEADLESS_COMMAND.
  int raw = std::system(
      ("'" HOSHIKUZU_HEADLESS_PATH "' --frames 3 --state-every 1 >/dev/full 2>'" + err + "'").c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(ReadAll(err), "hoshikuzu-headless: cannot write the state lines: No space left on device\n");
}

// The help must mention every option, event and key form, and each member name of the top-level
// state and of its first enemy, first enemy shot, player and gas records, all taken from a real
// state at tick 0.
TEST_F(HeadlessProgram, HelpDocumentsTheOptionsScriptStateAndStatuses) {
  Outcome help = Run("--help");
  ASSERT_EQ(help.status, 0);
  Outcome state = Run("--frames 1 --state 0");
  std::vector<JsonValue> s = States(state.out);
  ASSERT_EQ(s.size(), 1u);
  std::vector<std::string> words = {"--seed", "--frames", "--input", "--state",     "--state-every", "--shot",
                                    "--wav",  "--fail",   "--quiet", "char",        "keyup",         "close",
                                    "set",    "KP8",      "0x41",    "Exit status", "audio-output"};
  const JsonValue* records[] = {&s[0], &s[0]["enemies"][0], &s[0]["enemyShots"][0], &s[0]["player"], &s[0]["gas"]};
  for (const JsonValue* record : records) {
    for (const auto& member : record->members) words.push_back(member.first);
  }
  for (const std::string& word : words) EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
