// What the desktop host needs from the operating system itself: sleeping to the pacer's precision and
// reaching a console, on Linux and on Windows.
#pragma once

// Seconds on the steady clock, the system's monotonic clock, which SleepUntil sleeps by.
double SteadySeconds();

// Sleeps until the steady clock reads until, using no processor time while it waits.
void SleepUntil(double until);

// Makes the calling thread's sleeps and wake-ups as fine as the pacer needs, while the game runs;
// EndFinePacing gives back what BeginFinePacing took.
void BeginFinePacing();
void EndFinePacing();

// Where the program has no console of its own (a Windows program with a window), its standard output and
// error go to the console of the command line it was started from, if any, so that --help, --version and
// errors are read there. Elsewhere it does nothing.
void ReachParentConsole();
