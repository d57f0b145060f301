#!/usr/bin/env bash
# Renders the icon sources (resources/icons/*.svg) into the pictures the program loads
# from ":/b/" (resources/b/*.png). Run it after changing a source and commit both.
# Needs rsvg-convert (Debian: librsvg2-bin) and the DejaVu fonts.
#
# Sizes: the side-menu pictures drawn on a 96 x 48 grid become 500 x 250, the square
# button pictures 256 x 256 (the button-picture code scales both down to 96 x 48 or
# 48 x 48 on normal screens and to 180 x 90 or 90 x 90 on large ones); the status-bar
# pictures keep their 23 x 23; the rest have sizes of their own below.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
src="$top/resources/icons"
out="$top/resources/b"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
mkdir -p "$out"

size_of() {
  case "$1" in
    redlight|greenlight) echo "64 64" ;;
    kv-icon-alone) echo "128 128" ;;
    print-job-processing2) echo "400 200" ;;
    splash-screen-2) echo "600 340" ;;
    *-sm) echo "23 23" ;;
    *)
      if grep -q 'viewBox="0 0 96 48"' "$src/$1.svg"; then echo "500 250"; else echo "256 256"; fi ;;
  esac
}

for svg in "$src"/*.svg; do
  name=$(basename "$svg" .svg)
  read -r w h < <(size_of "$name")
  rsvg-convert --width "$w" --height "$h" --format png --output "$out/$name.png" "$svg"
done
echo "rendered $(ls "$src"/*.svg | wc -l) pictures into $out"
