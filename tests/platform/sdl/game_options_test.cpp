// The game's command line: what each option sets, and a one-line reason for every bad one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/options.h"

namespace {

// Each row gives the arguments after the program name and what ParseGameOptions must leave in
// GameOptions. The record field is compared with recordPath.
struct GoodLine {
  std::vector<std::string_view> args;
  bool help, version, fullscreen;
  int scale;
  std::string record;
};

TEST(GameOptions, GoodCommandLines) {
  // The empty line shows the defaults: no flags, scale 1 and an empty recordPath. Values come
  // either as the next argument or after '=', and "-" is accepted as a recording name.
  const GoodLine kLines[] = {
      {{}, false, false, false, 1, ""},
      {{"--help"}, true, false, false, 1, ""},
      {{"-h"}, true, false, false, 1, ""},
      {{"--version"}, false, true, false, 1, ""},
      {{"--fullscreen", "--scale", "3"}, false, false, true, 3, ""},
      {{"--scale=8"}, false, false, false, 8, ""},
      {{"--record", "my game.txt", "--scale", "2"}, false, false, false, 2, "my game.txt"},
      {{"--record=-"}, false, false, false, 1, "-"},
  };
  for (const GoodLine& line : kLines) {
    // A fresh GameOptions and error for each line, so nothing one line sets can carry into the
    // next.
    GameOptions options;
    std::string error;
    // On refusal this line stops the test and prints the parser's reason, so the later checks
    // never read options it left half set.
    ASSERT_TRUE(ParseGameOptions(line.args, &options, &error)) << error;
    EXPECT_EQ(options.help, line.help);
    EXPECT_EQ(options.version, line.version);
    EXPECT_EQ(options.fullscreen, line.fullscreen);
    EXPECT_EQ(options.scale, line.scale);
    EXPECT_EQ(options.recordPath, line.record);
  }
}

TEST(GameOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
  // Each row pairs a command line with the exact one-line reason the parser must give. An empty
  // value after '=' is refused for --scale as a bad number but for --record as a missing file
  // name.
  const std::pair<std::vector<std::string_view>, std::string> kLines[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--fullscreen=yes"}, "unknown option '--fullscreen=yes'"},
      {{"stage2"}, "unexpected argument 'stage2' (the game takes only options)"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale takes a whole number from 1 to 8, not '0'"},
      {{"--scale", "9"}, "--scale takes a whole number from 1 to 8, not '9'"},
      {{"--scale=2x"}, "--scale takes a whole number from 1 to 8, not '2x'"},
      {{"--scale="}, "--scale takes a whole number from 1 to 8, not ''"},
      {{"--scale", "-1"}, "--scale takes a whole number from 1 to 8, not '-1'"},
      {{"--record"}, "--record needs a value"},
      {{"--record="}, "--record needs a file name"},
  };
  for (const auto& [args, message] : kLines) {
    GameOptions options;
    std::string error;
    EXPECT_FALSE(ParseGameOptions(args, &options, &error)) << message;
    // The whole text is compared, so any change to a message's wording must be made here too.
    EXPECT_EQ(error, message);
  }
}

TEST(GameOptions, HelpListsEveryOptionAndTheVersionIsTheReleases) {
  std::string help = GameHelpText();
  // The placeholders N and FILE are part of each searched string, so the help must name the value
  // an option takes.
  for (const char* option : {"--fullscreen", "--scale N", "--record FILE", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(GameVersionText(), "hoshikuzu 1.0.0\n");
}

}  // namespace
