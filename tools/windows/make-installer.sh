#!/bin/sh
# make-installer.sh DIST VERSION ICON OUTFILE: packs the dist folder into the NSIS installer. The
# installer lists every file it installs, so that its uninstaller removes exactly those and the
# folders they made, and nothing a user put beside them.
set -eu
dist=$1 version=$2 icon=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
lists=$(dirname "$out")/installer-files
win() { printf '%s' "$1" | sed 's|/|\\|g'; }

: >"$lists.install.nsh"
: >"$lists.uninstall.nsh"
(cd "$dist" && find . -mindepth 1 -type d | sed 's|^\./||' | sort) | while read -r d; do
    printf 'CreateDirectory "$INSTDIR\\%s"\n' "$(win "$d")" >>"$lists.install.nsh"
done
(cd "$dist" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
    dir=$(dirname "$f")
    if [ "$dir" = . ]; then target='$INSTDIR'; else target="\$INSTDIR\\$(win "$dir")"; fi
    printf 'SetOutPath "%s"\nFile "%s"\n' "$target" "$dist/$f" >>"$lists.install.nsh"
    printf 'Delete "$INSTDIR\\%s"\n' "$(win "$f")" >>"$lists.uninstall.nsh"
done
printf 'SetOutPath "$INSTDIR"\n' >>"$lists.install.nsh"
# Folders deepest first; RMDir without /r leaves one that still holds something of the user's.
(cd "$dist" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(win "$d")" >>"$lists.uninstall.nsh"
done
makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DICON=$icon" "-DOUTFILE=$out" "-DFILES=$lists" \
    "$here/installer.nsi"
