#!/bin/sh
# install-test.sh BUILD: installs BUILD's vovevir-setup-VERSION.exe silently into the Wine prefix
# (WINEPREFIX), starts the installed vovevir.exe with --simulator on fresh simulator folders in the
# prefix's C: drive, as tests/install/simulator_option.sh does on Linux.
set -u
build=$1
run_wine=$build/wine-run
c=$WINEPREFIX/drive_c
work=$build/install-test
rm -rf "$work" "$c/Skyreach" "$c/Skyreach2" "$c/NotSim"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

installer=$(ls "$build"/vovevir-setup-*.exe 2>/dev/null | head -n 1)
[ -n "$installer" ] || fail "no installer in $build"

# The simulator's folder: "Data" in capitals, no program folder yet; without a squadron file the
# menu's start stops at its message, so any file will do.
mkdir -p "$c/Skyreach/Data" "$c/Skyreach/campaign"
head -c 64 /dev/zero >"$c/Skyreach/Data/squadron.dat"

"$run_wine" "$installer" /S '/SIMULATOR=C:\Skyreach' || fail "the silent install failed"
dir="$c/Program Files/Rezudede Vovevir"
[ -f "$dir/vovevir.exe" ] || fail "no vovevir.exe in Program Files"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller"
for module in vovevir_sound.dll vovevir_archive.dll; do
    [ -f "$dir/$module" ] || fail "no $module beside vovevir.exe"
done
(cd "$build/dist" && find . -type f) | while read -r f; do
    cmp -s "$build/dist/$f" "$dir/$f" || { echo "FAIL: installed $f differs from dist"; exit 1; }
done || exit 1
link="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Rezudede Vovevir.lnk"
[ -f "$link" ] || fail "no Start-menu entry"
strings -el "$link" | grep -qF -- '--simulator "C:\Skyreach"' || fail "the Start-menu entry does not name the simulator"

program='C:\Program Files\Rezudede Vovevir\vovevir.exe'
# The program stays open on its main menu (on the display, with the windows platform it ships);
# it is stopped once it has had time to start.
run() { timeout 8 "$run_wine" "$program" "$@" >"$work/out.txt" 2>&1; echo $?; }

"$run_wine" "$program" --help 2>&1 | grep -q -- '--simulator DIR' || fail "--help does not describe --simulator"
"$run_wine" "$program" --version 2>&1 | grep -Eq '^vovevir [0-9]' || fail "--version"

status=$(run --simulator 'C:\Skyreach')
[ "$status" = 124 ] || { cat "$work/out.txt"; fail "first start ended by itself (status $status)"; }
sim=$c/Skyreach
[ -d "$sim/vovevir" ] || fail "no program folder made"
for f in help.txt main.bmp campaign.bmp; do
    [ -f "$sim/vovevir/$f" ] || fail "resource $f not laid in"
done
for d in Pilots Patches skbackup; do
    [ -d "$sim/vovevir/$d" ] || fail "the main menu did not start in the program folder ($d missing)"
done
(cd "$dir/resources" && find . -type f) | while read -r f; do
    cmp -s "$dir/resources/$f" "$sim/vovevir/$f" || { echo "FAIL: $f differs or is missing"; exit 1; }
done || exit 1

# What the player changed stays: a second start replaces nothing.
printf 'my own help\r\n' >"$sim/vovevir/help.txt"
rm "$sim/vovevir/campaign.bmp"
status=$(run --simulator 'C:\Skyreach')
[ "$status" = 124 ] || fail "second start ended by itself (status $status)"
[ "$(cat "$sim/vovevir/help.txt")" = "$(printf 'my own help\r')" ] || fail "help.txt was replaced"
[ -f "$sim/vovevir/campaign.bmp" ] || fail "a missing resource was not laid in again"

# A program folder in another letter case is the same folder (Windows ignores case itself).
mkdir -p "$c/Skyreach2/DATA" "$c/Skyreach2/VOVEVIR"
head -c 64 /dev/zero >"$c/Skyreach2/DATA/squadron.dat"
status=$(run --simulator 'C:\Skyreach2')
[ "$status" = 124 ] || fail "start with VOVEVIR ended by itself (status $status)"
[ "$(ls "$c/Skyreach2" | grep -ic '^vovevir$')" = 1 ] || fail "a second program folder was made beside VOVEVIR"
[ -f "$c/Skyreach2/VOVEVIR/help.txt" ] || fail "resources not laid into VOVEVIR"

# A folder that is not a simulator's, or no folder at all: a message, a non-zero exit, nothing made.
mkdir -p "$c/NotSim/music"
for bad in 'C:\NotSim' 'C:\Missing' 'C:\Skyreach\Data\squadron.dat'; do
    status=$(run --simulator "$bad")
    [ "$status" != 0 ] && [ "$status" != 124 ] || fail "--simulator $bad: status $status"
    grep -q 'vovevir: ' "$work/out.txt" || fail "--simulator $bad: no message"
done
[ "$(ls "$c/NotSim")" = music ] || fail "something was made in a folder that is not a simulator's"
[ -e "$c/Missing" ] && fail "a missing folder was made"
status=$(run --bogus)
[ "$status" = 2 ] || fail "an unknown option gives status $status"

echo "install.windows: passed"
