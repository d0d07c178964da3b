#!/usr/bin/env bash
# tools/soak.sh fails on each fault it is meant to catch: a client that crashes, a client
# that hangs (stopped, so its frame log stops growing) and a test server that dies, each
# injected 20 s into a one-minute run. The three runs go side by side on ports of their
# own from GAME_PORT and HTTP_PORT (7061 and 18161) up. Takes about a minute of real time,
# so it is not part of the test suite; CI runs it after the soak.
# Usage: tests/commands/soak_faults_test.sh [BUILD_DIR]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
game_port="${GAME_PORT:-7061}" http_port="${HTTP_PORT:-18161}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# FAULT | TEXT THE FAILURE HOLDS
cases=(
  "crash|soak: fighter ended after"
  "hang|soak: fighter drew no frame for"
  "server|soak: the test server ended after"
)
runs=()
for i in "${!cases[@]}"; do
  fault="${cases[$i]%%|*}"
  GAME_PORT=$((game_port + i)) HTTP_PORT=$((http_port + i)) SOAK_FAULT="$fault:20" \
    "$root/tools/soak.sh" 1 "$build" >"$work/$fault.log" 2>&1 &
  runs+=($!)
done
failed=0
for i in "${!cases[@]}"; do
  fault="${cases[$i]%%|*}" text="${cases[$i]#*|}"
  rc=0
  wait "${runs[$i]}" || rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "^$text" "$work/$fault.log"; then
    echo "FAIL: soak with a $fault at 20 s: exit $rc (want 1), its lines:" >&2
    grep '^soak' "$work/$fault.log" >&2
    failed=1
  fi
done
exit "$failed"
