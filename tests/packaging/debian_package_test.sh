#!/usr/bin/env bash
# cpack -G DEB from the build's own install rules: the package's name and control fields, its files
# in their Debian places, no maintainer scripts, the programs run from the unpacked tree and find
# their sample, and lintian (where installed) reports no error.
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "skipped: dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed"
  exit 77
fi
if ! (cd "$work" && "$cpack" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/wayloom_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $deb:"; ls "$work/out"; exit 1; }
failed=0
fail() {
  echo "$*"
  failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = wayloom ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libgcab-1.0-0 libxlsxwriter libpng16-16 qt6-qpa-plugins; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# No maintainer scripts: only the control file and the checksums.
dpkg-deb -e "$deb" "$work/control"
extra=$(find "$work/control" -type f ! -name control ! -name md5sums)
[ -z "$extra" ] || fail "maintainer scripts in the package: $extra"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/files"
for file in usr/bin/wayloom usr/bin/wayloom-cli usr/share/applications/wayloom.desktop \
  usr/share/mime/packages/wayloom.xml usr/share/icons/hicolor/48x48/apps/wayloom.png \
  usr/share/icons/hicolor/48x48/mimetypes/application-x-wayloom-replay.png \
  usr/share/wayloom/sample.txa usr/share/wayloom/sample.wlm usr/share/wayloom/Manual.pdf \
  usr/share/doc/wayloom/copyright usr/share/doc/wayloom/changelog.gz; do
  grep -qx "$file" "$work/files" || fail "not in the package: $file"
done
outside=$(grep -v '^usr/\(bin\|share\)\(/\|$\)' "$work/files" | grep -vx 'usr/\?' | grep -v '^$' || true)
[ -z "$outside" ] || fail "files outside usr/bin and usr/share: $outside"

# Unpacked, the programs find their shipped files relative to themselves.
dpkg-deb -x "$deb" "$work/root"
export QT_QPA_PLATFORM=offscreen TMPDIR="$work"
sample=$("$work/root/usr/bin/wayloom-cli" sample) || fail "wayloom-cli sample failed"
[ "$sample" = "$work/root/usr/share/wayloom/sample.txa" ] || fail "wayloom-cli sample printed '$sample'"
"$work/root/usr/bin/wayloom-cli" info "$sample" >"$work/info" 2>&1 || fail "wayloom-cli info: $(cat "$work/info")"

if command -v lintian >/dev/null; then
  # Errors only; warnings (no manual page, an unofficial section) do not fail the package.
  lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
  if grep -q '^E:' "$work/lintian"; then
    fail "lintian errors: $(grep '^E:' "$work/lintian")"
  fi
else
  echo "lintian is not installed: its check was left out"
fi
[ "$failed" -eq 0 ] || exit 1
echo "package $deb: control fields, files and unpacked programs as expected"
