#!/usr/bin/env bash
# Makes the Windows edition's zip and installer from a cross build's programs:
#   tools/windows/package.sh BUILD-DIR VERSION
# → BUILD-DIR/hoshikuzu-VERSION-windows-x64.zip (the game, the runner, LICENSE.txt and README.txt in a
#   folder) and BUILD-DIR/hoshikuzu-VERSION-setup-x64.exe (the NSIS installer).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 2 ] || {
  echo "usage: tools/windows/package.sh BUILD-DIR VERSION" >&2
  exit 2
}
BUILD=$(realpath "$1")
VERSION=$2
NAME="hoshikuzu-$VERSION-windows-x64"
STAGE="$BUILD/package/$NAME"
for program in hoshikuzu hoshikuzu-headless; do
  [ -f "$BUILD/$program.exe" ] || {
    echo "package: $BUILD/$program.exe is missing (build the Windows edition first)" >&2
    exit 1
  }
done

rm -rf "$BUILD/package"
mkdir -p "$STAGE"
# The debugging symbols stay in the build; players get programs a third the size.
for program in hoshikuzu hoshikuzu-headless; do
  x86_64-w64-mingw32-strip -o "$STAGE/$program.exe" "$BUILD/$program.exe"
done
# Notepad reads both; the licence keeps the bytes of the source tree's.
cp LICENSE "$STAGE/LICENSE.txt"
sed "s/@VERSION@/$VERSION/" desktop/windows/README.txt >"$STAGE/README.txt"

# The same bytes from the same programs: file times fixed, entries in order.
find "$STAGE" -exec touch -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}" {} +
rm -f "$BUILD/$NAME.zip"
(cd "$BUILD/package" && find "$NAME" | LC_ALL=C sort | zip -q -X -D -@ "$BUILD/$NAME.zip")
echo "package: $BUILD/$NAME.zip"

cp desktop/windows/hoshikuzu.ico "$BUILD/package/hoshikuzu.ico"
cp "$STAGE"/* "$BUILD/package/"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$BUILD/package" \
  -DOUTFILE="$BUILD/hoshikuzu-$VERSION-setup-x64.exe" desktop/windows/installer.nsi
echo "package: $BUILD/hoshikuzu-$VERSION-setup-x64.exe"
