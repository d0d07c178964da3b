#!/usr/bin/env bash
# Screenshots of the pre-game road and the world without art: starts the local test server on
# loopback, replays each input script of tools/screenshots/ headless and writes one
# PNG per step into the folder given. Usage: tools/screenshots.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_DIR [BUILD_DIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
out="$(cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
game_port="${GAME_PORT:-7031}"
http_port="${HTTP_PORT:-18131}"

work="$(mktemp -d)"
cd "$root"  # layouts, maps and scenarios are found from the source tree
# Each script logs in with its own account, so the scripts run in any order; the role
# selection and HUD scripts' accounts start with a role, the world's comes from its
# scenario, and the reconnection script's connection is dropped a second after entering.
"$build/devserver" --game-port "$game_port" --http-port "$http_port" --role "shot_select_role:逍遥子" \
  --role "shot_game_hud:行者甲" --role "shot_game_reconnect:行者乙" --drop "shot_game_reconnect:1" \
  >"$work/devserver.log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5

# name:frames
shots=(login:60 notice:130 select_server:180 server_list:210 create_role:280 loading:300 select_role:260 world:400
       world_plates:400 world_plates_guild:400 game_hud:420 game_reconnect:420 auto_fight:1300
       skill_warrior:460 skill_mage:460 skill_preview:470 new_skill:480)

failed=0
for shot in "${shots[@]}"; do
  name="${shot%%:*}"
  frames="${shot##*:}"
  args=(--server-port="$game_port" --backend-port="$http_port" --writable "$work/$name"
        --paced --screenshot "$out/$name.png" --frames "$frames")
  if [ -f "tools/screenshots/$name.txt" ]; then args+=(--input "tools/screenshots/$name.txt"); fi
  if "$build/client" "${args[@]}" >"$out/$name.log" 2>&1; then
    echo "$out/$name.png"
  else
    echo "screenshots: $name failed, see $out/$name.log" >&2
    failed=1
  fi
done
exit "$failed"
