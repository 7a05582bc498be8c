#!/usr/bin/env bash
# Builds SDL2, zlib, libpng and libjpeg-turbo as static libraries for 64-bit Windows, from Debian's own
# source packages at the versions the desktop build links, into one prefix that the Windows edition's
# build finds them in (headers, libraries, pkg-config files).
#
#   tools/windows/build-libraries.sh PREFIX [--with-tests]
#
# --with-tests adds GoogleTest, for the unit tests of the Windows build.
#
# Each library is built once per source version: a second run with the same versions does nothing, so the
# prefix can be kept between runs (tools/build.sh keeps it under ~/.cache/hoshikuzu).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 1 ] || { [ $# -eq 2 ] && [ "$2" = --with-tests ]; } || {
  echo "usage: tools/windows/build-libraries.sh PREFIX [--with-tests]" >&2
  exit 2
}
PREFIX=$(realpath -m "$1")
WORK="$PREFIX/build"
TOOLCHAIN="$PWD/cmake/mingw-w64-x86_64.cmake"
HOST=x86_64-w64-mingw32
CFLAGS_WIN="-O2"
JOBS=$(nproc)

cmake_library() {
  local src=$1 dir=$2
  shift 2
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DHOSHIKUZU_WINDOWS_PREFIX="$PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WIN" "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS" >/dev/null
  cmake --install "$dir" >/dev/null
}

# zlib's library files compiled directly (Debian's source leaves out zlib's Windows makefiles); its
# pkg-config file written here.
build_zlib() {
  local src=$1 version=$2 obj="$WORK/zlib" objects=()
  mkdir -p "$obj" "$PREFIX/lib/pkgconfig"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    $HOST-gcc-posix $CFLAGS_WIN -c "$src/$c.c" -o "$obj/$c.o"
    objects+=("$obj/$c.o")
  done
  rm -f "$PREFIX/lib/libz.a"
  $HOST-ar rcs "$PREFIX/lib/libz.a" "${objects[@]}"
  install -D -m 644 -t "$PREFIX/include" "$src/zlib.h" "$src/zconf.h"
  printf 'prefix=%s\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
    "$PREFIX" "$version" >"$PREFIX/lib/pkgconfig/zlib.pc"
}

build_libpng() {
  cmake_library "$1" "$WORK/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

# Without SIMD, as in the browser's build: the decoded pixels are the same, and NASM is not needed.
build_libjpeg_turbo() {
  cmake_library "$1" "$WORK/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON -DWITH_SIMD=OFF
}

build_sdl2() {
  cmake_library "$1" "$WORK/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_googletest() {
  cmake_library "$1" "$WORK/googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}

# build_one BINARY-PACKAGE BUILDER: the source of this machine's BINARY-PACKAGE, built unless its stamp
# says that version is already in the prefix.
build_one() {
  local binary=$1 builder=$2 dir version stamp upstream
  dir=$(tools/debian-source.sh "$binary" "$WORK/src")
  version=$(cat "$dir/.debian-source-version")
  stamp="$PREFIX/stamps/$(basename "$dir")-${version//:/_}"
  [ -f "$stamp" ] && return
  echo "build-libraries: $(basename "$dir") ($version) for Windows"
  local start=$SECONDS
  upstream=${version#*:}
  "$builder" "$dir" "${upstream%-*}"
  mkdir -p "$PREFIX/stamps"
  rm -f "$PREFIX/stamps/$(basename "$dir")-"*
  touch "$stamp"
  echo "build-libraries: $(basename "$dir") built in $((SECONDS - start)) s"
}

for tool in $HOST-gcc-posix $HOST-g++-posix $HOST-ar $HOST-windres cmake ninja; do
  command -v "$tool" >/dev/null || {
    echo "build-libraries: $tool is missing (tools/build.sh windows installs what is needed)" >&2
    exit 1
  }
done
build_one zlib1g-dev build_zlib
build_one libpng-dev build_libpng
build_one libturbojpeg0-dev build_libjpeg_turbo
build_one libsdl2-dev build_sdl2
if [ "${2:-}" = --with-tests ]; then
  build_one libgtest-dev build_googletest
fi
