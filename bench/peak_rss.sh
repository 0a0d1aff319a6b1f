#!/usr/bin/env bash
# Peak resident size of the program holding a largest replay at 7200 frames (30 minutes): the
# container is saved as a replay document at 30 minutes, the program opens it on the offscreen
# platform, and once its resident size has stopped growing its peak (VmHWM) is read. Then, for the
# worst case, the real window plays every frame at top speed (bench/window_playback.py, under Xvfb)
# and the peak after playing is read: what playing adds (turned icons, label images) shows there.
# Usage: bench/peak_rss.sh [BUILD_DIR] [worst|realistic]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
load=${2:-worst}
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime" "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"

"$build/bin/wayloom_bench" --write-largest "$load" "$work/largest.txa"
"$build/bin/wayloom-cli" save "$work/largest.txa" "$work/largest.wlm" --minutes 30

"$build/bin/wayloom" "$work/largest.wlm" >/dev/null 2>&1 &
pid=$!
last=0
steady=0
for _ in $(seq 1 120); do
  sleep 0.5
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  if [ "$rss" -le "$last" ]; then steady=$((steady + 1)); else steady=0; fi
  last=$rss
  [ "$steady" -ge 6 ] && break
done
hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
echo "load=$load peak_rss_mb=$((hwm / 1024)) rss_mb=$((last / 1024))"
if [ "$load" = worst ]; then
  echo "after playing all 7200 frames in the real window:"
  /usr/bin/python3 "$(dirname "$0")/window_playback.py" "$build" 7200 | tail -1
fi
