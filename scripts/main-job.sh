#!/usr/bin/env bash
# The main job: for now the bounds-checked benchmark, side by side with the C library.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/default/bench/bench_bounds_checked_memory
if [ ! -x "$bench" ]; then
  echo "nothing to run yet: $bench is not built" >&2
  exit 1
fi
exec "$bench" --benchmark_min_time=0.05
