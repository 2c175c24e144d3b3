#!/bin/sh
# simulator_option.sh BUILD WORK VERSION: installs the build into WORK/stage and starts the installed
# program with --simulator on fresh simulator folders.
set -u
build=$1; work=$2; version=$3
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/stage" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
program=$work/stage/bin/vovevir
[ -x "$program" ] || fail "no bin/vovevir in the installed tree"

# The program stays open on its main menu; it is stopped once it has had time to start.
run() { timeout 4 "$program" "$@" >"$work/out.txt" 2>&1; echo $?; }

# --help and --version answer without a display and exit 0.
"$program" --help | grep -q -- '--simulator DIR' || fail "--help does not describe --simulator"
"$program" --version | grep -qx "vovevir $version" || fail "--version says $("$program" --version)"

# Where the launcher finds no program library beside it, it says so and fails.
if [ -f "$work/stage/lib/vovevir/libvovevir_program.so" ]; then
    mkdir -p "$work/lonely" && cp "$program" "$work/lonely/vovevir"
    "$work/lonely/vovevir" --version >"$work/out.txt" 2>&1
    status=$?
    [ "$status" = 127 ] && grep -q "the program cannot start" "$work/out.txt" ||
        { cat "$work/out.txt"; fail "a launcher without its library (status $status)"; }
fi

# A fresh simulator folder: "Data" in capitals, no program folder yet.
sim=$work/sim
mkdir -p "$sim/Data" "$sim/campaign"
# Without a squadron file the menu's start stops at its message; any file will do here.
head -c 64 /dev/zero >"$sim/Data/squadron.dat"
status=$(run --simulator "$sim")
[ "$status" = 124 ] || { cat "$work/out.txt"; fail "first start ended by itself (status $status)"; }
[ -d "$sim/vovevir" ] || fail "no program folder made"
for f in help.txt main.bmp campaign.bmp; do
    [ -f "$sim/vovevir/$f" ] || fail "resource $f not laid in"
done
for d in Pilots Patches skbackup; do
    [ -d "$sim/vovevir/$d" ] || fail "the main menu did not start in the program folder ($d missing)"
done
# Every file the program ships is there, byte for byte.
(cd "$work/stage/share/vovevir" && find . -type f) | while read -r f; do
    cmp -s "$work/stage/share/vovevir/$f" "$sim/vovevir/$f" || { echo "FAIL: $f differs or is missing"; exit 1; }
done || exit 1

# What the player changed stays: a second start replaces nothing.
printf 'my own help\r\n' >"$sim/vovevir/help.txt"
rm "$sim/vovevir/campaign.bmp"
status=$(run --simulator "$sim")
[ "$status" = 124 ] || fail "second start ended by itself (status $status)"
[ "$(cat "$sim/vovevir/help.txt")" = "$(printf 'my own help\r')" ] || fail "help.txt was replaced"
[ -f "$sim/vovevir/campaign.bmp" ] || fail "a missing resource was not laid in again"

# A program folder in another letter case is the same folder.
sim2=$work/sim2
mkdir -p "$sim2/DATA" "$sim2/VOVEVIR"
head -c 64 /dev/zero >"$sim2/DATA/squadron.dat"
status=$(run --simulator "$sim2")
[ "$status" = 124 ] || fail "start with VOVEVIR ended by itself (status $status)"
[ -e "$sim2/vovevir" ] && fail "a second program folder was made beside VOVEVIR"
[ -f "$sim2/VOVEVIR/help.txt" ] || fail "resources not laid into VOVEVIR"

# A folder that is not a simulator's, or no folder at all: a message, a non-zero exit, nothing made.
mkdir -p "$work/notsim/music"
for bad in "$work/notsim" "$work/missing" "$work/install.log"; do
    status=$(run --simulator "$bad")
    [ "$status" != 0 ] && [ "$status" != 124 ] || fail "--simulator $bad: status $status"
    grep -q 'vovevir: ' "$work/out.txt" || fail "--simulator $bad: no message"
done
[ "$(ls "$work/notsim")" = music ] || fail "something was made in a folder that is not a simulator's"
[ -e "$work/missing" ] && fail "a missing folder was made"
status=$(run --bogus)
[ "$status" = 2 ] || fail "an unknown option gives status $status"
echo "install.simulator_option: passed"
