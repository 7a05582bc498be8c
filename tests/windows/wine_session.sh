# Sourced by the tests of the Windows edition, after tests/desktop/x_session.sh (its folder $work and its
# clean-up): Wine quiet and without its Mono and Gecko downloads, in the Wine prefix the test command made
# for these tests (HOSHIKUZU_WINEPREFIX).
export WINEPREFIX="${HOSHIKUZU_WINEPREFIX:?the Wine prefix of the Windows tests is not set}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

# fail MESSAGE...: the test fails, saying why.
fail() {
  echo "$*"
  exit 1
}
