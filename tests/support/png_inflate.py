"""Reads a PNG with nothing but Python's zlib, as a second decoder beside
libpng: checks the signature and every chunk's CRC, inflates the IDAT
chunks as one zlib stream (which checks its Adler-32), undoes the row
filters and writes the pixel bytes, top row first, to OUT.

    python3 png_inflate.py FILE.png OUT

Prints "ok WIDTH HEIGHT CHANNELS" or "error: <reason>" and exits 0 or 1.
"""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(data, width, height, bpp):
    stride = width * bpp
    out = bytearray()
    prev = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = data[at]
        row = bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, corner)) & 255
            elif kind != 0:
                raise ValueError("unknown filter %d" % kind)
        out += row
        prev = row
    if at != len(data):
        raise ValueError("%d bytes after the last row" % (len(data) - at))
    return out


def main():
    data = open(sys.argv[1], "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at, idat, header, ended = 8, b"", None, False
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad CRC in %s" % kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            ended = True
        at += 12 + length
    if not header or not ended:
        raise ValueError("IHDR or IEND missing")
    width, height, depth, color = header[:4]
    channels = {2: 3, 6: 4}[color]
    if depth != 8:
        raise ValueError("depth %d" % depth)
    pixels = unfilter(zlib.decompress(idat), width, height, channels)
    open(sys.argv[2], "wb").write(pixels)
    print("ok %d %d %d" % (width, height, channels), flush=True)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # the test reads the reason
        print("error: %s" % e, flush=True)
        sys.exit(1)
