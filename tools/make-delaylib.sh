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
# Each member's code (the jump and the stub that loads the DLL at the first
# call) sits in .text. The i386 linker drops the .text of an import member
# whose jump nobody calls, which is every function declared dllimport: the
# import slot would then hold 0 and the first call would crash. Under another
# name, without the code flag, the linker keeps it and still places it in the
# program's .text (its script takes .text$*).
case $HOST in
  i686-*) "$HOST-objcopy" --rename-section '.text=.text$dl,contents,alloc,load,readonly,data' "$OUT" ;;
esac
