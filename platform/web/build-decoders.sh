#!/usr/bin/env bash
# Builds zlib, libpng and libjpeg-turbo for the browser from Debian's own source packages (fetched by
# tools/debian-source.sh), at the versions the desktop build links, into one folder of static libraries
# and headers (default build-web/decoders).
# Emscripten's ports would download their sources at build time; these come from the same archive as
# everything else the game is built from, so the browser decodes the pictures with the desktop's decoders.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="$(realpath -m "${1:-build-web/decoders}")"
SRC="$OUT/src"
CFLAGS_WEB=(-O3 -msimd128)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
LAYOUT=2  # 2: libjpeg's headers beside TurboJPEG's

build_zlib() {
  local dir=$1 objs=() tmp="$OUT/obj/zlib"
  mkdir -p "$tmp"
  cp "$dir/zconf.h.in" "$tmp/zconf.h"
  # The gz* files are the file interface, which nothing here uses.
  for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc "${CFLAGS_WEB[@]}" -I"$tmp" -c "$dir/$c.c" -o "$tmp/$c.o"
    objs+=("$tmp/$c.o")
  done
  emar rcs "$OUT/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$tmp/zconf.h" "$OUT/include/"
}

build_libpng() {
  local dir=$1 objs=() tmp="$OUT/obj/png"
  mkdir -p "$tmp"
  cp "$dir/scripts/pnglibconf.h.prebuilt" "$tmp/pnglibconf.h"
  for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite \
           pngwtran pngwutil; do
    emcc "${CFLAGS_WEB[@]}" -I"$tmp" -I"$OUT/include" -c "$dir/$c.c" -o "$tmp/$c.o"
    objs+=("$tmp/$c.o")
  done
  emar rcs "$OUT/lib/libpng.a" "${objs[@]}"
  cp "$dir/png.h" "$dir/pngconf.h" "$tmp/pnglibconf.h" "$OUT/include/"
}

build_libjpeg_turbo() {
  local dir=$1 tmp="$OUT/obj/jpeg"
  # CMake's size check misreads a WebAssembly build, so the size of size_t is given.
  emcmake cmake -S "$dir" -B "$tmp" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="${CFLAGS_WEB[*]}" \
    -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=1 -DSIZE_T=4 >/dev/null
  cmake --build "$tmp" --target turbojpeg-static >/dev/null
  cp "$tmp/libturbojpeg.a" "$OUT/lib/"
  # TurboJPEG's library holds libjpeg's own interface too, which reads a picture a few rows at a time.
  cp "$dir/turbojpeg.h" "$dir/jpeglib.h" "$dir/jmorecfg.h" "$dir/jerror.h" "$tmp/jconfig.h" "$OUT/include/"
}

# Each library is built once per source version; a stamp names what is in the folder.
build_one() {
  local binary=$1 builder=$2 dir stamp
  dir=$(tools/debian-source.sh "$binary" "$SRC")
  # The stamp names what is built from the sources as well (LAYOUT): a folder built before by another
  # layout is built again.
  stamp="$OUT/stamps/$(basename "$dir")-$(cat "$dir/.debian-source-version" | tr : _)-$LAYOUT"
  [ -f "$stamp" ] && return
  echo "build-decoders: $(basename "$dir") for the browser"
  mkdir -p "$OUT/lib" "$OUT/include" "$OUT/stamps"
  rm -f "$OUT/stamps/$(basename "$dir")-"*
  "$builder" "$dir"
  touch "$stamp"
}

build_one zlib1g-dev build_zlib
build_one libpng-dev build_libpng
build_one libturbojpeg0-dev build_libjpeg_turbo
