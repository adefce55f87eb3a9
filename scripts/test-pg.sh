#!/usr/bin/env bash
# Runs the suite on PostgreSQL against a throw-away cluster (scripts/pg-cluster.sh), stopped and removed
# again whatever the outcome: every test executable that opens the ERP test database (it links
# ErpTestDatabase or PgTestDatabase), with ERP_TEST_DRIVER=postgresql. Left out: the cases labelled
# sqlite_only (the SQLite files' own behaviour, see SQLITE_ONLY in cmake/Erp.cmake) and the cases listed in
# tests/postgresql-known-failures.txt. Then the benchmarks' PostgreSQL cases, once each. Builds first when
# the build dir has no tests yet.
#   bash scripts/test-pg.sh                 # the run CI makes
#   PG_ONLY_KNOWN=1 bash scripts/test-pg.sh # only the listed failures, to see which pass by now
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
KNOWN=tests/postgresql-known-failures.txt
bash scripts/deps.sh
[ -f "$BUILD_DIR/CTestTestfile.cmake" ] || bash scripts/build.sh

# Each executable's cases carry its name as a label (erp_add_test).
executables=()
while read -r exe; do
  # grep reads all of nm's output (no -q): an early exit would fail the pipe under pipefail
  nm -C "$exe" 2>/dev/null | grep -E 'erp::test::(Erp|Pg)TestDatabase::(Erp|Pg)TestDatabase\(\)' >/dev/null &&
    executables+=("$(basename "$exe")")
done < <(ctest --test-dir "$BUILD_DIR" -N -V | sed -n 's/^[0-9]*: Test command: \([^ ]*\).*/\1/p' | sort -u)
[ ${#executables[@]} -gt 0 ] || { echo "Nenhum executável de teste usa o banco de testes." >&2; exit 1; }
labels="^($(IFS='|'; echo "${executables[*]}"))\$"

# The listed cases as one regular expression: the name up to the first blank, "*" for any text.
known=$(sed -e 's/#.*//' -e 's/[[:space:]].*//' -e '/^$/d' "$KNOWN" |
  sed -e 's/[][\.^$+?(){}|]/\\&/g' -e 's/\*/.*/g' -e 's/.*/^&$/' | paste -sd'|' -)
selection=(-L "$labels" -LE '^sqlite_only$')
if [ -n "${PG_ONLY_KNOWN:-}" ]; then
  selection+=(-R "${known:-^$}")
elif [ -n "$known" ]; then
  selection+=(-E "$known")
fi

cluster=$(bash scripts/pg-cluster.sh start) # a failed start stops the script here
eval "$cluster"
trap 'bash scripts/pg-cluster.sh stop "$PG_CLUSTER_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen ERP_TEST_PG ERP_TEST_DRIVER=postgresql
status=0
ctest --test-dir "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --output-on-failure "${selection[@]}" || status=$?

# The benchmarks' PostgreSQL cases, each run once on small tables, so that none breaks unseen.
for bench in db_bench save_bench list_bench; do
  exe="$BUILD_DIR/bench/$bench"
  [ -x "$exe" ] || continue
  if ! ERP_BENCH_PG=$ERP_TEST_PG ERP_BENCH_SMOKE=1 "$exe" --benchmark_filter=postgresql \
    --benchmark_min_time=0 --benchmark_repetitions=1 >"$PG_CLUSTER_DIR/$bench.log" 2>&1; then
    cat "$PG_CLUSTER_DIR/$bench.log"
    echo "$bench falhou no PostgreSQL."
    status=1
  fi
done
exit $status
