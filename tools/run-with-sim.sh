#!/usr/bin/env bash
# Starts the converter simulator on a pseudo-terminal and the program pointed at it.
#   tools/run-with-sim.sh BUILD [SIMULATOR SWITCHES...]
# Without switches the simulator runs a lift trip every 30 seconds.
set -euo pipefail
build=${1:-build}
shift || true
sim_args=("$@")
[ ${#sim_args[@]} -gt 0 ] || sim_args=(--trip-every 30)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The program needs a display (X11 or Wayland). Without one: xvfb-run -a make run" >&2
  exit 1
fi
log=$(mktemp -t converter-sim.XXXXXX.log)
"$build/converter-sim" --print-path "${sim_args[@]}" >"$log.path" 2>"$log" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$log.path" ] && break; sleep 0.1; done
dev=$(head -n1 "$log.path" 2>/dev/null || true)
if [ -z "$dev" ]; then
  echo "the converter simulator did not start:" >&2
  cat "$log" >&2
  exit 1
fi
echo "converter simulator on $dev (${sim_args[*]}; log: $log)"
LORVEX4_COM1=$dev LORVEX4_COM2=$dev "$build/lorvex4"
