#!/usr/bin/env bash
# Renders diagram.svg and makes diagram.jpg (381 x 264) and diagram@2x.jpg (762 x 528, for screens
# of twice the pixel density) from it: progressive JFIF 1.01 in ten scans, 72 x 72 dots per inch,
# 8-bit YCbCr with the chrominance halved both ways (4:2:0).
# With an argument, also saves the 381 x 264 rendering as a PNG there, for a look at it.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and cjpeg (libjpeg-turbo-progs).
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_jpeg WIDTH HEIGHT NAME: renders the SVG at that size into $work/NAME.png and NAME.jpg.
make_jpeg() {
    rsvg-convert --width "$1" --height "$2" --background-color white diagram.svg -o "$work/$3.png"
    /usr/bin/convert "$work/$3.png" -background white -flatten -alpha off "$work/$3.ppm"
    cjpeg -quality 90 -sample 2x2,1x1,1x1 -optimize -scans diagram.scans \
        -outfile "$work/$3.jpg" "$work/$3.ppm"

    # cjpeg writes JFIF 1.01 with a bare 1:1 aspect ratio; the density unit and values sit at
    # fixed offsets of the APP0 segment that follows the start-of-image marker.
    if [ "$(dd if="$work/$3.jpg" bs=1 skip=6 count=4 status=none)" != JFIF ]; then
        echo "make-diagram.sh: cjpeg wrote no JFIF header" >&2
        exit 1
    fi
    printf '\001\000\110\000\110' | dd of="$work/$3.jpg" bs=1 seek=13 conv=notrunc status=none
}

make_jpeg 381 264 diagram
make_jpeg 762 528 diagram@2x

if [ $# -gt 0 ]; then cp "$work/diagram.png" "$1"; fi
cp "$work/diagram.jpg" diagram.jpg
cp "$work/diagram@2x.jpg" diagram@2x.jpg
