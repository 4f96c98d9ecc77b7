#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (preset "fuzz": clang 14 with the address and
# undefined-behaviour sanitizers) and runs them all side by side for SECONDS each (default
# 60). Seeds come from content/ (tables, skeletons, sound lists) and tests/fuzz/seeds; the
# corpus each run grows is kept in build/fuzz/corpus, so later runs start from it.
# Exit status 0 when no target found a fault; crashing inputs land in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (whole seconds per target, at least 1)" >&2
  exit 2
fi

scripts/setup.sh clang-14 libclang-rt-14-dev llvm-14
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -- fuzz_csv_tables fuzz_script fuzz_skeleton fuzz_sound

out=build/fuzz
mkdir -p "$out/logs"
seed() {  # seed NAME FILES...: a fresh seed folder for one target
  local dir="$out/seeds/$1"
  shift
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$@" "$dir/"
}
seed csv_tables content/data/*.csv
seed skeleton content/skeletons/*.json content/skeletons/*/*.json
seed sound content/audio/*.json
seed script tests/fuzz/seeds/script/*

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

targets=(csv_tables script skeleton sound)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
  extra=()
  [ -f "tests/fuzz/$t.dict" ] && extra+=("-dict=tests/fuzz/$t.dict")
  # -timeout: an input that takes this long is a fault (a hang); -rss_limit_mb: so is one
  # that needs this much memory. -max_len: seeds are up to about 26 KB.
  "$out/fuzz_$t" "$out/corpus/$t" "$out/seeds/$t" "${extra[@]}" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix="$out/artifacts/$t/" -print_final_stats=1 >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then verdict="no fault"; else verdict="FAULT (see $out/logs/$t.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$out/logs/$t.log" | tail -1 | grep -o '[0-9]*' || true)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  printf '%-11s %s s: %s executions, coverage %s, corpus %s inputs: %s\n' \
    "$t" "$seconds" "${runs:-?}" "${cov:-?}" "$corpus" "$verdict"
done
exit "$status"
