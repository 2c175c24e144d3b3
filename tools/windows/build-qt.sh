#!/usr/bin/env bash
# Qt for Windows, cross-built once per machine from Debian's own source of the host Qt's version,
# into PREFIX (a folder of the user's cache, outside any clone). A finished build leaves
# PREFIX/.built holding the version; with it present this does nothing, so every later build reuses it.
#   build-qt.sh PREFIX VERSION JOBS
# The prefix cannot move once built: Qt's CMake files name the toolchain by absolute path, so the
# toolchain is copied into the prefix first.
set -euo pipefail
prefix=$1 version=$2 jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
sudo=; [ "$(id -u)" = 0 ] || sudo=sudo

[ "$(cat "$prefix/.built" 2>/dev/null)" = "$version" ] && exit 0

cache=$(dirname "$prefix")
mkdir -p "$cache"
# One build per machine at a time: a second make waits and then finds the first one's result.
exec 9>"$cache/qt-build.lock"
flock 9
[ "$(cat "$prefix/.built" 2>/dev/null)" = "$version" ] && exit 0

echo "Building Qt $version for Windows into $prefix (once per machine; about 5 minutes on 15 cores)"

# apt-get source needs a deb-src entry: made where missing.
"$here/debian-sources.sh" qt6-base "$version"

work="$cache/qt-work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
(cd "$work" && apt-get source -qq "qt6-base=$version")
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { echo "apt-get source qt6-base=$version gave no source folder" >&2; exit 1; }

cp "$here/mingw-w64-posix.cmake" "$prefix/mingw-w64-posix.cmake"
# Only what the program and its tests use: Core, Gui, Widgets, Test, the windows and offscreen
# platforms and the Vista style. The bundled third-party libraries, since Debian has no MinGW
# builds of them. Wintab is removed from Debian's source, so tablet events are off; OpenGL off
# needs INPUT_opengl (FEATURE_opengl=OFF leaves the dynamic loader on).
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-posix.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_pkg_config=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_testlib=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF
cmake --build "$work/build" -j "$jobs"
cmake --install "$work/build"
rm -rf "$work"
# Earlier versions' builds are of no more use.
for old in "$cache"/qt-*-w64; do
  [ "$old" = "$prefix" ] || [ ! -d "$old" ] || rm -rf "$old"
done
echo "$version" > "$prefix/.built"
