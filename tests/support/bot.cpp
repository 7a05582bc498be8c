// The whole-game bot: inputs delivered as the runner delivers them and written down as script lines.
#include "tests/support/bot.h"

#include <cstdlib>

#include "app/app.h"
#include "game/game.h"
#include "replay/state_json.h"
#include "replay/variables.h"
#include "sound/sound.h"

namespace {

// The slot operations as the runner's state line names them, collected since the last kept state.
std::vector<std::string> g_Sounds;
// Builds entries such as "play 2", the operation and the slot joined by one space; Keep hands the
// collected list to StateJson and then empties it, so each state lists only what happened since
// the one before.
void RecordSound(const char* operation, int slot) {
  g_Sounds.push_back(std::string(operation) + " " + std::to_string(slot));
}

// The small enemy nearest the ship along x, or null.
const Enemy* NearestEnemy() {
  // Only active enemies below type 7 count. The comparison is strict, so of two enemies at the
  // same distance the one earlier in g_Enemies wins. For example, an enemy whose vertex 0 is at x
  // 100 has its centre at 124; with the ship's centre at 130 its distance is 6.
  const Enemy* nearest = nullptr;
  for (int i = 0; i < g_EnemyCount; ++i) {
    const Enemy& e = g_Enemies[i];
    if (!e.active || e.type >= 7) continue;
    auto distance = [](const Enemy& a) { return std::abs(Trunc(a.quad.v[0].x) + 24 - ShipX()); };
    if (nearest == nullptr || distance(e) < distance(*nearest)) nearest = &e;
  }
  return nearest;
}

}  // namespace

// The centre is vertex 0, truncated, plus 24. For example, a top-left corner at 100.7 gives 124.
int32_t ShipX() { return Trunc(g_Player.quad.v[0].x) + 24; }
int32_t ShipY() { return Trunc(g_Player.quad.v[0].y) + 24; }
// The three digit sprites are read as hundreds, tens and ones: digits 1, 2 and 3 give 123.
int32_t Score() { return 100 * g_Digits[0].digit + 10 * g_Digits[1].digit + g_Digits[2].digit; }

// Members are built in the order they are declared and sounds_ comes before game_, so the observer
// is in place before the harness starts the game, and it is taken away only after game_ is gone.
Bot::SoundRecording::SoundRecording() { g_SoundSlotObserver = RecordSound; }
Bot::SoundRecording::~SoundRecording() { g_SoundSlotObserver = nullptr; }

Bot::Bot(uint32_t seed) : seed(seed), game_(seed) { g_Sounds.clear(); }

// The input reaches the game first and is then written down against tick_, the tick that runs
// next. A Char('S') before any Tick becomes "0 char S", which the runner replays before tick 0.
void Bot::Char(char c) {
  game_.Type(std::string(1, c));
  Write(std::string("char ") + c);
}

void Bot::KeyUp(const char* name, uint32_t virtualKey) {
  game_.KeyUp(virtualKey);
  Write(std::string("keyup ") + name);
}

// The name must be in the runner's variable table, because the lookup's result is dereferenced at
// once.
void Bot::Set(const char* name, int value) {
  WriteGameVariable(*FindGameVariable(name), value);
  Write(std::string("set ") + name + " " + std::to_string(value));
}

// After Tick(n), tick_ and so Now() have grown by n.
void Bot::Tick(int n) {
  for (int i = 0; i < n; ++i) game_.Tick(), ++tick_;
}

// Messages are taken from messagesSeen_ onward, so each host message lands in exactly one kept
// state. Both maps are keyed by tick_ - 1, the tick just run: after three Ticks the key is 2. The
// screen copies the whole 640 × 480 frame.
void Bot::Keep() {
  std::vector<std::string> messages;
  for (; messagesSeen_ < game_.host.Messages().size(); ++messagesSeen_) {
    const HeadlessHost::Message& m = game_.host.Messages()[messagesSeen_];
    messages.push_back(m.caption + ": " + m.text);
  }
  states[tick_ - 1] = StateJson(tick_ - 1, g_Sounds, messages);
  screens[tick_ - 1] = Screen(game_.host.Frame(), game_.host.Frame() + 640 * 480);
  g_Sounds.clear();
}

// Within 3 pixels of the target an axis counts as reached. The bits are 1 up, 2 right, 4 down and
// 8 left. For example, a target x of 200 with the ship at 190 gives want = 2. Held keys that are
// no longer wanted go up before new ones go down. Keys already held by g_KeyDirs are not pressed
// again, so steering frame after frame writes no repeated lines.
void Bot::Steer(int32_t x, int32_t y) {
  uint8_t want = 0;
  if (x > ShipX() + 3) want |= 2;
  if (x < ShipX() - 3) want |= 8;
  if (y > ShipY() + 3) want |= 4;
  if (y < ShipY() - 3) want |= 1;
  static constexpr struct {
    uint8_t bit;
    char press;
    const char* release;
    uint32_t key;
  } kKeys[] = {{1, '8', "KP8", kVkNumpad8},
               {2, '6', "KP6", kVkNumpad6},
               {4, '2', "KP2", kVkNumpad2},
               {8, '4', "KP4", kVkNumpad4}};
  for (const auto& k : kKeys) {
    if ((g_KeyDirs & k.bit) && !(want & k.bit)) KeyUp(k.release, k.key);
  }
  for (const auto& k : kKeys) {
    if ((want & k.bit) && !(g_KeyDirs & k.bit)) Char(k.press);
  }
}

// When m_FireArmed is set, 'z' is typed; otherwise Z is released. Calling this every frame
// therefore alternates press, release, press.
void Bot::Fire() { g_hWnd->m_FireArmed ? Char('z') : KeyUp("Z", kVkZ); }

// The first Tick runs tick 0, the title set-up. Each K then moves the cursor one stage down, S
// starts the stage, and the second Tick runs tick 1. The script reads "1 char K" … "1 char S".
void Bot::StartStage(int stage) {
  Tick();
  for (int i = 0; i < stage; ++i) Char('K');
  Char('S');
  Tick();
}

void Bot::Write(const std::string& event) { script += std::to_string(tick_) + " " + event + "\n"; }

// The loop ends once g_ClearPhase leaves 0, or at limit. When the boss hangs low (top y above 266,
// so by + 64 > 330), the ship stands 200 pixels to the side of its centre instead of under it. For
// example, bx 300 gives 500 and bx 400 gives 200.
void FightTheBoss(Bot& bot, int64_t limit) {
  while (g_ClearPhase == 0 && bot.Now() < limit) {
    if (g_Life < 16) bot.Set("g_Life", 32);
    const Enemy& boss = g_Enemies[0];
    if (boss.type == 7) {
      int32_t bx = Trunc(boss.quad.v[0].x) + 32, by = Trunc(boss.quad.v[0].y);
      bool low = by + 64 > 330;
      int32_t x = !low ? bx : (bx < 320 ? bx + 200 : bx - 200);
      bot.Steer(x, 432);
      bot.Fire();
    }
    bot.Tick();
  }
}

namespace {

// One frame below the nearest enemy, firing, with the lives topped up.
void HuntOneFrame(Bot& bot) {
  // Fire runs whether or not an enemy is found, so the volley rhythm never stops.
  if (g_Life < 16) bot.Set("g_Life", 32);
  if (const Enemy* e = NearestEnemy()) bot.Steer(Trunc(e->quad.v[0].x) + 24, 432);
  bot.Fire();
  bot.Tick();
}

}  // namespace

void HuntEnemies(Bot& bot, int32_t target, int64_t limit) {
  while (Score() < target && bot.Now() < limit) HuntOneFrame(bot);
}

// Lives are set to 1 before the loop. The ship steers to the enemy's centre on both axes and never
// fires, until g_Life drops to 0 or the limit is reached.
void RamEnemies(Bot& bot, int64_t limit) {
  bot.Set("g_Life", 1);
  while (g_Life > 0 && bot.Now() < limit) {
    if (const Enemy* e = NearestEnemy()) bot.Steer(Trunc(e->quad.v[0].x) + 24, Trunc(e->quad.v[0].y) + 24);
    bot.Tick();
  }
}

// Waves are hunted while g_FrameCount is at most 10000. The boss gets up to 20000 ticks, and the
// last 900 ticks let the ending play out.
void PlayWholeStage(Bot& bot, int stage) {
  bot.StartStage(stage);
  // The waves, until the boss comes on after frame 10000.
  while (g_FrameCount <= 10000) HuntOneFrame(bot);
  FightTheBoss(bot, bot.Now() + 20000);
  bot.Tick(900);
}
