#!/usr/bin/env bash
# The H.264 presets compared on the bundled sample at 1280 x 720: the frames `wayloom-cli video` sends
# its encoder are kept once, then each preset encodes them with the program's own arguments. Prints,
# per preset, the encoder's CPU time (user + system) and wall time, the file's size, and the SSIM of
# the decoded video against a lossless copy of the same frames after the same colour conversion.
# Usage: bench/video_presets.sh [BUILD_DIR] [SPEED] [RUNS]   (every SPEED-th frame of the sample)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
speed=${2:-8}
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
ffmpeg=$(command -v ffmpeg)

# An encoder that keeps its arguments and its input, then encodes as ffmpeg does.
cat >"$work/keeping-ffmpeg" <<SCRIPT
#!/bin/sh
[ "\$2" = -encoders ] && exec "$ffmpeg" "\$@"
printf '%s\n' "\$@" >"$work/arguments"
tee "$work/frames.bgra" | exec "$ffmpeg" "\$@"
SCRIPT
chmod +x "$work/keeping-ffmpeg"
mkdir -p "$work/config/Orvendal"
printf '[Video]\nEncoder=%s\n' "$work/keeping-ffmpeg" >"$work/config/Orvendal/Wayloom.conf"
sample=$("$build/bin/wayloom-cli" sample)
"$build/bin/wayloom-cli" video "$sample" -o "$work/first.mp4" --size 1280x720 --speed "$speed" 2>/dev/null
frames=$(($(stat -c %s "$work/frames.bgra") / (1280 * 720 * 4)))
mapfile -t arguments <"$work/arguments"

# The lossless copy: the frames through the same conversion to BT.709 4:2:0, stored by FFV1.
"$ffmpeg" -hide_banner -loglevel error -y -f rawvideo -pix_fmt bgra -video_size 1280x720 -framerate 16 \
  -i "$work/frames.bgra" -vf scale=out_color_matrix=bt709:out_range=tv,format=yuv420p -c:v ffv1 "$work/reference.mkv"

echo "frames=$frames load=\"$(uptime | sed 's/.*load average: //')\""
printf '%-10s %10s %10s %12s %8s\n' preset cpu_s wall_s bytes ssim
for preset in ultrafast superfast veryfast faster fast medium slow slower veryslow; do
  run=("${arguments[@]}")
  for i in "${!run[@]}"; do
    [ "${run[$i]}" = -preset ] && run[$((i + 1))]=$preset
    [ "${run[$i]}" = pipe:0 ] && run[$i]=$work/frames.bgra
  done
  run[$((${#run[@]} - 1))]=$work/$preset.mp4
  cpus=() walls=()
  for _ in $(seq 1 "$runs"); do
    /usr/bin/time -f '%U %S %e' -o "$work/time" "$ffmpeg" "${run[@]}"
    read -r user system wall <"$work/time"
    cpus+=("$(echo "$user + $system" | bc)") walls+=("$wall")
  done
  cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
  wall=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
  ssim=$("$ffmpeg" -hide_banner -nostats -i "$work/$preset.mp4" -i "$work/reference.mkv" \
    -lavfi "[0:v]format=yuv420p[a];[a][1:v]ssim" -f null - 2>&1 | sed -n 's/.*All:\([0-9.]*\).*/\1/p')
  printf '%-10s %10s %10s %12s %8s\n' "$preset" "$cpu" "$wall" "$(stat -c %s "$work/$preset.mp4")" "$ssim"
done
