#!/usr/bin/env bash
# Renders the icon's PNGs from org.example.Trilines.svg: the hicolor theme sizes, and the
# 32 x 32 window icon reduced to a 16-colour palette. Run after editing the SVG and commit
# the results. Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"

source=org.example.Trilines.svg
convert=/usr/bin/convert

for size in 16 22 24 32 48 64 128 256; do
  dir=hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" "$source" --output "$dir/org.example.Trilines.png"
done

# The window icon: at most 16 colours, one of them fully transparent, so partly transparent
# edge pixels become either opaque or clear. Without the date chunks the PNG comes out
# byte-for-byte the same on every run.
"$convert" hicolor/32x32/apps/org.example.Trilines.png -channel A -threshold 50% +channel \
  -dither None -colors 16 -strip -define png:exclude-chunks=date,time PNG8:trilines-32.png
