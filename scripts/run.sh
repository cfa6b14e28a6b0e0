#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on its embedded
# database in the default data folder (or the one given with --database PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec "${BUILD_DIR:-build}/app/qzsell" "$@"
