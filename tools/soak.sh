#!/usr/bin/env bash
# A long run in the local test server's world: one client hangs up in the field (the
# auto_fight scenario) while two more walk there. The clients run headless at their own
# frame rate until the clock ends the run. Every few seconds each client's resident memory
# is sampled; each client writes its frame times (--frame-log). Prints one summary line;
# fails on a client that ended, a client whose frame log stopped growing (hung), a test
# server that ended, a frame over 0.5 s, more than 20 MB of growth of a client after its
# first minute, or a fighter that killed nothing in the last two minutes.
# Usage: tools/soak.sh MINUTES [BUILD_DIR]
# SOAK_LATENCY=MS[:JITTER] plays through tools/latency_proxy.py: every byte each way late
# by MS milliseconds, give or take up to JITTER (a phone's network).
# SOAK_RESTART=SECONDS kills the test server that far into the run and starts it again;
# the run then also fails unless every client comes back into the game and the fighter
# kills again after the restart (the client's own reconnection at work).
# SOAK_FAULT=KIND:SECONDS injects a fault that the run must fail on, for the test of this
# script: crash (the fighter killed), hang (the fighter stopped) or server (the test
# server killed).
set -euo pipefail
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 MINUTES [BUILD_DIR]" >&2
  exit 2
fi
minutes="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
game_port="${GAME_PORT:-7041}"
http_port="${HTTP_PORT:-18141}"
# A machine shared with other work may stall a client now and then; SOAK_MAX_FRAME_MS
# raises the limit there (the worst frame is reported either way).
max_frame_ms="${SOAK_MAX_FRAME_MS:-500}"
max_growth_kb=$((20 * 1024))
sample_seconds=5
# A client writes a frame-log line every second or so; this long without one is a hang.
stall_seconds="${SOAK_STALL_SECONDS:-10}"
# The fighter must have killed something in this last stretch of the run.
kill_window_seconds=120
fault="${SOAK_FAULT:-}"
if [ -n "$fault" ] && ! [[ "$fault" =~ ^(crash|hang|server):[0-9]+$ ]]; then
  echo "soak: SOAK_FAULT takes crash|hang|server:SECONDS, not '$fault'" >&2
  exit 2
fi
latency="${SOAK_LATENCY:-}"
if [ -n "$latency" ] && ! [[ "$latency" =~ ^[0-9]+(:[0-9]+)?$ ]]; then
  echo "soak: SOAK_LATENCY takes MS or MS:JITTER, not '$latency'" >&2
  exit 2
fi
restart_at="${SOAK_RESTART:-}"
if [ -n "$restart_at" ] && ! [[ "$restart_at" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak: SOAK_RESTART takes SECONDS, not '$restart_at'" >&2
  exit 2
fi
proxy_port="${PROXY_PORT:-$((game_port + 10))}"

work="$(mktemp -d)"
pids=()
cleanup() {
  # A stopped client takes the signal only once it runs on.
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$root"  # layouts, maps and scenarios are found from the source tree

# shellcheck source=tools/devserver-wait.sh
source tools/devserver-wait.sh
# Each run of the test server logs to a file of its own; the checks read them all.
server_logs=()
start_devserver() {
  local log="$work/devserver.${#server_logs[@]}.log"
  server_logs+=("$log")
  "$build/devserver" --game-port "$game_port" --http-port "$http_port" >"$log" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  wait_for_devserver soak "$server_pid" "$log"
}
server_log() { cat "${server_logs[@]}"; }
start_devserver || exit 1

client_port="$game_port"
if [ -n "$latency" ]; then
  jitter=0
  if [[ "$latency" == *:* ]]; then jitter="${latency#*:}"; fi
  : >"$work/proxy.log"
  python3 tools/latency_proxy.py --listen "$proxy_port" --to "127.0.0.1:$game_port" \
    --delay "${latency%%:*}" --jitter "$jitter" 2>"$work/proxy.log" &
  pids+=($!)
  for _ in $(seq 50); do
    grep -q '^latency_proxy: listening' "$work/proxy.log" && break
    sleep 0.1
  done
  grep -q '^latency_proxy: listening' "$work/proxy.log" || { cat "$work/proxy.log" >&2; exit 1; }
  client_port="$proxy_port"
fi

# The clients are in the game by this frame; the frames before (start-up, login and
# the loading of the game scene) are not play, and are left out of the frame check.
playing=400
# The walkers' taps reach this far: past the end of the run at up to 60 frames a second.
frames=$(((minutes * 60 + 120) * 60))

login() {
  cat <<EOF
70 tapname edit_account
72 text $1
74 tapname edit_password
76 text secret
80 tapname btnTestLogin
140 tapname btn_enter
180 tapname btnEnterGame
240 tapname btn_entergame
EOF
}
# A walker taps the ground at the left and at the right of the screen in turn, every
# three seconds, and walks there (an entity under the tap is selected instead).
walk() {
  login "$1"
  awk -v from="$playing" -v end="$frames" \
    'BEGIN { for (f = from; f < end; f += 120) print f, "tap", (f / 120) % 2 ? 250 : 1250, 600 }'
}
names=(fighter walker1 walker2)
login scenario_auto_fight >"$work/fighter.txt"
walk scenario_field_hunter >"$work/walker1.txt"
walk scenario_screenshot_world >"$work/walker2.txt"
clients=()
for name in "${names[@]}"; do
  "$build/client" --server-port="$client_port" --backend-port="$http_port" --writable "$work/$name" \
    --headless --input "$work/$name.txt" --frame-log "$work/$name.frames" \
    >"$work/$name.log" 2>&1 &
  clients+=($!)
  pids+=($!)
done

# The worst frame of a client in play so far, in whole milliseconds, and the frame by
# which it came ("120 4400").
worst() {
  awk -v from="$playing" '$1 > from && $2 > w { w = $2; at = $1 } END { printf "%d %d", w + 0.5, at }' \
    "$work/$1.frames" 2>/dev/null || echo "0 0"
}
fail() {
  echo "soak: $1" >&2
  if [ $# -gt 1 ]; then tail -n 20 "$work/$2.log" >&2; fi
  exit 1
}

# The fighter's kills by the test server's log (its role is named in its scenario).
fighter_role="$(grep -o '"name" *: *"[^"]*"' tools/devserver/scenarios/auto_fight.json | head -n 1 | cut -d'"' -f4)"
fighter_kills() { server_log | grep -c "devserver world: $fighter_role kills " || true; }
# The roles of the clients, by the scenarios they log in with.
roles=("$fighter_role")
for scenario in field_hunter screenshot_world; do
  roles+=("$(grep -o '"name" *: *"[^"]*"' "tools/devserver/scenarios/$scenario.json" | head -n 1 | cut -d'"' -f4)")
done

inject() {
  case "${fault%%:*}" in
    crash) kill -KILL "${clients[0]}" ;;
    hang) kill -STOP "${clients[0]}" ;;
    server) kill -KILL "$server_pid" ;;
  esac
  fault=""
}

restarted_kills=""  # the fighter's kills when the test server was restarted
restart() {
  kill -KILL "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  restarted_kills="$(fighter_kills)"
  start_devserver || fail "the test server did not start again"
  restart_at=""
}

declare -A first last log_size log_since
kills_at=()  # the fighter's kills at each sample, by elapsed seconds
start=$SECONDS
while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
  sleep "$sample_seconds"
  elapsed=$((SECONDS - start))
  if [ -n "$fault" ] && [ "$elapsed" -ge "${fault##*:}" ]; then inject; fi
  if [ -n "$restart_at" ] && [ "$elapsed" -ge "$restart_at" ]; then restart; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "soak: the test server ended after ${elapsed} s" >&2
    tail -n 20 "${server_logs[-1]}" >&2
    exit 1
  fi
  kills_at[$elapsed]="$(fighter_kills)"
  for i in "${!names[@]}"; do
    name="${names[$i]}" pid="${clients[$i]}"
    if ! kill -0 "$pid" 2>/dev/null; then
      rc=0
      wait "$pid" || rc=$?
      fail "$name ended after ${elapsed} s (exit $rc)" "$name"
    fi
    size="$(stat -c %s "$work/$name.frames" 2>/dev/null || echo 0)"
    if [ "$size" != "${log_size[$name]:-}" ]; then
      log_size[$name]="$size" log_since[$name]="$elapsed"
    elif [ $((elapsed - log_since[$name])) -ge "$stall_seconds" ]; then
      fail "$name drew no frame for $((elapsed - log_since[$name])) s (hung) after ${elapsed} s" "$name"
    fi
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)"
    last[$name]="$rss"
    if [ "$elapsed" -ge 60 ] && [ -z "${first[$name]:-}" ]; then first[$name]="$rss"; fi
    read -r w at <<<"$(worst "$name")"
    if [ "$w" -gt "$max_frame_ms" ]; then fail "$name had a frame of $w ms by frame $at" "$name"; fi
  done
done

kills="$(server_log | grep -c ' kills ' || true)"
# The fighter's kills up to the start of the last stretch (none before a short run).
elapsed=$((SECONDS - start))
kills_before=0
for t in "${!kills_at[@]}"; do
  if [ "$t" -le $((elapsed - kill_window_seconds)) ]; then kills_before="${kills_at[$t]}"; fi
done
fighter_recent=$(($(fighter_kills) - kills_before))
picks="$(server_log | grep -c ' picks up ' || true)"
worst_all=0 worst_name=""
memory="" growth=""
for name in "${names[@]}"; do
  read -r w at <<<"$(worst "$name")"
  if [ "$w" -ge "$worst_all" ]; then worst_all="$w" worst_name="$name"; fi
  from="${first[$name]:-${last[$name]}}" to="${last[$name]}"
  memory+="$(printf '%s%s %d -> %d' "${memory:+, }" "$name" $((from / 1024)) $((to / 1024)))"
  if [ $((to - from)) -gt "$max_growth_kb" ]; then growth+="${growth:+, }$name by $(((to - from) / 1024)) MB"; fi
done
conditions=""
if [ -n "$latency" ]; then conditions+=" at ${latency%%:*} ms"; fi
if [[ "$latency" == *:* ]]; then conditions+=" +-${latency#*:}"; fi
comeback=""
if [ -n "$restarted_kills" ]; then
  fighter_after=$(($(fighter_kills) - restarted_kills))
  back=0 missing=""
  for role in "${roles[@]}"; do
    if grep -q "devserver world: $role enters the game" "${server_logs[-1]}"; then back=$((back + 1)); else missing+=" $role"; fi
  done
  conditions+=", server restarted"
  comeback=", back in the game after the restart: $back of ${#roles[@]}, the fighter's kills since: $fighter_after"
fi
echo "soak ${minutes} min${conditions}: kills $kills (the fighter's last $kill_window_seconds s: $fighter_recent), picks $picks, worst frame $worst_all ms ($worst_name), RSS MB at 1 min -> end: $memory$comeback"
if [ -n "${missing:-}" ]; then fail "not back in the game after the restart:$missing"; fi
if [ -n "$restarted_kills" ] && [ "$fighter_after" -le 0 ]; then fail "the fighter killed nothing after the restart" fighter; fi
if [ -n "${growth:-}" ]; then fail "memory grew after the first minute: $growth"; fi
if [ "$fighter_recent" -le 0 ]; then fail "the fighter killed nothing in the last $kill_window_seconds s" fighter; fi
