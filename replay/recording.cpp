// The recording's comment lines and event lines, written and read back.
#include "replay/recording.h"

#include <charconv>
#include <cstdio>

#include "platform/fnv_hash.h"
#include "platform/utf8.h"

namespace {

constexpr std::string_view kHeader = "# hoshikuzu recording";

// A whole decimal number from the start of text, with where it ended; false if there is none.
template <typename Number>
bool LeadingNumber(std::string_view text, Number* value, size_t* length) {
  // from_chars takes no leading spaces or '+', so " 12" and "+12" read as no number; a '-' is
  // taken only for a signed Number.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  *length = static_cast<size_t>(end - text.data());
  // A value too large for Number gives result_out_of_range and counts as no number, and the value
  // is left as it was.
  return ec == std::errc() && *length > 0;
}

// "# hoshikuzu recording[, format N], seed N". A header that does not read this way is from a format
// this build does not know: format 0.
void ReadHeader(std::string_view line, RecordingNotes* notes) {
  line.remove_prefix(kHeader.size());
  notes->header = true;
  size_t length = 0;
  // A header without a format part is format 1: ", seed 7" after the header gives format 1 and
  // seed 7.
  int format = 1;
  if (line.starts_with(", format ")) {
    line.remove_prefix(9);
    if (!LeadingNumber(line, &format, &length)) return;
    line.remove_prefix(length);
  }
  if (!line.starts_with(", seed ")) return;
  line.remove_prefix(7);
  uint32_t seed = 0;
  // The seed must end the line: ", seed 7x" or a trailing space leaves format and seed as they
  // were, with header still true.
  if (!LeadingNumber(line, &seed, &length) || line.size() != length) return;
  notes->format = format;
  notes->seed = seed;
}

// "# TICK frame CHECKSUM"
void ReadFrameNote(std::string_view line, RecordingNotes* notes) {
  line.remove_prefix(2);
  int64_t tick = 0;
  size_t length = 0;
  if (!LeadingNumber(line, &tick, &length) || !line.substr(length).starts_with(" frame ")) return;
  // A tick seen twice keeps the later checksum: "# 120 frame abc" sets checksums[120] to "abc",
  // the rest of the line as it stands.
  notes->checksums[tick] = std::string(line.substr(length + 7));
}

// "# the game ended after N ticks: ..."
void ReadEnd(std::string_view line, RecordingNotes* notes) {
  constexpr std::string_view kEnd = "# the game ended after ";
  size_t length = 0;
  // A count that does not read leaves ticks as it was; over several end lines, the last that reads
  // wins.
  if (line.starts_with(kEnd)) LeadingNumber(line.substr(kEnd.size()), &notes->ticks, &length);
}

}  // namespace

// Rules out space, control characters, DEL, '#' and anything that is not a Unicode scalar value,
// surrogates included.
bool ScriptCanHold(uint32_t c) {
  return c > 0x20 && c != 0x7F && c != '#' && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::string CharLine(int64_t tick, uint32_t character) {
  return std::to_string(tick) + " char " + EncodeUtf8(character);
}

std::string KeyUpLine(int64_t tick, uint32_t virtualKey) {
  char code[8];
  // Only the low byte is written, as two upper-case hex digits: 0x1B0D becomes "0x0D".
  std::snprintf(code, sizeof code, "0x%02X", virtualKey & 0xFF);
  return std::to_string(tick) + " keyup " + code;
}

std::string CloseLine(int64_t tick) { return std::to_string(tick) + " close"; }

std::string RecordingHeader(uint32_t seed, std::string_view fileName) {
  std::string s = std::to_string(seed);
  // The first of these lines must start with kHeader, because ReadRecordingNotes gives nothing for
  // a file whose first line does not.
  return std::string(kHeader) + ", format " + std::to_string(kRecordingFormat) + ", seed " + s + "\n" +
         "# replay: hoshikuzu-headless --seed " + s + " --frames TICKS --input " + std::string(fileName) + "\n" +
         "# (TICKS: the count on the last line; lines \"# TICK frame CHECKSUM\" note the picture seen then)\n";
}

// Only red, green and blue go into the hash, in that order, so frames that differ only in alpha
// give the same checksum.
std::string FrameChecksum(const uint32_t* pixels, int count) {
  FnvHash hash;
  for (int i = 0; i < count; ++i) {
    const uint8_t colour[3] = {static_cast<uint8_t>(pixels[i] >> 16), static_cast<uint8_t>(pixels[i] >> 8),
                               static_cast<uint8_t>(pixels[i])};
    hash.Add(colour, sizeof colour);
  }
  return hash.Hex();
}

std::string FrameLine(int64_t tick, std::string_view checksum) {
  return "# " + std::to_string(tick) + " frame " + std::string(checksum);
}

std::string EndLine(int64_t ticks, uint32_t seed) {
  // This must start with the prefix ReadEnd looks for, or the tick count is not read back.
  return "# the game ended after " + std::to_string(ticks) + " ticks: replay with --seed " + std::to_string(seed) +
         " --frames " + std::to_string(ticks);
}

RecordingNotes ReadRecordingNotes(std::string_view text) {
  RecordingNotes notes;
  bool first = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line with no newline is still read, and the '\r' of a CRLF line end is dropped so
    // such files read the same.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first && line.starts_with(kHeader)) ReadHeader(line, &notes);
    first = false;
    // A first line that is not the header ends the reading with empty notes, whatever follows.
    if (!notes.header) return RecordingNotes{};
    // A digit after "# " keeps the header and "# replay" lines out of the frame notes.
    if (line.starts_with("# ") && line.size() > 2 && line[2] >= '0' && line[2] <= '9') ReadFrameNote(line, &notes);
    ReadEnd(line, &notes);
  }
  return notes;
}
