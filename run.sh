#!/usr/bin/env bash
# Installs what is missing, builds Wayloom and starts it on the bundled sample. Without a display it
# renders the sample replay to image files with wayloom-cli (or prints its model) and says where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build
bin=build/bin
# The sample as the program finds it (beside the executables in the build tree).
sample=$("$bin/wayloom-cli" sample)
if [ -x "$bin/wayloom" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  if [ $# -eq 0 ]; then
    exec "$bin/wayloom" "$sample"
  fi
  exec "$bin/wayloom" "$@"
fi
if "$bin/wayloom-cli" render --help >/dev/null 2>&1; then
  out=out/frames
  mkdir -p "$out"
  written=()
  for frame in 0 300 600 1200 1800 2399; do
    QT_QPA_PLATFORM=offscreen "$bin/wayloom-cli" render "$sample" -o "$out/frame-$frame.png" --frame "$frame"
    written+=("$out/frame-$frame.png")
  done
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so Wayloom was not started."
  echo "Instead wayloom-cli drew the whole map of the sample replay ($sample) at ${#written[@]} moments"
  echo "of its day, from the first frame (0) to the last (2399), into $(pwd)/$out:"
  printf '  %s\n' "${written[@]}"
  echo "The sample replay covers a whole day, from before dawn to the next morning: frames whose map is"
  echo "dark show the replay at night (the sample's day/night setting), not a drawing fault."
  echo "On a desktop, ./run.sh starts the program itself on the sample."
else
  "$bin/wayloom-cli" info "$sample"
fi
