// The start of a run: the full set-up on the first start from the title, a reset on every restart.
#include <iterator>

#include "game/game.h"
#include "platform/random.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"
#include "sprite/textures.h"

int32_t g_StageNo = 0;
float g_ScrollSpeed = 0;

namespace {

constexpr int kBackgrounds[] = {107, 108, 109, 110};  // by stage; any later stage takes the last
constexpr float kBackgroundHeight = 19680;
constexpr float kStartScroll = -0.02439f;  // the bottom 480 of the background's rows
constexpr uint32_t kInvisibleWhite = 0x00FFFFFFu;
constexpr float kScrollSpeed = -0.0001f;
constexpr int32_t kShipsPerRun = 32;

// Pictures of the screens that are placed once, at the stage set-up.
struct ScreenPicture {
  SpriteQuad* quad;
  float left, top, right, bottom;
};
constexpr float kGaugeWidth = kGaugeRight - kGaugeFirstLeft, kGaugeHeight = kGaugeBottom - kGaugeTop;
// clang-format off
const ScreenPicture kScreenPictures[] = {
    // quad          left  top  right        bottom
    {&g_GaugeQuad,   0,    0,   kGaugeWidth, kGaugeHeight},  // one segment; the score bar moves it into place
    {&g_ScoreBar,    0,    0,   640,         32},
    {&g_ShutterQuad, 0,    0,   640,         960},  // twice the screen's height: it rolls down over it
    {&g_GraphQuad,   21,   42,  621,         362},  // the results graph, where it stands
};
// clang-format on
constexpr float kDotSize = 7;  // a dot of the results graph

// Wave enemies fire every kWaveFireBase, less kWaveFireStageStep for each later stage, frames, times a
// random 1 to kWaveFireChoices.
constexpr int32_t kWaveFireBase = 60, kWaveFireStageStep = 10, kWaveFireChoices = 7;
constexpr int32_t kNeedleSpeed = 8;  // the straight fall of the bullets of types 0 and 1

// A path segment lasts kSegmentShortest frames, or up to kSegmentChoices - 1 steps of kSegmentStep more.
constexpr int32_t kSegmentShortest = 20, kSegmentStep = 10, kSegmentChoices = 9;
constexpr int32_t kPathDirections = 9;   // the pattern directions of g_PathStepX
constexpr int32_t kCurveModes = 3;       // a type-1 bullet falls straight (0) or curves right (1) or left (2)
constexpr int kScoreAndRatioDigits = 7;  // digits 0 to 6; the best score's stay

void SetUpSoundSlots() {
  RewindSoundSlot(kSlotMusic);  // the title music still holds slot 0
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    LoadWaveResource(g_SlotSounds[slot].resource);
    ResetSoundSlot(slot);
    if (g_SlotSounds[slot].startsAtOnce) PlaySoundSlot(slot);
  }
  g_SoundSlotCount = kSoundSlots;
}

void SetUpScreens() {
  for (int k = 0; k < static_cast<int>(std::size(g_Digits)); ++k) {
    g_Digits[k].digit = 0;
    float x = static_cast<float>(kDigitX[k]);
    SetSpriteQuad(g_Digits[k].quad, kDigitCell + k, x, kDigitTop, x + kDigitWidth, kDigitTop + kDigitHeight);
  }
  for (const ScreenPicture& p : kScreenPictures) {
    SetSpriteQuad(*p.quad, kWholePicture, p.left, p.top, p.right, p.bottom);
  }
  for (SpriteQuad& dot : g_DotQuads) SetSpriteQuad(dot, kWholePicture, 0, 0, kDotSize, kDotSize);
  for (GraphPoint& point : g_GraphPoints) point = GraphPoint{0, 0};
  g_PlayCount = 0;
  SetSpriteQuad(g_EndingQuad, kWholePicture, 0, 0, kFieldWidth, kFieldHeight);
  SetQuadColor(g_EndingQuad, kInvisibleWhite);
}

void ResetEnemies() {
  const EnemyKind& kind = KindOf(g_WaveNo);
  auto top = static_cast<float>(kind.top), size = static_cast<float>(kind.size);
  for (Enemy& e : g_Enemies) {
    e.active = 0;
    float x = static_cast<float>(Rand() % kind.xRange);
    e.type = g_WaveNo;
    e.animFrame = e.dx = e.dy = e.pathStep = e.pathWait = e.animCount = 0;
    e.animPeriod = kind.animPeriod;
    SetSpriteQuad(e.quad, kWaveEnemyCell, x, top, x + size, top + size, g_WaveNo);
    // Later stages fire more often: multiples of 60, 50, 40 or 30 frames.
    e.firePeriod = (Rand() % kWaveFireChoices + 1) * (kWaveFireBase - kWaveFireStageStep * g_StageNo);
  }
}

void ResetEnemyShots() {
  for (int32_t& dir : g_ShotDir) dir = 0;
  for (EnemyShot& shot : g_EnemyShots) {
    shot.active = 0;
    shot.dx = 0;
    shot.dy = kNeedleSpeed;
    shot.type = g_WaveNo;
  }
}

// Each slot's ten path segments: a direction, then a duration of 20 to 100 frames.
void ResetMovePatterns() {
  for (auto& row : g_MovePatterns) {
    for (int pair = 0; pair < kPathLength; pair += 2) {
      row[pair] = Rand() % kPathDirections;
      row[pair + 1] = (Rand() % kSegmentChoices) * kSegmentStep + kSegmentShortest;
    }
  }
}

void ResetFireWork() {
  for (int k = 0; k < kEnemyShots; ++k) {
    g_ShotStep[k] = 0;
    g_BulletCurves[k] = Rand() % kCurveModes;
  }
}

int BackgroundOf(int stage) {
  constexpr int kLastBackground = std::size(kBackgrounds) - 1;
  return kBackgrounds[stage >= 0 && stage <= kLastBackground ? stage : kLastBackground];
}

}  // namespace

void PrepareStagePictures(int stage) { PrepareGameTextures(stage, BackgroundOf(stage)); }

void SetUpStage() {
  ResetStage();
  if (g_Life == 0) {
    // A restart after game over: everything is loaded already; only the music starts again.
    PlaySoundSlot(kSlotMusic);
    PlaySoundSlot(kSlotLayer);
    g_Life = kShipsPerRun;
    return;
  }
  ReleaseAllTextures();
  LoadGameTextures(g_StageNo);
  g_TexBack = CreateTextureFromResource(BackgroundOf(g_StageNo));
  if (g_TexBack == nullptr) {
    ShowError("テクスチャ読み込みに失敗しました");
    return;
  }
  SetSpriteQuad(g_Background, kWholePicture, 0, 0, kFieldWidth, kBackgroundHeight);
  g_ScrollSpeed = kScrollSpeed;
  SetUpSoundSlots();
  SetUpScreens();
}

void ResetStage() {
  g_ShownShipFrame = 0;
  g_ExhaustRow = 0;
  g_DeathTimer = 0;
  g_WaveNo = 0;
  for (int32_t& digit : g_RatioShown) digit = 0;
  g_EnemiesAppeared = 0;
  g_KillCount = 0;
  if (g_Life == 0) {
    // The finished run's score may be the new best before the score goes back to zero.
    UpdateBestScore();
    for (int k = 0; k < kScoreAndRatioDigits; ++k) {
      g_Digits[k].digit = 0;
      SetQuadU(g_Digits[k].quad, 0, kDigitColumn);
    }
  }
  g_KeyDirs = 0;
  g_FrameCount = 0;
  g_ScrollV = kStartScroll;
  g_PlayerAlive = 1;
  ResetPlayer();
  g_ExhaustTimer = 0;
  ResetStageTables();
  g_GraphShown = 0;
  g_WeatherCount = 0;
  g_FrameNo = kScenePlaying;
}

void ResetStageTables() {
  ResetEnemies();
  ResetEnemyShots();
  ResetMovePatterns();
  ResetFireWork();
  ResetWeather();
}
