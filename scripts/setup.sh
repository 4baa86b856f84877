#!/usr/bin/env bash
# Installs every package the build and the tests need (Debian 12, as root).
# With --if-needed it does nothing when all of them are installed already.
set -euo pipefail

PACKAGES=(
  build-essential g++ gcc cmake ninja-build pkg-config binutils
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev
)

missing() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

if [ "${1:-}" = "--if-needed" ] && [ -z "$(missing)" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
