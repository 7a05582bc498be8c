// The recording of real play: the runner reads back every event it holds, at the tick it came before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/sdl/recorder.h"
#include "replay/recording.h"
#include "replay/script.h"
#include "tests/support/program_run.h"

namespace {

TEST(Recorder, RunnerReadsBackEveryEventAndTheSeedIsNoted) {
  std::filesystem::path path = FreshFolderForThisTest() / "recording.txt";
  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path.string(), &error)) << error;
    recorder.Seed(4242);
    recorder.Seed(7);  // the clock read again: the seed is the first reading
    recorder.Char(0, 'K');
    recorder.Char(3, 'k');
    recorder.Char(3, 0x3042);  // あ: no effect in the game, but a character the script holds
    recorder.Char(4, ' ');     // blanks, control characters and # cannot be held, and act on nothing
    recorder.Char(4, '#');
    recorder.Char(4, 0x1B);
    recorder.KeyUp(5, kVkNumpad8);
    recorder.KeyUp(6, 0);
    recorder.Close(9);
    recorder.End(10);
  }
  std::string text = ReadAll(path);
  RecordingNotes notes = ReadRecordingNotes(text);
  EXPECT_TRUE(notes.header) << text;
  EXPECT_EQ(notes.format, kRecordingFormat) << text;
  EXPECT_EQ(notes.seed, 4242u) << text;
  EXPECT_EQ(notes.ticks, 10) << text;
  EXPECT_EQ(text.find("seed 7"), std::string::npos) << text;
  EXPECT_NE(text.find("--seed 4242 --frames 10\n"), std::string::npos) << text;
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "recording.txt", &events, &error)) << error;
  struct Expected {
    int64_t tick;
    EventKind kind;
    uint32_t code;
  } expected[] = {
      {0, EventKind::Char, 'K'},         {3, EventKind::Char, 'k'}, {3, EventKind::Char, 0x3042},
      {5, EventKind::KeyUp, kVkNumpad8}, {6, EventKind::KeyUp, 0},  {9, EventKind::Close, 0},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].tick, expected[i].tick) << i;
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].code, expected[i].code) << i;
  }
}

TEST(Recorder, EachLineIsInTheFileAsSoonAsItHappens) {
  std::filesystem::path path = FreshFolderForThisTest() / "recording.txt";
  Recorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path.string(), &error)) << error;
  recorder.Seed(1);
  recorder.Char(12, 'z');
  // Still open: a crash now would keep what is written.
  EXPECT_NE(ReadAll(path).find("12 char z\n"), std::string::npos);
}

TEST(Recorder, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
  Recorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Open("/nonexistent-folder/recording.txt", &error));
  EXPECT_EQ(error, "cannot write the recording /nonexistent-folder/recording.txt: No such file or directory");
}

// /dev/full takes the file open and refuses every write, as a full disk does.
TEST(Recorder, ALostLineIsSaidOnceAndFailsTheEnd) {
  Recorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open("/dev/full", &error)) << error;
  testing::internal::CaptureStderr();
  recorder.Seed(1);
  recorder.Char(3, 'S');
  recorder.Char(9, 'Q');
  bool ended = recorder.End(10);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "hoshikuzu: cannot write the recording /dev/full: No space left on device\n");
  EXPECT_TRUE(recorder.Failed());
  EXPECT_FALSE(ended);

  Recorder fine;
  ASSERT_TRUE(fine.Open((FreshFolderForThisTest() / "recording.txt").string(), &error)) << error;
  fine.Seed(1);
  EXPECT_TRUE(fine.End(10));
}

TEST(Recorder, FrameChecksumsAreNotedOnceASecondAndTellFramesApart) {
  std::vector<uint32_t> frame(640 * 480, 0xFF102030u);
  std::string plain = FrameChecksum(frame.data(), static_cast<int>(frame.size()));
  // Alpha is not part of the picture.
  std::vector<uint32_t> clear(frame.size(), 0x00102030u);
  EXPECT_EQ(FrameChecksum(clear.data(), static_cast<int>(clear.size())), plain);
  frame[640 * 479 + 639] = 0xFF102031u;
  EXPECT_NE(FrameChecksum(frame.data(), static_cast<int>(frame.size())), plain);

  std::filesystem::path path = FreshFolderForThisTest() / "recording.txt";
  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path.string(), &error)) << error;
    for (int64_t tick = 0; tick <= 2 * kChecksumTicks; ++tick) {
      recorder.Frame(tick, clear.data(), static_cast<int>(clear.size()));
    }
  }
  std::string line = " frame " + plain + "\n";
  std::string text = ReadAll(path);
  EXPECT_EQ(text, "# 0" + std::string(line) + "# 60" + line + "# 120" + line);
}

}  // namespace
