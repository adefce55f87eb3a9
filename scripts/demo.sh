#!/usr/bin/env bash
# Installs what is missing, builds what the demo runs, starts the demo host on the embedded demo database.
# The outside services the demo database points at (order webhook receiver, monitoring service) run on this
# workstation for as long as the host does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The host and the module (with the platform library they share); tests and benchmarks are not needed.
bash scripts/build.sh torqa-host compragado
peers=()
trap 'for p in "${peers[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
python3 scripts/webhook-peer.py >/dev/null 2>&1 &
peers+=($!)
python3 scripts/monitoring-peer.py >/dev/null 2>&1 &
peers+=($!)
"${BUILD_DIR:-build}/src/host/torqa-host" "$@"
