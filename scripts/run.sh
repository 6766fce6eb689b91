#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.  Until the window
# is built this runs the command-line front end on the window's defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
exec build/cli/newton3-cli solve "$@"
