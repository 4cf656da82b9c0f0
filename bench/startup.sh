#!/usr/bin/env bash
# Start-up of the installer to its window shown, against an empty Win32 window program under the
# same Wine (the x86-64 builds of both: 32-bit code runs only emulated on these machines), and the
# product's size without its payload (the 32-bit program file less the checked payload archive it
# carries byte for byte).
#   bench/startup.sh [runs] [test build] [product build]   (defaults: 21, build/x86_64, build/i686)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$here/scripts/env.sh"
. "$here/scripts/display.sh"
velkaro_display
runs=${1:-21}
build=${2:-$here/build/x86_64}
product=${3:-$here/build/i686}
windows() { printf 'Z:%s' "${1//\//\\}"; }
for file in "$build/bench/startup_bench.exe" "$build/bench/startup_empty_window.exe" "$build/Velkaro安装程序.exe"; do
  [ -f "$file" ] || { echo "no $file: build the x86_64 preset first" >&2; exit 1; }
done
"$WINESERVER" -p 60 || true  # one wineserver for all runs, as a user's session has
"$WINELOADER" "$build/bench/startup_bench.exe" "$runs" \
  "$(windows "$build/Velkaro安装程序.exe")" "Velkaro安装程序" \
  "$(windows "$build/bench/startup_empty_window.exe")" "空窗口" | tail -1

exe="$product/Velkaro安装程序.exe"
payload="$product/payload/payload.zip"
if [ -f "$exe" ] && [ -f "$payload" ]; then
  total=$(stat -c %s "$exe")
  carried=$(stat -c %s "$payload")
  echo "product: $total bytes, payload archive $carried bytes, without payload $((total - carried)) bytes"
else
  echo "no $exe or $payload: build the i686 preset first" >&2
fi
