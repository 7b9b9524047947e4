#!/usr/bin/env python3
"""Writes the page's home-screen icons (icon-192.png, icon-512.png) into a folder:
a sky gradient and a white aircraft, as icon.svg draws them, in plain PNG."""
import struct
import sys
import zlib

# The aircraft of icon.svg in its 512-unit square.
PLANE = [(96, 300), (416, 200), (300, 300), (360, 400), (300, 400), (240, 316), (150, 330)]


def inside(x, y, poly):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def pixel(u, v):
    r = 96
    cx, cy = min(max(u, r), 512 - r), min(max(v, r), 512 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    if inside(u, v, PLANE):
        return (255, 255, 255, 255)
    t = v / 512
    return (int(27 + t * 100), int(79 + t * 105), int(138 + t * 94), 255)


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) * 512 / size, (y + 0.5) * 512 / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    for size in (192, 512):
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
            out.write(png(size))
