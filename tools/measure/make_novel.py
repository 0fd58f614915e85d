#!/usr/bin/env python3
"""Writes a generated novel of exactly SIZE bytes in GBK to OUT: indented lines of 16 to 39
common characters ending in a full stop, CR LF line ends, always the same text for a size."""
import random
import sys

CHARS = ("的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下"
         "而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女")


def novel(size):
    rng = random.Random(7)
    out, n = [], 0
    while n < size:
        line = "　　" + "".join(rng.choice(CHARS) for _ in range(rng.randint(15, 38))) + "。\r\n"
        b = line.encode("gbk")
        out.append(b)
        n += len(b)
    return b"".join(out)[:size]


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_novel.py SIZE OUT")
    with open(sys.argv[2], "wb") as f:
        f.write(novel(int(sys.argv[1])))
