#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (on the embedded database by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tallyhawk tallyhawk-cli
exec ./build/src/app/tallyhawk "$@"
