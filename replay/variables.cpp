// The table of settable game numbers: where each lives, which values keep the game inside its tables,
// and at which moments of the game a set is honoured.
#include "replay/variables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "game/game.h"
#include "title/title.h"

namespace {

using T = VariableType;

// The scene that a set moved g_FrameNo away from, to be allowed back from a value that is no scene.
uint8_t g_SceneBeforeSet = 0;

bool IsScene(int frameNo) {
  return frameNo == kSceneTitleSetUp || frameNo == kSceneTitle || frameNo == kSceneStageSetUp ||
         frameNo == kScenePlaying;
}

// The moments of the game, by the values the game itself keeps.
bool OnTitle() { return g_FrameNo == kSceneTitle && g_Life == -1; }
bool InStage() { return g_FrameNo == kScenePlaying && g_Life >= 1; }  // flying, the clear wait or the ending
bool Flying() { return InStage() && g_ClearPhase <= 1; }              // keys steer the ship
bool BeforeBossFell() { return InStage() && g_ClearPhase == 0; }
bool GameOver() { return g_FrameNo == kScenePlaying && g_Life == 0; }
bool BossThere() { return g_Enemies[0].type >= kBossType; }  // from its arrival; also once it fell

void Narrow(ValueRange* r, double lo, double hi) {
  r->min = std::max(r->min, lo);
  r->max = std::min(r->max, hi);
}

bool Always(ValueRange*) { return true; }
bool OnlyOnTitle(ValueRange*) { return OnTitle(); }
bool OnlyFlying(ValueRange*) { return Flying(); }

// In a stage lives run from 32 down to 0, game over; -1 and -2 belong to the title and before it.
bool LifeNow(ValueRange* r) {
  Narrow(r, 0, 32);
  return InStage();
}
bool OnlyBeforeBossFell(ValueRange*) { return BeforeBossFell(); }

// The scene it is in; at game over also 10, as Y; from a value that is no scene, back to the scene it
// replaced. Values that are no scene are let through in SettableNow: the game reports them itself.
bool SceneNow(ValueRange* r) {
  int scene = IsScene(g_FrameNo) ? g_FrameNo : g_SceneBeforeSet;
  Narrow(r, GameOver() && g_ClearPhase == 0 ? kSceneStageSetUp : scene, scene);
  return true;
}

// Phases only move on: the clear wait may start while the boss is there (as if it had just fallen; the
// hit ratio, which shares the wait's counter, is not counted then), the ending only by the wait's end.
bool ClearPhaseNow(ValueRange* r) {
  Narrow(r, g_ClearPhase, g_ClearPhase == 0 && BossThere() ? 1 : g_ClearPhase);
  return InStage();
}

// The same int is a hit-ratio digit until the boss falls; the wait counts to 100, then the ending starts.
bool ClearWaitNow(ValueRange* r) {
  Narrow(r, 0, 100);
  return InStage() && g_ClearPhase == 1;
}

// The background scrolls from near 0 to -1; the game-over shutter from 0 to -0.5.
bool ScrollNow(ValueRange* r) {
  Narrow(r, -1, 0);
  return InStage() || GameOver();
}

// The stage clock stays on its side of the boss's arrival: before it the boss is still to come on its
// frame, and once it is there the clock cannot go back into the phases, whose spawns would take the
// boss's slots and leave its pupil behind.
bool FrameCountNow(ValueRange* r) {
  if (BossThere()) {
    Narrow(r, kBossFrame, r->max);
  } else {
    Narrow(r, r->min, kBossFrame - 1);
  }
  return BeforeBossFell();
}

// While the boss is there it is the only enemy in play: further slots would fire their bullets into the
// salvo's.
bool EnemyCountNow(ValueRange* r) {
  if (BossThere()) Narrow(r, 1, 1);
  return BeforeBossFell();
}

// Enemies in play that a shot may still destroy: each has appeared and is not yet counted as a kill, so
// the two counts must keep that many apart or a later kill would take g_KillCount past g_EnemiesAppeared.
// The boss is never counted as a kill.
int32_t EnemiesStillToKill() {
  int32_t live = 0;
  for (const Enemy& e : g_Enemies) live += e.active != 0 && e.type != kBossType ? 1 : 0;
  return live;
}

bool KillCountNow(ValueRange* r) {
  Narrow(r, 0, g_EnemiesAppeared - EnemiesStillToKill());
  return InStage();
}

bool AppearedNow(ValueRange* r) {
  Narrow(r, g_KillCount + EnemiesStillToKill(), r->max);
  return InStage();
}

// Only runs already recorded can be forgotten; a run that was never played has no point to show.
bool PlayCountNow(ValueRange* r) {
  Narrow(r, 0, g_PlayCount);
  return true;
}

bool GraphShownNow(ValueRange* r) {
  Narrow(r, g_GraphShown, 1);
  return GameOver();
}

// The same int is the hit ratio's hundreds digit until the ending.
bool EndingAlphaNow(ValueRange*) { return InStage() && g_ClearPhase == 2; }

// Balloons stop at ten; rain and snow fill their whole table; the last stage keeps counting unseen.
bool WeatherCountNow(ValueRange* r) {
  Narrow(r, 0, g_StageNo == 0 ? kMaxBalloons : kWeatherParticles);
  return InStage();
}

constexpr const char* kAnyTime = "at any time";
constexpr const char* kTitle = "only on the title (g_FrameNo 1)";
constexpr const char* kStage = "only in a stage while lives remain (g_FrameNo 11, g_Life 1 to 32)";
constexpr const char* kFlying = "only while the ship can be steered (in a stage before the ending)";
constexpr const char* kBeforeBoss = "only in a stage before the boss falls (g_ClearPhase 0)";

// Built on first use: some of these are references bound in other files.
std::span<const GameVariable> Table() {
  static const GameVariable kTable[] = {
      // clang-format off
      // name               type    address              min   max          step  now                 when
      {"g_FrameNo",         T::U8,  &g_FrameNo,          0,    255,         1,    SceneNow,
       "to its own scene, 10 at game over (as Y), or any number that is no scene"},
      {"g_Life",            T::I32, &g_Life,             -2,   32,          1,    LifeNow,            kStage},
      {"g_ClearPhase",      T::I32, &g_ClearPhase,       0,    2,           1,    ClearPhaseNow,
       "only in a stage while lives remain; to 1 only with the boss there"},
      {"g_ClearWait",       T::I32, &g_ClearWait,        0,    101,         1,    ClearWaitNow,
       "only in the stage-clear wait (g_ClearPhase 1)"},
      {"g_StageNo",         T::I32, &g_StageNo,          0,    3,           1,    OnlyOnTitle,        kTitle},
      {"g_FrameCount",      T::I32, &g_FrameCount,       0,    1e9,         1,    FrameCountNow,      kBeforeBoss},
      {"g_ScrollV",         T::F32, &g_ScrollV,          -2,   2,           0,    ScrollNow,
       "only in a stage or at its game over (g_FrameNo 11)"},
      {"g_KeyDirs",         T::U8,  &g_KeyDirs,          0,    15,          1,    OnlyFlying,         kFlying},
      {"g_PlayerAlive",     T::I32, &g_PlayerAlive,      0,    1,           1,    OnlyFlying,         kFlying},
      {"g_PlayerDX",        T::I32, &g_PlayerDX,         -6,   6,           6,    OnlyFlying,         kFlying},
      {"g_PlayerDY",        T::I32, &g_PlayerDY,         -6,   6,           6,    OnlyFlying,         kFlying},
      {"g_PlayerFrame",     T::I32, &g_PlayerFrame,      0,    7,           1,    OnlyFlying,         kFlying},
      {"g_DeathTimer",      T::I32, &g_DeathTimer,       -1,   15,          1,    OnlyFlying,         kFlying},
      {"g_BestTotal",       T::I32, &g_BestTotal,        0,    999,         1,    Always,             kAnyTime},
      {"g_KillCount",       T::I32, &g_KillCount,        0,    1e6,         1,    KillCountNow,
       "only in a stage while lives remain; up to g_EnemiesAppeared less the enemies in play"},
      {"g_EnemiesAppeared", T::I32, &g_EnemiesAppeared,  0,    1e6,         1,    AppearedNow,
       "only in a stage while lives remain; from g_KillCount plus the enemies in play"},
      {"g_WaveNo",          T::I32, &g_WaveNo,           0,    4,           1,    OnlyBeforeBossFell, kBeforeBoss},
      {"g_EnemyCount",      T::I32, &g_EnemyCount,       0,    kEnemySlots, 1,    EnemyCountNow,      kBeforeBoss},
      {"g_PlayCount",       T::I32, &g_PlayCount,        0,    9,           1,    PlayCountNow,
       "at any time, up to the runs already recorded"},
      {"g_GraphShown",      T::I32, &g_GraphShown,       0,    1,           1,    GraphShownNow,
       "only at game over (g_FrameNo 11, g_Life 0)"},
      {"g_EndingAlpha",     T::I32, &g_EndingAlpha,      0,    256,         1,    EndingAlphaNow,
       "only in the ending (g_ClearPhase 2)"},
      {"g_WeatherCount",    T::I32, &g_WeatherCount,     0,    kWeatherParticles, 1, WeatherCountNow,
       "only in a stage while lives remain; up to 10 balloons in the first"},
      // clang-format on
  };
  return kTable;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

std::span<const GameVariable> GameVariables() { return Table(); }

const GameVariable* FindGameVariable(std::string_view name) {
  for (const GameVariable& variable : Table()) {
    if (name == variable.name) return &variable;
  }
  return nullptr;
}

double ReadGameVariable(const GameVariable& variable) {
  switch (variable.type) {
    case T::U8: return *static_cast<const uint8_t*>(variable.address);
    case T::I32: return *static_cast<const int32_t*>(variable.address);
    case T::F32: return *static_cast<const float*>(variable.address);
  }
  return 0;
}

void WriteGameVariable(const GameVariable& variable, double value) {
  if (variable.address == &g_FrameNo && IsScene(g_FrameNo) && !IsScene(static_cast<int>(value))) {
    g_SceneBeforeSet = g_FrameNo;
  }
  switch (variable.type) {
    case T::U8: *static_cast<uint8_t*>(variable.address) = static_cast<uint8_t>(value); break;
    case T::I32: *static_cast<int32_t*>(variable.address) = static_cast<int32_t>(value); break;
    case T::F32: *static_cast<float*>(variable.address) = static_cast<float>(value); break;
  }
}

bool ValuesNow(const GameVariable& variable, ValueRange* range) {
  *range = ValueRange{variable.min, variable.max};
  return variable.now(range) && range->min <= range->max;
}

bool SettableNow(const GameVariable& variable, double value, std::string* why) {
  // A scene number the game does not know stops its frames with a message box: its own report.
  if (variable.address == &g_FrameNo && !IsScene(static_cast<int>(value))) return true;
  ValueRange range;
  if (!ValuesNow(variable, &range)) {
    *why = std::string(variable.name) + " can be set " + variable.when;
    return false;
  }
  bool onStep = variable.step == 0 || std::fmod(value - variable.min, variable.step) == 0;
  if (value >= range.min && value <= range.max && onStep) return true;
  *why = std::string(variable.name) + " takes " + Number(range.min) + " to " + Number(range.max);
  if (variable.step > 1) *why += " in steps of " + Number(variable.step);
  *why += " now, not " + Number(value);
  return false;
}
