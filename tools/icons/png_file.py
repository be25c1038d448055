"""PNG writing shared by the image generators: 8-bit RGBA, no interlace, every row with filter
type 0, maximum compression, so the same pixels always give the same bytes."""
import struct
import zlib


def png_bytes(width, height, raw):
    """raw: the image rows, each a filter byte 0 followed by width RGBA pixels."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
