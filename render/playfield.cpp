// One frame of play drawn back to front: background, ship, enemies, bullets, shots, weather, score bar.
#include "game/game.h"
#include "render/render.h"
#include "sprite/textures.h"

namespace {

void DrawShip() {
  if (g_PlayerAlive == 0) return;
  DrawSpriteQuad(g_TexJiki, g_Player.quad);
  DrawSpriteQuad(g_TexGas, g_PlayerGas.quad);
}

// The boss, its flash and pupil, and the sparks of this frame's hits.
void DrawBossGroup() {
  DrawSpriteQuad(g_TexTeki4, g_Enemies[0].quad);
  if (g_Enemies[1].active) DrawSpriteQuad(g_TexTeki41, g_Enemies[1].quad);
  if (g_Enemies[2].active) DrawSpriteQuad(g_TexTeki41, g_Enemies[2].quad);
  for (const HitSpark& spark : g_HitSparks) {
    if (spark.active != 0) DrawSpriteQuad(g_TexJikiDanBaku, spark.quad);
  }
}

const GfxTexture* ExplosionTexture(const Enemy& e) {
  if (e.type != kBossType) return g_TexTekiBaku1;
  int32_t breaks = g_BossBreaks;
  return breaks >= 1 && breaks <= 5 ? g_TexTeki4 : g_TexTeki4Baku;  // stunned, or blown apart
}

// Enemies in slot order; once the boss is met, its group is drawn and nothing after it.
void DrawEnemies() {
  for (int i = 0; i < g_EnemyCount && i < kEnemySlots; ++i) {
    const Enemy& e = g_Enemies[i];
    if (e.active && e.type >= kBossType) {
      DrawBossGroup();
      return;
    }
    if (e.active) {
      DrawSpriteQuad(e.type < kSpiralType ? g_TexTeki1 : e.type <= kBeamType ? g_TexTeki2 : g_TexTeki3, e.quad);
    } else if (e.animPeriod == kExploding) {
      DrawSpriteQuad(ExplosionTexture(e), e.quad);
    }
  }
}

void DrawEnemyShots() {
  for (const EnemyShot& shot : g_EnemyShots) {
    if (shot.type == kMissileType) {
      if (shot.active) {
        DrawSpriteQuad(g_TexTekiDan2, shot.quad);
      } else if (shot.dx == kBurstHeld) {
        DrawSpriteQuad(g_TexTekiDan2Baku, g_BurstQuad);
      }
    } else if (shot.active) {
      DrawSpriteQuad(shot.type == kBossType ? g_TexTekiDan3 : g_TexTekiDan1, shot.quad);
    }
  }
}

// Each particle where the previous frame left it.
void DrawWeather() {
  if (!WeatherShows()) return;
  int inUse = WeatherInUse();
  for (int b = 0; b < inUse; ++b) DrawSpriteQuad(g_TexWeather, g_Weather[b]);
}

}  // namespace

void DrawPlayfield() {
  DrawSpriteQuad(g_TexBack, g_Background);
  DrawShip();
  DrawEnemies();
  DrawEnemyShots();
  for (int i = 0; i < kPlayerShots; ++i) {
    if (g_PlayerShots[i].active) DrawSpriteQuad(g_TexTama, g_PlayerShots[i].quad);
  }
  if (g_PlayerAlive == 0) DrawSpriteQuad(g_TexJikiBaku, g_Player.quad);
  DrawWeather();
  DrawScoreBar();
}

void DrawFrozenBackground() { DrawSpriteQuad(g_TexBack, g_Background); }

void DrawFrozenPlayfield() {
  DrawFrozenBackground();
  DrawShip();
  DrawScorePanel();
}
