#!/usr/bin/env bash
# Checks that the README's two commands and the program file it names work as
# it says: both scripts are there, run.sh builds the program alone and starts
# it (asked for its version here), test.sh builds everything, and the program
# file the README names is the one the build made.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
fail() { echo "README: $*" >&2; exit 1; }

for command in ./scripts/run.sh ./scripts/test.sh; do
  grep -qF "    $command" README.md || fail "does not show the command $command"
  [ -x "$command" ] || fail "$command is not an executable script"
done
grep -q -- '--target qzsell' scripts/run.sh || fail "run.sh does not build the program alone"
grep -qE 'cmake --build "\$BUILD_DIR" --parallel "\$\{JOBS:-\$\(nproc\)\}"$' scripts/test.sh || fail "test.sh does not build everything"

program=$(grep -o '\*\*`build/[^`]*`\*\*' README.md | head -n 1 | tr -d '*`')
[ -n "$program" ] || fail "names no program file"
[ -x "$BUILD_DIR/${program#build/}" ] || fail "$program is not what the build made"

version=$("$BUILD_DIR/${program#build/}" --version) || fail "$program --version failed"
[ "$(BUILD_DIR="$BUILD_DIR" ./scripts/run.sh --version 2>/dev/null | tail -n 1)" = "$(printf '%s\n' "$version" | tail -n 1)" ] \
  || fail "run.sh does not start $program"
echo "README: both commands and $program check out"
