#!/usr/bin/env bash
# Sets up a Debian 12 machine for the game (installing what is missing), builds it, and then either
# starts the game ("play"), runs every test ("test"), or builds the browser edition and serves it ("web").
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake ninja-build pkg-config                       # the build
  libsdl2-dev libpng-dev libturbojpeg0-dev               # the game's libraries
  libgtest-dev libbenchmark-dev                          # tests and benchmarks
  xvfb xauth xdotool x11-utils x11-apps                  # the test that opens the real window
  desktop-file-utils appstream file                      # the test of the installed tree
)

# The browser edition: Debian's Emscripten, and apt-get source (dpkg-dev) for the picture decoders.
WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev)
# Its tests drive Debian's Chromium with puppeteer-core from npm. npm comes with Debian's nodejs package
# as a package of its own, and inside other builds of Node, which conflict with Debian's npm package.
WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(nodejs npm)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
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

# The whole suite again under AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer;
# any report fails the run.
test_with_sanitizers() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOSHIKUZU_SANITIZE=ON \
    -DHOSHIKUZU_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j "$(nproc)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
}

# A short soak of the sanitizer build: random keys through the four stages, every invariant checked after
# each tick (tools/soak.sh runs longer ones).
soak_with_sanitizers() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-asan/hoshikuzu-soak 200000 1 --out build-asan/soak
}

case "${1:-}" in
  play)
    install_missing
    build
    exec build/hoshikuzu
    ;;
  test)
    PACKAGES+=("${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}")
    install_missing
    build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    test_web
    test_with_sanitizers
    soak_with_sanitizers
    ;;
  web)
    PACKAGES=("${WEB_PACKAGES[@]}")
    install_missing
    build_web
    exec node platform/web/serve.js build-web/site "${HOSHIKUZU_WEB_PORT:-8080}"
    ;;
  *)
    echo "usage: tools/build.sh play | test | web" >&2
    exit 2
    ;;
esac
