// The frame loop's record, as the input-lag benchmark reads it: each key press goes to the first pass
// whose steps saw it, passes that only showed a frame again take none.
#include "platform/sdl/step_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

// Sets the variable for this process, or removes it (value empty), on every system the tests run on.
void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
#endif
}

TEST(StepLog, KeyPressesGoToTheFirstPassThatSteppedAfterThem) {
  std::filesystem::path path = FreshFolderForThisTest() / "steps.txt";
  SetVariable("HOSHIKUZU_STEP_LOG", path.string());
  StepLog log;
  SetVariable("HOSHIKUZU_STEP_LOG", "");
  ASSERT_TRUE(log.On());
  log.Note(1.0, 1, 0.0001, 0.00002);  // no key yet
  log.KeyPressed();
  log.KeyPressed();                   // a release and a press that came together, read as a repeat
  log.Note(1.016667, 0, 0, 0.00002);  // shown again without a step: not what the presses changed
  log.Note(1.033333, 2, 0.0002, 0.00003);
  log.KeyPressed();
  log.Note(1.05, 1, 0.0001, 0);  // hidden: stepped, nothing shown
  ASSERT_TRUE(log.Write());

  std::ifstream in(path);
  std::string header, text, line;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("# start_s steps work_s present_s keys", 0), 0u) << header;
  while (std::getline(in, line)) text += line + "\n";
  EXPECT_EQ(text,
            "1.000000 1 0.000100 0.000020 0\n"
            "1.016667 0 0.000000 0.000020 0\n"
            "1.033333 2 0.000200 0.000030 2\n"
            "1.050000 1 0.000100 0.000000 1\n");
}

}  // namespace
