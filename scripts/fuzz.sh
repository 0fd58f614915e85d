#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/) and runs each for SECONDS (default 60), one after
# the other. Each starts from its seeds in tests/data/fuzz/<target>/, copied to a scratch corpus
# in build-fuzz/corpus/<target>/ that grows from run to run; crashing inputs are saved in
# build-fuzz/crashes/<target>/. At the end: the runs per target, and whether any crashed.
#
#     scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz

scripts/setup.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPAGELOOM_FUZZ=ON -DPAGELOOM_SANITIZE=ON -DPAGELOOM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

if (($#)); then
    targets=("$@")
else
    targets=()
    for exe in "$build"/fuzz/fuzz_*; do
        targets+=("${exe##*/fuzz_}")
    done
fi

declare -A runs status
failed=0
for t in "${targets[@]}"; do
    corpus=$build/corpus/$t
    crashes=$build/crashes/$t
    mkdir -p "$corpus" "$crashes"
    cp -n tests/data/fuzz/"$t"/* "$corpus"/
    log=$build/fuzz-$t.log
    echo "== $t: ${seconds}s"
    if "$build/fuzz/fuzz_$t" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1; then
        status[$t]=ok
    else
        status[$t]="CRASH (see $log and $crashes/)"
        failed=1
    fi
    runs[$t]=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
done

echo
printf '%-20s %14s  %s\n' target runs result
for t in "${targets[@]}"; do
    printf '%-20s %14s  %s\n' "$t" "${runs[$t]:-?}" "${status[$t]}"
done
exit $failed
