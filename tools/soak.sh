#!/usr/bin/env bash
# Soak: randomized days of the whole program (the test Day/Day.* of test_e2e) across seeds, on
# all cores, until HOURS simulated hours have run. Each seed is a day of MINUTES simulated
# minutes; a line after every seed tells the hours done, the seeds passed and failed. At the end
# the failing seeds are listed with the command that replays each alone; the run fails when any
# seed failed. Each seed's output is kept in BUILD/soak/seed-<n>.log.
#
#   tools/soak.sh BUILD HOURS [MINUTES] [JOBS] [FIRST_SEED]
set -u
build=${1:?build folder}
hours=${2:?simulated hours}
minutes=${3:-30}
jobs=${4:-$(nproc)}
first=${5:-1000}
binary=$build/test_e2e
[ -x "$binary" ] || { echo "soak: $binary is missing (build first)" >&2; exit 2; }
binary=$(cd "$(dirname "$binary")" && pwd)/test_e2e

seeds=$(awk -v h="$hours" -v m="$minutes" 'BEGIN { n = h * 60 / m; s = int(n); if (s < n) s++; if (s < 1) s = 1; print s }')
last=$((first + seeds - 1))
out=$build/soak
rm -rf "$out"
mkdir -p "$out"
echo "soak: $hours simulated hours as $seeds days of $minutes minutes (seeds $first-$last), $jobs at a time"

export SOAK_BINARY=$binary SOAK_OUT=$out SOAK_MINUTES=$minutes
started=$(date +%s)
passed=0
failed=0
failures=()
# A day that hangs is ended after 20 minutes of real time.
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '
  LORVEX_DAY_SEED={} LORVEX_DAY_MINUTES=$SOAK_MINUTES QT_QPA_PLATFORM=offscreen \
    timeout 1200 "$SOAK_BINARY" --gtest_filter="Day/Day.*" >"$SOAK_OUT/seed-{}.log" 2>&1
  echo "$? {}"' |
{
  while read -r rc seed; do
    if [ "$rc" = 0 ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      failures+=("$seed")
    fi
    done_hours=$(awk -v n=$((passed + failed)) -v m="$minutes" 'BEGIN { printf "%.2f", n * m / 60 }')
    echo "soak: $done_hours of $hours simulated hours, $passed seeds passed, $failed failed ($(( $(date +%s) - started )) s)"
  done
  if [ "$failed" -gt 0 ]; then
    echo "soak: failing seeds (output in $out/seed-<n>.log):"
    for seed in $(printf '%s\n' "${failures[@]}" | sort -n); do
      echo "  seed $seed: LORVEX_DAY_SEED=$seed LORVEX_DAY_MINUTES=$minutes QT_QPA_PLATFORM=offscreen $binary --gtest_filter='Day/Day.*'"
    done
    exit 1
  fi
  echo "soak: every seed passed"
}
