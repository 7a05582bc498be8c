// Reads res/resources.list: comments from '#', blank lines skipped, six words a row.
#include "tests/support/manifest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

bool ParseRow(const std::string& line, ManifestRow* row) {
  std::istringstream words(line);
  std::string extra;
  return static_cast<bool>(words >> row->id >> row->type >> row->file >> row->format >> row->key >> row->loop) &&
         !(words >> extra);
}

}  // namespace

bool ReadManifest(const std::string& path, std::vector<ManifestRow>* rows, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Everything from the first '#' on is dropped, so no field can hold a '#'. With no '#' the
    // whole line is kept.
    std::string content = line.substr(0, line.find('#'));
    // Lines holding only spaces, tabs or a carriage return (from CRLF files) are skipped, but they
    // still count toward the line numbers.
    if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
    ManifestRow row;
    // The message quotes the whole line as written, comment included, with its 1-based number.
    if (!ParseRow(content, &row)) {
      *error = path + ":" + std::to_string(number) + ": expected 'id type file format key loop', got '" + line + "'";
      return false;
    }
    rows->push_back(row);
  }
  return true;
}

std::vector<ManifestRow> TreeManifest() {
  std::vector<ManifestRow> rows;
  std::string error;
  // ADD_FAILURE does not stop the test, which goes on with whatever rows were read before the
  // fault.
  if (!ReadManifest(HOSHIKUZU_SOURCE_DIR "/res/resources.list", &rows, &error)) ADD_FAILURE() << error;
  return rows;
}

// Returns the first match. The pointer stays valid only while rows is not changed.
const ManifestRow* FindManifestRow(const std::vector<ManifestRow>& rows, const std::string& type, int id) {
  for (const ManifestRow& row : rows) {
    if (row.type == type && row.id == id) return &row;
  }
  return nullptr;
}
