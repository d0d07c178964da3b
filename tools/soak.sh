#!/usr/bin/env bash
# A long run in the local test server's world: one paced client hangs up in the field
# (the auto_fight scenario) while two more walk there. Every few seconds each client's
# resident memory is sampled; each client writes its frame times (--frame-log). Prints
# one summary line; fails on a crash, a frame over 0.5 s, more than 20 MB of growth of a
# client after its first minute, or a fighter that never killed anything.
# Usage: tools/soak.sh MINUTES [BUILD_DIR]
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

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$root"  # layouts, maps and scenarios are found from the source tree

"$build/devserver" --game-port "$game_port" --http-port "$http_port" >"$work/devserver.log" 2>&1 &
pids+=($!)
sleep 0.5

# Enough frames for the whole run at 60 frames a second: the run ends by the clock.
frames=$(((minutes * 60 + 120) * 60))
# The clients are in the game by this frame; the frames before (start-up, login and
# the loading of the game scene) are not play, and are left out of the frame check.
playing=400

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
  "$build/client" --server-port="$game_port" --backend-port="$http_port" --writable "$work/$name" \
    --headless --paced --frames "$frames" --input "$work/$name.txt" --frame-log "$work/$name.frames" \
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

declare -A first last
start=$SECONDS
while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
  sleep "$sample_seconds"
  elapsed=$((SECONDS - start))
  for i in "${!names[@]}"; do
    name="${names[$i]}" pid="${clients[$i]}"
    if ! kill -0 "$pid" 2>/dev/null; then
      rc=0
      wait "$pid" || rc=$?
      fail "$name ended after ${elapsed} s (exit $rc)" "$name"
    fi
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)"
    last[$name]="$rss"
    if [ "$elapsed" -ge 60 ] && [ -z "${first[$name]:-}" ]; then first[$name]="$rss"; fi
    read -r w at <<<"$(worst "$name")"
    if [ "$w" -gt "$max_frame_ms" ]; then fail "$name had a frame of $w ms by frame $at" "$name"; fi
  done
done

kills="$(grep -c ' kills ' "$work/devserver.log" || true)"
picks="$(grep -c ' picks up ' "$work/devserver.log" || true)"
worst_all=0 worst_name=""
memory="" growth=""
for name in "${names[@]}"; do
  read -r w at <<<"$(worst "$name")"
  if [ "$w" -ge "$worst_all" ]; then worst_all="$w" worst_name="$name"; fi
  from="${first[$name]:-${last[$name]}}" to="${last[$name]}"
  memory+="$(printf '%s%s %d -> %d' "${memory:+, }" "$name" $((from / 1024)) $((to / 1024)))"
  if [ $((to - from)) -gt "$max_growth_kb" ]; then growth+="${growth:+, }$name by $(((to - from) / 1024)) MB"; fi
done
echo "soak ${minutes} min: kills $kills, picks $picks, worst frame $worst_all ms ($worst_name), RSS MB at 1 min -> end: $memory"
if [ -n "${growth:-}" ]; then fail "memory grew after the first minute: $growth"; fi
if [ "$kills" -eq 0 ]; then fail "the fighter killed nothing" fighter; fi
