// A small player for whole-game tests: it plays in this process, delivering each input as the runner
// would and writing it down as a script line, so that hoshikuzu-headless can replay the same game.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "tests/support/harness.h"

using Screen = PixelVector;  // as the decoder and the textures keep pixels

// The ship's centre and the score bar's number, as the bot steers by them.
int32_t ShipX();
int32_t ShipY();
int32_t Score();

class Bot {
 public:
  explicit Bot(uint32_t seed);

  int64_t Now() const { return tick_; }

  void Char(char c);
  void KeyUp(const char* name, uint32_t virtualKey);
  // Sets a game variable through the runner's table, as a script's `set` line does.
  void Set(const char* name, int value);
  void Tick(int n = 1);
  // Keeps the state line and the picture after the tick just run.
  void Keep();

  // Holds the direction keys that bring the ship's centre toward (x, y), letting the others go first.
  void Steer(int32_t x, int32_t y);
  // A volley whenever the last Z has gone up, otherwise the release: one volley every other frame.
  void Fire();
  // From the title: the stage chosen and started in tick 1.
  void StartStage(int stage);

  std::string script;
  std::map<int64_t, std::string> states;
  std::map<int64_t, Screen> screens;
  const uint32_t seed;

 private:
  void Write(const std::string& event);

  // Collects the slot operations from before the game starts, so the state lines list them as the runner does.
  struct SoundRecording {
    SoundRecording();
    ~SoundRecording();
  };

  SoundRecording sounds_;
  GameHarness game_;
  int64_t tick_ = 0;
  size_t messagesSeen_ = 0;
};

// Under the boss and firing, out of its way while it hangs low; lives are topped up to outlast it.
void FightTheBoss(Bot& bot, int64_t limit);
// Below the nearest enemy, firing, until the score reaches target.
void HuntEnemies(Bot& bot, int32_t target, int64_t limit);
// With one life left, straight into the nearest enemy until the game is over.
void RamEnemies(Bot& bot, int64_t limit);
// A whole stage played from the title: every wave hunted with lives topped up, the boss fought down, and
// the ending shown until its fade has finished.
void PlayWholeStage(Bot& bot, int stage);
