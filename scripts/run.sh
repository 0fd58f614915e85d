#!/usr/bin/env bash
# Installs what is needed, builds the reader with the bookshelf and the bookstore beside it, and
# starts the reader with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target book shelf kiosk
exec build/bin/book "$@"
