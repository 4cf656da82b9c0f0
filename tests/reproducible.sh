#!/usr/bin/env bash
# Two builds of the same sources in two different folders must give byte-identical program files
# (no link timestamp, build paths mapped away). Builds the 32-bit product twice, compares, cleans up.
#   tests/reproducible.sh        (about a minute; run by hand, not by ctest: it would load the machine)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
folders=(build/reproducible-a build/reproducible-b)
trap 'rm -rf "${folders[@]}"' EXIT
for folder in "${folders[@]}"; do
  rm -rf "$folder"
  cmake -S . -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVELKARO_TESTS=OFF >/dev/null
  cmake --build "$folder" >/dev/null
done
a="${folders[0]}/Velkaro安装程序.exe" b="${folders[1]}/Velkaro安装程序.exe"
if cmp -s "$a" "$b"; then
  echo "reproducible: both builds give the same $(stat -c %s "$a") bytes ($(sha256sum "$a" | cut -c1-16))"
else
  echo "NOT reproducible: the two program files differ at $(cmp "$a" "$b" | head -1)" >&2
  exit 1
fi
