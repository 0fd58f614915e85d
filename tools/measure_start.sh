#!/usr/bin/env bash
# Measures how fast the reader opens a novel, beside what the machine can do at best.
#
# For GBK novels of 1, 10 and 28 MB (made by tools/measure/make_novel.py) it starts the Release
# `book` under Xvfb with the novel as the previous run's document, and takes the time from
# starting the process to its first painted spread (PAGELOOM_TIMING=1 has the reader report
# "painted <ms>") and the process's peak resident memory (VmHWM). In the same run, alternating
# with the reader, it times the raw limit the same way: tools/measure/raw_wrap reads the file and
# wraps its lines to the page width. It prints the medians of 5 runs, their ratio and the load
# of the machine; final figures want an idle one, so that both sides get a whole core.
#
#     tools/measure_start.sh [--runs N] [--sizes BYTES,...] [--book PROGRAM] [--face FAMILY]
#
# BUILD names the build folder (build-release), JOBS the parallel build jobs (2). --book times
# another reader program (an older build, say) beside the same raw limit; --face sets the page
# and page-number font ("AR PL UMing CN", say) to weigh one face against the default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-release}
command -v Xvfb >/dev/null || scripts/setup.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPAGELOOM_BUILD_TESTS=OFF \
    -DPAGELOOM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target book raw_wrap >/dev/null

exec python3 -B tools/measure/measure_start.py --book "$build/bin/book" \
    --raw "$build/tools/measure/raw_wrap" "$@"
