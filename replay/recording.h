// The lines of a recording of play: the runner's script lines for the keys and the close, and the
// comment lines around them that note the seed, the format and the frames the player saw. The desktop
// recorder and the page write them; tests and the page read the notes back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The format the recorders write: 2 notes 64-bit frame checksums; 1 (a header without a format) noted
// 32-bit ones. The events are the same in both.
inline constexpr int kRecordingFormat = 2;

// Every this many ticks, a recording notes the checksum of the frame the player saw.
inline constexpr int64_t kChecksumTicks = 60;

// Whether a script line can hold character: one character between blanks, and # starts a comment.
// Characters it cannot hold (blanks, control characters, #, and what is not a character at all) have no
// effect in the game.
bool ScriptCanHold(uint32_t character);

// The script lines of a typed character, a key's release and the window's close, without a line break.
std::string CharLine(int64_t tick, uint32_t character);
std::string KeyUpLine(int64_t tick, uint32_t virtualKey);
std::string CloseLine(int64_t tick);

// The opening comment lines, each ending in a line break: the seed, the format and the command that
// replays the recording saved as fileName.
std::string RecordingHeader(uint32_t seed, std::string_view fileName);
// A checksum of a frame's colours (not its alpha), in hexadecimal.
std::string FrameChecksum(const uint32_t* pixels, int count);
// The note of the checksum of the frame shown at tick, without a line break.
std::string FrameLine(int64_t tick, std::string_view checksum);
// The last line, without a line break: how many ticks ran, and the options that replay them.
std::string EndLine(int64_t ticks, uint32_t seed);

// What a recording's comment lines say.
struct RecordingNotes {
  bool header = false;  // it opens with a recording's header
  int format = 0;       // the header's format (1 for a header without one); 0 for no header, or one that does not read
  uint32_t seed = 1;    // the seed the game took; the runner's own when there is no header
  int64_t ticks = -1;   // the ticks that ran, from the last line; -1 when it has none (a crash)
  std::map<int64_t, std::string> checksums;  // by tick
};

// The notes of a recording's text. A text without a header is a plain runner script: its notes are
// empty and its seed is the runner's.
RecordingNotes ReadRecordingNotes(std::string_view text);
