#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo host on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec "${BUILD_DIR:-build}/src/host/torqa-host" "$@"
