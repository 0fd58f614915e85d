#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package with Debian's hardening flags,
# then CPack writes build-package/pageloom_VERSION_ARCH.deb and the script prints its path.
# Installs what it needs first (scripts/setup.sh, with dpkg-dev and file for dpkg-shlibdeps).
# Works from any folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-package"
"$root/scripts/setup.sh" dpkg-dev file

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DPAGELOOM_BUILD_TESTS=OFF -DPAGELOOM_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"

rm -f "$build"/pageloom_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/pageloom_*.deb
