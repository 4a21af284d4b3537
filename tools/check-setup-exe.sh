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
# Static imports only from the system's KnownDLLs: the loader takes those from
# the system folder alone, while any other DLL name is looked for beside the
# exe first (in Downloads, where anything may have left one) before wWinMain can
# restrict the search. The other system DLLs are delay-loaded (their own import
# table is not the loader's). No MinGW run-time DLL, no third-party library.
check_known_dlls() {
  KNOWN_DLLS="advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32
    kernelbase msctf msvcrt normaliz nsi ntdll ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32
    shlwapi user32 wldap32 ws2_32"
  bad=""
  for dll in $("$OBJDUMP" -p "$EXE" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sed 's/\.dll$//'); do
    case " $(echo $KNOWN_DLLS) " in
      *" $dll "*) ;;
      *) case $dll in api-ms-win-*) ;; *) bad="$bad $dll" ;; esac ;;  # API sets: never searched for
    esac
  done
  if [ -n "$bad" ]; then
    echo "check-setup-exe: $EXE imports DLLs that are not KnownDLLs (delay-load them):$bad" >&2
    exit 1
  fi
}
check_known_dlls
# A delay-loaded function whose loading stub the linker dropped has 0 in its
# import slot: its first call crashes. The link map beside the exe says what
# was dropped (tools/make-delaylib.sh keeps the stubs; this checks it did).
MAP=${EXE%.exe}.map
if [ -f "$MAP" ]; then
  dropped=$(awk '/^Discarded input sections/ { on = 1; next } /^Memory Configuration/ { on = 0 }
    on && /delay-imports/ && $3 != "0x0" { print $NF }' "$MAP")
  if [ -n "$dropped" ]; then
    echo "check-setup-exe: the linker dropped delay-load stubs of $EXE:" >&2
    echo "$dropped" | head -5 >&2
    exit 1
  fi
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
