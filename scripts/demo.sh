#!/usr/bin/env bash
# Installs what is missing, builds what the demo runs, starts the demo host on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The host and the module (with the platform library they share); tests and benchmarks are not needed.
bash scripts/build.sh torqa-host compragado
exec "${BUILD_DIR:-build}/src/host/torqa-host" "$@"
