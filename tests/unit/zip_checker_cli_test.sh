#!/bin/sh
# The build-time checker accepts the stand-in archive and refuses a truncated one, naming the rule.
#   zip_checker_cli_test.sh CHECK_PAYLOAD STANDIN.zip
set -u
checker=$1 good=$2
broken=$(mktemp)
trap 'rm -f "$broken"' EXIT
"$checker" "$good" || { echo "FAIL: the stand-in archive was refused"; exit 1; }
head -c 4000 "$good" > "$broken"
if message=$("$checker" "$broken" 2>&1); then
  echo "FAIL: a truncated archive passed the checker"
  exit 1
fi
case $message in
  *"refused: it breaks rule 0"*) echo "refused as expected: $message" ;;
  *) echo "FAIL: unexpected refusal: $message"; exit 1 ;;
esac
