"""The platform's own small images: tool-window buttons, sort arrows, check boxes, message icons."""
import math

from png_file import png_bytes


class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c if len(c) == 4 else c + (255,)

    def rect(self, l, t, r, b, c):  # half-open
        for y in range(t, b):
            for x in range(l, r):
                self.set(x, y, c)

    def frame(self, l, t, r, b, c):
        self.rect(l, t, r, t + 1, c)
        self.rect(l, b - 1, r, b, c)
        self.rect(l, t, l + 1, b, c)
        self.rect(r - 1, t, r, b, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for dy in range(width):
                for dx in range(width):
                    self.set(x + dx, y + dy, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, width, c):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - width <= d <= r:
                    self.set(x, y, c)

    def polygon(self, pts, c):
        for y in range(self.h):
            cy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= cy) != (by <= cy):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(math.ceil(xs[i] - 0.5), math.ceil(xs[i + 1] - 0.5)):
                    self.set(x, y, c)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.px)
        return png_bytes(self.w, self.h, raw)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GRAY = (128, 128, 128)
DARK = (64, 64, 64)
SILVER = (192, 192, 192)
BLUE = (30, 90, 200)
LIGHTBLUE = (170, 205, 245)
GREEN = (30, 150, 40)
RED = (205, 30, 30)
YELLOW = (250, 205, 40)
BROWN = (150, 100, 40)
PAPER = (250, 250, 240)


def find():
    i = Image(16, 16)
    i.disc(6.5, 6.5, 5.5, LIGHTBLUE)
    i.ring(6.5, 6.5, 5.5, 1.6, DARK)
    i.line(10, 10, 14, 14, BROWN, 2)
    return i


def arrow(direction):
    i = Image(16, 16)
    if direction == "left":
        i.polygon([(2, 8), (8, 2), (8, 5), (14, 5), (14, 11), (8, 11), (8, 14)], BLUE)
    else:
        i.polygon([(14, 8), (8, 2), (8, 5), (2, 5), (2, 11), (8, 11), (8, 14)], BLUE)
    return i


def select_all():
    i = Image(16, 16)
    for k in range(1, 15, 2):
        i.set(k, 1, DARK); i.set(k, 14, DARK); i.set(1, k, DARK); i.set(14, k, DARK)
    i.rect(4, 4, 12, 12, LIGHTBLUE)
    i.line(5, 8, 7, 10, GREEN, 2)
    i.line(7, 10, 11, 5, GREEN, 2)
    return i


def options(opened):
    i = Image(16, 16)
    i.rect(1, 2, 15, 14, PAPER)
    i.frame(1, 2, 15, 14, GRAY)
    if opened:
        i.polygon([(4, 6), (12, 6), (8, 11)], DARK)
    else:
        i.polygon([(6, 4), (11, 8), (6, 12)], DARK)
    return i


def structure():
    i = Image(16, 16)
    i.rect(1, 1, 6, 5, BLUE)
    i.line(3, 5, 3, 12, GRAY)
    i.line(3, 7, 8, 7, GRAY)
    i.line(3, 12, 8, 12, GRAY)
    i.rect(8, 5, 13, 9, GREEN)
    i.rect(8, 10, 13, 14, GREEN)
    return i


def remove():
    i = Image(16, 16)
    i.line(3, 3, 12, 12, RED, 2)
    i.line(12, 3, 3, 12, RED, 2)
    return i


def saved_lists():
    i = Image(16, 16)
    i.rect(2, 1, 12, 15, PAPER)
    i.frame(2, 1, 12, 15, GRAY)
    for y in (4, 7, 10):
        i.line(4, y, 9, y, DARK)
    i.rect(8, 8, 15, 15, BLUE)
    i.rect(10, 8, 13, 11, WHITE)
    return i


def add():
    i = Image(16, 16)
    i.rect(6, 2, 10, 14, GREEN)
    i.rect(2, 6, 14, 10, GREEN)
    return i


def sort_arrow(up):
    i = Image(7, 8)
    i.rect(0, 0, 7, 8, WHITE)
    for k in range(4):
        y = (2 + k) if up else (5 - k)
        i.rect(3 - k, y, 4 + k, y + 1, BLACK)
    return i


def pin():
    i = Image(16, 16)
    i.rect(6, 1, 11, 8, (220, 60, 60))
    i.frame(6, 1, 11, 8, DARK)
    i.rect(4, 8, 13, 10, DARK)
    i.line(8, 10, 8, 15, DARK)
    return i


def check(state, enabled=True):
    i = Image(13, 13)
    face = WHITE if enabled else (224, 224, 224)
    ink = BLACK if enabled else GRAY
    i.rect(0, 0, 13, 13, face)
    i.frame(0, 0, 13, 13, GRAY)
    if state == 1:
        for k, (x, y) in enumerate([(3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)]):
            i.rect(x, y, x + 1, y + 3, ink)
    elif state == 2:
        i.rect(3, 3, 10, 10, GRAY if enabled else SILVER)
    return i


def message_icon(kind):
    i = Image(32, 32)
    if kind == "warning":
        i.polygon([(16, 1), (31, 29), (1, 29)], YELLOW)
        i.rect(14, 9, 18, 21, BLACK)
        i.rect(14, 23, 18, 27, BLACK)
        return i
    color = {"error": RED, "information": BLUE, "question": BLUE}[kind]
    i.disc(16, 16, 15, color)
    if kind == "error":
        i.line(9, 9, 21, 21, WHITE, 3)
        i.line(21, 9, 9, 21, WHITE, 3)
    elif kind == "information":
        i.rect(14, 6, 18, 10, WHITE)
        i.rect(14, 12, 18, 26, WHITE)
    else:
        i.ring(16, 12, 6, 3, WHITE)
        i.rect(8, 12, 14, 18, color)
        i.rect(14, 17, 18, 21, WHITE)
        i.rect(14, 23, 18, 27, WHITE)
    return i


def images():
    """{file name without .png: PNG bytes}"""
    drawings = {
        "find": find(), "left": arrow("left"), "right": arrow("right"), "select_all": select_all(),
        "options_open": options(True), "options_closed": options(False), "structure": structure(),
        "remove": remove(), "saved_lists": saved_lists(), "add": add(),
        "up": sort_arrow(True), "down": sort_arrow(False), "pin": pin(),
        "check_unchecked": check(0), "check_checked": check(1), "check_grayed": check(2),
        "check_unchecked_disabled": check(0, False), "check_checked_disabled": check(1, False),
        "check_grayed_disabled": check(2, False),
        "msg_error": message_icon("error"), "msg_warning": message_icon("warning"),
        "msg_information": message_icon("information"), "msg_question": message_icon("question"),
    }
    return {name: image.png() for name, image in drawings.items()}
