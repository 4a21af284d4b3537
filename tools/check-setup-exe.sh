#!/bin/sh
# Checks what kind of program a built setup.exe is: a Windows GUI program of
# the given bitness (32: PE32 i386, 64: PE32+ x86-64), static, importing only
# DLLs that every Windows system has. Prints its sections' sizes; with
# MAX_BYTES, fails when the file is larger (setup.exe is what a user downloads
# first: the release build must stay small).
# Usage: check-setup-exe.sh SETUP.EXE 32|64 [MAX_BYTES]
set -eu
EXE=$1 BITS=$2 MAX=${3:-}
case $BITS in
  32) KIND="PE32 executable (GUI) Intel 80386"; OBJDUMP=i686-w64-mingw32-objdump ;;
  64) KIND="PE32+ executable (GUI) x86-64"; OBJDUMP=x86_64-w64-mingw32-objdump ;;
  *) echo "check-setup-exe: bitness must be 32 or 64" >&2; exit 2 ;;
esac
if ! file -b "$EXE" | grep -q "^$KIND"; then
  echo "check-setup-exe: $EXE is not a $KIND: $(file -b "$EXE")" >&2
  exit 1
fi
# Only system DLLs: no MinGW run-time DLL (libstdc++, libgcc, libwinpthread)
# and no third-party library may be needed next to the exe.
SYSTEM_DLLS="advapi32 bcrypt comctl32 comdlg32 crypt32 dwmapi gdi32 iphlpapi kernel32 msimg32 msvcrt
  netapi32 ole32 oleaut32 secur32 shell32 shlwapi user32 uxtheme version winmm ws2_32 wldap32 normaliz"
bad=""
for dll in $("$OBJDUMP" -p "$EXE" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sed 's/\.dll$//'); do
  case " $(echo $SYSTEM_DLLS) " in
    *" $dll "*) ;;
    *) case $dll in api-ms-win-*) ;; *) bad="$bad $dll" ;; esac ;;
  esac
done
if [ -n "$bad" ]; then
  echo "check-setup-exe: $EXE imports DLLs that are not part of Windows:$bad" >&2
  exit 1
fi
echo "check-setup-exe: $EXE is a static $KIND"
"$OBJDUMP" -h "$EXE" | while read -r _ name size _; do
  case $name in .*) printf '  %-9s %9d bytes\n' "$name" "$((0x$size))" ;; esac
done
bytes=$(stat -c %s "$EXE")
echo "  total     $bytes bytes"
if [ -n "$MAX" ] && [ "$bytes" -gt "$MAX" ]; then
  echo "check-setup-exe: $EXE is $bytes bytes, above the limit of $MAX" >&2
  exit 1
fi
