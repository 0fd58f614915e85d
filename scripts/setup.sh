#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need, and the packages
# named as arguments.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

# fonts-urw-base35: the fonts libwmf maps every WMF font to; without them it reads no WMF.
packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-webengine-dev
    libfontconfig-dev libzip-dev libemf2svg-dev libwmf-dev libcurl4-openssl-dev libcpp-httplib-dev libmpg123-dev qt6-multimedia-dev
    libopencc-dev opencc
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai fonts-urw-base35 xvfb
    shared-mime-info desktop-file-utils
)
# Extra packages a caller needs on top (scripts/fuzz.sh: Clang and its libFuzzer runtime).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
