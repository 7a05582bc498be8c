#!/usr/bin/env bash
# Sets up a Debian 12 machine for the game (installing what is missing), builds it, and then either
# starts the game ("play"), runs every test ("test"), builds the browser edition and serves it ("web"), or
# cross-builds the Windows edition's zip and installer ("windows").
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game needs, and no more: the first "play" on a fresh machine should be quick.
PLAY_PACKAGES=(
  g++ cmake ninja-build pkg-config                       # the build
  libsdl2-dev libpng-dev libturbojpeg0-dev libjpeg-dev   # the game's libraries
  libx11-dev libxext-dev                                 # its frames on X displays, through shared memory
  unifont                                                # the message boxes' glyphs, embedded at build time
)
TEST_PACKAGES=(
  "${PLAY_PACKAGES[@]}"
  libgtest-dev libbenchmark-dev                          # tests and benchmarks
  xvfb xauth xdotool x11-utils x11-apps                  # the tests that open the real window
  openbox                                                # the window under a window manager
  desktop-file-utils appstream file                      # the test of the installed tree
  dpkg-dev lintian                                       # the Debian package and its check
  libfreetype-dev fonts-noto-cjk                         # the picture generator's tests (its text)
  clang-format-14                                        # the house format, checked first (tools/format.sh)
)

# The browser edition: Debian's Emscripten, apt-get source (dpkg-dev) for the picture decoders, and brotli
# for the program's precompressed copy.
WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev brotli)
# Its tests drive Debian's Chromium with puppeteer-core from npm. npm comes with Debian's nodejs package
# as a package of its own, and inside other builds of Node, which conflict with Debian's npm package.
WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(nodejs npm)

# The Windows edition: Debian's MinGW-w64 (POSIX threads), apt-get source's tools for the libraries'
# sources, the compiler of this machine for the glyph picker, NSIS and zip for the packages.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build pkg-config dpkg-dev g++ unifont
  nsis zip
)
# Its tests run the programs and the installer under Wine, the game's window on Xvfb.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth xdotool imagemagick)
# The libraries built for Windows are kept here between runs: they change only with Debian's versions.
WINDOWS_PREFIX="${HOSHIKUZU_WINDOWS_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/hoshikuzu/windows-x64}"

# install_missing PACKAGE...
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Everything, with the tests of the Windows edition in build-windows (built first by build_windows).
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOSHIKUZU_TESTS=ON -DHOSHIKUZU_BENCHMARKS=ON \
    -DHOSHIKUZU_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
  cmake --build build -j "$(nproc)"
}

# Only the game: no tests, benchmarks or tools.
build_game() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOSHIKUZU_TESTS=OFF -DHOSHIKUZU_BENCHMARKS=OFF \
    >/dev/null
  cmake --build build -j "$(nproc)" --target hoshikuzu
}

# The Debian package, checked by lintian: no error and no warning.
lint_package() {
  rm -f build/hoshikuzu_*.deb
  cmake --build build --target package >/dev/null
  lintian --fail-on error,warning build/hoshikuzu_*.deb
}

# The browser edition into build-web/site: the decoders from Debian's sources, then the game with emcc.
build_web() {
  export NODE_PATH=/usr/share/nodejs   # where emcc finds Debian's JavaScript modules (acorn)
  platform/web/build-decoders.sh build-web/decoders
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHOSHIKUZU_DECODERS="$PWD/build-web/decoders" >/dev/null
  cmake --build build-web -j "$(nproc)"
}

# The browser edition's tests in Debian's headless Chromium, against the runner of the normal build.
test_web() {
  build_web
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  HOSHIKUZU_HEADLESS="$PWD/build/hoshikuzu-headless" HOSHIKUZU_WEB_SITE="$PWD/build-web/site" \
    HOSHIKUZU_CHROMIUM=/usr/bin/chromium node --test tests/web/page.test.js
}

# The Windows edition into build-windows: the libraries from Debian's sources (once), the game and the
# runner cross-built, then the zip and the installer. With --with-tests, the unit tests too.
build_windows() {
  local start=$SECONDS version tests=OFF targets=(hoshikuzu hoshikuzu-headless)
  if [ "${1:-}" = --with-tests ]; then
    tests=ON
    targets+=(hoshikuzu_tests soundgen_tests)
  fi
  tools/windows/build-libraries.sh "$WINDOWS_PREFIX" ${1:+"$1"}
  echo "windows: libraries ready in $((SECONDS - start)) s ($WINDOWS_PREFIX)"
  start=$SECONDS
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DHOSHIKUZU_WINDOWS_PREFIX="$WINDOWS_PREFIX" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOSHIKUZU_TESTS=$tests \
    -DHOSHIKUZU_BENCHMARKS=OFF >/dev/null
  cmake --build build-windows -j "$(nproc)" --target "${targets[@]}"
  echo "windows: programs built in $((SECONDS - start)) s"
  version=$(sed -n 's/^project(hoshikuzu VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  tools/windows/package.sh build-windows "$version"
}

# The whole suite again under AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer;
# any report fails the run.
test_with_sanitizers() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOSHIKUZU_SANITIZE=ON \
    -DHOSHIKUZU_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j "$(nproc)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
}

# A short soak of the sanitizer build: random keys through the four stages, and in every second run random
# values set through the runner's table at random ticks, every invariant checked after each tick
# (tools/soak.sh runs longer ones).
soak_with_sanitizers() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-asan/hoshikuzu-soak 200000 1 --out build-asan/soak
}

case "${1:-}" in
  play)
    install_missing "${PLAY_PACKAGES[@]}"
    build_game
    exec build/hoshikuzu
    ;;
  test)
    install_missing "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
      "${WINDOWS_TEST_PACKAGES[@]}"
    tools/format.sh --check
    build_windows --with-tests
    build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The Windows unit tests under Wine, in the prefix the Linux tests made for the Windows edition.
    WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
    lint_package
    test_web
    test_with_sanitizers
    soak_with_sanitizers
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    build_web
    exec node platform/web/serve.js build-web/site "${HOSHIKUZU_WEB_PORT:-8080}"
    ;;
  windows)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build_windows
    ;;
  *)
    if [ -n "${1:-}" ]; then what="unknown command '$1'"; else what="a command is needed"; fi
    printf '%s\n' "tools/build.sh: $what" "Usage: tools/build.sh play | test | web | windows" >&2
    exit 2
    ;;
esac
