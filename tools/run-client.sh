#!/usr/bin/env bash
# Sets up, builds and starts the desktop client against the local test server.
# Usage: tools/run-client.sh [--empty-server] [CLIENT FLAG]...   (--help lists them)
# The test server keeps its accounts and roles in writable/devserver/ between runs, so a
# tester's character is still there next time; --empty-server starts it with none.
# GAME_PORT and HTTP_PORT choose the test server's ports (7001 and 18080, the client's
# defaults), so two runs side by side need two of each.
set -euo pipefail
cd "$(dirname "$0")/.."

# The client's flags, checked here so that a mistyped one is named at once and not after
# the build (the command-line test keeps these lists equal to the client's --help).
switches="--headless --paced --outline-names --help -h"
value_flags="--screenshot --frames --writable --server --backend --input --frame-log --download-url
  --server-host --server-port --backend-host --backend-port --login-backend-url --test-login-key --test-device-id"
offscreen=no help=no headless=no script=no stepped=no data_start=kept
# The script's own switch, taken out before the client sees the flags.
args=()
for a in "$@"; do
  if [ "$a" = --empty-server ]; then data_start=empty; else args+=("$a"); fi
done
set -- "${args[@]+"${args[@]}"}"
for ((i = 0; i < ${#args[@]}; i++)); do
  a="${args[$i]}" flag="${args[$i]%%=*}"
  if [[ " $switches " == *" $a "* ]]; then
    case "$a" in --headless) offscreen=yes headless=yes ;; --help|-h) help=yes ;; esac
  elif [[ " $(echo $value_flags) " == *" $flag "* ]]; then
    # The value after '=', or the next argument.
    if [ "$flag" = "$a" ]; then
      if [ $((i + 1)) -ge ${#args[@]} ]; then
        echo "run-client: $a needs a value (tools/run-client.sh --help lists the flags)" >&2
        exit 2
      fi
      i=$((i + 1))
    fi
    case "$flag" in
      --screenshot) offscreen=yes stepped=yes ;;
      --frames) stepped=yes ;;
      --input) script=yes ;;
    esac
  else
    echo "run-client: unknown flag $a (tools/run-client.sh --help lists the flags)" >&2
    exit 2
  fi
done

# A headless run in real time ends only when the player quits or the server goes; with
# nobody to log in it would wait 30 s on the login screen and end as if no server answered.
if [ "$headless" = yes ] && [ "$script" = no ] && [ "$stepped" = no ] && [ "$help" = no ]; then
  echo "run-client: --headless without --input: nobody logs in, so the run would only wait on the login screen;" \
       "give --input SCRIPT (the scripts of tools/screenshots/ log in) or --frames N" >&2
  exit 2
fi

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

# The local test server listens on loopback only and stops with the client; its accounts
# and roles stay in writable/devserver/ for the next run.
log="$(mktemp -t devserver.XXXXXX.log)"
build/devserver --game-port "$game_port" --http-port "$http_port" --data writable/devserver \
  --data-start "$data_start" >"$log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true; rm -f "$log"' EXIT
# shellcheck source=tools/devserver-wait.sh
source tools/devserver-wait.sh
wait_for_devserver run-client "$devserver_pid" "$log" || exit 1
echo "run-client: test server on 127.0.0.1:$game_port and :$http_port (log: $log)" >&2
build/client --server-port="$game_port" --backend-port="$http_port" "$@"
