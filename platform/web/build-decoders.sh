#!/usr/bin/env bash
# Builds zlib, libpng and libjpeg-turbo for the browser from Debian's own source packages, at the versions
# the desktop build links, into one folder of static libraries and headers (default build-web/decoders).
# Emscripten's ports would download their sources at build time; these come from the same archive as
# everything else the game is built from, so the browser decodes the pictures with the desktop's decoders.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="$(realpath -m "${1:-build-web/decoders}")"
SRC="$OUT/src"
CFLAGS_WEB=(-O3 -msimd128)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

sudo_if_needed() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# The version of a source package that the desktop build uses: the one its -dev package was built from,
# or if that is not installed, the one apt would install.
source_version() {
  local binary=$1 version
  version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  if [ -z "$version" ]; then
    version=$(apt-cache show --no-all-versions "$binary" 2>/dev/null | sed -n 's/^Version: //p' | head -n1)
  fi
  [ -n "$version" ] || { echo "build-decoders: cannot tell which version of $binary the desktop build uses" >&2; exit 1; }
  echo "$version"
}

# apt-get source needs deb-src entries; where there are none, the machine's own Debian entries are
# repeated as deb-src (the same mirrors and suites, so nothing else is reached).
ensure_source_entries() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/hoshikuzu-deb-src.sources
  echo "build-decoders: adding source entries for apt-get source ($list)"
  local tmp; tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qi debian "$f" || continue
    [ "$f" = "$list" ] && continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    local lines; lines=$(sed -n 's/^deb \(.*\)/\1/p' /etc/apt/sources.list)
    if [ -n "$lines" ]; then
      printf '%s\n' "$lines" | while read -r uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "${uri#\[*\] }" "$suite" "$components"
      done >>"$tmp"
    fi
  fi
  [ -s "$tmp" ] || { echo "build-decoders: no Debian apt entries to take source entries from" >&2; exit 1; }
  sudo_if_needed install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  sudo_if_needed apt-get update
}

# Unpacks source package $1 at version $2 into $SRC and prints its folder. Where the archive no longer
# serves that exact Debian revision, another revision of the same upstream version is taken, with a note.
fetch_source() {
  local package=$1 version=$2 upstream dir candidate
  upstream=$(upstream_of "$version")
  dir="$SRC/$package-$upstream"
  if [ ! -d "$dir" ]; then
    ensure_source_entries >&2
    mkdir -p "$SRC"
    for candidate in "$version" $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV); do
      [ "$(upstream_of "$candidate")" = "$upstream" ] || continue
      [ "$candidate" = "$version" ] || echo "build-decoders: $package $version is not served; taking $candidate" >&2
      (cd "$SRC" && apt-get source -q "$package=$candidate" >&2) && break
    done
  fi
  [ -d "$dir" ] || { echo "build-decoders: apt-get source $package=$version gave no $dir" >&2; exit 1; }
  echo "$dir"
}

# The upstream part of a Debian version: no epoch, no Debian revision.
upstream_of() {
  local v=${1#*:}
  echo "${v%-*}"
}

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
  cp "$dir/turbojpeg.h" "$OUT/include/"
}

# Each library is built once per version; a stamp names what is in the folder.
build_one() {
  local package=$1 binary=$2 builder=$3 version stamp dir
  version=$(source_version "$binary")
  stamp="$OUT/stamps/$package-${version//:/_}"
  [ -f "$stamp" ] && return
  echo "build-decoders: $package $version for the browser"
  dir=$(fetch_source "$package" "$version")
  mkdir -p "$OUT/lib" "$OUT/include" "$OUT/stamps"
  rm -f "$OUT/stamps/$package-"*
  "$builder" "$dir"
  touch "$stamp"
}

build_one zlib zlib1g-dev build_zlib
build_one libpng1.6 libpng-dev build_libpng
build_one libjpeg-turbo libturbojpeg0-dev build_libjpeg_turbo
