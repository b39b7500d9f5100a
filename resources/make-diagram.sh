#!/usr/bin/env bash
# Renders diagram.svg and makes diagram.jpg from it: progressive JFIF 1.01 in ten scans,
# 72 x 72 dots per inch, 8-bit YCbCr with the chrominance halved both ways (4:2:0).
# With an argument, also saves the rendering as a PNG there, for a look at it.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and cjpeg (libjpeg-turbo-progs).
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 381 --height 264 --background-color white diagram.svg -o "$work/diagram.png"
/usr/bin/convert "$work/diagram.png" -background white -flatten -alpha off "$work/diagram.ppm"
cjpeg -quality 90 -sample 2x2,1x1,1x1 -optimize -scans diagram.scans \
    -outfile "$work/diagram.jpg" "$work/diagram.ppm"

# cjpeg writes JFIF 1.01 with a bare 1:1 aspect ratio; the density unit and values sit at fixed
# offsets of the APP0 segment that follows the start-of-image marker.
if [ "$(dd if="$work/diagram.jpg" bs=1 skip=6 count=4 status=none)" != JFIF ]; then
    echo "make-diagram.sh: cjpeg wrote no JFIF header" >&2
    exit 1
fi
printf '\001\000\110\000\110' | dd of="$work/diagram.jpg" bs=1 seek=13 conv=notrunc status=none

if [ $# -gt 0 ]; then cp "$work/diagram.png" "$1"; fi
cp "$work/diagram.jpg" diagram.jpg
