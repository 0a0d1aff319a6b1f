#!/usr/bin/env bash
# The package on a fresh Debian with nothing but what it declares: a minimal root made with
# debootstrap (the release and the mirror of this machine), the package installed there by apt
# without its Recommends, then `wayloom-cli sample`, `wayloom-cli render` and the window on the
# offscreen platform run inside it. The Japanese font and the Qt translations must have come with
# the package's Depends.
#   tests/packaging/fresh_system_test.sh [BUILD]   (as root; BUILD defaults to build)
# WAYLOOM_DEBIAN_MIRROR names another mirror. Exit 77: skipped (not root, no debootstrap).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: debootstrap and chroot need root"
  exit 77
fi
for tool in debootstrap cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
. /etc/os-release
suite=${VERSION_CODENAME:?no release name in /etc/os-release}
mirror=${WAYLOOM_DEBIAN_MIRROR:-$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)}
mirror=${mirror:-http://deb.debian.org/debian}

work=$(mktemp -d /var/tmp/wayloom-fresh-XXXXXX)
root="$work/root"
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  mountpoint -q "$root/dev" && umount -R "$root/dev"
  rm -rf "$work"
}
trap cleanup EXIT
step() { printf '%s  %s\n' "$(date -u +%T)" "$*"; }

step "package"
(cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/wayloom_*.deb)

step "debootstrap --variant=minbase $suite $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 30 "$work/debootstrap.log"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
cp "$deb" "$root/tmp/wayloom.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "apt-get install ./wayloom.deb (Depends only)"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/wayloom.deb \
  >>"$work/apt.log" 2>&1 || { tail -n 40 "$work/apt.log"; exit 1; }

failed=0
fail() {
  echo "$*"
  failed=1
}
step "run"
[ -f "$root/usr/share/qt6/translations/qtbase_ja.qm" ] || fail "no Japanese Qt translations in the fresh root"
# dpkg-query fails for the packages it does not know: only the installed ones are listed.
known=$(in_root dpkg-query -W -f '${db:Status-Status} ${Package}\n' fonts-ipafont-gothic fonts-noto-cjk \
  fonts-ipaexfont-gothic fonts-vlgothic fonts-takao-gothic 2>/dev/null || true)
fonts=$(sed -n 's/^installed //p' <<<"$known")
[ -n "$fonts" ] || fail "no Japanese font came with the package"

sample=$(in_root wayloom-cli sample 2>"$work/err") || fail "wayloom-cli sample: $(cat "$work/err")"
[ "$sample" = /usr/share/wayloom/sample.txa ] || fail "wayloom-cli sample printed '$sample'"
in_root wayloom-cli render "$sample" --frame 300 --stamp -o /tmp/frame.png 2>"$work/err" ||
  fail "wayloom-cli render: $(cat "$work/err")"
magic=$(od -A n -N 8 -t x1 "$root/tmp/frame.png" 2>/dev/null | tr -d ' ')
[ "$magic" = 89504e470d0a1a0a ] || fail "wayloom-cli render wrote no PNG (starts with '$magic')"
# The window opens the sample and keeps running until it is ended: still there after 10 seconds.
status=0
in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 10 wayloom "$sample" >"$work/window" 2>&1 ||
  status=$?
[ "$status" -eq 124 ] || fail "the window ended by itself with status $status: $(cat "$work/window")"
[ ! -s "$work/window" ] || fail "the window printed: $(cat "$work/window")"
step "done"
[ "$failed" -eq 0 ] || exit 1
echo "installed on a fresh $suite with its Depends ($fonts): sample, render and the window run"
