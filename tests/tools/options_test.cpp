// The runner's command line: what each option sets, and the message for each kind of mistake.
#include <gtest/gtest.h>

#include "tools/headless/options.h"

namespace {

// Wraps ParseCommandLine so each test can pass a braced list of arguments. It returns false and
// fills error when the arguments are refused.
bool Parse(std::vector<std::string_view> args, RunOptions* options, std::string* error) {
  return ParseCommandLine(args, options, error);
}

TEST(CommandLine, DefaultsWithoutOptions) {
  RunOptions o;
  std::string error;
  ASSERT_TRUE(Parse({}, &o, &error));
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.frames, 600);
  EXPECT_TRUE(o.inputPath.empty());
  EXPECT_TRUE(o.stateTicks.empty());
  // A stateEvery of 0 exists only as the default. Given on the command line, 0 is refused, as a
  // case below shows.
  EXPECT_EQ(o.stateEvery, 0);
  EXPECT_TRUE(o.wavPath.empty());
}

TEST(CommandLine, EveryOptionSetsItsField) {
  RunOptions o;
  std::string error;
  // Options come both as "--name value" and as "--name=value". --state and --fail may repeat and
  // their values accumulate, and --state also splits a comma list, so "1,5" then "9" give {1, 5,
  // 9}.
  ASSERT_TRUE(Parse({"--seed",  "4294967295", "--frames=30",         "--input",       "run.txt",
                     "--state", "1,5",        "--state=9",           "--state-every", "10",
                     "--shot",  "3:a.png",    "--shot=4:b:c.png",    "--wav",         "mix.wav",
                     "--fail",  "line",       "--fail=audio-output", "--quiet",       "--help"},
                    &o, &error))
      << error;
  // 4294967295 is the largest seed accepted; 4294967296 is refused in MistakesAreNamed.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.inputPath, "run.txt");
  EXPECT_EQ(o.stateTicks, (std::vector<int64_t>{1, 5, 9}));
  EXPECT_EQ(o.stateEvery, 10);
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[0].tick, 3);
  EXPECT_EQ(o.shots[0].path, "a.png");
  EXPECT_EQ(o.shots[1].tick, 4);
  EXPECT_EQ(o.shots[1].path, "b:c.png");  // only the first colon ends the tick
  EXPECT_EQ(o.wavPath, "mix.wav");
  // Faults are kept in the order they were given.
  EXPECT_EQ(o.faults, (std::vector<Fault>{Fault::Line, Fault::AudioOutput}));
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.help);
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string_view> args;
    // The exact full message expected in error; it is also printed when the parse wrongly
    // succeeds.
    const char* error;
  } const kCases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--frames", "ten"}, "--frames takes a whole number from 0 to 4611686018427387903, not 'ten'"},
      {{"--state", "1,,2"}, "--state takes a whole number from 0 to 4611686018427387903, not ''"},
      {{"--state", "1,"}, "--state takes a whole number from 0 to 4611686018427387903, not ''"},
      {{"--state-every", "0"}, "--state-every takes a whole number from 1 to 4611686018427387903, not '0'"},
      {{"--shot", "5"}, "--shot takes TICK:FILE.png, not '5'"},
      {{"--shot", "5:"}, "--shot takes TICK:FILE.png, not '5:'"},
      {{"--shot", "x:a.png"}, "--shot takes a whole number from 0 to 4611686018427387903, not 'x'"},
      {{"--fail", "nothing"},
       "--fail takes one of graphics, display-mode, device0, device1, device2, line, "
       "antialias, audio-engine, audio-output, not 'nothing'"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"frames"}, "unknown option 'frames'"},
      {{"--quiet=1"}, "--quiet takes no value"},
  };
  // Each case gets a fresh RunOptions and error, so nothing an earlier case set carries over. An
  // empty item in a --state list, as in "1,," or "1,", is reported as ''. A --shot with no colon
  // or nothing after it is quoted whole.
  for (const Case& c : kCases) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
