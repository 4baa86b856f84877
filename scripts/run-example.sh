#!/usr/bin/env bash
# Runs the device's command line on the first example: the device's test
# bundle installed, its page started, a command event answered, every event,
# lifecycle step and request printed as it happens. Needs the default preset
# built.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/default/platform/tools/qova-device
if [ ! -x "$cli" ]; then
  echo "not built: $cli (bash scripts/build.sh default)" >&2
  exit 1
fi
exec "$cli" --bundles build/default/bundles -f platform/tools/examples/first-steps.commands
