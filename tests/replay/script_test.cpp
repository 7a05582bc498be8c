// The runner's input script: which lines make which events, and what a bad line is told.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "replay/script.h"

namespace {

// One accepted line and what it must become. For kinds other than Set only code is compared, so a
// Close event must carry code 0; name and value are compared only for Set.
struct GoodLine {
  const char* line;
  int64_t tick;
  EventKind kind;
  uint32_t code;     // Char, KeyUp
  const char* name;  // Set
  double value;      // Set
};

// These rows cover leading spaces and tabs, a trailing '#' comment, a CR left by a CRLF file, key
// names in either case (kp8), hex codes with x or X up to 0xFF, ticks past 32 bits such as
// 9000000000, and decimals with no leading or trailing digit or with an exponent. The 0.1 row
// expects static_cast<double>(0.1f) because the value comes back rounded to float, which is
// slightly above 0.1, so the exact EXPECT_EQ needs that same rounded number.
const GoodLine kGoodLines[] = {
    {"0 char S", 0, EventKind::Char, 'S', nullptr, 0},
    {"12 char z   # fire", 12, EventKind::Char, 'z', nullptr, 0},
    {"  7\tchar 8", 7, EventKind::Char, '8', nullptr, 0},
    {"3 char \xE3\x81\x82", 3, EventKind::Char, 0x3042, nullptr, 0},  // あ, one character in UTF-8
    {"4 close\r", 4, EventKind::Close, 0, nullptr, 0},                // a line of a CRLF file
    {"5 keyup Z", 5, EventKind::KeyUp, kVkZ, nullptr, 0},
    {"5 keyup KP2", 5, EventKind::KeyUp, kVkNumpad2, nullptr, 0},
    {"5 keyup KP4", 5, EventKind::KeyUp, kVkNumpad4, nullptr, 0},
    {"5 keyup KP6", 5, EventKind::KeyUp, kVkNumpad6, nullptr, 0},
    {"5 keyup kp8", 5, EventKind::KeyUp, kVkNumpad8, nullptr, 0},
    {"5 keyup 0x41", 5, EventKind::KeyUp, 0x41, nullptr, 0},
    {"5 keyup 0X0d", 5, EventKind::KeyUp, 0x0D, nullptr, 0},
    {"5 keyup 0xFF", 5, EventKind::KeyUp, 0xFF, nullptr, 0},
    {"9000000000 close", 9000000000, EventKind::Close, 0, nullptr, 0},
    {"10 set g_Life 3", 10, EventKind::Set, 0, "g_Life", 3},
    {"10 set g_Life -2", 10, EventKind::Set, 0, "g_Life", -2},
    {"10 set g_FrameNo 255", 10, EventKind::Set, 0, "g_FrameNo", 255},
    {"10 set g_ClearWait 100", 10, EventKind::Set, 0, "g_ClearWait", 100},
    {"10 set g_ScrollV -0.5", 10, EventKind::Set, 0, "g_ScrollV", -0.5},
    {"10 set g_ScrollV 0.1", 10, EventKind::Set, 0, "g_ScrollV", static_cast<double>(0.1f)},
    {"10 set g_ScrollV .25", 10, EventKind::Set, 0, "g_ScrollV", 0.25},
    {"10 set g_ScrollV 1.", 10, EventKind::Set, 0, "g_ScrollV", 1},
    {"10 set g_ScrollV -15E-1", 10, EventKind::Set, 0, "g_ScrollV", -1.5},
    {"10 set g_ScrollV 1e+0", 10, EventKind::Set, 0, "g_ScrollV", 1},
    {"10 set g_FrameCount 3990", 10, EventKind::Set, 0, "g_FrameCount", 3990},
};

// SCOPED_TRACE tags every failure in the loop with its script line; the ASSERTs stop the whole
// test at the first line that is refused or yields nothing, printing the parser's error.
TEST(ScriptLine, GoodLinesMakeTheirEvents) {
  for (const GoodLine& want : kGoodLines) {
    SCOPED_TRACE(want.line);
    std::optional<ScriptEvent> event;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(want.line, &event, &error)) << error;
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->tick, want.tick);
    EXPECT_EQ(event->kind, want.kind);
    // A Set event points at its variable's table entry and carries the value; the pointer is
    // checked before its name is read, so a missing variable fails the test instead of crashing
    // it.
    if (want.kind == EventKind::Set) {
      ASSERT_NE(event->variable, nullptr);
      EXPECT_STREQ(event->variable->name, want.name);
      EXPECT_EQ(event->value, want.value);
    } else {
      EXPECT_EQ(event->code, want.code);
    }
  }
}

// Success with an empty event is how the parser reports a line with nothing to do, as opposed to
// returning false; the last line shows that a '#' hides an event even after leading spaces.
TEST(ScriptLine, BlankAndCommentLinesMakeNoEvent) {
  for (const char* line : {"", "   ", "\r", "# a comment", "  # 5 char S"}) {
    std::optional<ScriptEvent> event;
    std::string error;
    EXPECT_TRUE(ParseScriptLine(line, &event, &error)) << line;
    EXPECT_FALSE(event.has_value()) << line;
  }
}

struct BadLine {
  const char* line;
  const char* error;
};

// Each message must match exactly. Ticks refuse signs and values too large for the tick type.
// Event names are case-sensitive, though key names are not. Key codes must be hex and fit one
// byte, so 65 and 0x100 fail. Whole-number variables refuse fractions and hex. Floats refuse nan,
// inf, values beyond float such as 1e99, a leading '+', hex floats and half-written exponents.
// Range refusals name the variable's limits and, for g_PlayerDX, its step.
const BadLine kBadLines[] = {
    {"x char S", "'x' is not a tick (a whole number from 0)"},
    {"-1 char S", "'-1' is not a tick (a whole number from 0)"},
    {"+1 char S", "'+1' is not a tick (a whole number from 0)"},
    {"99999999999999999999 close", "'99999999999999999999' is not a tick (a whole number from 0)"},
    {"5", "tick 5 has no event: char, keyup, close or set"},
    {"5 # char S", "tick 5 has no event: char, keyup, close or set"},
    {"5 jump", "unknown event 'jump': char, keyup, close or set"},
    {"5 CHAR S", "unknown event 'CHAR': char, keyup, close or set"},
    {"5 char", "char needs a character"},
    {"5 char SS", "'SS' is not one character"},
    // Bytes that are not characters, and control characters, are told as escapes: a message never
    // moves the terminal's cursor or changes its colours.
    {"5 char \xFF", "'\\xff' is not one character"},
    {"5 char \xE3\x81", "'\\xe3\\x81' is not one character"},  // a character cut short
    {"5 char \xC0\xAF", "'\\xc0\\xaf' is not one character"},  // '/' spelt too long
    {"5 char \x1b[2J", "'\\x1b[2J' is not one character"},
    {"5 char \xC2\x9B\x32J", "'\\xc2\\x9b2J' is not one character"},  // the one-character escape, then 2J
    {"5 go\x07 S", "unknown event 'go\\x07': char, keyup, close or set"},
    {"5 char \\\\", "'\\\\\\\\' is not one character"},
    {"5 char S z", "unexpected 'z' after the event"},
    {"5 close now", "unexpected 'now' after the event"},
    {"5 keyup", "keyup needs a key"},
    {"5 keyup KP5", "'KP5' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
    {"5 keyup 0x", "'0x' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
    {"5 keyup 0x100", "'0x100' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
    {"5 keyup 0xZZ", "'0xZZ' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
    {"5 keyup 65", "'65' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
    {"5 set g_Life", "set needs a variable name and a value"},
    {"5 set g_Foo 1", "'g_Foo' is not a game variable that set can change"},
    {"5 set tick 3", "'tick' is not a game variable that set can change"},
    {"5 set g_life 3", "'g_life' is not a game variable that set can change"},
    {"5 set g_Life 1.5", "'1.5' is not a whole number"},
    {"5 set g_Life 0x10", "'0x10' is not a whole number"},
    {"5 set g_Life 33", "g_Life takes -2 to 32, not 33"},
    {"5 set g_StageNo 4", "g_StageNo takes 0 to 3, not 4"},
    {"5 set g_EnemyCount 11", "g_EnemyCount takes 0 to 10, not 11"},
    {"5 set g_FrameNo 256", "g_FrameNo takes 0 to 255, not 256"},
    {"5 set g_ScrollV nan", "'nan' is not a number"},
    {"5 set g_ScrollV 1e99", "'1e99' is not a number"},
    {"5 set g_ScrollV inf", "'inf' is not a number"},
    {"5 set g_ScrollV -infinity", "'-infinity' is not a number"},
    {"5 set g_ScrollV +1", "'+1' is not a number"},
    {"5 set g_ScrollV .", "'.' is not a number"},
    {"5 set g_ScrollV -", "'-' is not a number"},
    {"5 set g_ScrollV 1e", "'1e' is not a number"},
    {"5 set g_ScrollV 1e+", "'1e+' is not a number"},
    {"5 set g_ScrollV 0x1p0", "'0x1p0' is not a number"},
    {"5 set g_ScrollV 1,5", "'1,5' is not a number"},
    {"5 set g_ScrollV 1.5.", "'1.5.' is not a number"},
    {"5 set g_ScrollV --1", "'--1' is not a number"},
    {"5 set g_ScrollV 3", "g_ScrollV takes -2 to 2, not 3"},
    {"5 set g_PlayerDX 3", "g_PlayerDX takes -6 to 6 in steps of 6, not 3"},
    {"5 set g_Life 3 4", "unexpected '4' after the event"},
};

// A refused line returns false and fills the error, and the event stays empty even when the line
// fails late, as with a range check after the variable was found.
TEST(ScriptLine, BadLinesSayWhatIsWrong) {
  for (const BadLine& bad : kBadLines) {
    std::optional<ScriptEvent> event;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(bad.line, &event, &error)) << bad.line;
    EXPECT_EQ(error, bad.error) << bad.line;
    EXPECT_FALSE(event.has_value()) << bad.line;
  }
}

// Two ticks here carry two events each, and the events must come back in the order their lines
// appear.
TEST(Script, KeepsEventsInFileOrderWithinATick) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript("# start\n1 char K\n1 char S\n\n30 char z\n30 keyup Z\n31 close", "run.txt", &events, &error))
      << error;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].code, uint32_t{'K'});
  EXPECT_EQ(events[1].code, uint32_t{'S'});
  EXPECT_EQ(events[2].kind, EventKind::Char);
  EXPECT_EQ(events[3].kind, EventKind::KeyUp);
  EXPECT_EQ(events[4].tick, 31);  // the last line needs no line break
  EXPECT_EQ(events[0].line, 2);   // for the message when a set is refused at its tick
  EXPECT_EQ(events[4].line, 7);
}

TEST(Script, ErrorNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } const kCases[] = {
      {"1 char S\n# fly\n20 keyup KP5\n",
       "run.txt:3: 'KP5' is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41"},
      {"1 char S\r\n2 set g_Foo 1\r\n", "run.txt:2: 'g_Foo' is not a game variable that set can change"},
      {"5 close\n5 close\n4 char S\n", "run.txt:3: tick 4 comes after tick 5; ticks must not decrease"},
      {"\n\n\nfoo\n", "run.txt:4: 'foo' is not a tick (a whole number from 0)"},
  };
  for (const Case& c : kCases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "run.txt", &events, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // A zero byte does not cut the message short, nor a line break in the file's name.
  std::vector<ScriptEvent> events;
  std::string error;
  // The string_view gets an explicit length of 19, so the zero byte inside 'ch\0ar' stays part of
  // the text; built from the pointer alone, it would end at that byte.
  EXPECT_FALSE(ParseScript(std::string_view("1 char S\n2 ch\0ar z\n", 19), "run\n.txt", &events, &error));
  // The zero byte shows as \x00 and the newline in the file name as \n, so the message stays on
  // one line.
  EXPECT_EQ(error, "run\\n.txt:2: unknown event 'ch\\x00ar': char, keyup, close or set");
}

}  // namespace
