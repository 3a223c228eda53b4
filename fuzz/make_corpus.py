#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

Every picture is drawn here from our own pixels: small levels in the level
legend's colours and small patterned textures, stored in every colour depth
and compression the game's BMP reader meets (1, 4, 8, 16, 24 and 32 bits;
uncompressed, RLE8, RLE4 and bit fields; bottom-up and top-down; the Windows
headers of 40, 108 and 124 bytes and the old OS/2 12-byte header). The
shipped levels and textures from assets/ go beside them, and the march
target gets a few maps and rays in its own byte layout (fuzz/targets.h).

    fuzz/make_corpus.py            # from the top of the source tree

The files with hexadecimal names beside the seeds are inputs the fuzzers
grew from them that reach code the seeds do not, kept with libFuzzer's
-merge=1 (see scripts/fuzz); this script leaves them alone.
"""

import os
import shutil
import struct
import sys

# Level legend colours as (r, g, b).
OPEN, START, EXIT = (0, 0, 0), (0, 255, 0), (255, 0, 0)
WALLS = [(0, 255, 255), (255, 255, 0), (0, 0, 255), (128, 128, 0),
         (192, 192, 192), (255, 0, 255), (255, 255, 255)]


def level_pixels(side):
    """A walled square with every wall colour on the border, a start and an exit."""
    rows = []
    for y in range(side):
        row = []
        for x in range(side):
            if x in (0, side - 1) or y in (0, side - 1):
                row.append(WALLS[(x + y) % 7])
            else:
                row.append(OPEN)
        rows.append(row)
    rows[side - 2][side - 2] = START
    rows[1][1] = EXIT
    if side > 5:
        rows[side // 2][side // 2] = WALLS[3]
    return rows


def texture_pixels(w, h):
    """Bands of eight colours with a diagonal line: few enough colours for a palette."""
    colours = [OPEN, START, EXIT] + WALLS[:5]
    return [[colours[7] if x == y % w else colours[(x // 3 + y // 4) % 7] for x in range(w)] for y in range(h)]


def palette_of(rows):
    seen = []
    for row in rows:
        for p in row:
            if p not in seen:
                seen.append(p)
    return seen


def pack_indices(indices, bpp):
    """One row of palette indices, packed high bits first and padded to 4 bytes."""
    out = bytearray()
    per_byte = 8 // bpp
    for i in range(0, len(indices), per_byte):
        b = 0
        for j in range(per_byte):
            v = indices[i + j] if i + j < len(indices) else 0
            b |= v << (8 - bpp * (j + 1))
        out.append(b)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def rle(rows_bottom_up, encode_from):
    """Run-length coded rows: `encode_from(row, x)` gives the bytes of the
    next encoded or absolute stretch from x and how many pixels it took."""
    out = bytearray()
    for row in rows_bottom_up:
        x = 0
        while x < len(row):
            chunk, taken = encode_from(row, x)
            out += chunk
            x += taken
        out += b"\x00\x00"  # end of line
    out[-2:] = b"\x00\x01"  # end of picture
    return bytes(out)


def rle8_from(row, x):
    run = 1
    while x + run < len(row) and row[x + run] == row[x] and run < 255:
        run += 1
    if run >= 2 or len(row) - x < 3:
        return bytes([run, row[x]]), run
    # Absolute mode for a stretch of differing pixels.
    n = 1
    while x + n < len(row) and n < 255 and (x + n + 1 >= len(row) or row[x + n] != row[x + n + 1]):
        n += 1
    if n < 3:
        return bytes([1, row[x]]), 1
    chunk = bytes([0, n]) + bytes(row[x:x + n])
    if n % 2:
        chunk += b"\x00"
    return chunk, n


def rle4_from(row, x):
    # Encoded runs of two alternating indices, or absolute stretches.
    a = row[x]
    b = row[x + 1] if x + 1 < len(row) else a
    run = 1
    while x + run < len(row) and run < 255 and row[x + run] == (a if run % 2 == 0 else b):
        run += 1
    if run >= 3 or len(row) - x < 3:
        return bytes([run, (a << 4) | b]), run
    n = min(len(row) - x, 16)
    nib = row[x:x + n]
    packed = bytearray()
    for i in range(0, n, 2):
        packed.append((nib[i] << 4) | (nib[i + 1] if i + 1 < n else 0))
    if len(packed) % 2:
        packed.append(0)
    return bytes([0, n]) + packed, n


def bmp(rows, bpp, compression="rgb", header=40, top_down=False, masks=None):
    """The bytes of a BMP file of `rows` (top row first, (r, g, b) pixels)."""
    h, w = len(rows), len(rows[0])
    stored = rows if top_down else rows[::-1]
    palette = b""
    if bpp <= 8:
        pal = palette_of(rows)
        assert len(pal) <= (1 << bpp), (len(pal), bpp)
        index = {p: i for i, p in enumerate(pal)}
        entry = 3 if header == 12 else 4
        palette = b"".join(bytes([b, g, r] + ([0] if entry == 4 else [])) for (r, g, b) in pal)
        idx_rows = [[index[p] for p in row] for row in stored]
        if compression == "rle8":
            data = rle(idx_rows, rle8_from)
        elif compression == "rle4":
            data = rle(idx_rows, rle4_from)
        else:
            data = b"".join(pack_indices(r, bpp) for r in idx_rows)
        colours_used = len(pal) if header != 12 else 0
    else:
        colours_used = 0
        out = bytearray()
        for row in stored:
            line = bytearray()
            for (r, g, b) in row:
                if bpp == 24:
                    line += bytes([b, g, r])
                elif bpp == 32:
                    if masks:
                        v = (r << 16) | (g << 8) | b
                        line += struct.pack("<I", v << 8) if masks[0] == 0xFF000000 else struct.pack("<I", v)
                    else:
                        line += bytes([b, g, r, 0])
                elif bpp == 16:
                    if masks and masks[1] == 0x07E0:
                        v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                    else:
                        v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)
                    line += struct.pack("<H", v)
            while len(line) % 4:
                line.append(0)
            out += line
        data = bytes(out)

    comp_code = {"rgb": 0, "rle8": 1, "rle4": 2, "bitfields": 3}[compression]
    if header == 12:
        info = struct.pack("<IHHHH", 12, w, h, 1, bpp)
        extra = b""
    else:
        info = struct.pack("<IiiHHIIiiII", header, w, -h if top_down else h, 1, bpp, comp_code,
                           len(data), 2835, 2835, colours_used, 0)
        extra = b""
        if header >= 108:
            m = masks or (0, 0, 0)
            info += struct.pack("<IIII", *(list(m) + [0])[:4])
            info += struct.pack("<I", 0x73524742)  # 'sRGB'
            info += b"\x00" * 36 + b"\x00" * 12
        if header == 124:
            info += struct.pack("<IIII", 4, 0, 0, 0)
        if header == 40 and compression == "bitfields":
            extra = struct.pack("<III", *masks[:3])
    offset = 14 + len(info) + len(extra) + len(palette)
    size = offset + len(data)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + extra + palette + data


def seeds():
    lv = level_pixels(8)
    lv2 = level_pixels(5)
    tx = texture_pixels(10, 6)
    plain_level = [[WALLS[6] if x in (0, 5) or y in (0, 5) else OPEN for x in range(6)] for y in range(6)]
    two = [[OPEN if (x + y) % 2 else WALLS[6] for x in range(9)] for y in range(5)]
    m565 = (0xF800, 0x07E0, 0x001F)
    m555 = (0x7C00, 0x03E0, 0x001F)
    m888 = (0x00FF0000, 0x0000FF00, 0x000000FF)
    out = {
        "level-1.bmp": bmp(plain_level, 1),
        "level-24.bmp": bmp(lv, 24),
        "level-24-top-down.bmp": bmp(lv, 24, top_down=True),
        "level-8.bmp": bmp(lv, 8),
        "level-8-rle.bmp": bmp(lv, 8, "rle8"),
        "level-4.bmp": bmp(lv2, 4),
        "level-4-rle.bmp": bmp(lv2, 4, "rle4"),
        "level-32.bmp": bmp(lv, 32),
        "level-32-v5.bmp": bmp(lv, 32, "bitfields", header=124, masks=m888 + (0,)),
        "level-16-565.bmp": bmp(lv, 16, "bitfields", masks=m565),
        "level-os2-24.bmp": bmp(lv2, 24, header=12),
        "level-os2-8.bmp": bmp(lv2, 8, header=12),
        "texture-1.bmp": bmp(two, 1),
        "texture-1-os2.bmp": bmp(two, 1, header=12),
        "texture-4.bmp": bmp(tx, 4),
        "texture-4-rle.bmp": bmp(tx, 4, "rle4"),
        "texture-4-os2.bmp": bmp(tx, 4, header=12),
        "texture-8.bmp": bmp(tx, 8),
        "texture-8-rle.bmp": bmp(tx, 8, "rle8"),
        "texture-8-top-down.bmp": bmp(tx, 8, top_down=True),
        "texture-16.bmp": bmp(tx, 16),
        "texture-16-565.bmp": bmp(tx, 16, "bitfields", masks=m565),
        "texture-16-555-v4.bmp": bmp(tx, 16, "bitfields", header=108, masks=m555 + (0,)),
        "texture-24.bmp": bmp(tx, 24),
        "texture-24-top-down.bmp": bmp(tx, 24, top_down=True),
        "texture-24-v4.bmp": bmp(tx, 24, header=108),
        "texture-32.bmp": bmp(tx, 32),
        "texture-32-bitfields.bmp": bmp(tx, 32, "bitfields", masks=m888),
        "texture-32-alpha-v5.bmp": bmp(tx, 32, "bitfields", header=124, masks=(0xFF000000 >> 8, 0xFF00, 0xFF, 0xFF000000)),
        "texture-24-os2.bmp": bmp(tx, 24, header=12),
    }
    return out


def march_input(side, cells, x, y, dx=None, dy=None, angle=None):
    """Bytes in the march target's layout: see fuzz/targets.h."""
    out = bytes([side - 1, 1 if angle is not None else 0])
    out += bytes(cells)
    out += struct.pack("<ii", x, y)
    out += struct.pack("<h", angle) if angle is not None else struct.pack("<hh", dx, dy)
    return out


def march_seeds():
    unit = 1200000

    def ring(side, inner=0):
        cells = []
        for cx in range(side):
            for cy in range(side):
                edge = cx in (0, side - 1) or cy in (0, side - 1)
                cells.append(128 + (cx + cy) % 8 if edge else inner)
        return cells

    mid = 4 * unit + unit // 2
    return {
        "ring-up.bin": march_input(8, ring(8), mid, mid, angle=0),
        "ring-diagonal.bin": march_input(8, ring(8), mid, mid, angle=240),
        "ring-far-turn.bin": march_input(8, ring(8), mid, mid, angle=2079),
        "ring-below-table.bin": march_input(8, ring(8), mid, mid, angle=-160),
        "open-leaves-map.bin": march_input(5, [0] * 25, 2 * unit, 2 * unit, dx=-32432, dy=7),
        "open-too-far.bin": march_input(16, [0] * 256, unit, unit, dx=1, dy=0),
        "negative-cell-zero.bin": march_input(3, ring(3), -(unit - 1), unit, dx=32767, dy=-32768),
        "one-cell.bin": march_input(1, [0], 5, 5, dx=-3, dy=-3),
        "start-in-wall.bin": march_input(4, [200] * 16, unit + 1, unit + 1, dx=11, dy=-5),
    }


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    corpus = os.path.join(top, "fuzz", "corpus")
    pictures = seeds()
    folders = {
        "level_picture": {n: d for n, d in pictures.items() if n.startswith("level-")},
        "wall_picture": {n: d for n, d in pictures.items() if n.startswith("texture-")},
        "march": march_seeds(),
    }
    for target, files in folders.items():
        folder = os.path.join(corpus, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    assets = os.path.join(top, "assets")
    for sub, target, prefix in (("Levels", "level_picture", "shipped-level-"),
                                ("Real", "wall_picture", "shipped-real-"),
                                ("Wierd", "wall_picture", "shipped-wierd-")):
        folder = os.path.join(assets, sub)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith(".bmp"):
                shutil.copyfile(os.path.join(folder, name), os.path.join(corpus, target, prefix + name))


if __name__ == "__main__":
    main()
