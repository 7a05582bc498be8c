// The page's recordings: recording what reaches the game, checking and playing back a recording.
#include "web/recordings.h"

#include <algorithm>

namespace {

// The runner's default length of a run, for a plain script that does not say how long it ran.
constexpr long kRunnerFrames = 600;

// Pixels in one drawn frame, the count FrameChecksum reads from the frame's buffer.
constexpr int kFramePixels = GfxDevice::kWidth * GfxDevice::kHeight;

}  // namespace

bool DeliverDueEvents(WebHost& host, const std::vector<ScriptEvent>& script, size_t* next, long tick,
                      std::string_view name, std::string* refused) {
  // Only events whose tick equals tick are delivered, and the loop stops at the first event that
  // does not, so the script must be in tick order: an event left with an earlier tick would hold
  // back every later one.
  for (; *next < script.size() && script[*next].tick == tick; ++*next) {
    const ScriptEvent& event = script[*next];
    std::string why;
    if (!DeliverScriptEvent(host, event, &why)) {
      *refused = std::string(name) + ":" + std::to_string(event.line) + ": tick " + std::to_string(tick) + ": " + why;
      // *next stays on the refused event, so BeforeStep checks refused_ before calling again.
      return false;
    }
  }
  return true;
}

// The events and notes are read into locals and dropped; Watch calls Read to keep them.
std::string PageReplay::Check(std::string_view text, std::string_view name) {
  std::vector<ScriptEvent> events;
  RecordingNotes notes;
  return Read(text, name, &events, &notes);
}

std::string PageReplay::Read(std::string_view text, std::string_view name, std::vector<ScriptEvent>* events,
                             RecordingNotes* notesRead) {
  RecordingNotes& notes = *notesRead = ReadRecordingNotes(text);
  // The format is checked before any parsing, so a newer recording is reported as newer.
  if (notes.header && notes.format > kRecordingFormat) {
    return "This recording is from a newer version of the game (format " + std::to_string(notes.format) +
           "); this page plays recordings up to format " + std::to_string(kRecordingFormat) + ".";
  }
  if (notes.header && notes.format == 0) {
    return "This recording's first line does not read: it should be like \"# hoshikuzu recording, format " +
           std::to_string(kRecordingFormat) + ", seed 8123\".";
  }
  std::string error;
  if (!ParseScript(text, name, events, &error)) return "This file is not a recording of the game: " + error;
  // A file without a header is still accepted if it holds events, as a plain runner script does.
  if (!notes.header && events->empty()) return "This file is not a recording of the game: it holds no keys.";
  return "";
}

std::string PageReplay::Watch(std::string_view text, std::string_view name) {
  std::string error = Read(text, name, &script_, &notes_);
  if (!error.empty()) return error;
  name_ = std::string(name);
  // For example, a last event at tick 41 gives 42, and with no tick count noted the end is
  // max(600, 42) = 600; a last event at tick 899 makes the end 900.
  long lastEvent = script_.empty() ? 0 : static_cast<long>(script_.back().tick) + 1;
  end_ = notes_.ticks >= 0 ? static_cast<long>(notes_.ticks) : std::max(kRunnerFrames, lastEvent);
  watching_ = true;
  return "";
}

void PageReplay::BeforeStep(long tick) {
  // Once closed or refused, no further events reach the game.
  if (!watching_ || closed_ || !refused_.empty()) return;
  if (!DeliverDueEvents(host_, script_, &next_, tick, name_, &refused_)) {
    host_.DeliverClose();  // nothing after the refused set would be the recorded game
    return;
  }
  // The close at end_ comes after that tick's events, so events on the final tick are still
  // delivered.
  if (tick >= end_ && !closed_) host_.DeliverClose();
}

void PageReplay::CloseDelivered(long tick) {
  closed_ = true;
  if (!watching_) Line(CloseLine(tick));
}

void PageReplay::FrameDrawn(long tick, const uint32_t* pixels) {
  // Only ticks that are multiples of kChecksumTicks are checksummed, tick 0 included.
  if (tick % kChecksumTicks != 0) return;
  std::string checksum = FrameChecksum(pixels, kFramePixels);
  if (!watching_) {
    Line(FrameLine(tick, checksum));
    return;
  }
  checked_.emplace_back(tick, checksum);
  // Only the checksums of this format are comparable; the first format's were of another kind.
  auto noted = notes_.checksums.find(tick);
  // The firstDifference_ < 0 test keeps the earliest differing tick; ticks the recording gives no
  // checksum for are listed in checked_ but not compared.
  if (notes_.format == kRecordingFormat && noted != notes_.checksums.end() && noted->second != checksum &&
      firstDifference_ < 0) {
    firstDifference_ = tick;
  }
}

std::string PageReplay::CheckedFrames() const {
  std::string text;
  for (const auto& [tick, checksum] : checked_) text += std::to_string(tick) + " " + checksum + "\n";
  return text;
}

void PageReplay::ClockRead(uint32_t milliseconds) {
  // Only the first clock read becomes the seed; later reads leave it unchanged.
  if (seeded_) return;
  seeded_ = true;
  seed_ = milliseconds;
}

void PageReplay::CharDelivered(long tick, uint32_t character) {
  // Characters the script format cannot hold are left out of the recording.
  if (ScriptCanHold(character)) Line(CharLine(tick, character));
}

void PageReplay::KeyUpDelivered(long tick, uint32_t virtualKey) { Line(KeyUpLine(tick, virtualKey)); }

void PageReplay::Line(const std::string& line) {
  if (watching_) return;
  lines_ += line;
  lines_ += '\n';
}

std::string PageReplay::Recording() const {
  // The end line takes the host's current tick count, so the recording can be taken at any moment.
  return RecordingHeader(seed_, kRecordingFileName) + lines_ + EndLine(host_.Ticks(), seed_) + "\n";
}
