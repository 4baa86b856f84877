#!/usr/bin/env bash
# The main job: the device's command line runs the kit bundle's main ability,
# sends it one command and prints what comes back. Needs the default preset
# built.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/default/platform/tools/qova-device
if [ ! -x "$cli" ]; then
  echo "not built: $cli (bash scripts/build.sh default)" >&2
  exit 1
fi
exec "$cli" --bundles build/default/bundles -f platform/tools/examples/kit-main-ability.commands
