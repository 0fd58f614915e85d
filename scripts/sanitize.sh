#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (a Debug build, the
# quickest to compile) and runs all tests; the first error fails a test.
#
# Libraries outside the project keep memory until the process ends, which LeakSanitizer would
# report: tests/lsan.supp names them. Chromium inside Qt WebEngine (the bookstore's web view,
# the tests labelled web_engine) also frees an object through a base class of another size, which ASan
# reports as a new/delete type mismatch; that check is off for those tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPAGELOOM_SANITIZE=ON -DPAGELOOM_BUILD_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE web_engine
ASAN_OPTIONS=new_delete_type_mismatch=0 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L web_engine
