// The benchmarks' worst-case play frame, timed in the page: tools/bench.sh sets it beside the desktop's.
#include <emscripten.h>

#include "bench/worst_frame.h"

extern "C" {

// Milliseconds that drawing the frame frames times in a row took by the page's clock.
EMSCRIPTEN_KEEPALIVE double WebBenchWorstFrame(int frames) {
  static worst_frame::OurFrame* frame = new worst_frame::OurFrame();  // pictures decoded once, kept
  volatile uint32_t sink = 0;
  double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) sink = sink + frame->DrawOnce()[i % (640 * 480)];
  return emscripten_get_now() - start;
}

}  // extern "C"
