#!/usr/bin/env bash
# Extraction speed and memory: ExtractArchive under Wine against Info-ZIP's `unzip -o`, natively,
# on the same archives on the same disk. The archives are made by the benchmark program itself.
#   bench/extract.sh [build folder]      (default build/x86_64; the x86-64 test build has the program)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$here/scripts/env.sh"
build=${1:-$here/build/x86_64}
bench="$build/bench/extract_bench.exe"
[ -f "$bench" ] || { echo "no $bench: build the x86_64 preset first" >&2; exit 1; }
runs=5
work=$(mktemp -d /tmp/extract-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
windows() { printf 'Z:%s' "${1//\//\\}"; }
"$WINESERVER" -p 60 || true  # one wineserver for all runs: process start-up stays out of the picture

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Peak resident memory in kB of a command, from GNU time.
peak() { /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1; cat "$work/peak"; }
# Wall time in ms of a command.
wall() { local start end; start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N); echo $(( (end - start) / 1000000 )); }

for scale in 1 4; do
  zip="$work/payload$scale.zip"
  "$WINELOADER" "$bench" make "$(windows "$zip")" "$scale" | sed "s/^/scale $scale: /"
  inside=() ; wine_wall=() ; unzip_wall=()
  for run in $(seq $runs); do
    rm -rf "$work/wine" "$work/unzip"
    inside+=("$("$WINELOADER" "$bench" run "$(windows "$zip")" "$(windows "$work/wine")" | sed -n 's/.*, \(.*\) ms/\1/p')")
    rm -rf "$work/wine"
    wine_wall+=("$(wall "$WINELOADER" "$bench" run "$(windows "$zip")" "$(windows "$work/wine")")")
    unzip_wall+=("$(wall unzip -o -q "$zip" -d "$work/unzip")")
  done
  diff -rq "$work/wine" "$work/unzip" >/dev/null || { echo "the two extractions differ" >&2; exit 1; }
  rm -rf "$work/wine" "$work/unzip"
  wine_peak=$(peak "$WINELOADER" "$bench" run "$(windows "$zip")" "$(windows "$work/wine")")
  unzip_peak=$(peak unzip -o -q "$zip" -d "$work/unzip")
  in_ms=$(printf '%s\n' "${inside[@]}" | median)
  ww_ms=$(printf '%s\n' "${wine_wall[@]}" | median)
  uz_ms=$(printf '%s\n' "${unzip_wall[@]}" | median)
  echo "scale $scale: ExtractArchive ${in_ms} ms inside the program, ${ww_ms} ms with Wine's process start;" \
       "unzip -o ${uz_ms} ms; ratio $(awk -v a="$in_ms" -v b="$uz_ms" 'BEGIN { printf "%.2f", a / b }')" \
       "(with start-up $(awk -v a="$ww_ms" -v b="$uz_ms" 'BEGIN { printf "%.2f", a / b }'))"
  echo "scale $scale: peak resident memory: Wine process ${wine_peak} kB, unzip ${unzip_peak} kB (medians of $runs runs for times)"
done
