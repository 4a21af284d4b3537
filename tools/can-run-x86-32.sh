#!/bin/sh
# Exits 0 when this machine can execute 32-bit x86 programs, so that Wine's
# 32-bit loader (and with it a 32-bit setup.exe) runs here; 1 when it cannot.
# Some kernels refuse 32-bit code outright ("Exec format error"). This is the
# one place that decides; run it after tools/bootstrap.sh has installed wine32.
for loader in /usr/lib/wine/wine /lib/ld-linux.so.2; do
  if [ -x "$loader" ]; then
    "$loader" --version >/dev/null 2>&1 </dev/null && exit 0
    exit 1
  fi
done
exit 1
