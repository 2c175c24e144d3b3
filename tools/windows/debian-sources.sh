#!/usr/bin/env bash
# debian-sources.sh PACKAGE VERSION: makes sure apt-get source can fetch PACKAGE=VERSION. Where no
# deb-src entry offers it, one is made from the machine's own Debian entries (same URIs, suites and
# keys), in a file of its own; no host is ever written into the project's files.
set -euo pipefail
package=$1 version=$2
sudo=; [ "$(id -u)" = 0 ] || sudo=sudo

if ! apt-cache showsrc "$package" 2>/dev/null | grep -q "^Version: $version\$"; then
  list=/etc/apt/sources.list.d/vovevir-deb-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Debian's deb822 stanzas whose Types hold "deb" and that are not disabled, retyped to deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)URIs:[^\n]*debian/ &&
         !/(^|\n)Enabled:[ \t]*no/ {
           n = split($0, lines, "\n"); out = ""
           for (i = 1; i <= n; i++) {
             if (lines[i] ~ /^#/) continue
             if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
             out = out lines[i] "\n"
           }
           printf "%s\n", out
         }' "$f" >> "$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n '/debian/s/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >> "$tmp.list"
  done 2>/dev/null || true
  if [ -s "$tmp" ]; then
    $sudo install -m 644 "$tmp" "$list"
  elif [ -s "$tmp.list" ]; then
    $sudo install -m 644 "$tmp.list" "${list%.sources}.list"
  else
    echo "No Debian package source is configured, so Qt's source cannot be fetched." >&2
    exit 1
  fi
  rm -f "$tmp" "$tmp.list"
  $sudo apt-get update -qq
fi

