#!/usr/bin/env bash
# Sets up, builds and starts the desktop client against the local test server.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target client
exec build/client "$@"
