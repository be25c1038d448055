"""The plug-in's ribbon button images (32x32 and 16x16): find, group, filter and select, each
with its _small variant. Shapes are described in coordinates of a unit square and sampled 4x4 per
pixel for smooth edges."""
import math
from png_file import png_bytes

INK = (38, 84, 148)       # dark blue outline
FILL = (120, 170, 225)    # light blue fill
ACCENT = (232, 150, 40)   # orange accent


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def in_polygon(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def poly_edge_dist(px, py, pts):
    return min(seg_dist(px, py, *pts[i], *pts[(i + 1) % len(pts)]) for i in range(len(pts)))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


# Each icon: a function of a point in the unit square answering a colour or None.
def find_icon(x, y, w):
    cx, cy, r = 0.40, 0.40, 0.27
    d = math.hypot(x - cx, y - cy)
    if seg_dist(x, y, 0.60, 0.60, 0.90, 0.90) < 0.075 + w / 2:
        return ACCENT
    if abs(d - r) < w:
        return INK
    if d < r:
        return FILL
    return None


def group_icon(x, y, w):
    for x0, y0 in ((0.08, 0.08), (0.08, 0.40), (0.08, 0.72)):
        pts = rect(x0, y0, x0 + 0.30, y0 + 0.20)
        if poly_edge_dist(x, y, pts) < w:
            return INK
        if in_polygon(x, y, pts):
            return ACCENT
        row = rect(0.48, y0 + 0.05, 0.92, y0 + 0.15)
        if in_polygon(x, y, row):
            return INK
    return None


def filter_icon(x, y, w):
    funnel = [(0.08, 0.10), (0.92, 0.10), (0.58, 0.50), (0.58, 0.88), (0.42, 0.78), (0.42, 0.50)]
    if poly_edge_dist(x, y, funnel) < w:
        return INK
    if in_polygon(x, y, funnel):
        return FILL if y > 0.22 else ACCENT
    return None


def select_icon(x, y, w):
    box = rect(0.08, 0.08, 0.62, 0.62)
    arrow = [(0.42, 0.38), (0.92, 0.62), (0.70, 0.68), (0.86, 0.90), (0.78, 0.94), (0.62, 0.72), (0.48, 0.88)]
    if poly_edge_dist(x, y, arrow) < w:
        return INK
    if in_polygon(x, y, arrow):
        return (255, 255, 255)
    if poly_edge_dist(x, y, box) < w * 0.8:
        return INK
    if in_polygon(x, y, box):
        return FILL
    return None


def render(shape, size):
    sub = 4
    w = 1.1 / size if size <= 16 else 1.6 / size  # outline half-width in unit coordinates
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type 0
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(sub):
                for sx in range(sub):
                    c = shape((px + (sx + 0.5) / sub) / size, (py + (sy + 0.5) / sub) / size, w)
                    if c is not None:
                        for k in range(3):
                            acc[k] += c[k]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / sub / sub)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def images():
    """{file name without .png: PNG bytes}"""
    out = {}
    for name, shape in (("find", find_icon), ("group", group_icon), ("filter", filter_icon), ("select", select_icon)):
        for suffix, size in (("", 32), ("_small", 16)):
            out[name + suffix] = png_bytes(size, size, render(shape, size))
    return out
