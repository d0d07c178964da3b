#!/usr/bin/env bash
# Sets up, builds and starts the desktop client against the local test server.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target client devserver
# Without a display only the offscreen runs make sense; say so rather than wait.
offscreen=no
for a in "$@"; do
  case "$a" in --headless|--screenshot|--screenshot=*) offscreen=yes ;; esac
done
if [ "$offscreen" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-client: no display; for pictures use --headless --frames N --screenshot FILE, or tools/screenshots.sh OUT_DIR" >&2
  exit 2
fi
# The local test server listens on loopback only and stops with the client.
build/devserver --game-port 7001 --http-port 18080 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true' EXIT
sleep 0.5
build/client --server-port=7001 --backend-port=18080 "$@"
