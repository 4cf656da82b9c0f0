# Sourced by the other scripts: where things live and how Wine is run.
VELKARO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export VELKARO_ROOT
export VELKARO_DEPS="$VELKARO_ROOT/build/deps"
# VELKARO_WINEPREFIX lets a second worker on the same checkout keep a prefix of its own.
export WINEPREFIX="${VELKARO_WINEPREFIX:-$VELKARO_ROOT/build/wineprefix}"
# wine64's own loader: once wine32 is installed /usr/bin/wine would pick the 32-bit one.
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
# No shortcuts or menus leak to the host; no Mono/Gecko prompts in a fresh prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# Code page 936, so the program's GBK texts and file names read as Chinese (once setup has made
# the locale; before that, setting it would only make every tool complain).
if locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then export LC_ALL=zh_CN.UTF-8; fi

# True when this machine runs 32-bit x86 programs, itself or through an emulator in binfmt_misc.
velkaro_runs_32bit() {
  local probe ok=1
  probe=$(mktemp)
  # A 93-byte 32-bit ELF program that only calls exit(0).
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' > "$probe"
  chmod +x "$probe"
  (exec "$probe") >/dev/null 2>&1 && ok=0
  rm -f "$probe"
  return $ok
}
