#!/usr/bin/env bash
# Builds and runs the whole test suite: the optimised build, then the
# ASan+UBSan build (with short fuzz runs), then the concurrency tests under
# ThreadSanitizer. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --if-needed || exit 1

passed=0
failed=0
status=0
run_preset() {
  local preset=$1 log
  log=$(mktemp)
  if ! bash scripts/build.sh "$preset"; then
    echo "build of preset $preset failed"
    status=1
    return
  fi
  ctest --preset "$preset" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || status=1
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  rm -f "$log"
}

for preset in default asan tsan; do
  echo "=== preset $preset"
  run_preset "$preset"
done

echo "total: $passed passed, $failed failed"
exit $status
