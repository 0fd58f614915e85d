#!/usr/bin/env python3
"""Times the reader's start on generated novels under Xvfb, beside the machine's raw limit.

For each size: the time from starting `book` (the novel being the previous run's document) to
its first painted spread, as the reader reports it with PAGELOOM_TIMING=1 ("painted <ms>"), and
the peak resident memory of the process; then the same for raw_wrap, which only reads the file
and wraps its lines. Runs alternate between the two so that a busy machine slows both alike.
Prints the medians and the machine's load. tools/measure_start.sh builds the programs and
calls this; see there.
"""
import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_novel import novel  # noqa: E402

REGISTRY = """Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]
"注册"="Yarrow"

[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File]
"上次关闭文件"="{novel}"
"上次关闭文件页码"="{page}"
"最新文件0"="{novel}"
{fonts}"""
# The page and page-number fonts of --face.
FONTS = """
[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\Font]
"页码字体"="{face}"
"页面字体"="{face}"
"""
# The 28 MB novel reopens at page 20001; smaller ones at the same place relative to their size.
FULL_SIZE, FULL_PAGE = 28405000, 20001


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 20)
    number = os.read(read_end, 16).decode().strip() if ready else ""
    # The pipe stays open while Xvfb runs: it fails when a later write of the number does.
    xvfb.display_pipe = read_end
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def peak_kb(pid):
    """VmHWM of a running process in KB: its peak resident memory since it started."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def reap(process):
    _, status, _ = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    process.stderr.close()


def read_report(process, word, timeout):
    """The number after the first "<word> <number>" line on the process's standard error."""
    deadline = time.monotonic() + timeout
    buffer = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stderr], [], [], 0.5)
        if not ready:
            continue
        chunk = os.read(process.stderr.fileno(), 65536)
        if not chunk:
            break
        buffer += chunk
        for line in buffer.split(b"\n")[:-1]:
            parts = line.split()
            if len(parts) == 2 and parts[0] == word.encode():
                return int(parts[1]), buffer
    return None, buffer


def run_book(book, home, display):
    env = dict(os.environ, PAGELOOM_HOME=home, PAGELOOM_TIMING="1", DISPLAY=display,
               QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    started = time.time()
    process = subprocess.Popen([book], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    painted, log = read_report(process, "painted", 120)
    time.sleep(0.3)  # whatever follows the first paint counts towards the peak too
    rss = peak_kb(process.pid) if painted is not None else 0
    os.kill(process.pid, signal.SIGKILL)
    reap(process)
    if painted is None:
        sys.exit("book reported no paint:\n" + log.decode(errors="replace"))
    return painted - started * 1000, rss


def run_raw(raw, novel_path, cells, lines):
    started = time.time()
    process = subprocess.Popen([raw, novel_path, str(cells), str(lines)], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    done, log = read_report(process, "done", 120)
    reap(process)
    peak = [line.split()[1] for line in log.split(b"\n") if line.startswith(b"peak ")]
    rss = int(peak[0]) if peak else 0
    if done is None:
        sys.exit("raw_wrap failed:\n" + log.decode(errors="replace"))
    return done - started * 1000, rss


def busiest_others():
    """The processes other than ours that used the most CPU lately, as ps reports them."""
    out = subprocess.run(["ps", "-eo", "pcpu,comm", "--sort=-pcpu", "--no-headers"],
                         capture_output=True, text=True).stdout.splitlines()
    ours = {"ps", "python3", "Xvfb", "book", "raw_wrap"}
    busy = [line.split(None, 1) for line in out]
    busy = [f"{name} {cpu}%" for cpu, name in busy if name not in ours and float(cpu) >= 5]
    return ", ".join(busy[:4]) or "none above 5%"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--book", required=True, help="the reader program")
    parser.add_argument("--raw", required=True, help="the raw_wrap program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="1000000,10000000,28405000",
                        help="novel sizes in bytes, comma-separated")
    # The default book (596 x 380, 12-point text) shows lines of 15 characters, 13 to a page.
    parser.add_argument("--cells", type=int, default=30)
    parser.add_argument("--lines", type=int, default=13)
    parser.add_argument("--face", help="the page font instead of the default 宋体, such as "
                        "\"AR PL UMing CN\"")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]

    work = tempfile.mkdtemp(prefix="pageloom-measure-")
    xvfb, display = start_xvfb()
    load_before = open("/proc/loadavg").read().split()[:3]
    others = busiest_others()
    rows = []
    try:
        for size in sizes:
            novel_path = os.path.join(work, f"novel-{size}.txt")
            with open(novel_path, "wb") as f:
                f.write(novel(size))
            home = os.path.join(work, f"home-{size}")
            os.makedirs(os.path.join(home, "config"))
            page = max(1, FULL_PAGE * size // FULL_SIZE)
            with open(os.path.join(home, "config", "registry.reg"), "w", encoding="utf-8") as f:
                fonts = FONTS.format(face=args.face) if args.face else ""
                f.write(REGISTRY.format(novel=novel_path, page=page, fonts=fonts))
            # One start of each, not counted: the file and the fonts in memory, the settings
            # completed and the file types registered, as on any later start. The reader is
            # killed, never closed, so every start reopens the same page.
            run_raw(args.raw, novel_path, args.cells, args.lines)
            run_book(args.book, home, display)
            book_ms, raw_ms, book_kb, raw_kb = [], [], [], []
            for i in range(args.runs):
                pair = [("raw", lambda: run_raw(args.raw, novel_path, args.cells, args.lines)),
                        ("book", lambda: run_book(args.book, home, display))]
                for name, run in pair if i % 2 == 0 else reversed(pair):
                    ms, kb = run()
                    (raw_ms if name == "raw" else book_ms).append(ms)
                    (raw_kb if name == "raw" else book_kb).append(kb)
            rows.append((size, book_ms, raw_ms, book_kb, raw_kb))
            print(f"  {size / 1e6:.1f} MB: book {sorted(int(t) for t in book_ms)} ms, "
                  f"raw {sorted(int(t) for t in raw_ms)} ms", file=sys.stderr)
    finally:
        xvfb.terminate()  # lets it remove its socket and lock
        xvfb.wait()
        os.close(xvfb.display_pipe)
        subprocess.run(["rm", "-rf", work])
    load_after = open("/proc/loadavg").read().split()[:3]

    print(f"medians of {args.runs} runs; {os.cpu_count()} CPUs; load average "
          f"{' '.join(load_before)} before, {' '.join(load_after)} after; busy before: {others}")
    print(f"{'size':>8}  {'book start→paint':>16}  {'raw limit':>9}  {'ratio':>5}  "
          f"{'book peak RSS':>13}  {'raw peak RSS':>12}")
    for size, book_ms, raw_ms, book_kb, raw_kb in rows:
        book, raw = statistics.median(book_ms), statistics.median(raw_ms)
        print(f"{size / 1e6:>5.1f} MB  {book:>13.0f} ms  {raw:>6.0f} ms  {book / max(raw, 1):>5.1f}  "
              f"{statistics.median(book_kb) / 1024:>10.1f} MB  "
              f"{statistics.median(raw_kb) / 1024:>9.1f} MB")


if __name__ == "__main__":
    main()
