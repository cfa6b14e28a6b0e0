#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not its tests and
# benchmarks) and starts it on the database of the settings, or the one given
# with --database PATH. The program is build/app/qzsell. JOBS=N builds with N
# jobs in place of one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target qzsell
exec "$BUILD_DIR/app/qzsell" "$@"
