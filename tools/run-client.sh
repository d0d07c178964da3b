#!/usr/bin/env bash
# Sets up, builds and starts the desktop client against the local test server.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target client devserver
# The local test server listens on loopback only and stops with the client.
build/devserver --game-port 7001 --http-port 18080 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true' EXIT
sleep 0.5
build/client --server-port=7001 --backend-port=18080 "$@"
