#!/usr/bin/env bash
# Start-up cost of the client beside a trivial SDL program that opens its video
# subsystem, both headless: the client runs to its login scene (frame 3: the scene is
# replaced in at frame 2) and exits, without a screenshot. Uses hyperfine when it is
# installed (a measuring tool only, not part of the setup), else a plain loop.
# Usage: tools/startup_ratio.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/probe.c" <<'C'
#include <SDL.h>
int main(int argc, char** argv) {
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Quit();
    return 0;
}
C
# shellcheck disable=SC2046
cc -O2 -o "$work/probe" "$work/probe.c" $(pkg-config --cflags --libs sdl2)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
probe=("$work/probe")
client=("$build/client" --headless --frames 3 --writable "$work/writable")
cd "$root"  # layouts are found from the source tree

echo "shared objects: client $(ldd "$build/client" | wc -l), probe $(ldd "$work/probe" | wc -l)"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 5 --runs 60 --export-json "$work/times.json" \
    -n probe "${probe[*]}" -n client "${client[*]}" >/dev/null
  python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
p, c = r["probe"]["median"] * 1000, r["client"]["median"] * 1000
print(f"probe {p:.1f} ms, client to the login scene {c:.1f} ms (medians): ratio {c / p:.1f}")
PY
else
  t() { local s e; s=$(date +%s%N); for _ in $(seq 30); do "$@" >/dev/null 2>&1; done; e=$(date +%s%N); echo $(((e - s) / 30000)); }
  p=$(t "${probe[@]}"); c=$(t "${client[@]}")
  echo "probe ${p} us, client to the login scene ${c} us (means of 30): ratio $(awk "BEGIN{printf \"%.1f\", $c/$p}")"
fi
