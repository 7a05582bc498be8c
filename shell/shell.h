// The few values of the program's shell that every room of the game may use: the scene, the held
// directions, the graphics device with its line drawer, and the error box. The application defines them;
// this header brings nothing else in, so no room needs the application's own header to reach them.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

// The scenes g_FrameNo runs, by the numbers the game has always kept in it.
enum Scene : uint8_t {
  kSceneTitleSetUp = 0,   // load the title's pictures and music, then show the title
  kSceneTitle = 1,        // the title: choose a stage with K, start with S
  kSceneStageSetUp = 10,  // set up the chosen stage, then play it
  kScenePlaying = 11,     // a stage in play, its clear wait, ending or game over
};

extern uint8_t g_FrameNo;    // scene: one of the Scene values above
extern uint8_t g_KeyDirs;    // held directions: bit 1 up, 2 right, 4 down, 8 left
extern GfxDevice* g_Device;  // the graphics device; frames run only while it exists
extern GfxLine* g_Line;      // the line drawer of the results graph; null if it could not be made

// A message box owned by the main window with the caption "ERROR".
void ShowError(const char* text);
