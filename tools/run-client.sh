#!/usr/bin/env bash
# Sets up, builds and starts the desktop client against the local test server.
# Usage: tools/run-client.sh [CLIENT FLAG]...   (tools/run-client.sh --help lists them)
# GAME_PORT and HTTP_PORT choose the test server's ports (7001 and 18080, the client's
# defaults), so two runs side by side need two of each.
set -euo pipefail
cd "$(dirname "$0")/.."

# The client's flags, checked here so that a mistyped one is named at once and not after
# the build (the command-line test keeps these lists equal to the client's --help).
switches="--headless --paced --outline-names --help -h"
value_flags="--screenshot --frames --writable --server --backend --input --frame-log --download-url
  --server-host --server-port --backend-host --backend-port --login-backend-url --test-login-key --test-device-id"
offscreen=no help=no
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  a="${args[$i]}" flag="${args[$i]%%=*}"
  if [[ " $switches " == *" $a "* ]]; then
    case "$a" in --headless) offscreen=yes ;; --help|-h) help=yes ;; esac
  elif [[ " $(echo $value_flags) " == *" $flag "* ]]; then
    # The value after '=', or the next argument.
    if [ "$flag" = "$a" ]; then
      if [ $((i + 1)) -ge ${#args[@]} ]; then
        echo "run-client: $a needs a value (tools/run-client.sh --help lists the flags)" >&2
        exit 2
      fi
      i=$((i + 1))
    fi
    [ "$flag" = --screenshot ] && offscreen=yes
  else
    echo "run-client: unknown flag $a (tools/run-client.sh --help lists the flags)" >&2
    exit 2
  fi
done

# Without a display only the offscreen runs make sense; say so before a long build.
if [ "$offscreen" = no ] && [ "$help" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-client: no display; for a picture use --headless --frames N --screenshot FILE, or tools/screenshots.sh OUT_DIR" >&2
  exit 2
fi

game_port="${GAME_PORT:-7001}"
http_port="${HTTP_PORT:-18080}"
for p in "GAME_PORT=$game_port" "HTTP_PORT=$http_port"; do
  if ! [[ "${p#*=}" =~ ^[1-9][0-9]{0,4}$ ]] || [ "${p#*=}" -gt 65535 ]; then
    echo "run-client: $p is no port 1 to 65535" >&2
    exit 2
  fi
done

# Runs side by side share the build folder: one builds at a time.
mkdir -p build
(
  flock 9
  tools/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target client devserver
) 9>build/.run-client.lock
if [ "$help" = yes ]; then exec build/client --help; fi

# The local test server listens on loopback only and stops with the client.
log="$(mktemp -t devserver.XXXXXX.log)"
build/devserver --game-port "$game_port" --http-port "$http_port" >"$log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true; rm -f "$log"' EXIT
# shellcheck source=tools/devserver-wait.sh
source tools/devserver-wait.sh
wait_for_devserver run-client "$devserver_pid" "$log" || exit 1
echo "run-client: test server on 127.0.0.1:$game_port and :$http_port (log: $log)" >&2
build/client --server-port="$game_port" --backend-port="$http_port" "$@"
