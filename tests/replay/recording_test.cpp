// A recording's notes read back: the seed, the format, the checksums and the end, and texts that are
// not recordings of this format.
#include <gtest/gtest.h>

#include <string>

#include "replay/recording.h"

namespace {

TEST(RecordingNotes, WhatIsWrittenReadsBack) {
  std::string text = RecordingHeader(8123, "bug.txt") + CharLine(1, 'S') + "\n" + FrameLine(60, "00ff") + "\n" +
                     KeyUpLine(61, 0x68) + "\n" + CloseLine(90) + "\n" + EndLine(91, 8123) + "\n";
  RecordingNotes notes = ReadRecordingNotes(text);
  EXPECT_TRUE(notes.header);
  EXPECT_EQ(notes.format, kRecordingFormat);
  EXPECT_EQ(notes.seed, 8123u);
  EXPECT_EQ(notes.ticks, 91);
  EXPECT_EQ(notes.checksums, (std::map<int64_t, std::string>{{60, "00ff"}}));
  EXPECT_NE(text.find("1 char S\n# 60 frame 00ff\n61 keyup 0x68\n90 close\n"), std::string::npos) << text;
}

TEST(RecordingNotes, HeadersOfEveryKind) {
  struct Case {
    const char* text;
    bool header;
    int format;
    uint32_t seed;
    int64_t ticks;
  } cases[] = {
      // The first format had no number; its files are replayed alike.
      {"# hoshikuzu recording, seed 7\n1 char S\n# the game ended after 40 ticks: x\n", true, 1, 7, 40},
      {"# hoshikuzu recording, format 2, seed 4294967295\r\n", true, 2, 4294967295u, -1},
      {"# hoshikuzu recording, format 3, seed 7\n", true, 3, 7, -1},
      // A header of a form this build does not know.
      {"# hoshikuzu recording, format 2, seed 7, speed 2\n", true, 0, 1, -1},
      {"# hoshikuzu recording\n", true, 0, 1, -1},
      // A plain runner script: no notes, the runner's seed.
      {"1 char S\n# the game ended after 40 ticks\n", false, 0, 1, -1},
      {"", false, 0, 1, -1},
  };
  for (const Case& c : cases) {
    RecordingNotes notes = ReadRecordingNotes(c.text);
    EXPECT_EQ(notes.header, c.header) << c.text;
    EXPECT_EQ(notes.format, c.format) << c.text;
    EXPECT_EQ(notes.seed, c.seed) << c.text;
    EXPECT_EQ(notes.ticks, c.ticks) << c.text;
  }
}

}  // namespace
