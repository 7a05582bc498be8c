// The whole-screen pictures: the title, the ending, the game-over shutter and the results graph.
#include "game/game.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sprite/textures.h"
#include "title/title.h"

namespace {

constexpr uint32_t kGraphLineColor = 0xFFFFAEC9u;  // opaque pink

}  // namespace

void DrawTitle() {
  DrawSpriteQuad(g_TexTitle, g_TitleQuad);
  DrawSpriteQuad(g_TexSelect, g_CursorQuad);
}

void DrawEnding() { DrawSpriteQuad(g_TexEnding, g_EndingQuad); }

void DrawShutter() {
  DrawSpriteQuad(g_TexShutter, g_ShutterQuad);
  DrawScorePanel();
}

// Each recorded run gets a dot, but the line needs at least two points and a line drawer, so with
// one run, or with no g_Line, only the dots show.
void DrawGraph() {
  DrawSpriteQuad(g_TexGraph, g_GraphQuad);
  for (int i = 0; i < g_PlayCount; ++i) DrawSpriteQuad(g_TexTen, g_DotQuads[i]);
  if (g_PlayCount < 2 || g_Line == nullptr) return;
  // There is room for nine runs here, so g_PlayCount must stay within nine for the copy below.
  GfxPoint points[9];
  for (int i = 0; i < g_PlayCount; ++i) points[i] = GfxPoint{g_GraphPoints[i].x, g_GraphPoints[i].y};
  g_Line->Begin();
  g_Line->Draw(points, g_PlayCount, kGraphLineColor);
  g_Line->End();
}
