#!/usr/bin/env bash
# Runs one test command that starts the 32-bit program. Where qemu runs that program, qemu itself
# now and then dies on a signal of its own ("uncaught target signal"): that is no fault of the
# program, so such a run is tried once more and the retry written down. A second crash fails.
#   retry_emulator_crash.sh RETRY_LOG NAME COMMAND...
set -uo pipefail
log=$1 name=$2
shift 2
ulimit -c 0  # qemu would leave a core file in the working folder
for attempt in 1 2; do
  output=$(mktemp)
  "$@" 2>&1 | tee "$output"
  status=${PIPESTATUS[0]}
  if [ "$status" = 0 ] || ! grep -q 'uncaught target signal' "$output"; then
    rm -f "$output"
    exit "$status"
  fi
  rm -f "$output"
  if [ $attempt = 1 ]; then
    echo "$name: the emulator crashed; trying once more"
    echo "$name: emulator crash, retried" >> "$log"
  else
    echo "$name: the emulator crashed again"
    echo "$name: emulator crashed again on the retry" >> "$log"
  fi
done
exit 1
