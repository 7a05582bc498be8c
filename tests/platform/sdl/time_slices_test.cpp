// The desktop game's threads ask the kernel for short time slices, keeping their nice value, and the
// threads it starts later have them too. The kernel says what it granted in /proc (se.slice).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/host_sdl.h"

namespace {

// The calling thread's time slice in nanoseconds, as the kernel keeps it; -1 where it does not say.
long long SliceOfThisThread() {
  std::ifstream in("/proc/thread-self/sched");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("se.slice", 0) == 0) return std::atoll(line.substr(line.find(':') + 1).c_str());
  }
  return -1;
}

// Slices asked for by ordinary threads are kept from Linux 6.12 on.
bool KernelKeepsAskedSlices() {
  utsname name{};
  int major = 0, minor = 0;
  return uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
         (major > 6 || (major == 6 && minor >= 12));
}

TEST(TimeSlices, TheGameAsksForShortOnesAndKeepsItsNiceValue) {
  if (!KernelKeepsAskedSlices() || SliceOfThisThread() < 0) GTEST_SKIP() << "this kernel keeps no asked slices";
  ASSERT_EQ(setpriority(PRIO_PROCESS, 0, 3), 0);  // as if started with nice -n 3
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlHost host;
  ASSERT_TRUE(host.Init()) << host.Error();
  EXPECT_EQ(SliceOfThisThread(), 100'000);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 3);
  long long later = 0;
  std::thread([&] { later = SliceOfThisThread(); }).join();
  EXPECT_EQ(later, 100'000) << "a thread started after";
  host.Shutdown();
}

}  // namespace
