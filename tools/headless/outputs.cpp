// Telling whether two of the runner's file names reach the same file, before anything is written.
#include "tools/headless/outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "replay/script.h"

namespace {

// A file of the run as the command line named it ("--wav x.wav"), and what it is on the disk.
struct RunFile {
  std::string named;
  std::string path;  // lexically tidied and absolute, for files still to be made; empty for the standard output
  std::optional<struct stat> existing;
};

std::optional<struct stat> Existing(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return std::nullopt;
  return s;
}

std::optional<struct stat> StandardOutput() {
  struct stat s {};
  if (fstat(STDOUT_FILENO, &s) != 0) return std::nullopt;
  return s;
}

// The null device swallows everything: several outputs may share it.
bool IsNullDevice(const struct stat& s) {
  static const std::optional<struct stat> null = Existing("/dev/null");
  return S_ISCHR(s.st_mode) && null && s.st_rdev == null->st_rdev;
}

RunFile FileOf(const std::string& named, const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  std::string tidy = error ? path : absolute.lexically_normal().string();
  return RunFile{named, tidy, Existing(path)};
}

// Where a file system gives no inode numbers (they read 0), only the names can tell.
bool Same(const RunFile& a, const RunFile& b) {
  if (a.existing && b.existing && a.existing->st_ino != 0 && b.existing->st_ino != 0) {
    return a.existing->st_dev == b.existing->st_dev && a.existing->st_ino == b.existing->st_ino &&
           !IsNullDevice(*a.existing);
  }
  return !a.path.empty() && a.path == b.path;
}

std::vector<RunFile> OutputsOf(const RunOptions& o) {
  std::vector<RunFile> files;
  if (!o.wavPath.empty()) files.push_back(FileOf("--wav " + o.wavPath, o.wavPath));
  if (!o.timingPath.empty()) files.push_back(FileOf("--timing " + o.timingPath, o.timingPath));
  for (const Screenshot& shot : o.shots) {
    files.push_back(FileOf("--shot " + std::to_string(shot.tick) + ":" + shot.path, shot.path));
  }
  return files;
}

}  // namespace

bool CheckOutputs(const RunOptions& options, std::string* error) {
  std::vector<RunFile> outputs = OutputsOf(options);
  std::vector<RunFile> before;  // the input, then each output already looked at
  if (!options.inputPath.empty()) before.push_back(FileOf("--input " + options.inputPath, options.inputPath));
  for (const RunFile& output : outputs) {
    for (const RunFile& other : before) {
      if (Same(output, other)) {
        *error = Printable(output.named) + " and " + Printable(other.named) + " name the same file";
        return false;
      }
    }
    before.push_back(output);
  }
  bool statesPrinted = !options.stateTicks.empty() || options.stateEvery > 0;
  RunFile out{"the standard output", "", StandardOutput()};
  if (statesPrinted && !options.wavPath.empty() && Same(outputs.front(), out)) {
    *error = "--wav " + Printable(options.wavPath) + " is the standard output, where the state lines go";
    return false;
  }
  return true;
}
