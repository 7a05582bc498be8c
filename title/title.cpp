// The title screen: picture, stage cursor and music; K moves the cursor, S leaves for the stage.
#include "title/title.h"
#include "game/game.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sprite/sheet_layout.h"
#include "sprite/textures.h"

SpriteQuad g_TitleQuad;
SpriteQuad& g_CursorQuad = g_GraphQuad;

namespace {

constexpr int kStages = 4;

void PlaceCursorOnFirstStage() {
  SetSpriteQuad(g_CursorQuad, kWholePicture, kCursorLeft, kCursorTop, kCursorLeft + kCursorSize,
                kCursorTop + kCursorSize);
}

}  // namespace

void InitTitle() {
  ReleaseTitleTextures();
  LoadTitleTextures();
  SetSpriteQuad(g_TitleQuad, kWholePicture, 0, 0, 640, 480);
  PlaceCursorOnFirstStage();
  g_Life = -1;
  g_StageNo = 0;
  g_FrameNo = kSceneTitle;
  LoadWaveResource(kTitleMusic);
  ResetSoundSlot(kSlotMusic);
  PlaySoundSlot(kSlotMusic);
  g_SoundSlotCount = 1;
  PrepareStagePictures(g_StageNo);
}

void SelectNextStage() {
  MoveSpriteQuad(g_CursorQuad, 0, kCursorStep);
  g_StageNo += 1;
  // Rebuilt rather than moved back, so the cursor lands exactly on the first square.
  if (g_StageNo > kStages - 1) {
    g_StageNo = 0;
    PlaceCursorOnFirstStage();
  }
  PrepareStagePictures(g_StageNo);
}

void StartChosenStage() {
  g_Life = 32;
  ReleaseTitleTextures();
  g_FrameNo = kSceneStageSetUp;
}
