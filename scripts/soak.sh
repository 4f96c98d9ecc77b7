#!/usr/bin/env bash
# Soak: autoplayed headless battles on the sanitizer build (preset "asan") until they add up
# to HOURS of game time (default 3; fractions such as 0.5 work). Battles run side by side,
# SOAK_JOBS at a time (default 3), one seed each from SOAK_FIRST_SEED (default 1) up; each
# battle lasts until the defence falls or the autoplayer's hour is up.
#
# For every battle it reports the exit status, sanitizer reports, errors, exceptions and
# warnings logged, driver lines the autoplayer had refused, the pools that grew past their
# start size and the resident memory at the end; then the totals. Exit status 0 when every
# battle ended clean (warnings are counted, not faults). Logs stay in build/asan/soak.
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-3}"
jobs="${SOAK_JOBS:-3}"
seed="${SOAK_FIRST_SEED:-1}"
if ! [[ "$hours" =~ ^[0-9]+([.][0-9]+)?$ ]] || ! awk -v h="$hours" 'BEGIN { exit !(h > 0) }'; then
  echo "usage: scripts/soak.sh [HOURS]   (game time to play, above 0; default 3)" >&2
  exit 2
fi
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ && "$seed" =~ ^[0-9]+$ ]]; then
  echo "scripts/soak.sh: SOAK_JOBS wants a whole number >= 1 and SOAK_FIRST_SEED one >= 0" >&2
  exit 2
fi

scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target embervale
exe=build/asan/embervale
out=build/asan/soak
rm -rf "$out" && mkdir -p "$out"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

target=$(awk -v h="$hours" 'BEGIN { printf "%.3f", h * 3600 }')
# A battle of the autoplayer's hour takes some minutes under the sanitizers; one that is
# still going after this many seconds of wall time is reported as hung.
limit=$((4 * 3600))

# One battle: its output and error stream, and its exit status in SEED.rc.
battle() {
  local s="$1" rc=0
  timeout "$limit" "$exe" --headless --seed "$s" --autoplay >"$out/$s.out" 2>"$out/$s.err" || rc=$?
  echo "$rc" >"$out/$s.rc"
}

# Reads a number after "key": in a JSON text (the first one).
field() { grep -o "\"$2\":[-0-9.e]*" <<<"$1" | head -1 | cut -d: -f2 || true; }

played=0 battles=0 faults=0 sanitizer=0 errors=0 warnings=0 refused=0 peak=0
declare -A running=()
report() {  # report SEED: one line for a finished battle, and the totals it adds to
  local s="$1" rc summary end clock game level score over san err exc asrt warn ref pools kb verdict=clean
  rc=$(cat "$out/$s.rc")
  summary=$(grep '^{"autoplay"' "$out/$s.out" | tail -1 || true)
  end=$(grep '^autoplay: end: ' "$out/$s.err" | tail -1 || true)
  clock=$(field "$summary" clock)
  level=$(field "$summary" level)
  score=$(field "$summary" score)
  over=$(grep -o '"gameOver":[a-z]*' <<<"$summary" | head -1 | cut -d: -f2 || true)
  san=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/$s.err" || true)
  game=$(field "$end" gameSeconds)
  err=$(field "$end" Error)
  exc=$(field "$end" Exception)
  asrt=$(field "$end" Assert)
  warn=$(field "$end" Warning)
  ref=$(grep -c "^autoplay: '" "$out/$s.err" || true)
  kb=$(field "$end" residentKB)
  # Pools that grew past their start size: "template start -> copies (n in use at the end)".
  pools=$(grep -o '{"inUse":[0-9]*,"runtime":[0-9]*,"size":[0-9]*,"template":"[^"]*"}' <<<"$end" |
    awk -F'[:,}"]+' '$5 > $7 { printf "%s%s %s -> %s (%s in use)", sep, $9, $7, $5, $3; sep = ", " }' || true)
  if [ "$rc" = 124 ]; then
    verdict="HUNG (no end after ${limit} s)"
  elif [ "$rc" != 0 ] || [ -z "$summary" ] || [ -z "$end" ]; then
    verdict="CRASHED (exit status $rc)"
  fi
  [ "${san:-0}" -gt 0 ] && verdict="${verdict/clean/}SANITIZER REPORTS"
  [ $((${err:-0} + ${exc:-0} + ${asrt:-0})) -gt 0 ] && [ "$verdict" = clean ] && verdict="ERRORS LOGGED"
  [ "$verdict" = clean ] || faults=$((faults + 1))
  printf 'seed %s: game time %s s, battle clock %s s, level %s, score %s, %s | exit %s, sanitizer reports %s, errors %s, exceptions %s, asserts %s, warnings %s, refused lines %s | pools grown: %s | resident %s MB | %s\n' \
    "$s" "${game:-?}" "${clock:-?}" "${level:-?}" "${score:-?}" "$([ "$over" = true ] && echo "defence fell" || echo "held")" \
    "$rc" "${san:-0}" "${err:-?}" "${exc:-?}" "${asrt:-?}" "${warn:-?}" "${ref:-0}" "${pools:-none}" \
    "$([ -n "$kb" ] && echo $((kb / 1024)) || echo '?')" "$verdict" | tee -a "$out/report.txt"
  played=$(awk -v a="$played" -v b="${game:-${clock:-0}}" 'BEGIN { printf "%.3f", a + b }')
  battles=$((battles + 1))
  sanitizer=$((sanitizer + ${san:-0}))
  errors=$((errors + ${err:-0} + ${exc:-0} + ${asrt:-0}))
  warnings=$((warnings + ${warn:-0}))
  refused=$((refused + ${ref:-0}))
  [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
  return 0
}

# Battles still running when the soak is stopped are stopped with it.
# (timeout passes the signal on to its battle.)
trap 'for p in "${running[@]}"; do pkill -TERM -P "$p" 2>/dev/null || true; done; exit 130' INT TERM
echo "soak: ${hours} h of game time on $exe, $jobs battles at a time; logs in $out"
start=$(date +%s)
# Start battles while the finished ones and an hour for each running one fall short of the
# target; then wait for one to end and account for it.
while :; do
  while [ "${#running[@]}" -lt "$jobs" ] &&
    awk -v p="$played" -v r="${#running[@]}" -v t="$target" 'BEGIN { exit !(p + r * 3600 < t) }'; do
    battle "$seed" &
    running[$seed]=$!
    seed=$((seed + 1))
  done
  [ "${#running[@]}" -eq 0 ] && break
  wait -n || true
  for s in "${!running[@]}"; do
    if [ -f "$out/$s.rc" ]; then
      report "$s"
      unset "running[$s]"
    fi
  done
done

elapsed=$(($(date +%s) - start))
printf 'soak: %s battles, %s s of game time (%.2f h) in %d min of wall time; %d with faults, sanitizer reports %d, errors logged %d, warnings %d, refused lines %d; largest resident memory at an end %d MB\n' \
  "$battles" "$played" "$(awk -v p="$played" 'BEGIN { print p / 3600 }')" $((elapsed / 60)) "$faults" "$sanitizer" \
  "$errors" "$warnings" "$refused" $((peak / 1024)) | tee -a "$out/report.txt"
[ "$faults" -eq 0 ]
