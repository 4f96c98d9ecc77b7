#!/usr/bin/env bash
# Fails when a C++ source file differs from what clang-format makes of it with the repo's
# .clang-format, naming each such file and the command that fixes them.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tree is formatted with clang-format 14 (Debian's); other versions may lay out a few
# constructs differently, so the versioned binary wins when both are there.
formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1; then
    formatter="$candidate"
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
if ! "$formatter" --version | grep -q "version 14\."; then
  echo "check-format: note: $("$formatter" --version) is not version 14; differences may be the version's" >&2
fi

# Tracked files and new ones git does not ignore; outside a checkout, every source file.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0
  fi
}

differing=$(list_sources | xargs -0 -r -P 8 -n 16 sh -c '
  formatter=$1; shift
  for f in "$@"; do
    [ -f "$f" ] || continue
    "$formatter" --style=file "$f" | cmp -s - "$f" || printf "%s\n" "${f#./}"
  done' sh "$formatter" | sort)

if [ -n "$differing" ]; then
  count=$(printf "%s\n" "$differing" | wc -l)
  echo "check-format: $count file(s) differ from .clang-format:" >&2
  printf "  %s\n" $differing >&2
  echo "Fix with:" >&2
  echo "  $formatter -i" $differing >&2
  exit 1
fi
echo "check-format: every C++ file follows .clang-format"
