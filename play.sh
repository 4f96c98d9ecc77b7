#!/usr/bin/env bash
# Builds Embervale (release) and starts it. Extra arguments go to the game, e.g.
#   ./play.sh --headless --seed 1 --script my-script.txt
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target embervale
exec build/release/embervale "$@"
