#!/usr/bin/env bash
# Checks the Debian package as a user meets it: builds it (scripts/package.sh), lints it, installs
# it with apt-get, converts a GBK novel with the installed `pageloom --save` from /usr/bin (the
# same bytes as the build tree's reader writes), starts the installed reader offscreen on a
# novel until it paints and keeps running, checks that nothing was written below /usr, and
# removes the package again, which leaves the user's files. Every program runs with
# PAGELOOM_HOME and HOME in a temporary folder. Exits non-zero at the first failure; lintian's
# errors fail, its warnings are printed. Needs root or sudo (apt-get).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"

fail() {
    echo "check-package: $*" >&2
    exit 1
}

"$root/scripts/setup.sh" lintian appstream
deb=$("$root/scripts/package.sh" | tail -n 1)
[[ -f $deb ]] || fail "no package built"
echo "== $deb"
dpkg-deb --field "$deb" Depends

echo "== lintian"
lintian --fail-on error --info "$deb" || fail "lintian found errors"

work=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then
        $SUDO apt-get remove -y pageloom >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

marker="$work/before-install"
touch "$marker"
echo "== install"
$SUDO apt-get install -y "$(realpath "$deb")" >/dev/null
installed=1
[[ $(readlink -f /usr/bin/pageloom) == /usr/lib/pageloom/book ]] || fail "/usr/bin/pageloom"
[[ $(readlink -f /usr/bin/pageloom-shelf) == /usr/lib/pageloom/shelf ]] || fail "pageloom-shelf"
[[ $(readlink -f /usr/bin/pageloom-kiosk) == /usr/lib/pageloom/kiosk ]] || fail "pageloom-kiosk"
for file in /usr/share/pageloom/theme/主题五：经典主题.bmp \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/pageloom.png \
    /usr/share/icons/hicolor/scalable/apps/pageloom.svg \
    /usr/share/mime/packages/pageloom.xml; do
    [[ -f $file ]] || fail "$file is not installed"
done
man -w pageloom >/dev/null || fail "no manual page pageloom(1)"
for entry in /usr/share/applications/pageloom-{book,shelf,kiosk}.desktop; do
    desktop-file-validate "$entry" || fail "$entry"
done
grep -qx 'Exec=pageloom -- %F' /usr/share/applications/pageloom-book.desktop ||
    fail "the book's desktop entry does not start pageloom with its files"
echo "== appstreamcli"
appstreamcli validate --no-net /usr/share/metainfo/example.pageloom.reader.metainfo.xml ||
    fail "AppStream metadata"

home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
export HOME="$home" PAGELOOM_HOME="$home/pageloom" XDG_RUNTIME_DIR="$work/run"
novel="$work/novel.txt"
printf '第一章\r\n这是一本书。\r\n' | iconv -f UTF-8 -t GBK >"$novel"

echo "== pageloom --save"
(cd "$work" && /usr/bin/pageloom --save "$work/installed.txt" --gb "$novel")
"$root/build-package/bin/book" --save "$work/built.txt" --gb "$novel"
cmp "$work/installed.txt" "$work/built.txt" || fail "the installed reader converts otherwise"
iconv -f BIG5 -t UTF-8 "$work/installed.txt" | grep -q '這是一本書' ||
    fail "the novel was not converted to BIG5"

echo "== pageloom on a novel, offscreen"
status=0
QT_QPA_PLATFORM=offscreen PAGELOOM_TIMING=1 timeout 10 /usr/bin/pageloom "$novel" \
    2>"$work/reader.err" || status=$?
((status == 124)) || { cat "$work/reader.err" >&2; fail "the reader ended with $status"; }
grep -q '^painted ' "$work/reader.err" || fail "the reader painted nothing"

for entry in "$home/.local/share/applications" "$PAGELOOM_HOME/data/share/applications"; do
    [[ ! -e $entry/pageloom-book.desktop ]] ||
        fail "the installed reader wrote a desktop entry of its own over the package's"
done

written=$(find /usr/lib/pageloom /usr/share/pageloom -newer "$marker" ! -type d)
[[ -z $written ]] || fail "the programs wrote below /usr: $written"

echo "== remove"
$SUDO apt-get remove -y pageloom >/dev/null
installed=0
[[ ! -e /usr/bin/pageloom && ! -e /usr/lib/pageloom ]] || fail "the package left its files"
[[ -f $PAGELOOM_HOME/config/registry.reg ]] || fail "removing took the user's settings"
echo "check-package: the package builds, installs, runs and removes cleanly"
