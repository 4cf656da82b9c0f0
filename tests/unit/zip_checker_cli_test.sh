#!/bin/sh
# The build-time checker accepts the stand-in archive and refuses a truncated one and one whose
# data is damaged, naming the rule.
#   zip_checker_cli_test.sh CHECK_PAYLOAD STANDIN.zip
set -u
checker=$1 good=$2
broken=$(mktemp)
trap 'rm -f "$broken"' EXIT
"$checker" "$good" || { echo "FAIL: the stand-in archive was refused"; exit 1; }

# Little-endian 16-bit field of the archive at a byte offset.
field16() { od -An -tu2 -j "$1" -N2 "$good" | tr -d ' '; }

expect_refused() {
  if message=$("$checker" "$broken" 2>&1); then
    echo "FAIL: $1 passed the checker"
    exit 1
  fi
  case $message in
    *"refused: it breaks rule 0"*) echo "refused as expected: $message" ;;
    *) echo "FAIL: unexpected refusal of $1: $message"; exit 1 ;;
  esac
}

head -c 4000 "$good" > "$broken"
expect_refused "a truncated archive"

# The second entry's data follows the first entry's header, name, extra fields and data; its
# first byte made a final deflate block of the reserved type.
second=$((30 + $(field16 26) + $(field16 28) + $(od -An -tu4 -j 18 -N4 "$good" | tr -d ' ')))
data=$((second + 30 + $(field16 $((second + 26))) + $(field16 $((second + 28)))))
cp "$good" "$broken"
printf '\007' | dd of="$broken" bs=1 seek="$data" conv=notrunc status=none
expect_refused "an archive with a damaged deflate stream"
