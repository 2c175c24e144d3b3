#!/bin/sh
# package.sh BUILD WORK: builds the Debian package of the build and checks what it holds; the
# desktop entry and the metainfo are checked with the validators when they are installed.
set -u
build=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cpack" -B "$work" >cpack.log 2>&1) ||
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb made"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files.txt"
for f in /usr/bin/vovevir /usr/share/vovevir/help.txt /usr/share/vovevir/main.bmp \
         /usr/share/applications/vovevir.desktop /usr/share/metainfo/org.rezudede.vovevir.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/vovevir.svg /usr/share/icons/hicolor/48x48/apps/vovevir.png \
         /usr/lib/vovevir/libvovevir_sound.so /usr/lib/vovevir/libvovevir_archive.so; do
    grep -qx "$f" "$work/files.txt" || fail "$f is not in the package"
done
# Where the build made the program a library beside its launcher, the package carries it.
if [ -f "$build/src/libvovevir_program.so" ]; then
    grep -qx /usr/lib/vovevir/libvovevir_program.so "$work/files.txt" || fail "the program's library is not in the package"
fi
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "the Qt 6 runtime is not among the dependencies"
echo "$depends" | grep -q 'libarchive13' || fail "the archive module's library is not among the dependencies"
[ "$(dpkg-deb -f "$deb" Package)" = vovevir ] || fail "package name"

mkdir -p "$work/tree" && dpkg-deb -x "$deb" "$work/tree"
"$work/tree/usr/bin/vovevir" --version | grep -q '^vovevir ' || fail "the packaged program does not answer --version"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/tree/usr/share/applications/vovevir.desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate is not installed: not run"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$work/tree/usr/share/metainfo/org.rezudede.vovevir.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli is not installed: not run"
fi
echo "install.package: passed"
