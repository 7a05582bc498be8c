#!/usr/bin/env bash
# Formats the tree's C++ files with clang-format 14 and the style in .clang-format.
#   tools/format.sh [PATH...]          rewrite the files (all tracked .cpp and .h files, or those under PATH)
#   tools/format.sh --check [PATH...]  only list the files that would change; exit status 1 if there are any
# Other versions of clang-format lay out some constructs differently, so 14 is required; CLANG_FORMAT
# names another program at your own risk.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
case "${1:-}" in
  -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) printf '%s\n' "tools/format.sh: unknown option $1" "Try 'tools/format.sh --help'." >&2; exit 2 ;;
esac

formatter="${CLANG_FORMAT:-}"
if [ -z "$formatter" ]; then
  if command -v clang-format-14 >/dev/null; then
    formatter=clang-format-14
  elif command -v clang-format >/dev/null && clang-format --version | grep -q 'version 14\.'; then
    formatter=clang-format
  else
    echo "tools/format.sh: clang-format 14 is needed (apt-get install clang-format-14)" >&2
    exit 2
  fi
fi

mapfile -d '' files < <(git ls-files -z -- "${@:-.}" | grep -zE '\.(cpp|h)$' || true)
if [ "${#files[@]}" -eq 0 ]; then
  echo "tools/format.sh: no C++ files under ${*:-.}" >&2
  exit 2
fi

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$formatter" -i --style=file
  exit 0
fi

# One line per file that differs from its formatted self.
differing=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  '"$1" --style=file "$2" | cmp -s - "$2" || echo "$2"' sh "$formatter" | sort)
if [ -n "$differing" ]; then
  echo "$differing"
  echo "$(echo "$differing" | wc -l) of ${#files[@]} files are not formatted: run tools/format.sh" >&2
  exit 1
fi
