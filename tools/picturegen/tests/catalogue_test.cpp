// Tests that the generator's catalogue and the game's list of resources, res/resources.list, agree.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"

namespace {

// One line of the list: "id type file [format key loop]", split on whitespace. The later columns may be
// missing: then they are empty.
struct Listed {
  // Only columns three to six are kept. The map is keyed by the file column, so a file listed
  // twice keeps its last line.
  std::string file, format, key, loop;
};

// Each line is split on whitespace. A line with fewer than three words is skipped, and so is one
// whose first word starts with '#'; an indented comment is skipped too, because >> passes over
// leading space.
std::map<std::string, Listed> ParseResourceList(std::istream& in) {
  std::map<std::string, Listed> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> column;
    for (std::string w; words >> w;) column.push_back(w);
    // column[0] is never empty here, since >> only yields words of at least one character and
    // there are at least three of them.
    if (column.size() < 3 || column[0][0] == '#') continue;
    // Padding to six columns turns a missing format, key or loop into an empty string: "101 RCDATA
    // title.png" gives key "".
    column.resize(6);
    out[column[2]] = {column[2], column[3], column[4], column[5]};
  }
  return out;
}

std::map<std::string, Listed> ResourceList() {
  std::ifstream in(PICTUREGEN_RESOURCE_LIST);
  // On a failed open the test records the failure and parses an empty stream, so it gets back an
  // empty map.
  EXPECT_TRUE(in) << "cannot read " << PICTUREGEN_RESOURCE_LIST;
  return ParseResourceList(in);
}

bool IsPicture(const std::string& file) {
  // The match uses only the last four characters and is case-sensitive, so "x.PNG" and a bare
  // ".png" are not pictures.
  for (const char* ending : {".png", ".jpg", ".ico"})
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ending) == 0) return true;
  return false;
}

// What the generator writes into res/.
std::set<std::string> GeneratedFiles() {
  // The generator writes the icon as well as the catalogue's pictures, so the icon starts the set.
  std::set<std::string> out{kIconFile};
  for (const Picture& p : PictureCatalogue()) out.insert(p.file);
  return out;
}

TEST(PictureResourceList, ReadsThreeToSixColumnsAndSkipsComments) {
  std::istringstream in(
      "# id type file format key loop\n"
      "\n"
      "101    RCDATA  title.png\n"
      "118\tRCDATA\tgas.png   A1R5G5B5  black  -\n"
      "134 WAVE title.wav - - loop\n"
      "   # 999 RCDATA commented.png\n"
      "200 RCDATA\n");
  std::map<std::string, Listed> list = ParseResourceList(in);
  // Only three entries survive: the blank line, both comments and the two-word "200 RCDATA" are
  // all skipped.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list["title.png"].key, "");
  EXPECT_EQ(list["gas.png"].format, "A1R5G5B5");
  EXPECT_EQ(list["gas.png"].key, "black");
  EXPECT_EQ(list["title.wav"].loop, "loop");
}

TEST(PictureCatalogue, AndTheResourceListNameTheSamePictures) {
  std::map<std::string, Listed> list = ResourceList();
  std::set<std::string> generated = GeneratedFiles();
  // Every generated file must be listed, but only listed pictures must be generated, so sounds
  // such as title.wav can be listed freely.
  for (const std::string& file : generated) EXPECT_TRUE(list.count(file)) << file << " is not in the list";
  for (const auto& [file, entry] : list) {
    if (IsPicture(file)) {
      EXPECT_TRUE(generated.count(file)) << file << " is listed but not generated";
    }
  }
}

TEST(PictureCatalogue, KeysThePicturesTheResourceListKeys) {
  std::map<std::string, Listed> list = ResourceList();
  for (const Picture& p : PictureCatalogue()) {
    // For an unlisted file, operator[] inserts an empty entry, and that entry reads as having no
    // key column.
    const std::string& key = list[p.file].key;
    if (key.empty()) continue;  // a list without the key column says nothing about keys
    EXPECT_EQ(key, p.keyed ? "black" : "none") << p.file;
  }
}

TEST(PictureCatalogue, NamesEachPictureOnce) {
  // The icon is seeded first, so a catalogue picture that shares its name fails as a duplicate.
  std::set<std::string> seen{kIconFile};
  for (const Picture& p : PictureCatalogue()) EXPECT_TRUE(seen.insert(p.file).second) << p.file;
}

}  // namespace
