// The score bar over the top 32 rows: score, hit ratio, best score and the gauge of ships lost.
#include "game/game.h"
#include "render/render.h"
#include "sprite/textures.h"

namespace {

constexpr int32_t kFullLives = 32;

void DrawDigits() {
  DrawSpriteQuad(g_TexScore, g_ScoreBar);
  for (const DigitRecord& record : g_Digits) DrawSpriteQuad(g_TexSuuji, record.quad);
}

}  // namespace

void DrawScoreBar() {
  DrawDigits();
  // One segment per ship lost, each reaching 4 pixels further left, all ending at x = 634. The one gauge
  // quad is moved to each segment in turn and stays at the last, where the score panel shows it.
  float hp = g_HalfPixel;
  for (int32_t k = kFullLives - 1; k >= g_Life && k >= 0; --k) {
    int32_t m = kFullLives - 1 - k;
    SetQuadPosition(g_GaugeQuad, 630.0f - 4 * m - hp, 16 - hp, 634 - hp, 25 - hp);
    DrawSpriteQuad(g_TexGage, g_GaugeQuad);
  }
}

void DrawScorePanel() {
  DrawDigits();
  DrawSpriteQuad(g_TexGage, g_GaugeQuad);
}
