#!/usr/bin/env bash
# Starts the converter simulator on a pseudo-terminal and the program pointed at it.
set -euo pipefail
build=${1:-build}
log=$(mktemp -t converter-sim.XXXXXX.log)
"$build/converter-sim" --print-path >"$log.path" 2>"$log" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$log.path" ] && break; sleep 0.1; done
dev=$(head -n1 "$log.path" 2>/dev/null || true)
echo "converter simulator on ${dev:-?} (log: $log)"
LORVEX4_COM1=${dev:-/dev/null} LORVEX4_COM2=${dev:-/dev/null} "$build/lorvex4"
