#!/usr/bin/env bash
# cpack -G DEB from the build's own install rules: the package's name and control fields, its files
# in their Debian places, no maintainer scripts, the programs run from the unpacked tree and find
# their sample; the manual pages name every command, option, exit status and file; the completion
# offers every command and option; the metainfo validates; the programs carry Debian's hardening;
# compressed files carry no time stamp; lintian --pedantic reports no error and no warning.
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
for library in libqt6widgets6 libqt6gui6 libqt6core6 libgcab-1.0-0 libxlsxwriter libpng16-16 qt6-qpa-plugins \
  qt6-translations-l10n "fonts-ipafont-gothic | fonts-noto-cjk"; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
recommends=$(field Recommends)
for package in qt6-image-formats-plugins ffmpeg gpsbabel xdg-utils; do
  [[ "$recommends" == *"$package"* ]] || fail "Recommends lacks $package: $recommends"
done

# No maintainer scripts: only the control file and the checksums.
dpkg-deb -e "$deb" "$work/control"
extra=$(find "$work/control" -type f ! -name control ! -name md5sums)
[ -z "$extra" ] || fail "maintainer scripts in the package: $extra"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/files"
for file in usr/bin/wayloom usr/bin/wayloom-cli usr/share/applications/wayloom.desktop \
  usr/share/mime/packages/wayloom.xml usr/share/icons/hicolor/48x48/apps/wayloom.png \
  usr/share/icons/hicolor/48x48/mimetypes/application-x-wayloom-replay.png \
  usr/share/wayloom/sample.txa usr/share/wayloom/sample.wlm usr/share/wayloom/Manual.pdf usr/share/wayloom/Manual.index \
  usr/share/doc/wayloom/copyright usr/share/doc/wayloom/changelog.gz \
  usr/share/man/man1/wayloom.1.gz usr/share/man/man1/wayloom-cli.1.gz \
  usr/share/bash-completion/completions/wayloom-cli usr/share/metainfo/org.example.wayloom.metainfo.xml; do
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
cli="$work/root/usr/bin/wayloom-cli"
commands=$("$cli" --help | sed -n 's/^  wayloom-cli \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "wayloom-cli --help lists no commands"

# gzip headers without a time stamp (bytes 4 to 7 are zero): equal content, equal bytes.
for gz in usr/share/doc/wayloom/changelog.gz usr/share/man/man1/wayloom.1.gz usr/share/man/man1/wayloom-cli.1.gz; do
  stamp=$(od -A n -j 4 -N 4 -t x1 "$work/root/$gz" | tr -d ' ')
  [ "$stamp" = 00000000 ] || fail "$gz carries a time stamp in its gzip header ($stamp)"
done

# The manual pages: readable by man without a warning, with every command of wayloom-cli, every
# option of each, the exit statuses and the files.
for program in wayloom wayloom-cli; do
  page="$work/root/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || continue
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$work/$program.txt") || true
  [ -z "$warnings" ] || fail "man $program: $warnings"
  for heading in NAME DESCRIPTION "EXIT STATUS" FILES; do
    grep -qx "$heading" "$work/$program.txt" || fail "man $program has no $heading section"
  done
  statuses=$(sed -n '/^EXIT STATUS$/,/^[A-Z]/p' "$work/$program.txt")
  for status in 0 1 2; do
    grep -qE "^ +$status +[a-z]" <<<"$statuses" || fail "man $program does not tell exit status $status"
  done
done
grep -q "/usr/share/wayloom/sample.txa" "$work/wayloom-cli.txt" || fail "man wayloom-cli names no sample"
for command in $commands; do
  grep -qE "^   $command\$" "$work/wayloom-cli.txt" || fail "man wayloom-cli has no section for $command"
  section=$(sed -n "/^   $command\$/,/^   [a-z]/p" "$work/wayloom-cli.txt")
  for option in $("$cli" "$command" --help | grep -oE '^  (-[a-zA-Z], )?-{1,2}[a-z][a-z-]*' | grep -oE -- '-{1,2}[a-z][a-z-]*$'); do
    grep -qe "$option" <<<"$section" || fail "man wayloom-cli: $command lacks $option"
  done
done

# Bash completion offers every command, and each command's options, as --help lists them.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  complete_words() {
    bash -c 'source /usr/share/bash-completion/bash_completion
      source "$1"; shift
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _wayloom_cli "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"; printf "%s\n" "${COMPREPLY[@]}"' \
      _ "$work/root/usr/share/bash-completion/completions/wayloom-cli" "$cli" "$@" | sort
  }
  offered=$(complete_words "")
  for command in $commands -V --version; do
    grep -qx -e "$command" <<<"$offered" || fail "completion does not offer $command: $offered"
  done
  for command in $commands; do
    offered=$(complete_words "$command" -)
    for option in $("$cli" "$command" --help | grep -oE '^  (-[a-zA-Z], )?-{1,2}[a-z][a-z-]*' | grep -oE -- '-{1,2}[a-z][a-z-]*$'); do
      grep -qx -e "$option" <<<"$offered" || fail "completion of $command does not offer $option"
    done
  done
  [ "$(complete_words render --date-style "")" = "$(seq 1 8)" ] || fail "completion of --date-style: not 1 to 8"
else
  echo "bash-completion is not installed: the completion's check was left out"
fi

# The metainfo as software centres read it.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.example.wayloom.metainfo.xml" \
    >"$work/appstream" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream")"
  grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/org.example.wayloom.metainfo.xml" ||
    fail "the metainfo names no release $version"
else
  echo "appstreamcli is not installed: the metainfo's check was left out"
fi

# Debian's hardening: relocations read-only and bound at start, fortified functions in use.
for program in wayloom wayloom-cli; do
  binary="$work/root/usr/bin/$program"
  # Read whole first: grep -q ending a pipe early would fail it under pipefail.
  headers=$(readelf -lW "$binary")
  dynamic=$(readelf -dW "$binary")
  symbols=$(readelf --dyn-syms -W "$binary")
  grep -q GNU_RELRO <<<"$headers" || fail "$program: no relro"
  grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program: not bound now"
  grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "$program: no fortified function"
done

if command -v lintian >/dev/null; then
  # No error and no warning, pedantic tags included; the hardening tags are information only.
  lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  if grep -qE '^(E|W|P):|^I: .*hardening-' "$work/lintian"; then
    fail "lintian: $(grep -E '^(E|W|P):|^I: .*hardening-' "$work/lintian")"
  fi
else
  echo "lintian is not installed: its check was left out"
fi
[ "$failed" -eq 0 ] || exit 1
echo "package $deb: control fields, files and unpacked programs as expected"
