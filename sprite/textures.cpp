// The texture catalogue: every picture of the game, the handle it loads into, and when.
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/resources.h"
#include "shell/shell.h"
#include "sprite/textures.h"

// Each handle starts null and is filled by LoadInto, which releases what it held first. No
// catalogue row names g_TexBack; this file touches it only in ReleaseAllTextures.
GfxTexture* g_TexTitle = nullptr;
GfxTexture* g_TexSelect = nullptr;
GfxTexture* g_TexBack = nullptr;
GfxTexture* g_TexJiki = nullptr;
GfxTexture* g_TexGas = nullptr;
GfxTexture* g_TexTama = nullptr;
GfxTexture* g_TexJikiBaku = nullptr;
GfxTexture* g_TexJikiDanBaku = nullptr;
GfxTexture* g_TexTeki1 = nullptr;
GfxTexture* g_TexTekiBaku1 = nullptr;
GfxTexture* g_TexTekiDan1 = nullptr;
GfxTexture* g_TexTeki2 = nullptr;
GfxTexture* g_TexTeki3 = nullptr;
GfxTexture* g_TexTekiDan2 = nullptr;
GfxTexture* g_TexTekiDan2Baku = nullptr;
GfxTexture* g_TexTeki4 = nullptr;
GfxTexture* g_TexTeki41 = nullptr;
GfxTexture* g_TexTeki4Baku = nullptr;
GfxTexture* g_TexTekiDan3 = nullptr;
GfxTexture* g_TexSuuji = nullptr;
GfxTexture* g_TexGage = nullptr;
GfxTexture* g_TexScore = nullptr;
GfxTexture* g_TexShutter = nullptr;
GfxTexture* g_TexGraph = nullptr;
GfxTexture* g_TexTen = nullptr;
GfxTexture* g_TexWeather = nullptr;
GfxTexture* g_TexEnding = nullptr;

namespace {

// Every row below pairs kOneBit with kKey and kFull with kNoKey, so the colour key is only used on
// pictures kept with one-bit alpha.
constexpr TextureFormat kFull = TextureFormat::A8R8G8B8;
constexpr TextureFormat kOneBit = TextureFormat::A1R5G5B5;
constexpr uint32_t kKey = kBlackColorKey;
constexpr uint32_t kNoKey = kNoColorKey;

// handle points at the global itself, so a load writes the global in place. Several rows share one
// handle (the weather rows, every ending), and loading any of them replaces whatever that handle
// held.
struct CatalogueRow {
  GfxTexture** handle;   // where the texture goes
  int id;                // its picture resource
  const char* name;      // the picture's name, for the failure message
  TextureFormat format;  // how its colours are kept
  uint32_t colorKey;     // opaque black made transparent, or none
};

constexpr CatalogueRow kTitleGroup[] = {
    {&g_TexTitle, 101, "title.png", kFull, kNoKey},
    {&g_TexSelect, 103, "select.png", kFull, kNoKey},
};

// The order matters: LoadGroup stops at the first failure, and PrepareGameTextures queues the
// pictures in this same order.
constexpr CatalogueRow kPlayGroup[] = {
    {&g_TexJiki, 119, "jiki.png", kOneBit, kKey},
    {&g_TexGas, 118, "gas.png", kOneBit, kKey},
    {&g_TexTama, 122, "tama.png", kOneBit, kKey},
    {&g_TexJikiBaku, 120, "jikibaku.png", kOneBit, kKey},
    {&g_TexJikiDanBaku, 121, "jikidanbaku.png", kOneBit, kKey},
    {&g_TexTeki1, 123, "teki1.png", kOneBit, kKey},
    {&g_TexTekiBaku1, 129, "tekibaku1.png", kOneBit, kKey},
    {&g_TexTekiDan1, 130, "tekidan1.png", kOneBit, kKey},
    {&g_TexTeki2, 124, "teki2.png", kOneBit, kKey},
    {&g_TexTeki3, 125, "teki3.png", kOneBit, kKey},
    {&g_TexTekiDan2, 131, "tekidan2.png", kOneBit, kKey},
    {&g_TexTekiDan2Baku, 132, "tekidan2baku.png", kOneBit, kKey},
    {&g_TexTeki4, 126, "teki4.png", kOneBit, kKey},
    {&g_TexTeki41, 128, "teki41.png", kOneBit, kKey},
    {&g_TexTeki4Baku, 127, "teki4baku.png", kOneBit, kKey},
    {&g_TexTekiDan3, 133, "tekidan3.png", kOneBit, kKey},
    {&g_TexSuuji, 116, "suuji.png", kOneBit, kKey},
    {&g_TexGage, 111, "gage.png", kFull, kNoKey},
    {&g_TexScore, 113, "score.png", kFull, kNoKey},
    {&g_TexShutter, 115, "shutter2.png", kOneBit, kKey},
    {&g_TexGraph, 112, "graph.png", kFull, kNoKey},
    {&g_TexTen, 117, "ten.png", kOneBit, kKey},
};

// The weather picture by stage; stage 3 has none.
constexpr CatalogueRow kWeatherRows[] = {
    {&g_TexWeather, 174, "fuusen.png", kOneBit, kKey},
    {&g_TexWeather, 175, "ame.png", kFull, kNoKey},
    {&g_TexWeather, 176, "yuki.png", kOneBit, kKey},
};

// The endings are the ids 155 to 172, since 155 + 18 - 1 = 172.
constexpr int kFirstEnding = 155;
constexpr int kEndingCount = 18;

// The endings all load alike; which one is chosen by number.
constexpr CatalogueRow EndingRow(int id) { return {&g_TexEnding, id, nullptr, kFull, kNoKey}; }

// Release accepts a null handle and nulls it afterwards, so releasing twice is harmless and the
// next load starts from null.
void Release(GfxTexture*& texture) {
  if (texture == nullptr) return;
  texture->Release();
  texture = nullptr;
}

// With no device this returns null, and LoadInto treats that as a failed load.
GfxTexture* CreateTexture(int id, TextureFormat format, uint32_t colorKey) {
  if (g_Device == nullptr) return nullptr;
  return g_Device->CreateTexture(FindResource("RCDATA", id), format, colorKey);
}

// The old texture is released before the new one is created, so on failure the handle is left null
// rather than holding the previous picture.
bool LoadInto(GfxTexture*& handle, int id, TextureFormat format, uint32_t colorKey, const std::string& failure) {
  Release(handle);
  handle = CreateTexture(id, format, colorKey);
  if (handle == nullptr) ShowError(failure.c_str());
  return handle != nullptr;
}

// The message is built from row.name, so this must not be given an EndingRow, whose name is null.
// LoadGameTextures loads the ending through LoadInto with its own message instead.
bool LoadRow(const CatalogueRow& row) {
  return LoadInto(*row.handle, row.id, row.format, row.colorKey,
                  std::string(row.name) + " をテクスチャとして読み込めませんでした");
}

// Loads the rows in order; the first failure ends the group.
template <size_t N>
bool LoadGroup(const CatalogueRow (&rows)[N]) {
  // Rows after a failure are not touched and keep whatever they held. If jiki.png fails, gas.png
  // through ten.png are not loaded on this call.
  for (const CatalogueRow& row : rows) {
    if (!LoadRow(row)) return false;
  }
  return true;
}

}  // namespace

// The texture is returned to the caller and is stored in no catalogue handle.
GfxTexture* CreateTextureFromResource(int id) { return CreateTexture(id, kFull, kNoKey); }

// The result is dropped because LoadRow has already reported any failure.
void LoadTitleTextures() { LoadGroup(kTitleGroup); }

void ReleaseTitleTextures() {
  Release(g_TexTitle);
  Release(g_TexSelect);
}

// A play-group failure skips the weather and the ending too. A stage outside 0 to 2, such as 3,
// loads no weather, and g_TexWeather keeps what it held.
void LoadGameTextures(int stage) {
  if (!LoadGroup(kPlayGroup)) return;
  if (stage >= 0 && stage < 3 && !LoadRow(kWeatherRows[stage])) return;
  // The ending is chosen once per run from the title and kept across restarts.
  CatalogueRow ending = EndingRow(kFirstEnding + Rand() % kEndingCount);
  // The id is kFirstEnding + Rand() % 18. For example, Rand() = 40 gives 40 % 18 = 4, which
  // selects id 159.
  LoadInto(*ending.handle, ending.id, ending.format, ending.colorKey,
           "エンディング画像をテクスチャとして読み込めませんでした");
}

// The pictures are queued in LoadGameTextures' row order, with the background last. The ending is
// left out because its id is picked only when it loads.
void PrepareGameTextures(int stage, int background) {
  if (g_Device == nullptr) return;
  // In the order the stage makes them: its textures can be made while the worker does the next.
  std::vector<std::span<const uint8_t>> pictures;
  for (const CatalogueRow& row : kPlayGroup) pictures.push_back(FindResource("RCDATA", row.id));
  if (stage >= 0 && stage < 3) pictures.push_back(FindResource("RCDATA", kWeatherRows[stage].id));
  pictures.push_back(FindResource("RCDATA", background));
  g_Device->PrepareTextures(pictures);
}

void ReleaseAllTextures() {
  // Every global handle is listed once here, including the shared weather and ending handles and
  // g_TexBack.
  GfxTexture** order[] = {
      &g_TexBack,    &g_TexTitle,     &g_TexJiki,      &g_TexGas,      &g_TexTama,  &g_TexJikiBaku, &g_TexJikiDanBaku,
      &g_TexTeki1,   &g_TexTekiBaku1, &g_TexTekiDan1,  &g_TexTeki2,    &g_TexTeki3, &g_TexTekiDan2, &g_TexTekiDan2Baku,
      &g_TexTeki4,   &g_TexTeki41,    &g_TexTeki4Baku, &g_TexTekiDan3, &g_TexSuuji, &g_TexGage,     &g_TexScore,
      &g_TexWeather, &g_TexShutter,   &g_TexGraph,     &g_TexSelect,   &g_TexTen,   &g_TexEnding,
  };
  for (GfxTexture** handle : order) Release(*handle);
}

// All three weather rows and all 18 endings are listed whatever the stage, giving 2 + 22 + 3 + 18
// = 45 entries. The ending entries have a null name.
std::vector<TextureEntry> TextureCatalogue() {
  std::vector<TextureEntry> entries;
  // Each entry keeps the row's fields except its handle.
  auto add = [&](const CatalogueRow& row) { entries.push_back({row.id, row.name, row.format, row.colorKey}); };
  for (const CatalogueRow& row : kTitleGroup) add(row);
  for (const CatalogueRow& row : kPlayGroup) add(row);
  for (const CatalogueRow& row : kWeatherRows) add(row);
  for (int id = kFirstEnding; id < kFirstEnding + kEndingCount; ++id) add(EndingRow(id));
  return entries;
}
