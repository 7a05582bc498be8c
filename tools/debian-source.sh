#!/usr/bin/env bash
# Unpacks the Debian source package that a binary package of this machine was built from, for the builds
# that compile libraries themselves (the browser's decoders, the Windows edition's libraries).
#
#   tools/debian-source.sh BINARY-PACKAGE DEST-FOLDER
#
# Prints the unpacked folder on standard output, and on standard error which source version was used.
# The version is the one the installed BINARY-PACKAGE was built from, or the one apt would install. apt
# runs with a sources list and state of its own (deb-src entries repeating the machine's Debian entries),
# so the machine's apt configuration is never changed. Where the archive does not serve that exact Debian
# revision (a mirror can list a security update whose files it no longer has), the newest served revision
# of the same upstream version is taken, and said so.
set -euo pipefail

die() {
  echo "debian-source: $*" >&2
  exit 1
}

[ $# -eq 2 ] || die "usage: tools/debian-source.sh BINARY-PACKAGE DEST-FOLDER"
BINARY=$1
DEST=$(realpath -m "$2")
STATE="${HOSHIKUZU_APT_STATE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoshikuzu/debian-source}"
command -v dpkg-source >/dev/null || die "dpkg-source is missing (install Debian's dpkg-dev package)"

# apt with this script's own sources list, lists and caches, and no lock on the machine's.
private_apt() {
  local tool=$1
  shift
  "$tool" -o Dir::Etc::SourceList="$STATE/sources.list" -o Dir::Etc::SourceParts="$STATE/sources.list.d" \
    -o Dir::State="$STATE/state" -o Dir::Cache="$STATE/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

# The machine's Debian entries ("deb" lines and deb822 files), each repeated as a deb-src line.
source_lines() {
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*debian[^[:space:]]*\)[[:space:]]\+/\2 /p' \
      /etc/apt/sources.list | while read -r uri suite components; do echo "deb-src $uri $suite $components"; done
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (uris ~ /debian/ && types ~ /deb/) {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print "deb-src " u[i] " " s[j] " " comps
        }
        types = uris = suites = comps = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      END { flush() }' "$f"
  done
}

# The private lists, made on first use and refreshed once a day.
prepare_apt() {
  mkdir -p "$STATE/sources.list.d" "$STATE/state/lists/partial" "$STATE/cache/archives/partial"
  local lines
  lines=$(source_lines | sort -u)
  [ -n "$lines" ] || die "this machine has no Debian apt entries to take source entries from"
  if [ "$lines" != "$(cat "$STATE/sources.list" 2>/dev/null)" ] ||
    [ -z "$(find "$STATE/state/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
    printf '%s\n' "$lines" >"$STATE/sources.list"
    echo "debian-source: reading the source indexes of $(printf '%s\n' "$lines" | wc -l) Debian entries" >&2
    private_apt apt-get -qq update >&2 || die "apt-get update of the source entries failed"
  fi
}

# The source package and version BINARY was built from: the installed one, or the one apt would install.
source_of_binary() {
  local fields
  fields=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$BINARY" 2>/dev/null || true)
  if [ -z "$fields" ] || [ "${fields#* }" = "" ]; then
    local show package version
    show=$(apt-cache show --no-all-versions "$BINARY" 2>/dev/null) || die "no package $BINARY is known to apt"
    version=$(sed -n 's/^Version: //p' <<<"$show" | head -n1)
    package=$(sed -n 's/^Source: \([^ ]*\).*/\1/p' <<<"$show" | head -n1)
    # "Source: name (version)" when the source version differs from the binary's.
    local own
    own=$(sed -n 's/^Source: [^ ]* (\(.*\))/\1/p' <<<"$show" | head -n1)
    fields="${package:-$BINARY} ${own:-$version}"
  fi
  echo "$fields"
}

# The upstream part of a Debian version: no epoch, no Debian revision.
upstream_of() {
  local v=${1#*:}
  echo "${v%-*}"
}

read -r PACKAGE VERSION <<<"$(source_of_binary)"
[ -n "$VERSION" ] || die "cannot tell which version of $BINARY this machine uses"
UPSTREAM=$(upstream_of "$VERSION")
DIR="$DEST/$PACKAGE-$UPSTREAM"
STAMP="$DIR/.debian-source-version"
# Kept while the machine's version is the one it was unpacked for (the same, or the fallback for it).
ASKED="$DIR/.debian-source-asked"
if [ -f "$STAMP" ] && [ "$(cat "$ASKED" 2>/dev/null)" = "$VERSION" ]; then
  echo "debian-source: $PACKAGE $(cat "$STAMP") (already unpacked in $DIR)" >&2
  echo "$DIR"
  exit 0
fi

prepare_apt
served=$(private_apt apt-cache showsrc "$PACKAGE" 2>/dev/null | sed -n 's/^Version: //p' | sort -ruV)
candidates=()
grep -qxF "$VERSION" <<<"$served" && candidates+=("$VERSION")
for v in $served; do
  [ "$v" != "$VERSION" ] && [ "$(upstream_of "$v")" = "$UPSTREAM" ] && candidates+=("$v")
done
((${#candidates[@]} > 0)) || die "the archive serves no source of $PACKAGE $UPSTREAM (it serves: ${served//$'\n'/, })"

rm -rf "$DIR"
mkdir -p "$DEST"
for v in "${candidates[@]}"; do
  if [ "$v" = "$VERSION" ]; then
    echo "debian-source: $PACKAGE $v (the source of this machine's $BINARY)" >&2
  else
    echo "debian-source: $PACKAGE $VERSION is not served; using $v, the same upstream version instead" >&2
  fi
  if (cd "$DEST" && private_apt apt-get source -qq --download-only "$PACKAGE=$v" >&2); then
    dsc=$(ls "$DEST/${PACKAGE}_$(sed 's/^[0-9]*://' <<<"$v").dsc")
    (cd "$DEST" && dpkg-source -x --no-check "$dsc" "$DIR" >/dev/null) || die "dpkg-source could not unpack $dsc"
    echo "$v" >"$STAMP"
    echo "$VERSION" >"$ASKED"
    echo "$DIR"
    exit 0
  fi
  echo "debian-source: downloading $PACKAGE $v failed" >&2
done
die "no served version of $PACKAGE $UPSTREAM could be downloaded"
