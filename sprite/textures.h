// The texture catalogue: a handle for every picture of the game, loaded by scene.
#pragma once

#include <vector>

#include "platform/gfx.h"

extern GfxTexture* g_TexTitle;         // 101 title.png
extern GfxTexture* g_TexSelect;        // 103 select.png, the stage cursor
extern GfxTexture* g_TexBack;          // 107..110 the stage background
extern GfxTexture* g_TexJiki;          // 119 jiki.png, the ship in 8 facings
extern GfxTexture* g_TexGas;           // 118 gas.png, the exhaust
extern GfxTexture* g_TexTama;          // 122 tama.png, player shots
extern GfxTexture* g_TexJikiBaku;      // 120 jikibaku.png, the ship's explosion
extern GfxTexture* g_TexJikiDanBaku;   // 121 jikidanbaku.png, hit sparks on the boss
extern GfxTexture* g_TexTeki1;         // 123 teki1.png, enemy types 0 to 3
extern GfxTexture* g_TexTekiBaku1;     // 129 tekibaku1.png, enemy explosion
extern GfxTexture* g_TexTekiDan1;      // 130 tekidan1.png, enemy bullets of types 0 to 5
extern GfxTexture* g_TexTeki2;         // 124 teki2.png, spiral and beam enemies
extern GfxTexture* g_TexTeki3;         // 125 teki3.png, missile launcher in 8 facings
extern GfxTexture* g_TexTekiDan2;      // 131 tekidan2.png, missiles
extern GfxTexture* g_TexTekiDan2Baku;  // 132 tekidan2baku.png, a missile's burst
extern GfxTexture* g_TexTeki4;         // 126 teki4.png, the boss
extern GfxTexture* g_TexTeki41;        // 128 teki41.png, the boss's flash and pupil
extern GfxTexture* g_TexTeki4Baku;     // 127 teki4baku.png, the boss's final explosion
extern GfxTexture* g_TexTekiDan3;      // 133 tekidan3.png, the boss's chain bullets
extern GfxTexture* g_TexSuuji;         // 116 suuji.png, digits
extern GfxTexture* g_TexGage;          // 111 gage.png, the gauge of ships lost
extern GfxTexture* g_TexScore;         // 113 score.png, the score bar
extern GfxTexture* g_TexShutter;       // 115 shutter2.png, the game-over shutter
extern GfxTexture* g_TexGraph;         // 112 graph.png, the results graph
extern GfxTexture* g_TexTen;           // 117 ten.png, a dot of the graph
extern GfxTexture* g_TexWeather;       // 174..176 balloon, rain drop or snowflake by stage; none on stage 3
extern GfxTexture* g_TexEnding;        // 155..172 the ending picture of this program run

void LoadTitleTextures();
void ReleaseTitleTextures();
// The play pictures, the weather of stage (none on stage 3) and the ending of this run, chosen with Rand.
void LoadGameTextures(int stage);
// Starts decoding the pictures LoadGameTextures(stage) loads (but the ending) and the picture resource
// background ahead, so that the stage starts without waiting for them.
void PrepareGameTextures(int stage, int background);
void ReleaseAllTextures();
// A picture resource as a texture in the platform's default form (own size, own alpha, no key).
GfxTexture* CreateTextureFromResource(int id);

// One picture of the catalogue as it is loaded, for the check against res/resources.list.
struct TextureEntry {
  int id;                // its picture resource
  const char* name;      // its file name; null for an ending, which is chosen by number
  TextureFormat format;  // how its colours are kept
  uint32_t colorKey;     // kBlackColorKey or kNoColorKey
};
// Every picture the catalogue loads: the title and play groups, each stage's weather and the endings.
std::vector<TextureEntry> TextureCatalogue();
