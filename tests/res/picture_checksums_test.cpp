// Every built-in picture, decoded by this build's decoders, gives the checksum kept in
// tests/replays/pictures.checksums; the browser's page test holds the page's decoders (built from
// Debian's sources, whichever revision the archive still serves) to the very same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/picture.h"
#include "platform/resources.h"
#include "tests/support/manifest.h"

namespace {

const std::filesystem::path kChecksums = std::filesystem::path(HOSHIKUZU_SOURCE_DIR) /
                                         "tests/replays/pictures.checksums";

// id → "WIDTHxHEIGHT HASH", as the file keeps them.
std::map<int, std::string> ReadChecksums() {
  std::map<int, std::string> checksums;
  std::ifstream in(kChecksums);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int id = 0;
    std::string size, hash;
    fields >> id >> size >> hash;
    checksums[id] = size + " " + hash;
  }
  return checksums;
}

TEST(PictureChecksums, EveryBuiltInPictureDecodesToItsKeptChecksum) {
  std::map<int, std::string> got;
  for (const ManifestRow& row : TreeManifest()) {
    if (row.type != "RCDATA") continue;
    Picture picture;
    std::string error;
    ASSERT_TRUE(DecodePicture(FindResource("RCDATA", row.id), &picture, &error)) << row.file << ": " << error;
    got[row.id] = PictureChecksum(picture);
  }
  ASSERT_FALSE(got.empty()) << "no pictures in the manifest";
  if (std::getenv("HOSHIKUZU_UPDATE_REPLAYS") != nullptr) {
    std::ofstream out(kChecksums);
    out << "# Every built-in picture decoded: id, WIDTHxHEIGHT, FNV-1a 64 of its ARGB pixels (PictureChecksum)\n";
    for (const auto& [id, checksum] : got) out << id << " " << checksum << "\n";
    GTEST_SKIP() << "rewrote " << kChecksums;
  }
  EXPECT_EQ(got, ReadChecksums()) << "a picture decodes otherwise than recorded in " << kChecksums;
}

// The same pictures read a few rows at a time, as the browser decodes a stage's pictures ahead between
// frames: the very same pixels.
TEST(PictureChecksums, EveryBuiltInPictureDecodedInSlicesGivesTheSameChecksum) {
  std::map<int, std::string> kept = ReadChecksums();
  for (const ManifestRow& row : TreeManifest()) {
    if (row.type != "RCDATA") continue;
    PictureInSlices slices(FindResource("RCDATA", row.id));
    int slicesTaken = 1;
    while (!slices.Next(7)) ++slicesTaken;
    Picture picture;
    std::string error;
    ASSERT_TRUE(slices.Take(&picture, &error)) << row.file << ": " << error;
    EXPECT_EQ(PictureChecksum(picture), kept[row.id]) << row.file;
    // The backgrounds are read in slices, not left whole to DecodePicture.
    if (picture.height > 10000) EXPECT_GT(slicesTaken, 1000) << row.file;
  }
}

}  // namespace
