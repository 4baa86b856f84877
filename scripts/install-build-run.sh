#!/usr/bin/env bash
# Installs what the build needs, builds the optimised preset and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
exec bash scripts/main-job.sh
