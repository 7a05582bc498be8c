// The play frame: which scene of a stage runs (play, the ending, game over) and the order of its steps,
// the game's updates and the drawing of the frame between them.
#include "app/app.h"
#include "game/game.h"
#include "render/render.h"

namespace {

// Normal play and the stage-clear wait: everything moves, collides, is drawn.
void NormalFrame() {
  ScrollBackground();
  UpdatePlayer();
  UpdatePlayerShots();
  UpdateEnemies();
  UpdateEnemyShots();
  HitEnemies();
  HitPlayerByShots();
  HitPlayerByEnemies();
  ShowPlayfield();
  g_FrameCount += 1;
  CountClearWait();
}

// The ending picture fades in over the frozen playfield until it is opaque.
void EndingFrame() {
  if (g_EndingAlpha <= 255) {
    DrawFrozenPlayfield();
    StepEndingFade();
  }
  DrawEnding();
}

// The shutter closes over the frozen playfield, then the graph of recorded runs shows.
void GameOverFrame() {
  DrawFrozenBackground();
  StepShutter(kShutterStep);
  DrawShutter();
  if (g_GraphShown == 1) DrawGraph();
}

}  // namespace

void ShowPlayfield() {
  PrepareWeather();
  DrawPlayfield();
  UpdateWeather();
  ClearHitSparks();
}

void PlayFrame() {
  if (g_ClearPhase == 2) {
    EndingFrame();
  } else if (g_Life < 0) {
    return;
  } else if (g_Life == 0) {
    GameOverFrame();
  } else {
    NormalFrame();
  }
}
