#!/usr/bin/env bash
# Cross-builds libpng and libjpeg-turbo for Windows x86-64 as static libraries,
# from the Debian source packages of this machine's suite, into a prefix that
# the Windows build links against (JUCE decodes images with them; Debian's JUCE
# carries no copies of its own). zlib comes from libz-mingw-w64-dev.
#
# Usage: build-deps.sh WORK_DIR
#   WORK_DIR/src     unpacked sources
#   WORK_DIR/build-* build trees
#   WORK_DIR/prefix  include/ and lib/ that the Windows build uses
# Needs a deb-src entry for the suite (tools/setup.sh adds one) and dpkg-dev.
set -euo pipefail

work="$(realpath -m "${1:?usage: build-deps.sh WORK_DIR}")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
prefix="$work/prefix"
jobs="${JOBS:-$(nproc)}"

. /etc/os-release
suite="${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"
stamp="$prefix/.built-from-$suite"

if [ -e "$stamp" ]; then
    exit 0
fi

rm -rf "$work"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"

# The versions in the suite itself (not its updates) are present on every mirror.
echo "-- Fetching libpng1.6 and libjpeg-turbo sources from $suite"
(cd "$work/src" && apt-get source -qq "libpng1.6/$suite" "libjpeg-turbo/$suite" >/dev/null 2>"$work/src/apt.log") || {
    cat "$work/src/apt.log" >&2
    echo "apt-get source failed: is there a deb-src entry for $suite (tools/setup.sh)?" >&2
    exit 1
}
png_src="$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)"
jpeg_src="$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)"

cross_cmake=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev)

echo "-- Building libjpeg-turbo ($(basename "$jpeg_src"))"
# No SIMD: the plug-in decodes no JPEG at all, and the SIMD code needs nasm.
cmake -S "$jpeg_src" -B "$work/build-jpeg" "${cross_cmake[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF >/dev/null
cmake --build "$work/build-jpeg" --target jpeg-static --parallel "$jobs" >/dev/null
cp "$work/build-jpeg/libjpeg.a" "$prefix/lib/"
cp "$work/build-jpeg/jconfig.h" "$jpeg_src/jmorecfg.h" "$jpeg_src/jerror.h" \
   "$jpeg_src/jpeglib.h" "$prefix/include/"
# JUCE compiles the decoder's private declarations in (JPEG_INTERNALS).
cp "$jpeg_src/jpegint.h" "$prefix/include/"
# JUCE includes jpeglib.h inside a namespace of its own after <windows.h>,
# whose rpcndr.h has already declared a global `boolean`; the Windows jconfig.h
# then skips its typedef, and JUCE's `using jpeglibNamespace::boolean` finds
# nothing. Declare it unconditionally: the same type (unsigned char) that the
# library was compiled with, so the interface is unchanged.
sed -i 's|^#ifndef __RPCNDR_H__ .*$|#if 1 /* boolean always declared here, see build-deps.sh */|' "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

echo "-- Building libpng ($(basename "$png_src"))"
cmake -S "$png_src" -B "$work/build-png" "${cross_cmake[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a >/dev/null
cmake --build "$work/build-png" --target png_static --parallel "$jobs" >/dev/null
cp "$work/build-png"/libpng*.a "$prefix/lib/"
cp "$png_src/png.h" "$png_src/pngconf.h" "$work/build-png/pnglibconf.h" "$prefix/include/"

touch "$stamp"
echo "-- Windows libraries ready in $prefix"
