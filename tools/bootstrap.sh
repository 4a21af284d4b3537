#!/bin/sh
# Installs everything the build and the tests need on a Debian 12 machine, then
# builds the MinGW static libraries (libcurl, zlib, minizip, GoogleTest) from Debian's
# own source packages. Idempotent: every step is skipped when its result exists.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${LUMETRA_DEPS:-$ROOT/.deps}

NATIVE_PKGS="build-essential cmake ninja-build pkg-config git clang-format
  libcurl4-openssl-dev libboost-dev nlohmann-json3-dev libminizip-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev aria2 curl python3 openssl file imagemagick dpkg-dev time"
WIN_PKGS="g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev wine wine64 wine32:i386 fonts-wine fonts-wqy-microhei xvfb xauth x11-utils osslsigncode"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing=""
for p in $NATIVE_PKGS $WIN_PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then
  as_root sh -c 'cat > /etc/apt/sources.list.d/lumetra-deb-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC'
  need_update=1
fi
if [ -n "$missing" ] || [ "${need_update:-0}" = 1 ]; then
  echo "bootstrap: installing:$missing"
  as_root apt-get update -qq
  if [ -n "$missing" ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  fi
fi

mkdir -p "$CACHE/src"

# The MinGW libraries of one target: libcurl, minizip and GoogleTest, static,
# into PREFIX. Both targets are built on every machine: setup.exe is 32-bit,
# and the 64-bit build carries the Windows suites where 32-bit code cannot run.
#
# libcurl, minizip and zlib go into setup.exe, which a user downloads first:
# they are built for size, each function and datum in a section of its own so
# that the linker drops what setup.exe never calls. A prefix built with other
# flags (or before this stamp existed) has them rebuilt.
SIZE_CFLAGS="-Os -ffunction-sections -fdata-sections"
build_mingw_deps() {
  HOST=$1 PREFIX=$2 TOOLCHAIN=$3
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  STAMP="$PREFIX/lib/lumetra-size-flags"
  if [ "$(cat "$STAMP" 2>/dev/null)" != "$SIZE_CFLAGS" ]; then
    rm -f "$PREFIX/lib/libcurl.a" "$PREFIX/lib/libminizip.a" "$PREFIX/lib/libz.a"
  fi

  # libcurl: static, Schannel (system trust store), zlib, HTTP and HTTPS only.
  if [ ! -f "$PREFIX/lib/libcurl.a" ]; then
    echo "bootstrap: building libcurl for $HOST"
    cd "$CACHE/src"
    [ -d curl-src ] || { rm -rf curl-*; apt-get source -qq curl >/dev/null; mv "$(ls -d curl-*/ | head -1)" curl-src; }
    rm -rf "curl-build-$HOST"; cp -r curl-src "curl-build-$HOST"; cd "curl-build-$HOST"
    ./configure -q --host="$HOST" --prefix="$PREFIX" --with-schannel --with-zlib="/usr/$HOST" \
      --disable-shared --enable-static --disable-ldap --disable-ldaps --disable-manual \
      --disable-ftp --disable-file --disable-rtsp --disable-dict --disable-telnet --disable-tftp \
      --disable-pop3 --disable-imap --disable-smb --disable-smtp --disable-gopher --disable-mqtt \
      --disable-docs --without-libpsl --without-brotli --without-zstd --without-nghttp2 \
      --without-libidn2 --without-librtmp --without-libssh2 \
      CC="$HOST-gcc-posix" CFLAGS="$SIZE_CFLAGS" >/dev/null
    make -s -j"$(nproc)" -C lib >/dev/null
    make -s -C lib install >/dev/null
    make -s -C include install >/dev/null
  fi

  # zlib and minizip (contrib/minizip) from zlib's source package; zlib's
  # headers stay the MinGW package's (the same release).
  if [ ! -f "$PREFIX/lib/libz.a" ] || [ ! -f "$PREFIX/lib/libminizip.a" ]; then
    echo "bootstrap: building zlib and minizip for $HOST"
    cd "$CACHE/src"
    [ -d zlib-src ] || { apt-get source -qq zlib >/dev/null; mv "$(ls -d zlib-*/ | head -1)" zlib-src; }
    M=zlib-src/contrib/minizip
    rm -rf "obj-zlib-$HOST" "obj-minizip-$HOST" "$PREFIX/lib/libz.a" "$PREFIX/lib/libminizip.a"
    mkdir -p "$PREFIX/include/minizip" "obj-zlib-$HOST" "obj-minizip-$HOST"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
      trees uncompr zutil; do
      "$HOST-gcc-posix" $SIZE_CFLAGS -c "zlib-src/$f.c" -o "obj-zlib-$HOST/$f.o" -I"/usr/$HOST/include"
    done
    "$HOST-ar" rcs "$PREFIX/lib/libz.a" "obj-zlib-$HOST"/*.o
    for f in zip ioapi iowin32 unzip; do
      "$HOST-gcc-posix" $SIZE_CFLAGS -c "$M/$f.c" -o "obj-minizip-$HOST/$f.o" -I"/usr/$HOST/include"
    done
    "$HOST-ar" rcs "$PREFIX/lib/libminizip.a" "obj-minizip-$HOST"/*.o
    cp $M/zip.h $M/unzip.h $M/ioapi.h $M/iowin32.h "$PREFIX/include/minizip/"
  fi

  # GoogleTest from Debian's googletest sources.
  if [ ! -f "$PREFIX/lib/libgtest.a" ]; then
    echo "bootstrap: building GoogleTest for $HOST"
    rm -rf "$CACHE/src/gtest-build-$HOST"
    cmake -S /usr/src/googletest -B "$CACHE/src/gtest-build-$HOST" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$CACHE/src/gtest-build-$HOST" >/dev/null
    cmake --install "$CACHE/src/gtest-build-$HOST" >/dev/null
  fi

  # Header-only Boost and nlohmann, without the rest of /usr/include.
  [ -e "$PREFIX/include/boost" ] || ln -s /usr/include/boost "$PREFIX/include/boost"
  [ -e "$PREFIX/include/nlohmann" ] || ln -s /usr/include/nlohmann "$PREFIX/include/nlohmann"
  echo "$SIZE_CFLAGS" >"$STAMP"
}

# The 64-bit libraries serve only the Windows suites and the demo of a machine
# that cannot execute 32-bit x86 code (or where LUMETRA_WINDOWS_SUITES or
# LUMETRA_DEMO_PRESET asks for win64); elsewhere they are not built.
need_win64=0
if [ "${LUMETRA_WINDOWS_SUITES:-}" = win64 ] || [ "${LUMETRA_DEMO_PRESET:-}" = win64 ] ||
  [ "${LUMETRA_BOOTSTRAP_WIN64:-0}" = 1 ] || ! "$ROOT/tools/can-run-x86-32.sh"; then
  need_win64=1
fi

# The sources once, then the targets side by side: most of their time is
# curl's configure script, which runs on one core.
cd "$CACHE/src"
[ -d curl-src ] || { rm -rf curl-*; apt-get source -qq curl >/dev/null; mv "$(ls -d curl-*/ | head -1)" curl-src; }
[ -d zlib-src ] || { apt-get source -qq zlib >/dev/null; mv "$(ls -d zlib-*/ | head -1)" zlib-src; }
build_mingw_deps i686-w64-mingw32 "$CACHE/mingw" "$ROOT/cmake/mingw-i686.cmake" &
first=$!
second=
if [ "$need_win64" = 1 ]; then
  build_mingw_deps x86_64-w64-mingw32 "$CACHE/mingw64" "$ROOT/cmake/mingw-x86_64.cmake" &
  second=$!
fi
failed=0
wait "$first" || failed=1
[ -z "$second" ] || wait "$second" || failed=1
if [ "$failed" = 1 ]; then
  echo "bootstrap: building the MinGW libraries failed" >&2
  exit 1
fi

echo "bootstrap: ready ($CACHE)"
