#!/usr/bin/env bash
# The main job: the device's command line on the first example.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/run-example.sh
