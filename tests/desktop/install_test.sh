#!/usr/bin/env bash
# Installs the build into a temporary root and checks that every file a desktop needs is there and valid.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

id=io.github.hoshikuzu.hoshikuzu
expected=(
  usr/games/hoshikuzu
  usr/games/hoshikuzu-headless
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/hoshikuzu.6.gz
  usr/share/man/man6/hoshikuzu-headless.6.gz
  usr/share/doc/hoshikuzu/copyright
  usr/share/doc/hoshikuzu/changelog.gz
)
for size in 16 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
status=0
for file in "${expected[@]}"; do
  if [ ! -s "$root/$file" ]; then echo "missing: /$file"; status=1; fi
done
[ -x "$root/usr/games/hoshikuzu" ] || { echo "not executable: /usr/games/hoshikuzu"; status=1; }
desktop-file-validate "$root/usr/share/applications/$id.desktop" || status=1
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || status=1
# Pedantic validation passes with only a success line: any remark fails.
remarks=$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1 | grep -v "^$" |
  grep -v "Validation was successful" || true)
[ -z "$remarks" ] || { echo "$remarks"; status=1; }
# The metadata's licence is the project's.
grep -q "<project_license>MIT</project_license>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  { echo "the metadata does not name the MIT licence"; status=1; }
# Manual pages read back from their compressed files.
for page in hoshikuzu hoshikuzu-headless; do
  gzip -t "$root/usr/share/man/man6/$page.6.gz" || status=1
done
# The icon sizes must be what their folders say.
for size in 16 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "$size x $size" ||
    { echo "icon ${size}x${size} has the wrong size"; status=1; }
done
exit $status
