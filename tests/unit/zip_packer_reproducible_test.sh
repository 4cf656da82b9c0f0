#!/bin/sh
# The packer gives the same bytes from the same sources: packing again matches the build's archive.
#   zip_packer_reproducible_test.sh PACK_PAYLOAD BUILT.zip PAYLOAD_SOURCES G.EXE VELKARO.EXE
set -u
packer=$1 built=$2 sources=$3 g=$4 velkaro=$5
again=$(mktemp)
trap 'rm -f "$again"' EXIT
cd "$sources" || exit 1
"$packer" "$again" bangzhu.txt "$g" s/banben.ini s/m.txt "$velkaro" || { echo "FAIL: the packer failed"; exit 1; }
cmp "$built" "$again" || { echo "FAIL: packing the same sources again gave other bytes"; exit 1; }
echo "same $(wc -c < "$again") bytes"
