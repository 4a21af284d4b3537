#!/bin/sh
# Creates the 64-bit Wine prefix of a build tree once: Windows 10, real
# Documents/Downloads/Desktop folders (not Wine's links into $HOME, so tests
# never leave the prefix), font replacements for the skin's faces, and no
# crash dialog (a crashing test prints its backtrace and ends instead of
# waiting on an invisible window until its timeout).
# Usage: wine-prefix.sh PREFIX
set -eu
PREFIX=$1
mkdir -p "$(dirname "$PREFIX")"
exec 9>"$PREFIX.lock"
flock 9
[ -f "$PREFIX/.lumetra-ready" ] && exit 0

WINEPREFIX=$PREFIX
. "$(dirname "$0")/wine-env.sh"
export WINEARCH=win64
rm -rf "$PREFIX"
LOG="$PREFIX.log"
if ! "$WINE" wineboot -i >"$LOG" 2>&1 </dev/null || ! wineserver -w >>"$LOG" 2>&1; then
  echo "wine-prefix: wineboot could not make $PREFIX with $WINE ($WINE_BITS-bit loader):" >&2
  tail -5 "$LOG" >&2
  exit 1
fi

# Real folders instead of links to the host's home.
USERDIR="$PREFIX/drive_c/users/$(id -un)"
for link in "$USERDIR"/*; do
  if [ -L "$link" ]; then rm -f "$link"; mkdir -p "$link"; fi
done
mkdir -p "$USERDIR/Documents" "$USERDIR/Downloads" "$USERDIR/Desktop"

# Fonts: WenQuanYi Micro Hei stands in for the skin's faces, so Latin, Chinese
# and Japanese texts render as they would with the real fonts.
FONTS="$PREFIX/drive_c/windows/Fonts"
mkdir -p "$FONTS"
for f in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  [ -f "$f" ] && cp "$f" "$FONTS/"
done
REG="$PREFIX/lumetra.reg"
python3 - "$REG" <<'PY'
import sys
text = r'''Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine]
"Version"="win10"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Microsoft YaHei"="WenQuanYi Micro Hei"
"微软雅黑"="WenQuanYi Micro Hei"
"ArialMT"="WenQuanYi Micro Hei"
"Arial"="WenQuanYi Micro Hei"
'''
open(sys.argv[1], "w", encoding="utf-16").write(text.replace("\n", "\r\n"))
PY
"$WINE" regedit /S "$REG" >/dev/null 2>&1 </dev/null
wineserver -w
touch "$PREFIX/.lumetra-ready"
