#!/usr/bin/env bash
# Measures the book window under Xvfb (Release build): the time from resizing a book showing a
# 28,405,000-byte novel to the repainted spread, and in passing the one start to its first
# painted spread (tools/measure_start.sh measures starts properly: medians, memory, raw limit).
# Needs xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xdotool >/dev/null || apt-get install -y xdotool >/dev/null
command -v Xvfb >/dev/null || apt-get install -y xvfb >/dev/null

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPAGELOOM_BUILD_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target book >/dev/null

work=$(mktemp -d)
trap 'kill "${book_pid:-0}" "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
novel="$work/novel.txt"
python3 tools/measure/make_novel.py 28405000 "$novel"

export PAGELOOM_HOME="$work/home" PAGELOOM_TIMING=1 DISPLAY=:97
mkdir -p "$PAGELOOM_HOME/config"
cat > "$PAGELOOM_HOME/config/registry.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]
"注册"="Yarrow"

[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File]
"上次关闭文件"="$novel"
"上次关闭文件页码"="20001"
"最新文件0"="$novel"
REG

Xvfb :97 -screen 0 1600x1000x24 >/dev/null 2>&1 & xvfb_pid=$!
sleep 1
now() { date +%s%3N; }
wait_paint() { # waits for a paint report newer than $1, prints its time
    for _ in $(seq 1 200); do
        t=$(awk -v after="$1" '$1 == "painted" && $2 > after { print $2; exit }' "$work/log")
        [[ -n "$t" ]] && { echo "$t"; return; }
        sleep 0.05
    done
    echo "no paint" >&2; exit 1
}

start=$(now)
build-release/bin/book 2>"$work/log" & book_pid=$!
first=$(wait_paint 0)
echo "start to first painted spread (one run): $((first - start)) ms"
sleep 1
wid=$(xdotool search --name '青灯书屋' | head -1)
before=$(now)
xdotool windowsize "$wid" 900 600
after=$(wait_paint "$before")
echo "resize to repainted spread: $((after - before)) ms"
