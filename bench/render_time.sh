#!/usr/bin/env bash
# Wall time of `wayloom-cli render` of a largest container at 7200 frames: one 4000 x 3000 frame
# (zoom 1) written as PNG, and as JPEG. Prints every run and the median.
# Usage: bench/render_time.sh [BUILD_DIR] [worst|realistic] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
load=${2:-worst}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
"$build/bin/wayloom_bench" --write-largest "$load" "$work/largest.txa"

for format in png jpg; do
  times=()
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    "$build/bin/wayloom-cli" render "$work/largest.txa" -o "$work/frame.$format" --zoom 1 --minutes 30 --frame 3600
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
  echo "load=$load format=$format runs=${times[*]} median_s=$median bytes=$(stat -c %s "$work/frame.$format")"
done
