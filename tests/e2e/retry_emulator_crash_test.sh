#!/usr/bin/env bash
# The retry wrapper of the 32-bit runs: an emulator crash is tried once more and written down; a
# second crash, or a failure of the test itself, is not hidden.
#   retry_emulator_crash_test.sh WRAPPER
set -u
wrapper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in test command: each run takes the next outcome from its list (crash, fail, pass).
cat > "$work/run" <<'SCRIPT'
#!/usr/bin/env bash
outcomes=$1 count=$2
n=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$n" > "$count"
case $(echo "$outcomes" | cut -d, -f"$n") in
  crash) echo "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" >&2; exit 139 ;;
  fail) echo "a test failed"; exit 1 ;;
  *) exit 0 ;;
esac
SCRIPT
chmod +x "$work/run"
failures=0
# outcomes of the runs | expected exit | runs made | retry lines written
while read -r outcomes status runs logged; do
  rm -f "$work/count" "$work/log"
  "$wrapper" "$work/log" case "$work/run" "$outcomes" "$work/count" >/dev/null 2>&1
  got=$?
  made=$(cat "$work/count")
  lines=$( (cat "$work/log" 2>/dev/null || true) | wc -l)
  if [ "$got" != "$status" ] || [ "$made" != "$runs" ] || [ "$lines" != "$logged" ]; then
    echo "FAIL: $outcomes gave exit $got after $made runs with $lines retry lines;" \
         "expected exit $status after $runs runs with $logged"
    failures=$((failures + 1))
  fi
done <<'CASES'
pass 0 1 0
fail 1 1 0
crash,pass 0 2 1
crash,fail 1 2 1
crash,crash 1 2 2
CASES
[ $failures = 0 ] && echo "all cases as expected"
exit $((failures > 0))
