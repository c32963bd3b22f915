"""Screen pictures: reading xwd dumps, comparing regions, finding glyphs, writing PNG files."""
import struct
import zlib


class Picture:
    """A true-colour image as the X server hands it out: 3 or 4 bytes a pixel, channel offsets."""

    def __init__(self, width, height, stride, bpp, data, offsets):
        self.width, self.height, self.stride, self.bpp = width, height, stride, bpp
        self.data = data
        self.red, self.green, self.blue = offsets

    @classmethod
    def from_xwd(cls, blob):
        """Parses the output of `xwd -root` (ZPixmap, 24 or 32 bits per pixel, true colour)."""
        fields = struct.unpack(">25I", blob[:100])
        header_size, _version, pixmap_format, _depth, width, height = fields[:6]
        byte_order, bits_per_pixel, stride = fields[7], fields[11], fields[12]
        masks = fields[14:17]
        ncolors = fields[19]
        if pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise ValueError(f"unsupported xwd dump: format {pixmap_format}, {bits_per_pixel} bpp")
        start = header_size + 12 * ncolors
        data = blob[start:start + stride * height]
        if len(data) < stride * height:
            raise ValueError("truncated xwd dump")

        def offset(mask):
            shift = (mask & -mask).bit_length() - 1
            byte = shift // 8
            return byte if byte_order == 0 else bpp - 1 - byte

        bpp = bits_per_pixel // 8
        return cls(width, height, stride, bpp, data, tuple(offset(m) for m in masks))

    @classmethod
    def from_bmp(cls, blob):
        """Parses an uncompressed 24- or 32-bit Windows bitmap, bottom-up or top-down."""
        if blob[:2] != b"BM":
            raise ValueError("not a BMP file")
        data_at = struct.unpack_from("<I", blob, 10)[0]
        width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", blob, 18)
        if bits not in (24, 32) or compression not in (0, 3):
            raise ValueError(f"unsupported BMP: {bits} bits, compression {compression}")
        bpp = bits // 8
        stride = (width * bpp + 3) & ~3
        rows = [blob[data_at + y * stride:data_at + (y + 1) * stride] for y in range(abs(height))]
        if height > 0:
            rows.reverse()
        return cls(width, abs(height), stride, bpp, b"".join(rows), (2, 1, 0))

    def pixel(self, x, y):
        i = y * self.stride + self.bpp * x
        d = self.data
        return d[i + self.red], d[i + self.green], d[i + self.blue]

    def row(self, x0, x1, y):
        """The raw bytes of pixels x0..x1-1 of row y (comparable between pictures)."""
        i = y * self.stride
        return self.data[i + self.bpp * x0:i + self.bpp * x1]


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def moved(self, dx, dy):
        return Rect(self.x + dx, self.y + dy, self.w, self.h)

    def inset(self, d):
        return Rect(self.x + d, self.y + d, self.w - 2 * d, self.h - 2 * d)

    def __eq__(self, other):
        return (self.x, self.y, self.w, self.h) == (other.x, other.y, other.w, other.h)

    def __repr__(self):
        return f"Rect({self.x}, {self.y}, {self.w}x{self.h})"


def same_region(a, b, r):
    return all(a.row(r.x, r.right, y) == b.row(r.x, r.right, y) for y in range(r.y, r.bottom))


def changed_box(a, b, r):
    """The bounding box of the pixels of region r that differ between a and b, or None."""
    xs, ys = [], []
    for y in range(r.y, r.bottom):
        ra, rb = a.row(r.x, r.right, y), b.row(r.x, r.right, y)
        if ra == rb:
            continue
        ys.append(y)
        n = a.bpp
        xs.extend(r.x + i for i in range(r.w) if ra[n * i:n * i + n] != rb[n * i:n * i + n])
    if not ys:
        return None
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def is_dark(rgb):
    return sum(rgb) < 3 * 128


def count_colour(p, r, rgb):
    return sum(1 for y in range(r.y, r.bottom) for x in range(r.x, r.right) if p.pixel(x, y) == rgb)


def has_dark(p, r):
    return any(is_dark(p.pixel(x, y)) for y in range(r.y, r.bottom) for x in range(r.x, r.right))


def glyph(p, r):
    """The dark pixels of region r, cropped to their bounding box, as rows of '#' and '.'."""
    rows = ["".join("#" if is_dark(p.pixel(x, y)) else "." for x in range(r.x, r.right))
            for y in range(r.y, r.bottom)]
    rows = [row for row in rows if "#" in row]
    if not rows:
        return ()
    left = min(row.index("#") for row in rows)
    right = max(row.rindex("#") for row in rows) + 1
    return tuple(row[left:right] for row in rows)


def white_run(p, x, y, dx, dy):
    """How far from (x, y) the pure white pixels go in direction (dx, dy)."""
    n = 0
    while 0 <= x + dx * (n + 1) < p.width and 0 <= y + dy * (n + 1) < p.height \
            and p.pixel(x + dx * (n + 1), y + dy * (n + 1)) == (255, 255, 255):
        n += 1
    return n


def write_png(p, r, path):
    rows = []
    for y in range(r.y, r.bottom):
        line = bytearray([0])
        for x in range(r.x, r.right):
            line += bytes(p.pixel(x, y))
        rows.append(bytes(line))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + \
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", r.w, r.h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))
