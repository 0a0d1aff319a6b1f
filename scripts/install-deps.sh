#!/usr/bin/env bash
# Installs the Debian packages Wayloom needs to build, run and test, plus any named on the command
# line (CI adds clang for the fuzz targets). Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-image-formats-plugins qt6-pdf-dev qt6-translations-l10n
  libgcab-dev libxlsxwriter-dev zlib1g-dev libpng-dev fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  gcab cabextract xvfb xauth python3-openpyxl libreoffice-calc-nogui poppler-utils desktop-file-utils
  shared-mime-info dpkg-dev lintian ffmpeg help2man appstream bash-completion debootstrap
  gpsbabel libproj-dev proj-data libgeotiff-dev libsqlite3-dev libturbojpeg0-dev libminizip-dev
  at-spi2-core python3-pyatspi dbus-x11 openbox xdotool x11-utils x11-apps imagemagick
)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
