// The application object, the main window with its keyboard handlers, and the frame tick.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "platform/gfx.h"
#include "shell/shell.h"

class CMainWindow : public FrameWindow {
 public:
  // Makes the window and brings up the graphics device, the sound engine and the random generator.
  CMainWindow();
  void OnChar(uint32_t character) override;
  void OnKeyUp(uint32_t virtualKey) override;
  void OnDestroy() override;

  int32_t m_FireArmed;  // 1 while the next Z may fire a volley; cleared by a volley, set by Z's release
};

class CTheApp : public Application {
 public:
  bool InitInstance() override;
  bool OnIdle(long count) override;
};

// ---- Program-wide values of the shell (the ones other rooms use are in shell/shell.h) ----

extern CMainWindow* g_hWnd;    // the main window, owner of every message box
extern GfxSystem* g_Direct3D;  // the display system; null until made and after release

// One frame: clear, dispatch on the scene, present. 1 after a presented frame, 0 for a bad scene.
int RunFrame();
// One frame of a stage: play, the ending's fade or game over, by the run's state.
void PlayFrame();
// The drawn part of a play frame: the weather takes this frame's look, the playfield is drawn, then the
// weather moves on (the frame shows where each particle was) and the boss's hit sparks go.
void ShowPlayfield();
// Opens the graphics device, trying its three ways in order. False if none works.
bool InitDevice();
// The fixed drawing state and the line drawer.
void InitRenderState();
// Releases the line drawer, every texture, the device and the display system.
void ReleaseDirect3D();

// ---- Keyboard ----

extern const int32_t g_KeyMoveTable[13][3];  // by g_KeyDirs: the ship's dx, dy and facing

// Copies row g_KeyDirs of g_KeyMoveTable into the ship's step and facing, except for impossible rows.
void ApplyKeyDirs();
