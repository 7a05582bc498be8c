// The page's recordings: what the player plays is recorded as the desktop's --record writes it, and a
// recording opened in the page is played back into the game, tick by tick, at the game's own pace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/host_web.h"
#include "replay/recording.h"
#include "replay/script.h"

// The name the page gives a recording it saves, which its replay command names.
inline constexpr std::string_view kRecordingFileName = "hoshikuzu-recording.txt";

// Delivers the events of script from *next on that are due before tick, as the runner does; false at a set
// the game could not hold, with *refused saying where and why, and nothing more delivered.
bool DeliverDueEvents(WebHost& host, const std::vector<ScriptEvent>& script, size_t* next, long tick,
                      std::string_view name, std::string* refused);

class PageReplay : public WebStepObserver {
 public:
  explicit PageReplay(WebHost& host) : host_(host) {}

  // Whether text is a recording the page can play: "" if so, else what the page says.
  static std::string Check(std::string_view text, std::string_view name);
  // Plays text back instead of recording (before the program starts); Check's message if it cannot.
  std::string Watch(std::string_view text, std::string_view name);
  bool Watching() const { return watching_; }
  // Watching: the seed to start with, and the tick at which the recording ends (the window is closed
  // there, as the runner closes it after --frames).
  uint32_t WatchSeed() const { return notes_.seed; }
  long WatchEnd() const { return end_; }
  // Watching: why playback stopped at a set the game could not hold, or "".
  const std::string& Refused() const { return refused_; }
  // Watching: "TICK CHECKSUM" lines of the frames checked once a second, and the first tick whose frame
  // differs from the checksum the recording notes (-1 while none does).
  std::string CheckedFrames() const;
  long FirstDifference() const { return firstDifference_; }

  // Recording: the whole recording so far, its last line saying how many ticks ran.
  std::string Recording() const;

  // WebStepObserver
  void ClockRead(uint32_t milliseconds) override;
  void BeforeStep(long tick) override;
  void CharDelivered(long tick, uint32_t character) override;
  void KeyUpDelivered(long tick, uint32_t virtualKey) override;
  void CloseDelivered(long tick) override;
  void FrameDrawn(long tick, const uint32_t* pixels) override;

 private:
  // Check's work, keeping what it read: the events and the notes.
  static std::string Read(std::string_view text, std::string_view name, std::vector<ScriptEvent>* events,
                          RecordingNotes* notes);
  void Line(const std::string& line);

  WebHost& host_;
  bool seeded_ = false;
  uint32_t seed_ = 0;
  std::string lines_;  // recording: the events and checksums after the header
  bool watching_ = false;
  std::string name_;
  std::vector<ScriptEvent> script_;  // watching: the recording's events
  size_t next_ = 0;
  RecordingNotes notes_;
  long end_ = 0;
  bool closed_ = false;
  std::string refused_;
  std::vector<std::pair<long, std::string>> checked_;
  long firstDifference_ = -1;
};
