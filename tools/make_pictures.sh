#!/usr/bin/env bash
# Draws the reader's built-in pictures into data/pictures (book.png, ribbon.png and the three
# button-*.png), which data/pictures.qrc puts into the reader, and beside them the shelf's
# built-in cover (shelf-cover.png, what the bookshelf shows for a book without a cover picture
# of its own). It also draws the five theme pictures of the whole book into data/theme
# (主题一：刀光剑影.jpg ... 主题五：经典主题.bmp), which the build copies beside the programs and
# installs to share/pageloom/theme (data/CMakeLists.txt), and the programs' desktop icon into
# data/icons/hicolor (PNG at each size and SVG). Run it again after changing the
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
"$build/draw_pictures" --themes "$root/data/theme"
"$build/draw_pictures" --icons "$root/data/icons/hicolor"

# Lossless recompression only; the pixels stay as drawn. The JPEG and BMP themes are left as
# written: draw_pictures checks them as they are.
if command -v optipng >/dev/null; then
    optipng -quiet -strip all "$out"/*.png "$root"/data/icons/hicolor/*/apps/*.png
else
    echo "optipng not installed; PNG files left as Qt wrote them"
fi
