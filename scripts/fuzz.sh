#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/, seeds their corpora (the bundled sample,
# a document saved from it, the third-party cabinets and pictures, generated GPS tracks) and runs each
# target for SECONDS (default 60; CI uses 60, a long run 3600 or more). Fails on any crash, sanitizer
# report, hang or leak. Executions per target are written to build-fuzz/fuzz-summary.txt.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=${FUZZ_BUILD_DIR:-build-fuzz}
normal=${NORMAL_BUILD_DIR:-build} # holds the sample and wayloom-cli, for the seeds
fixtures=${WAYLOOM_FIXTURES_DIR:-../shared/fixtures/third_party}
[ -d "$fixtures" ] || fixtures=/work/shared/fixtures/third_party
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(route_data_fuzz document_body_fuzz settings_block_fuzz container_bytes_fuzz
                                      container_route_fuzz picture_fuzz transparent_colour_fuzz gpx_track_fuzz
                                      csv_track_fuzz icon_file_fuzz map_picture_fuzz picture_completeness_fuzz
                                      fit_track_fuzz igc_track_fuzz nmea_track_fuzz georeference_fuzz
                                      tcx_track_fuzz kml_track_fuzz kmz_track_fuzz geojson_track_fuzz)

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAYLOOM_FUZZ=ON >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

# Seeds, made fresh from the normal build.
seeds="$dir/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{route,body,settings,container,picture,gpx,csv,fit,igc,nmea,georef,tcx,kml,kmz,geojson}
if [ -f "$normal/bin/sample.txa" ] && [ -x "$normal/bin/wayloom-cli" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$normal/bin/sample.txa" "$seeds/container/"
  # The readers' seeds come from the sample on a small map: a large map picture would spend every
  # execution in the JPEG decoder.
  python3 - "$work/small.json" <<'PY'
import json, sys
sample = json.load(open("tools/sample/sample.json", encoding="utf-8"))
sample["map"]["widthPixels"] = 100
json.dump(sample, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
  "$normal/bin/wayloom_make_sample" "$work/small.json" "$work/small.txa" >/dev/null 2>&1 || true
  "$normal/bin/wayloom-cli" save "$work/small.txa" "$work/small.wlm" >/dev/null 2>&1 || true
  for f in small.txa small.wlm; do [ ! -f "$work/$f" ] || cp "$work/$f" "$seeds/container/"; done
  cabextract -q -d "$work/txa" "$work/small.txa" >/dev/null 2>&1 || true
  cabextract -q -d "$work/wlm" "$work/small.wlm" >/dev/null 2>&1 || true
  find "$work/txa" -type f -exec cp {} "$seeds/route/" \; 2>/dev/null || true
  find "$work/wlm" -type f -exec cp {} "$seeds/body/" \; 2>/dev/null || true
  for body in "$seeds"/body/*; do
    [ -f "$body" ] && dd if="$body" of="$seeds/settings/$(basename "$body")" bs=1 skip=10 count=4096 status=none
  done
fi
# Tiny files that stand for enormous pictures: refused before they are decoded, within the memory
# limit below.
python3 tests/fuzz/hostile_seeds.py "$seeds/route/hostile-icons.dat" "$seeds/body/hostile-icons.wlm" "$seeds/picture"
if command -v gcab >/dev/null 2>&1; then
  hostile=$(mktemp -d)
  cp "$seeds/route/hostile-icons.dat" "$hostile/hostile-icons.txa"
  (cd "$hostile" && gcab --create --zip --nopath "$OLDPWD/$seeds/container/hostile-icons.txa" hostile-icons.txa) \
    >/dev/null 2>&1 || true
  rm -rf "$hostile"
fi
# GPS tracks, generated: small files of every shape the readers take, and a few hostile ones.
python3 tests/fuzz/track_seeds.py "$seeds/gpx" "$seeds/csv" "$seeds/igc" "$seeds/nmea"
python3 tests/fuzz/fit_seeds.py "$seeds/fit"
# Real activities as FIT, where gpsbabel can write them from the devices' GPX.
if command -v gpsbabel >/dev/null 2>&1 && [ -d "$fixtures/gpsbabel" ]; then
  for log in garmin-edge-800-output garmin-forerunner-10-output wahoo-element-bolt; do
    gpsbabel -i gpx -f "$fixtures/gpsbabel/$log.gpx" -o garmin_fit -F "$seeds/fit/$log.fit" >/dev/null 2>&1 || true
  done
fi
# Map georeferences, generated: GeoTIFF tags, world files, projections.
python3 tests/fuzz/georeference_seeds.py "$seeds/georef"
python3 tests/fuzz/xml_track_seeds.py "$seeds/tcx" "$seeds/kml" "$seeds/kmz" "$seeds/geojson"
if [ -d "$fixtures" ]; then
  find "$fixtures" -name '*.cab' -size -1000k -exec cp {} "$seeds/container/" \;
  find "$fixtures" \( -name '*.png' -o -name '*.bmp' -o -name '*.jpg' -o -name '*.gif' -o -name '*.tif' \) \
    -size -64k -exec cp {} "$seeds/picture/" \; 2>/dev/null || true
  find "$fixtures" -name '*.tif' -size -64k -exec cp {} "$seeds/georef/" \; 2>/dev/null || true
fi
seed_of() {
  case $1 in
    route_data_fuzz | container_route_fuzz) echo route ;;
    document_body_fuzz) echo body ;;
    settings_block_fuzz) echo settings ;;
    container_bytes_fuzz) echo container ;;
    picture_fuzz | transparent_colour_fuzz | icon_file_fuzz | map_picture_fuzz | picture_completeness_fuzz) echo picture ;;
    gpx_track_fuzz) echo gpx ;;
    csv_track_fuzz) echo csv ;;
    fit_track_fuzz) echo fit ;;
    igc_track_fuzz) echo igc ;;
    nmea_track_fuzz) echo nmea ;;
    georeference_fuzz) echo georef ;;
    tcx_track_fuzz) echo tcx ;;
    kml_track_fuzz) echo kml ;;
    kmz_track_fuzz) echo kmz ;;
    geojson_track_fuzz) echo geojson ;;
  esac
}
dict_of() {
  case $1 in
    gpx_track_fuzz | csv_track_fuzz | igc_track_fuzz | nmea_track_fuzz | tcx_track_fuzz | kml_track_fuzz | \
      kmz_track_fuzz | geojson_track_fuzz)
      echo tracks.dict ;;
    fit_track_fuzz) echo fit.dict ;;
    *) echo wayloom.dict ;;
  esac
}

# Leaks are checked after every input that allocates more than it frees; the extra check at exit is
# off: its tracer crashed once after a long picture run, while Qt's threads were ending. Each target
# runs within 512 MB: a picture decoded without bounds exceeds it at once. The sanitizer's quarantine
# of freed memory is kept to 64 MB of that.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1:detect_leaks=1:leak_check_at_exit=0:quarantine_size_mb=64}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
summary="$dir/fuzz-summary.txt"
: >"$summary"
failed=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  log="$dir/$target.log"
  status=0
  mkdir -p "$dir/artifacts"
  # The cabinet library is built without frame pointers: only the slow unwinder sees it in the stack
  # of an allocation, which the leak suppressions need.
  unwind=""
  case $target in container_*) unwind=":fast_unwind_on_malloc=0" ;; esac
  (cd "$dir" && ASAN_OPTIONS="$ASAN_OPTIONS$unwind" "./bin/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=512 -artifact_prefix=artifacts/ \
    -dict="$OLDPWD/tests/fuzz/$(dict_of "$target")" -print_final_stats=1 "corpus/$target" "seeds/$(seed_of "$target")") \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  printf '%-22s %8s s  %10s executions  %6s edges  %s\n' "$target" "$seconds" "${runs:-?}" "${coverage:-?}" \
    "$([ $status -eq 0 ] && echo ok || echo FAILED)" | tee -a "$summary"
  if [ $status -ne 0 ]; then
    failed=1
    tail -n 60 "$log"
  fi
done
exit $failed
