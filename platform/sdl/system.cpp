// The operating system's clocks, timers and consoles for the desktop host: Linux, and Windows.
#include "platform/sdl/system.h"

#include <chrono>
#include <cstdint>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include <cstdio>
#else
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#endif

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

#ifdef _WIN32

// Older MinGW headers lack the flag (Windows 10 1803 and later); older systems refuse it, and the timer
// is made without it.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// A waitable timer per thread. A high-resolution one (Windows 10 1803 and later) wakes within a fraction
// of a millisecond; the older kind wakes on the system's timer tick, which BeginFinePacing makes 1 ms.
HANDLE ThreadTimer() {
  thread_local HANDLE timer = [] {
    HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return made != nullptr ? made : CreateWaitableTimerW(nullptr, TRUE, nullptr);
  }();
  return timer;
}

}  // namespace

void SleepUntil(double until) {
  double left = until - SteadySeconds();
  if (left <= 0) return;
  HANDLE timer = ThreadTimer();
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(left * 1e7);  // negative: relative, in 100 ns units
  if (timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    WaitForSingleObject(timer, INFINITE);
  } else {
    Sleep(static_cast<DWORD>(left * 1000));
  }
}

void BeginFinePacing() { timeBeginPeriod(1); }
void EndFinePacing() { timeEndPeriod(1); }

void ReachParentConsole() {
  // A handle that is already there (a file or a pipe the output was sent to) is kept.
  if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr && GetStdHandle(STD_ERROR_HANDLE) != nullptr) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr || _fileno(stdout) < 0) std::freopen("CONOUT$", "w", stdout);
  if (GetStdHandle(STD_ERROR_HANDLE) == nullptr || _fileno(stderr) < 0) std::freopen("CONOUT$", "w", stderr);
}

#else

// A signal does not cut the sleep short.
void SleepUntil(double until) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(until);
  t.tv_nsec = static_cast<long>((until - static_cast<double>(t.tv_sec)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

namespace {

// The kernel's scheduling attributes of a thread, in the layout of their first version.
struct SchedulingAttributes {
  uint32_t size = sizeof(SchedulingAttributes);
  uint32_t policy = 0;
  uint64_t flags = 0;
  int32_t nice = 0;
  uint32_t priority = 0;
  uint64_t runtime = 0;  // for the ordinary policy: the time slice asked for, in nanoseconds (0: the default)
  uint64_t deadline = 0;
  uint64_t period = 0;
};

}  // namespace

// A pass of the game's loop works for well under a millisecond and then sleeps. Where other programs
// keep every core busy, a thread that wakes with the default slices of a few milliseconds may wait for
// one of theirs to run out; one that asks for short slices is let in at once (Linux 6.12 and later;
// earlier kernels ignore the request). No privilege is needed, and the thread gets no more of the
// processor than before, only sooner. Its nice value stays; threads started later, as the sound's,
// inherit the slices.
void BeginFinePacing() {
  constexpr uint64_t kSliceNanoseconds = 100'000;  // the shortest the kernel grants
  SchedulingAttributes attributes;
  if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) return;
  attributes.size = sizeof attributes;
  attributes.flags = 0;
  attributes.runtime = kSliceNanoseconds;
  syscall(SYS_sched_setattr, 0, &attributes, 0);
}

// The slices are the thread's own and end with it.
void EndFinePacing() {}

void ReachParentConsole() {}

#endif
