#!/usr/bin/env bash
# How the sized benchmarks grow: for each benchmark registered at 1x, 10x and 100x the
# work, the times (medians of the repetitions) and the ratio of 100x to 1x, also taken
# from the fastest repetitions, which the other work on a shared host disturbs least.
# The sizes' repetitions are interleaved, so a busy spell of the host falls on all three;
# bench_memory_growth gives what a bare walk over the same memory pays at each size.
# Benchmarks that also run at 1000x show how 1000x grows from 100x, both in main memory.
# Usage: tools/growth_ratios.sh [BUILD_DIR] [REPETITIONS] [FILTER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
reps="${2:-5}"
filter="${3:-.}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for b in bench_widget_tree bench_widget_build bench_scheduler_actions bench_platform_ui_dispatch bench_memory_growth; do
  "$build/$b" --benchmark_filter="$filter" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.1 --benchmark_format=json --benchmark_out="$work/$b.json" >/dev/null 2>&1
done
python3 - "$work"/*.json <<'PY'
import json, sys
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print(f"{'benchmark':36s} {'1x ms':>9s} {'10x ms':>9s} {'100x ms':>9s} {'ratio':>6s} {'fastest':>8s} {'1000x/100x':>10s}")
for path in sys.argv[1:]:
    text = open(path).read()
    if not text.strip(): continue  # the filter named none of its benchmarks
    times = {}
    for run in json.loads(text)["benchmarks"]:
        if run.get("run_type") != "iteration": continue
        name, _, size = run["run_name"].rpartition("/")
        times.setdefault(name, {}).setdefault(size, []).append(run["real_time"] * scale[run["time_unit"]])
    for name, sizes in times.items():
        if not {"1", "10", "100"} <= sizes.keys(): continue
        med = {k: sorted(v)[len(v) // 2] for k, v in sizes.items()}
        low = {k: min(v) for k, v in sizes.items()}
        beyond = f"{med['1000'] / med['100']:9.1f}x" if "1000" in med else f"{'-':>10s}"
        print(f"{name:36s} {med['1']:9.4f} {med['10']:9.3f} {med['100']:9.2f} "
              f"{med['100'] / med['1']:5.0f}x {low['100'] / low['1']:7.0f}x {beyond}")
PY
