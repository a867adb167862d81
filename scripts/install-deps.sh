#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when any is missing.
# firebird3.0-server brings the server binary the shared-server tests start privately; librsvg2-bin
# renders the icon, desktop-file-utils checks the menu entry, dpkg-dev lets CPack find the .deb's dependencies
# and file lets it tell the programs among the installed files. tests/install/check-deps.sh checks that
# this list covers every program the tests run.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl1-mesa-dev
      firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils fonts-liberation
      librsvg2-bin desktop-file-utils dpkg-dev file)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Installing them needs root: run this script as root, or install sudo, or ask an administrator to run" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
  echo "Missing Debian packages: ${missing[*]} (installing them with sudo)" >&2
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
