// The few values of the program's shell that every room of the game may use: the scene, the held
// directions, the graphics device with its line drawer, and the error box. The application defines them;
// this header brings nothing else in, so no room needs the application's own header to reach them.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

extern uint8_t g_FrameNo;    // scene: 0 title set-up, 1 title, 10 stage set-up, 11 playing
extern uint8_t g_KeyDirs;    // held directions: bit 1 up, 2 right, 4 down, 8 left
extern GfxDevice* g_Device;  // the graphics device; frames run only while it exists
extern GfxLine* g_Line;      // the line drawer of the results graph; null if it could not be made

// A message box owned by the main window with the caption "ERROR".
void ShowError(const char* text);
