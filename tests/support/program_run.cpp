// The runner program launched from tests, through the shell, with its output captured in files.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::filesystem::path FreshFolderForThisTest() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps apart the same test run at once from two build folders.
  std::string name = std::string("hoshikuzu_") + info->test_suite_name() + "_" + info->name() + "_" +
                     std::to_string(getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {

// The command that starts program: its path quoted, or where the variable named override is set, its
// value as it stands (another build of the same program, e.g. "wine build-windows/hoshikuzu-headless.exe").
std::string CommandFor(const char* program, const char* override) {
  const char* command = std::getenv(override);
  if (command != nullptr && *command != '\0') return command;
  return std::string("'") + program + "'";
}

ProgramOutcome RunProgram(const std::string& program, const std::string& args, const std::filesystem::path& dir) {
  std::filesystem::path out = dir / "out.txt", err = dir / "err.txt";
  std::string command = program + " " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  int raw = std::system(command.c_str());
  ProgramOutcome outcome;
#ifdef _WIN32
  outcome.status = raw;  // Windows' system() gives the exit status itself
#else
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  return outcome;
}

}  // namespace

ProgramOutcome RunHeadless(const std::string& args, const std::filesystem::path& dir) {
  return RunProgram(CommandFor(HOSHIKUZU_HEADLESS_PATH, "HOSHIKUZU_HEADLESS_COMMAND"), args, dir);
}

// The soak is built only on Linux (it forks).
#ifdef HOSHIKUZU_SOAK_PATH
ProgramOutcome RunSoak(const std::string& args, const std::filesystem::path& dir) {
  return RunProgram(std::string("'") + HOSHIKUZU_SOAK_PATH + "'", args, dir);
}
#endif
