#!/usr/bin/env bash
# Short libFuzzer run: fuzz-smoke.sh <fuzzer> <corpus dir> <seed dir> <seconds>
# A single input may take up to a minute on a loaded machine (a long-double
# conversion at a precision of tens of thousands under the sanitizers).
set -euo pipefail
fuzzer=$1 corpus=$2 seeds=$3 seconds=$4
mkdir -p "$corpus"
dirs=("$corpus")
[ -d "$seeds" ] && dirs+=("$seeds")
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=60 \
  -print_final_stats=1 -artifact_prefix="$corpus/../" "${dirs[@]}"
