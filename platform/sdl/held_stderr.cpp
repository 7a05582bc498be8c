// Standard error turned into a temporary file and back, by its file descriptor, so that what libraries
// write with their own calls is held too.
#include "platform/sdl/held_stderr.h"

#include <unistd.h>

#include <cstdio>

HeldStderr::HeldStderr() {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  held_ = dup(fileno(file));
  std::fclose(file);  // the file lives on, unnamed, while held_ is open
  std::fflush(stderr);
  saved_ = held_ >= 0 ? dup(STDERR_FILENO) : -1;
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    if (held_ >= 0) close(held_);
    saved_ = held_ = -1;
  }
}

void HeldStderr::Release(bool show) {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  if (show && lseek(held_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(held_, buffer, sizeof buffer)) > 0;) {
      if (write(STDERR_FILENO, buffer, static_cast<size_t>(n)) != n) break;
    }
  }
  close(held_);
  held_ = -1;
}
