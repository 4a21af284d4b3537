#!/bin/sh
# Writes a stand-in for the vendor's download manifest, of the real one's
# shape and size (a 190 MB installer: six mirrors, the digests of the whole
# file and of its 190 segments), so that `make test` can build and measure the
# win32-release setup.exe without the vendor's files. Its hosts are .invalid: an exe built with it can never
# download anything, and it is only ever written into a build tree.
# Usage: placeholder-manifest.sh OUTPUT.xml
set -eu
OUT=$1
SIZE=199229440
SEGMENTS=191
{
  printf '<?xml version="1.0" encoding="utf-8"?>\n'
  printf '<download size="%s" name="lumetra/placeholder.exe" version="1">' "$SIZE"
  printf '<url size="6">'
  for i in 0 1 2 3 4 5; do
    printf '<item_%d value="https://mirror%d.placeholder.invalid/download/lumetra/placeholder.exe"/>' "$i" "$i"
  done
  printf '</url><hash size="%d">' "$SEGMENTS"
  i=0
  while [ $i -lt $SEGMENTS ]; do
    printf '<item_%d value="%s"/>' "$i" "$(printf 'placeholder %d' $i | md5sum | cut -c1-32)"
    i=$((i + 1))
  done
  printf '</hash></download>\n'
} >"$OUT"
