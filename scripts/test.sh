#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks),
# and runs every test offscreen: first on SQLite files, then again on a
# throw-away PostgreSQL cluster started here. JOBS=N builds and tests with N
# jobs in place of one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300)

# The server pass runs every test program the build made (tests/<folder>/test_<folder>).
SERVER_TESTS=()
for t in "$BUILD_DIR"/tests/*/test_*; do
  [ -f "$t" ] && [ -x "$t" ] && SERVER_TESTS+=("${t#"$BUILD_DIR"/tests/}")
done

# pg_virtualenv (postgresql-common) makes a temporary cluster (-t: in a temporary
# folder, also as root, so that runs never share one) as whoever runs
# it (root included), exports PGHOST/PGPORT/PGUSER/PGPASSWORD and drops the
# cluster when the command ends.
export BUILD_DIR
export SERVER_LIST="${SERVER_TESTS[*]}"
pg_virtualenv -t sh -c '
  set -e
  psql -qc "CREATE DATABASE qztest" >/dev/null
  export QZ_TEST_DATABASE="postgresql://${PGUSER}@${PGHOST}:${PGPORT}/qztest"
  echo "Second pass on $QZ_TEST_DATABASE"
  status=0
  for t in $SERVER_LIST; do
    if ! out=$("$BUILD_DIR/tests/$t" --gtest_brief=1 2>&1); then
      printf "%s\n" "$out"
      echo "FAILED on the server: $t"
      status=1
    else
      echo "passed on the server: $t: $(printf "%s\n" "$out" | grep -E "^\[  (PASSED|SKIPPED) +\] [0-9]+ test" | tr -s " \n" " ")"
    fi
  done
  exit $status
'
