// res/resources.list read as the tests see it: one row per built-in file, with how the game uses it.
#pragma once

#include <string>
#include <vector>

struct ManifestRow {
  int id;
  std::string type;    // RCDATA (a picture), WAVE or ICON
  std::string file;    // its name in res/
  std::string format;  // A8R8G8B8, A1R5G5B5, or - (the device's default form, or no picture)
  std::string key;     // black, none, or - (no picture)
  std::string loop;    // loop, once, or - (no sound)
};

// The rows of the manifest at path; false with *error naming the file and line of the first fault.
bool ReadManifest(const std::string& path, std::vector<ManifestRow>* rows, std::string* error);
// The rows of the tree's own res/resources.list; a fault fails the calling test.
std::vector<ManifestRow> TreeManifest();
// The row with that id and type, or null.
const ManifestRow* FindManifestRow(const std::vector<ManifestRow>& rows, const std::string& type, int id);
