#!/usr/bin/env bash
# Draws the reader's built-in pictures into data/pictures (book.png, ribbon.png and the three
# button-*.png), which data/pictures.qrc puts into the reader. Run it again after changing the
# drawing in tools/pictures. Builds draw_pictures in build-tools/pictures, apart from the
# reader's build. Works from any folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-tools/pictures"
out="$root/data/pictures"

generator=()
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S "$root/tools/pictures" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

"$build/draw_pictures" "$out"

# Lossless recompression only; the pixels stay as drawn.
if command -v optipng >/dev/null; then
    optipng -quiet -strip all "$out"/*.png
else
    echo "optipng not installed; PNG files left as Qt wrote them"
fi
