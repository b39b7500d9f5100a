#!/usr/bin/env python3
"""Writes a Windows bitmap font (FNT 2.0) named MS Sans Serif, of the kind Wine ships: FreeType
opens it and fontconfig lists it, but its character map has no encoding that Qt reads.

    make_bitmap_face.py OUTPUT.fnt

Every printable ASCII character is the same hollow box, 6 by 13 pixels.
"""

import struct
import sys

FACE = b"MS Sans Serif"
FIRST, LAST = 0x20, 0x7E
WIDTH, HEIGHT, ASCENT = 6, 13, 10
HEADER_SIZE = 118
ANSI_CHARSET = 0  # FreeType maps any character set but the Mac's to no encoding
FF_SWISS = 0x20


def box():
    """A glyph's rows, one byte each, the leftmost pixel in the top bit."""
    side = 0b10000100
    return bytes([0b11111100] + [side] * (HEIGHT - 2) + [0b11111100])


def font():
    # One entry per character and one for the closing space, each its width and its offset.
    count = LAST - FIRST + 2
    face_offset = HEADER_SIZE + 4 * count
    bits_offset = face_offset + len(FACE) + 1
    glyph = box()
    size = bits_offset + count * len(glyph)
    header = struct.pack(
        "<HI60sHHHHHHHBBBHBHHBHHBBBBHIIIIB",
        0x200,  # version
        size,
        b"Trilines test fixture",
        0,  # raster
        8,  # points
        96,  # vertical resolution
        96,  # horizontal resolution
        ASCENT,
        0,  # internal leading
        0,  # external leading
        0,  # italic
        0,  # underline
        0,  # strike-out
        400,  # weight
        ANSI_CHARSET,
        WIDTH,  # pixel width: every character as wide
        HEIGHT,
        FF_SWISS,  # fixed pitch
        WIDTH,  # average width
        WIDTH,  # maximum width
        FIRST,
        LAST,
        ord("?") - FIRST,  # default character
        ord(" ") - FIRST,  # break character
        (WIDTH * count + 15) // 16 * 2,  # bytes of a row of all glyphs side by side, even
        0,  # device name
        face_offset,
        0,  # bits pointer, set when loaded
        bits_offset,
        0,
    )
    assert len(header) == HEADER_SIZE
    table = b"".join(
        struct.pack("<HH", WIDTH, bits_offset + index * len(glyph)) for index in range(count)
    )
    return header + table + FACE + b"\0" + glyph * count


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as output:
        output.write(font())
