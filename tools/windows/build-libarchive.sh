#!/usr/bin/env bash
# libarchive for Windows, with zlib (zip's deflate), liblzma (7z's LZMA) and libbz2, cross-built
# once per machine from Debian's own sources of the versions the Linux build uses, into PREFIX (a
# folder of the user's cache, outside any clone), as static libraries: the program ships no DLL
# more. A finished build leaves PREFIX/.built holding the versions; with it present this does
# nothing, and a change of any version builds them again.
#   build-libarchive.sh PREFIX JOBS
set -euo pipefail
prefix=$1 jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)

# Source package and the host package whose version it must be.
packages="zlib:zlib1g-dev xz-utils:liblzma-dev bzip2:libbz2-dev libarchive:libarchive-dev"
versions=""
for p in $packages; do
  v=$(dpkg-query -W -f='${Version}' "${p#*:}")
  # A binary rebuild ("+b1") has the source version before it.
  versions="$versions ${p%%:*}=${v%+b[0-9]*}"
done
versions=${versions# }

[ "$(cat "$prefix/.built" 2>/dev/null)" = "$versions" ] && exit 0
cache=$(dirname "$prefix")
mkdir -p "$cache"
exec 9>"$cache/archive-build.lock"
flock 9
[ "$(cat "$prefix/.built" 2>/dev/null)" = "$versions" ] && exit 0

echo "Building libarchive for Windows into $prefix (once per machine; a minute or two)"
work="$cache/archive-work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
for v in $versions; do "$here/debian-sources.sh" "${v%%=*}" "${v#*=}"; done
(cd "$work" && for v in $versions; do apt-get source -qq "$v"; done)
sourceOf() { find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }
cp "$here/mingw-w64-posix.cmake" "$prefix/mingw-w64-posix.cmake"
toolchain="$prefix/mingw-w64-posix.cmake"
cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-gcc-ar-posix
cmakeCommon=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# zlib and bzip2: the library's files compiled as they are (Debian's zlib source has no Windows
# makefile).
z=$(sourceOf zlib)
(cd "$z" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
                    inftrees trees uncompr zutil; do
   $cc -O2 -c $f.c -o $f.o; done && $ar rcs libz.a ./*.o)
cp "$z/libz.a" "$prefix/lib/"
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"

b=$(sourceOf bzip2)
(cd "$b" && for f in blocksort huffman crctable randtable compress decompress bzlib; do
   $cc -O2 -D_FILE_OFFSET_BITS=64 -c $f.c -o $f.o; done && $ar rcs libbz2.a ./*.o)
cp "$b/libbz2.a" "$prefix/lib/"
cp "$b/bzlib.h" "$prefix/include/"

# liblzma (xz), with its CMake build.
x=$(sourceOf xz-utils)
cmake -S "$x" -B "$work/xz-build" "${cmakeCommon[@]}" >/dev/null
cmake --build "$work/xz-build" -j "$jobs" --target liblzma >/dev/null
cp "$work/xz-build/liblzma.a" "$prefix/lib/"
cp -r "$x/src/liblzma/api/lzma.h" "$x/src/liblzma/api/lzma" "$prefix/include/"

# libarchive: the readers the program uses and the three compressions; no crypto library, no
# XML (xar), no ACL or extended attribute tools, no command line tools. Its test of zlib's calling
# convention would run a program, which a cross build cannot: the zlib built here uses the plain one.
a=$(sourceOf libarchive)
cmake -S "$a" -B "$work/archive-build" "${cmakeCommon[@]}" \
  -DENABLE_TEST=OFF -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_UNZIP=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_NETTLE=OFF -DENABLE_LIBB2=OFF -DENABLE_LZ4=OFF \
  -DENABLE_LZO=OFF -DENABLE_ZSTD=OFF -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_PCREPOSIX=OFF \
  -DENABLE_ICONV=OFF -DENABLE_CNG=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF \
  -DENABLE_ZLIB=ON -DENABLE_BZip2=ON -DENABLE_LZMA=ON \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DBZIP2_INCLUDE_DIR="$prefix/include" -DBZIP2_LIBRARIES="$prefix/lib/libbz2.a" \
  -DLIBLZMA_INCLUDE_DIR="$prefix/include" -DLIBLZMA_LIBRARY="$prefix/lib/liblzma.a" \
  -DZLIB_WINAPI=OFF -DZLIB_WINAPI_WITH_LIB="$prefix/lib/libz.a" \
  -DCMAKE_C_FLAGS="-DLZMA_API_STATIC" >/dev/null
cmake --build "$work/archive-build" -j "$jobs" --target archive_static >/dev/null
cp "$work/archive-build/libarchive/libarchive_static.a" "$prefix/lib/libarchive.a"
cp "$a/libarchive/archive.h" "$a/libarchive/archive_entry.h" "$prefix/include/"

rm -rf "$work"
for old in "$cache"/libarchive-*-w64; do
  [ "$old" = "$prefix" ] || [ ! -d "$old" ] || rm -rf "$old"
done
echo "$versions" > "$prefix/.built"
