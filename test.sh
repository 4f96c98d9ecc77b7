#!/usr/bin/env bash
# Checks the formatting, builds Embervale and runs the whole test suite. `./test.sh asan`
# uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-debug}"
scripts/setup.sh
# Before the build, so that a misformatted file fails at once; ctest then skips the check.
scripts/check-format.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" --label-exclude format
