#!/bin/sh
# Writes a delay-import library for one system DLL: the same symbols as the
# MinGW import library lib<DLL>.a, but the DLL is loaded by the program itself
# at the first call (LoadLibrary, which then searches only where the program
# allowed), not by the loader at start from the program's own folder first.
# Usage: make-delaylib.sh HOST DLL OUTPUT.a   (HOST: i686-w64-mingw32, x86_64-w64-mingw32)
set -eu
HOST=$1 DLL=$2 OUT=$3
LIB=/usr/$HOST/lib/lib$DLL.a
[ -f "$LIB" ] || { echo "make-delaylib: no import library $LIB" >&2; exit 1; }
# i686 symbols carry one more leading underscore; -k drops the @N of stdcall
# names from the names imported, as the import library does.
case $HOST in i686-*) IMP=__imp__ ;; *) IMP=__imp_ ;; esac
{
  echo "LIBRARY $DLL.dll"
  echo "EXPORTS"
  "$HOST-nm" "$LIB" | sed -n "s/^[0-9a-f]* I $IMP\([A-Za-z][A-Za-z0-9_@]*\)\$/\1/p" | sort -u
} >"$OUT.def"
rm -f "$OUT"
"$HOST-dlltool" -k -d "$OUT.def" -y "$OUT" -D "$DLL.dll"
