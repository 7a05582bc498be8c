// A game played through real window events with --record, replayed by the headless runner: the replay
// must show the very frames the player saw, at the same ticks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/picture.h"
#include "replay/recording.h"
#include "replay/script.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string ChecksumOfShot(const fs::path& path) {
  std::string bytes = ReadAll(path);
  Picture picture;
  std::string error;
  EXPECT_TRUE(DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &picture, &error))
      << path << ": " << error;
  return FrameChecksum(picture.pixels.data(), picture.width * picture.height);
}

bool Has(const std::vector<ScriptEvent>& events, EventKind kind, uint32_t code) {
  for (const ScriptEvent& event : events) {
    if (event.kind == kind && event.code == code) return true;
  }
  return false;
}

TEST(RecordedPlay, ReplaysToTheFramesThePlayerSaw) {
  fs::path dir = FreshFolderForThisTest();
  fs::path recording = dir / "recording.txt";
  std::string play = std::string("'") + HOSHIKUZU_SOURCE_DIR + "/tests/desktop/play_recorded.sh' '" +
                     HOSHIKUZU_GAME_PATH + "' '" + recording.string() + "'";
  int status = std::system(play.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game in the X window failed";

  std::string text = ReadAll(recording);
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "recording.txt", &events, &error)) << error << "\n" << text;
  RecordingNotes notes = ReadRecordingNotes(text);
  ASSERT_EQ(notes.format, kRecordingFormat) << text;
  ASSERT_GT(notes.ticks, 0) << text;
  // The title's keys, each way of flying, and the volleys all reached the game and the recording.
  for (uint32_t c : {'k', 's', '8', '4', '6', '2', 'z', 'q'}) {
    EXPECT_TRUE(Has(events, EventKind::Char, c)) << "no char " << static_cast<char>(c) << "\n" << text;
  }
  for (uint32_t key : {kVkNumpad8, kVkNumpad4, kVkNumpad6, kVkNumpad2, kVkZ}) {
    EXPECT_TRUE(Has(events, EventKind::KeyUp, key)) << "no release of " << key << "\n" << text;
  }
  // A checksum a second, the last ones during play.
  ASSERT_GE(notes.checksums.size(), 3u) << text;

  std::string args = "--seed " + std::to_string(notes.seed) + " --frames " + std::to_string(notes.ticks) +
                     " --input '" + recording.string() + "' --quiet --state " + std::to_string(notes.ticks - 1);
  for (const auto& [tick, checksum] : notes.checksums) {
    args += " --shot " + std::to_string(tick) + ":'" + (dir / (std::to_string(tick) + ".png")).string() + "'";
  }
  ProgramOutcome replay = RunHeadless(args, dir);
  ASSERT_EQ(replay.status, 0) << replay.err;
  // The stage started (a slow machine may have lost a ship on the way).
  EXPECT_NE(replay.out.find("\"g_FrameNo\":11,"), std::string::npos) << "no stage at the end: " << replay.out;
  for (const auto& [tick, checksum] : notes.checksums) {
    EXPECT_EQ(ChecksumOfShot(dir / (std::to_string(tick) + ".png")), checksum) << "tick " << tick;
  }
  fs::remove_all(dir);
}

}  // namespace
