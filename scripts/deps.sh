#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need, and any named on the command line
# (CI adds its own). Safe to run again.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev libsqlite3-dev libpq-dev postgresql libssl-dev libxlsxwriter-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      poppler-utils xvfb xauth fonts-dejavu-core python3 "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
