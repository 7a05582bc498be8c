// The one UTF-8 decoder every reader of text shares: whole characters in, malformed bytes refused.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/utf8.h"

// Each encoding is followed by "rest", so the decoder must stop at the character's end: for 0x3042
// the string is 3 + 4 bytes and the expected return is 3.
TEST(Utf8, DecodesWhatTheEncoderWrites) {
  for (uint32_t c : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0x3042u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    SCOPED_TRACE(c);
    std::string bytes = EncodeUtf8(c) + "rest";
    uint32_t decoded = 0;
    EXPECT_EQ(DecodeUtf8(bytes, &decoded), bytes.size() - 4);
    EXPECT_EQ(decoded, c);
  }
}

TEST(Utf8, RefusesMalformedStarts) {
  struct Case {
    std::string_view bytes;
    const char* why;
  };
  const Case kCases[] = {
      {"", "nothing"},
      {"\x80", "a continuation byte alone"},
      {"\xC0\xAF", "an overlong slash"},
      {"\xE0\x80\xAF", "an overlong three-byte form"},
      {"\xE3\x81", "a character cut off"},
      {"\xE3\x41\x82", "a lead byte followed by a letter"},
      {"\xED\xA0\x80", "a surrogate"},
      {"\xF4\x90\x80\x80", "past U+10FFFF"},
      {"\xFF", "a byte UTF-8 never uses"},
  };
  for (const Case& c : kCases) {
    // 0xABCD is set beforehand so that any write on a refused start shows; a return of 0 means
    // refused.
    uint32_t decoded = 0xABCD;
    EXPECT_EQ(DecodeUtf8(c.bytes, &decoded), 0u) << c.why;
    EXPECT_EQ(decoded, 0xABCDu) << c.why << ": nothing is written for a refused start";
  }
}
