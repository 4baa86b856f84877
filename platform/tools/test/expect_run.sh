#!/usr/bin/env bash
# expect_run.sh STATUS PATTERN -- COMMAND...: runs COMMAND and checks its exit
# status and that its output (both streams) matches the extended regex PATTERN.
set -u
want=$1
pattern=$2
shift 3
out=$("$@" 2>&1)
got=$?
printf '%s\n' "$out"
if [ "$got" -ne "$want" ]; then
  echo "expected exit status $want, got $got" >&2
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$out"; then
  echo "output does not match: $pattern" >&2
  exit 1
fi
