"""Decodes a non-interlaced PNG to RGB rows with the standard library alone:
greyscale, RGB, palette (1 to 8 bits) and their alpha forms, 8 bits a
channel. Enough for the export tool's palette pages and the browser's RGBA
screenshots; anything else is refused with a ValueError."""

import struct
import zlib

SIGNATURE = b'\x89PNG\r\n\x1a\n'
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError('not a PNG file')
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise ValueError('chunk %r runs past the end' % kind)
        crc, = struct.unpack('>I', data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError('chunk %r has a bad CRC' % kind)
        yield kind, body
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, height, stride, step):
    rows, prior, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + prior[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                upper_left = prior[i - step] if i >= step else 0
                row[i] = (row[i] + _paeth(left, prior[i], upper_left)) & 255
        elif kind != 0:
            raise ValueError('unknown filter type %d' % kind)
        rows.append(row)
        prior = row
    return rows


def read_png(data):
    """(width, height, rgb bytes, alpha bytes or None) of the PNG in `data`."""
    header, palette, idat = None, None, bytearray()
    for kind, body in _chunks(data):
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    if header is None:
        raise ValueError('no IHDR chunk')
    width, height, depth, colour, _, _, interlace = header
    if colour not in CHANNELS or interlace != 0 or (depth != 8 and colour != 3):
        raise ValueError('unsupported PNG: colour type %d, depth %d, interlace %d' % (colour, depth, interlace))
    if colour == 3 and palette is None:
        raise ValueError('palette PNG without a PLTE chunk')
    channels = CHANNELS[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    rows = _unfilter(zlib.decompress(bytes(idat)), height, stride, max(1, bits // 8))
    rgb, alpha = bytearray(), bytearray() if colour in (4, 6) else None
    for row in rows:
        if colour == 3:
            per_byte = 8 // depth
            mask = (1 << depth) - 1
            for x in range(width):
                shift = 8 - depth * (x % per_byte + 1)
                entry = (row[x // per_byte] >> shift) & mask
                rgb += palette[3 * entry:3 * entry + 3]
        elif colour == 2:
            rgb += row
        elif colour == 6:
            rgb += b''.join(bytes(row[i:i + 3]) for i in range(0, len(row), 4))
            alpha += row[3::4]
        else:
            grey = row[::channels]
            rgb += bytes(v for g in grey for v in (g, g, g))
            if colour == 4:
                alpha += row[1::2]
    return width, height, bytes(rgb), (bytes(alpha) if alpha is not None else None)
