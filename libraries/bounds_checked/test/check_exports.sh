#!/usr/bin/env bash
# Compares the C functions a variant of the library exports with the lists in
# an exports directory. Each list holds one symbol per line, optionally
# followed by the variants that have it (none listed: every variant); blank
# lines and lines starting with '#' are skipped.
# Usage: check_exports.sh <library.so> <variant> <exports dir>
set -euo pipefail
lib=$1
variant=$2
dir=$3

expected=$(awk -v variant="$variant" '
  /^[[:space:]]*(#|$)/ { next }
  NF == 1 { print $1; next }
  { for (i = 2; i <= NF; i++) if ($i == variant) { print $1; next } }
' "$dir"/*.txt | sort)
# Defined text symbols only: the exported functions.
actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TiW]$/ { print $3 }' | sort)

missing=$(comm -23 <(echo "$expected") <(echo "$actual") | sed '/^$/d')
stray=$(comm -13 <(echo "$expected") <(echo "$actual") | sed '/^$/d')
duplicated=$(echo "$expected" | uniq -d)
status=0
if [ -n "$missing" ]; then
  echo "missing from $variant:" $missing
  status=1
fi
if [ -n "$stray" ]; then
  echo "stray in $variant:" $stray
  status=1
fi
if [ -n "$duplicated" ]; then
  echo "listed twice:" $duplicated
  status=1
fi
[ $status -eq 0 ] && echo "$variant exports $(echo "$actual" | wc -l) functions, as listed"
exit $status
