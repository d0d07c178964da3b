#!/usr/bin/env bash
# Replays fuzz corpora on a source-based coverage build and prints, for the screens
# (src/app/panels) and the HUD (src/app/hud), how many of the functions that read a value
# from the server ran, and the largest ones that did not.
#   tools/fuzz-coverage.sh [-b BUILD_DIR] [-n SHOWN] [TARGET[=CORPUS_DIR] ...]
# Default targets: script_pushes, message_reader and native_reader, each from
# fuzz/corpus/<target> (give a campaign's own corpus folder with TARGET=DIR). The build
# (clang, -fprofile-instr-generate -fcoverage-mapping, the plain fuzz driver) goes to
# build-cov unless -b says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-cov
shown=10
while getopts "b:n:" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    n) shown="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$#" -gt 0 ] || set -- script_pushes message_reader native_reader
for tool in clang++ llvm-profdata llvm-cov python3; do
  command -v "$tool" >/dev/null || { echo "fuzz-coverage: $tool is missing" >&2; exit 1; }
done

names=()
corpora=()
for arg in "$@"; do
  names+=("${arg%%=*}")
  if [[ "$arg" == *=* ]]; then corpora+=("${arg#*=}"); else corpora+=("fuzz/corpus/${arg}"); fi
done

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFUZZING=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" \
  -DBUILD_DESKTOP=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"${COV_JOBS:-4}" --target "${names[@]/#/fuzz_}" >/dev/null

profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT
objects=()
for i in "${!names[@]}"; do
  t="${names[$i]}"
  # Corpus files only: no random inputs after them.
  LLVM_PROFILE_FILE="$profiles/$t-%p.profraw" "$build/fuzz_$t" --runs=0 "${corpora[$i]}" >/dev/null 2>&1 ||
    echo "fuzz-coverage: fuzz_$t stopped before the end of its corpus" >&2
  objects+=(-object "$build/fuzz_$t")
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
# Everything outside the screens and the HUD is left out of the export.
llvm-cov export -instr-profile="$profiles/all.profdata" "${objects[@]:1}" -skip-expansions \
  -ignore-filename-regex='(^/usr/|/platform/|/protocol/|/tests/|/fuzz/|/tools/|/src/app/[^ph]|/src/app/p[^a]|/src/app/h[^u])' \
  >"$profiles/cov.json"
python3 tools/fuzz_coverage_report.py "$profiles/cov.json" "$shown"
