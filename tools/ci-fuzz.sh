#!/usr/bin/env bash
# CI's fuzz stage: builds every fuzz target with clang and FUZZING=ON (the libraries
# instrumented, as docs/fuzzing.md says) and runs each for a short while from a copy of
# its seed corpus. A crash, a sanitizer report, a time-out or an out-of-memory in any
# target fails the stage, as does a target whose inputs made libFuzzer turn its leak
# check off; a finding's input is kept under fuzz/findings/ and the log printed.
#   [FUZZ_JOBS=N] [FUZZ_BUILD_JOBS=N] tools/ci-fuzz.sh [SECONDS]    (default 20 per target)
# FUZZ_JOBS: targets run side by side (default half the cores); FUZZ_BUILD_JOBS: the
# build's job count (default every core).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz-ci
command -v clang++ >/dev/null || { echo "ci-fuzz: clang++ is missing (tools/setup.sh installs it)" >&2; exit 1; }

targets=()
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("$name")
done

# The longest input of each target: every target that carries text takes the longest
# string a message holds (65 535 bytes, its length two bytes) and its framing, so a fault
# only a long text shows (a tag reader recursing per byte) is in reach; libFuzzer's own
# default (4 096, or the largest seed) stays below that. The socket target's stream holds
# such a frame and a few small ones beside it.
max_len_of() {
  case "$1" in
    socket_framing) echo 72000 ;;
    bitmap_font | host_messages | html_reader | layout_parser | manager_replies | markup | message_reader | \
      native_reader | resource_files | saved_settings | scenario_files | script_pushes | touch_links | \
      tracker_pushes | web_replies | world_messages) echo 68000 ;;
    *) echo "ci-fuzz: no -max_len for fuzz_$1 (add it to max_len_of)" >&2; return 1 ;;
  esac
}
for t in "${targets[@]}"; do max_len_of "$t" >/dev/null; done

jobs="$(nproc)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFUZZING=ON \
  -DBUILD_DESKTOP=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-$jobs}" --target "${targets[@]/#/fuzz_}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/findings

run_one() {
  local t="$1"
  mkdir -p "$work/corpus-$t"
  if [ -d "fuzz/corpus/$t" ]; then cp fuzz/corpus/"$t"/* "$work/corpus-$t/" 2>/dev/null || true; fi
  "$build/fuzz_$t" "$work/corpus-$t" -max_total_time="$seconds" -max_len="$(max_len_of "$t")" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz/findings/$t-" -print_final_stats=1 >"$work/$t.log" 2>&1
}

# Half the cores run targets side by side, each target one process; FUZZ_JOBS sets how
# many on a shared machine.
parallel="${FUZZ_JOBS:-$(( jobs / 2 > 0 ? jobs / 2 : 1 ))}"
failed=()
pids=()
names=()
wait_one() {
  local i="$1"
  if ! wait "${pids[$i]}"; then failed+=("${names[$i]}"); fi
}
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=("$!")
  names+=("$t")
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait_one 0
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do wait_one "$i"; done
# A harness whose inputs keep memory past their end makes libFuzzer switch its leak
# check off by itself, and real leaks then pass unseen: that fails the stage too.
for t in "${targets[@]}"; do
  if grep -q "disabled leak detection" "$work/$t.log"; then failed+=("$t"); fi
done

for t in "${targets[@]}"; do
  echo "fuzz_$t: $(grep -E '^stat::number_of_executed_units' "$work/$t.log" | awk '{print $2}') inputs," \
       "$(grep -oE 'cov: [0-9]+' "$work/$t.log" | tail -1)"
done
# The next stage needs the disk this build holds.
rm -rf "$build"
if [ "${#failed[@]}" -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "ci-fuzz: fuzz_$t found a fault:" >&2
    tail -n 60 "$work/$t.log" >&2
  done
  exit 1
fi
echo "ci-fuzz: ${#targets[@]} targets ran ${seconds} s each without a finding"
