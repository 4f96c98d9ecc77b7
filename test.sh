#!/usr/bin/env bash
# Builds Embervale and runs the whole test suite. `./test.sh asan` uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-debug}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
