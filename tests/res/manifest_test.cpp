// res/resources.list is the one list of the built-in files: the game's texture catalogue, its stage
// backgrounds, its sound slots and the sound generator's catalogue agree with it row for row, none
// missing on either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/resources.h"
#include "sound/sound.h"
#include "sprite/textures.h"
#include "tests/support/harness.h"
#include "tests/support/manifest.h"
#include "tools/soundgen/src/catalogue.h"

namespace {

const char* LoopWord(bool loops) { return loops ? "loop" : "once"; }

// The ids of the manifest's rows of one type.
std::set<int> IdsOfType(const std::vector<ManifestRow>& rows, const std::string& type) {
  std::set<int> ids;
  for (const ManifestRow& row : rows) {
    if (row.type == type) ids.insert(row.id);
  }
  return ids;
}

// Each row's columns fit its type: a picture has a format and a key, a sound its looping, the icon
// neither; no id or file is listed twice.
TEST(Manifest, ColumnsFitEachRowsType) {
  std::set<std::pair<std::string, int>> ids;
  std::set<std::string> files;
  for (const ManifestRow& row : TreeManifest()) {
    SCOPED_TRACE(row.file);
    EXPECT_TRUE(ids.insert({row.type, row.id}).second) << row.type << " " << row.id << " is listed twice";
    EXPECT_TRUE(files.insert(row.file).second) << "listed twice";
    if (row.type == "RCDATA") {
      EXPECT_TRUE(row.format == "A8R8G8B8" || row.format == "A1R5G5B5" || row.format == "-") << row.format;
      EXPECT_TRUE(row.key == "black" || row.key == "none") << row.key;
      EXPECT_EQ(row.loop, "-");
    } else if (row.type == "WAVE") {
      EXPECT_EQ(row.format, "-");
      EXPECT_EQ(row.key, "-");
      EXPECT_TRUE(row.loop == "loop" || row.loop == "once") << row.loop;
    } else {
      EXPECT_EQ(row.type, "ICON");
      EXPECT_EQ(row.format + row.key + row.loop, "---");
    }
  }
}

const char* FormatWord(TextureFormat format) { return format == TextureFormat::A8R8G8B8 ? "A8R8G8B8" : "A1R5G5B5"; }

const char* KeyWord(uint32_t colorKey) {
  return colorKey == kBlackColorKey ? "black" : colorKey == kNoColorKey ? "none" : "a key the list cannot name";
}

// The pictures of the list that take the device's default form.
std::set<int> DefaultFormPictures(const std::vector<ManifestRow>& rows) {
  std::set<int> ids;
  for (const ManifestRow& row : rows) {
    if (row.type == "RCDATA" && row.format == "-") ids.insert(row.id);
  }
  return ids;
}

// Every picture of the catalogue is listed with its file, format and key; every other listed picture
// takes the default form.
TEST(Manifest, ListsEveryPictureOfTheTextureCatalogueAsItIsLoaded) {
  std::vector<ManifestRow> rows = TreeManifest();
  std::set<int> loaded;
  for (const TextureEntry& entry : TextureCatalogue()) {
    SCOPED_TRACE(testing::Message() << "picture " << entry.id);
    EXPECT_TRUE(loaded.insert(entry.id).second) << "in the catalogue twice";
    const ManifestRow* row = FindManifestRow(rows, "RCDATA", entry.id);
    ASSERT_NE(row, nullptr) << "the catalogue loads a picture the manifest does not list";
    if (entry.name != nullptr) {
      EXPECT_EQ(row->file, entry.name);
    }
    EXPECT_EQ(row->format, FormatWord(entry.format)) << row->file;
    EXPECT_EQ(row->key, KeyWord(entry.colorKey)) << row->file;
  }
  std::set<int> rest = IdsOfType(rows, "RCDATA");
  for (int id : loaded) rest.erase(id);
  EXPECT_EQ(rest, DefaultFormPictures(rows))
      << "a listed picture the catalogue does not load must take the default form";
}

// The pictures in the default form are the stage backgrounds, one per stage: with all the others
// removed, each stage finds its background in exactly one of them.
TEST(Manifest, PicturesInTheDefaultFormAreTheStageBackgrounds) {
  std::set<int> defaults = DefaultFormPictures(TreeManifest());
  ASSERT_FALSE(defaults.empty());
  GameHarness game;
  game.StartStage(0);
  std::set<int> backgrounds;
  for (int stage = 0; stage < 4; ++stage) {
    std::vector<int> found;
    for (int kept : defaults) {
      for (int other : defaults) {
        if (other != kept) RemoveResource("RCDATA", other);
      }
      g_StageNo = stage;
      SetUpStage();
      if (g_TexBack != nullptr) found.push_back(kept);
      ClearResourceOverrides();
    }
    ASSERT_EQ(found.size(), 1u) << "stage " << stage;
    backgrounds.insert(found[0]);
  }
  EXPECT_EQ(backgrounds, defaults) << "every picture in the default form is a stage's background";
}

struct GameSound {
  int resource;
  bool loops;
};

// What the game plays: the title music in slot 0, looping as that slot does, and one sound per slot of
// the stage.
std::vector<GameSound> GameSounds() {
  std::vector<GameSound> sounds = {{kTitleMusic, g_SlotSounds[0].loops}};
  for (const SlotSound& slot : g_SlotSounds) sounds.push_back({slot.resource, slot.loops});
  return sounds;
}

TEST(Manifest, ListsEverySoundOfTheSlotsAsTheyLoopIt) {
  std::vector<ManifestRow> rows = TreeManifest();
  std::set<int> played;
  for (const GameSound& sound : GameSounds()) {
    SCOPED_TRACE(testing::Message() << "resource " << sound.resource);
    played.insert(sound.resource);
    const ManifestRow* row = FindManifestRow(rows, "WAVE", sound.resource);
    ASSERT_NE(row, nullptr) << "the game plays a sound the manifest does not list";
    EXPECT_EQ(row->loop, LoopWord(sound.loops)) << row->file;
  }
  EXPECT_EQ(IdsOfType(rows, "WAVE"), played) << "every listed sound is one the game plays";
}

TEST(Manifest, AgreesWithTheSoundGeneratorsCatalogue) {
  std::vector<ManifestRow> rows = TreeManifest();
  std::set<int> made;
  for (const soundgen::SoundEntry& entry : soundgen::Catalogue()) {
    SCOPED_TRACE(entry.file);
    made.insert(entry.id);
    const ManifestRow* row = FindManifestRow(rows, "WAVE", entry.id);
    ASSERT_NE(row, nullptr) << "the generator makes a sound the manifest does not list";
    EXPECT_EQ(row->file, entry.file);
    EXPECT_EQ(row->loop, LoopWord(entry.loops));
  }
  EXPECT_EQ(IdsOfType(rows, "WAVE"), made) << "the generator makes every listed sound";
}

}  // namespace
