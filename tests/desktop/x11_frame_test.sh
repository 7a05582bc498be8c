#!/usr/bin/env bash
# Frames put in a real X window through shared memory (Xvfb): the test binary's on-screen check.
#   x11_frame_test.sh TESTS
set -euo pipefail
tests=$1
source "$(dirname "$0")/x_session.sh"

start_xvfb 1024x768
"$tests" --gtest_also_run_disabled_tests --gtest_filter='X11FrameOnScreen.*'
