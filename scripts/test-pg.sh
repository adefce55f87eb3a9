#!/usr/bin/env bash
# Runs the tests that run on PostgreSQL against a throw-away cluster (scripts/pg-cluster.sh), stopped and
# removed again whatever the outcome. Builds first when the build dir has no tests yet.
#   bash scripts/test-pg.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash scripts/deps.sh
[ -f "$BUILD_DIR/CTestTestfile.cmake" ] || bash scripts/build.sh
cluster=$(bash scripts/pg-cluster.sh start) # a failed start stops the script here
eval "$cluster"
trap 'bash scripts/pg-cluster.sh stop "$PG_CLUSTER_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen ERP_TEST_PG
# The cases written for both drivers; the rest of the suite still runs on SQLite only.
ctest --test-dir "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --output-on-failure -R '^Postgres'
