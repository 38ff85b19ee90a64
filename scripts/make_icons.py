#!/usr/bin/env python3
"""Writes the program's SVG icons into resources/.

Each icon family is drawn once as geometry here; its colour variants differ only in
their fill. The output is plain SVG that the framework's parser draws: paths, groups
with transforms, hex fills and linear gradients. Run it from anywhere:

    python3 scripts/make_icons.py

and commit the changed SVG files with the script.
"""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

ACCENT = ("#f55464", "#f87d61")


# ---------------------------------------------------------------------------
# Geometry

def rot(p, a, c=(0.0, 0.0)):
    s, k = math.sin(a), math.cos(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * k - y * s, c[1] + x * s + y * k)


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def mul(p, f):
    return (p[0] * f, p[1] * f)


def unit(p):
    n = math.hypot(p[0], p[1])
    return (p[0] / n, p[1] / n)


def perp(p):
    return (-p[1], p[0])


def signed_area(pts):
    return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                     for i in range(len(pts)))


def oriented(pts, positive=True):
    """Same winding for every sub-path, so overlapping pieces of one path unite."""
    if (signed_area(pts) > 0) != positive:
        return list(reversed(pts))
    return list(pts)


def intersect(a, da, b, db):
    """Point where line a + s*da meets line b + u*db."""
    det = da[0] * (-db[1]) - da[1] * (-db[0])
    rx, ry = b[0] - a[0], b[1] - a[1]
    s = (rx * (-db[1]) - ry * (-db[0])) / det
    return (a[0] + s * da[0], a[1] + s * da[1])


def band(p, q, t, cap_p=None, cap_q=None):
    """A straight bar of thickness t from p to q; its ends are cut along the cap directions
    (square ends when none is given)."""
    d = unit(sub(q, p))
    n = mul(perp(d), t / 2)
    cap_p = cap_p or perp(d)
    cap_q = cap_q or perp(d)
    a1, a2 = add(p, n), sub(p, n)
    return [intersect(a1, d, p, cap_p), intersect(a1, d, q, cap_q),
            intersect(a2, d, q, cap_q), intersect(a2, d, p, cap_p)]


def circle_pts(c, r, n=48, a0=0.0):
    return [(c[0] + r * math.cos(a0 + 2 * math.pi * i / n), c[1] + r * math.sin(a0 + 2 * math.pi * i / n))
            for i in range(n)]


def arc_pts(c, r, a0, a1, n):
    return [(c[0] + r * math.cos(a0 + (a1 - a0) * i / n), c[1] + r * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def rounded_poly_pts(pts, r, steps=6):
    """Polygon with each corner replaced by a quadratic round-off of size r."""
    out = []
    m = len(pts)
    for i in range(m):
        prev, cur, nxt = pts[i - 1], pts[i], pts[(i + 1) % m]
        l1 = math.hypot(*sub(prev, cur))
        l2 = math.hypot(*sub(nxt, cur))
        rr = min(r, l1 * 0.45, l2 * 0.45)
        a = add(cur, mul(unit(sub(prev, cur)), rr))
        b = add(cur, mul(unit(sub(nxt, cur)), rr))
        for k in range(steps + 1):
            s = k / steps
            out.append(add(add(mul(a, (1 - s) ** 2), mul(cur, 2 * s * (1 - s))), mul(b, s * s)))
    return out


def rrect_pts(x, y, w, h, r, steps=8):
    r = min(r, w / 2, h / 2)
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
                         (x + r, y + h - r, 90), (x + r, y + r, 180)):
        pts += arc_pts((cx, cy), r, math.radians(a0), math.radians(a0 + 90), steps)
    return pts


def polyline_band(points, t, closed=False, joints=True):
    """A thick line along the points, made of overlapping bars and round joints; every
    piece has the same winding, so the parts unite when they share one path. Smooth
    curves of many short segments need no joints: the bars just overlap a little."""
    pieces = []
    count = len(points) if closed else len(points) - 1
    for i in range(count):
        p, q = points[i], points[(i + 1) % len(points)]
        if not joints:
            d = mul(unit(sub(q, p)), t * 0.08)
            p, q = sub(p, d), add(q, d)
        pieces.append(oriented(band(p, q, t)))
    if joints:
        for p in (points if closed else points[1:-1]):
            pieces.append(oriented(circle_pts(p, t / 2, 16)))
    return pieces


# ---------------------------------------------------------------------------
# SVG text

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.prec = 4 if max(w, h) < 2 else (3 if max(w, h) < 20 else 2)
        self.defs = []
        self.body = []

    def num(self, v):
        s = f"{v:.{self.prec}f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s

    def d(self, subpaths):
        parts = []
        for pts in subpaths:
            parts.append("M" + " L".join(f"{self.num(x)} {self.num(y)}" for x, y in pts) + "Z")
        return "".join(parts)

    def path(self, subpaths, fill, evenodd=False, transform=None):
        attrs = f'd="{self.d(subpaths)}" fill="{fill}"'
        if evenodd:
            attrs += ' fill-rule="evenodd"'
        line = f"<path {attrs}/>"
        if transform:
            line = f'<g transform="{transform}">{line}</g>'
        self.body.append(line)

    def gradient(self, ident, x1, x2, c1, c2, y=0.0):
        n = self.num
        self.defs.append(f'<linearGradient id="{ident}" gradientUnits="userSpaceOnUse" '
                         f'x1="{n(x1)}" y1="{n(y)}" x2="{n(x2)}" y2="{n(y)}">'
                         f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
                         f'</linearGradient>')
        return f"url(#{ident})"

    def text(self):
        n = self.num
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {n(self.w)} {n(self.h)}" '
                f'width="{n(self.w)}" height="{n(self.h)}">')
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


FILES = {}


def emit(name, svg):
    FILES[name] = svg.text()


def emit_shapes(w, h, variants):
    """One single-shape icon per (file name, points, fill colour)."""
    for name, pts, colour in variants:
        s = Svg(w, h)
        s.path([pts], colour)
        emit(name, s)


# ---------------------------------------------------------------------------
# Families

def chevron_pts(w, h, thickness):
    """Right-pointing chevron filling w x h, with flat ends on the left edge."""
    d = thickness
    e = d * h / (2 * w)
    return [(0, 0), (w, h / 2), (0, h), (0, h - e), (w - d, h / 2), (0, e)]


def triangle_right(w, h, r):
    return rounded_poly_pts([(0, 0), (w, h / 2), (0, h)], r)


def flip_x(pts, w):
    return [(w - x, y) for (x, y) in pts]


def flip_y(pts, h):
    return [(x, h - y) for (x, y) in pts]


def swap_xy(pts):
    return [(y, x) for (x, y) in pts]


def make_chevrons():
    w, h = 8.9, 15.6
    right = chevron_pts(w, h, 3.3)
    left = flip_x(right, w)
    emit_shapes(w, h, (("dice-dec-inactive.svg", left, "#eeeeee"),
                       ("dice-dec-active.svg", left, "#292b2e"),
                       ("dice-inc-inactive.svg", right, "#eeeeee"),
                       ("dice-inc-active.svg", right, "#292b2e"),
                       ("back.svg", left, "#888888"),
                       ("back-down.svg", left, "#eeeeee")))

    # The same chevron turned on its side for the step cells' up and down arrows.
    w2, h2 = 15.7, 8.9
    down = swap_xy(chevron_pts(h2, w2, 3.0))
    up = flip_y(down, h2)
    emit_shapes(w2, h2, (("sequencer-stepper-inc.svg", up, "#eeeeee"), ("sequencer-stepper-dec.svg", down, "#eeeeee")))

    # Pattern shift: one downward chevron rotated by -90 degrees, mirrored for the left one.
    cw, ch = 64.0, 36.0
    base = swap_xy(chevron_pts(ch, cw, 15.0))            # points down, cw wide, ch high
    base = [(x + 50 - cw / 2, y + 50 - ch / 2) for (x, y) in base]
    for name, colour, mirrored in (("Shift_Pattern_Right.svg", "#eeeeee", False),
                                   ("Shift_Pattern_Right_Pressed.svg", "#4f5970", False),
                                   ("Shift_Pattern_Left.svg", "#eeeeee", True),
                                   ("Shift_Pattern_Left_Pressed.svg", "#4f5970", True)):
        s = Svg(100, 100)
        t = "rotate(-90 50 50)"
        if mirrored:
            t = "matrix(-1 0 0 1 100 0) " + t
        s.path([base], colour, transform=t)
        emit(name, s)


def make_triangles():
    # Right-pointing triangle of the sample buttons; the left one is the same drawing,
    # mirrored and scaled by 0.69 inside a 100 x 100 frame.
    w, h = 0.543, 0.689
    right = triangle_right(w, h, 0.06)
    emit_shapes(w, h, (("right-active.svg", right, "#66728f"), ("right-inactive.svg", right, "#4f5970")))

    k = 100 * 0.69
    ox, oy = 50 + w * k / 2, 50 - h * k / 2
    for name, colour in (("left-active.svg", "#66728f"), ("left-inactive.svg", "#4f5970")):
        s = Svg(100, 100)
        s.prec = 4
        s.path([right], colour, transform=f"matrix({-k:.2f} 0 0 {k:.2f} {ox:.4f} {oy:.4f})")
        s.prec = 2
        emit(name, s)

    # Import arrow: the triangle with a light arrow head set into it.
    s = Svg(w, h)
    s.path([right], "#4f5970")
    inner = [(0.11, 0.22), (0.36, 0.3445), (0.11, 0.469)]
    s.path([rounded_poly_pts(inner, 0.02)], "#eeeeee")
    emit("import-sample-arrow.svg", s)

    # Control panel steppers: a flat triangle pointing up or down.
    w, h = 16.6, 10.6
    down = rounded_poly_pts([(0, 0), (w, 0), (w / 2, h)], 1.6)
    up = flip_y(down, h)
    emit_shapes(w, h, (("stepper-dec.svg", down, "#646a75"),
                       ("stepper-dec-down.svg", down, "#eeeeee"),
                       ("stepper-inc.svg", up, "#646a75"),
                       ("stepper-inc-down.svg", up, "#eeeeee")))

    # The presets list's marker: a small left-pointing triangle.
    w, h = 10.6, 16.6
    s = Svg(w, h)
    s.path([flip_x(triangle_right(w, h, 1.4), w)], "#303238")
    emit("list-arrow.svg", s)


def cube(w, h, pips, gap):
    """A die seen from above a corner: three faces with pips cut out. Returns the
    sub-paths (faces clockwise, pips anticlockwise) for an even-odd fill."""
    a = h * 0.26
    top = [(w / 2, 0), (w, a), (w / 2, 2 * a), (0, a)]
    left = [(0, a), (w / 2, 2 * a), (w / 2, h), (0, h - a)]
    right = [(w / 2, 2 * a), (w, a), (w, h - a), (w / 2, h)]
    paths = []
    for face, face_pips in zip((top, left, right), pips):
        o = face[0]
        u = sub(face[1], face[0])
        v = sub(face[3], face[0])
        # Unit square [0,1]^2 of the face, shrunk by the gap between faces.
        gu, gv = gap / math.hypot(*u), gap / math.hypot(*v)

        def at(s, t):
            s = gu + s * (1 - 2 * gu)
            t = gv + t * (1 - 2 * gv)
            return add(o, add(mul(u, s), mul(v, t)))

        square = rounded_poly_pts([(0, 0), (1, 0), (1, 1), (0, 1)], 0.12, 5)
        paths.append([at(x, y) for (x, y) in square])
        for (px, py) in face_pips:
            circle = circle_pts((px, py), 0.11, 20)
            paths.append([at(x, y) for (x, y) in circle])
    return paths


PIPS_ONE = [(0.5, 0.5)]
PIPS_TWO = [(0.27, 0.27), (0.73, 0.73)]
PIPS_THREE = [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)]


def make_dice():
    w, h = 112.3, 111.1
    faces = cube(w, h, (PIPS_ONE, PIPS_TWO, PIPS_THREE), 2.6)
    s = Svg(w, h)
    s.path(faces, s.gradient("g", 0, w, "#f55464", "#f87d62"), evenodd=True)
    emit("dice.svg", s)
    s = Svg(w, h)
    s.path(faces, "#6d6e76", evenodd=True)
    emit("dice-down.svg", s)

    faces = cube(50, 50, (PIPS_ONE, [], []), 1.6)
    for name, colour in (("dice-mini-active.svg", "#f55464"),
                         ("dice-mini-inactive.svg", "#4f5970"),
                         ("dice-mini-blink.svg", "#eeeeee")):
        s = Svg(50, 50)
        s.path(faces, colour, evenodd=True)
        emit(name, s)


def make_plates():
    for name, r in (("Dice-Global-BG.svg", 44), ("Dice-Mini-BG.svg", 70)):
        s = Svg(200, 200)
        s.path([rrect_pts(0, 0, 200, 200, r, 12)], "#20242f")
        emit(name, s)


def make_infinity():
    # A lemniscate traced as one thick closed line.
    c, a, t = (50, 50), 40.0, 11.0
    pts = []
    for i in range(96):
        th = 2 * math.pi * i / 96
        den = 1 + math.sin(th) ** 2
        pts.append((c[0] + a * math.cos(th) / den * 1.08, c[1] + a * math.sin(th) * math.cos(th) / den * 1.25))
    pieces = polyline_band(pts, t, closed=True, joints=False)
    s = Svg(100, 100)
    x0 = min(p[0] for p in pts) - t / 2
    x1 = max(p[0] for p in pts) + t / 2
    s.path(pieces, s.gradient("g", x0, x1, "#f54b65", "#f88360"))
    emit("infinity-active.svg", s)
    s = Svg(100, 100)
    s.path(pieces, "#4f5970")
    emit("infinity-inactive.svg", s)


def make_lock():
    # Shackle: an arch with two legs.
    c, ro, ri = (18, 13), 10.0, 5.6
    outer = [(c[0] - ro, 17)] + arc_pts(c, ro, math.pi, 2 * math.pi, 16) + [(c[0] + ro, 17)]
    inner = [(c[0] + ri, 17)] + arc_pts(c, ri, 0, -math.pi, 16) + [(c[0] - ri, 17)]
    shackle = outer + inner
    body = rrect_pts(3, 15, 30, 21, 4)
    hole = circle_pts((18, 23.5), 3.0, 20)
    slot = rrect_pts(16.6, 24, 2.8, 7, 1.2)
    for name, colour in (("lock-dice-active.svg", "#f55464"), ("lock-dice-inactive.svg", "#4f5970")):
        s = Svg(36, 36)
        s.path([shackle], colour)
        s.path([body, hole, slot], colour, evenodd=True)
        emit(name, s)


def make_circular_arrows():
    # Reset: an open ring with an arrow head at its end, turning clockwise.
    c, r, t = (50, 50), 34.0, 11.0
    a0, a1 = math.radians(-50), math.radians(250)
    outer = arc_pts(c, r + t / 2, a0, a1, 40)
    inner = arc_pts(c, r - t / 2, a1, a0, 40)
    ring = outer + inner
    tip_dir = (math.cos(a0), math.sin(a0))
    base = (c[0] + r * tip_dir[0], c[1] + r * tip_dir[1])
    tangent = unit((-math.sin(a0), math.cos(a0)))          # direction of travel is decreasing angle
    tangent = mul(tangent, -1)
    head = [add(base, mul(tip_dir, 15)), add(base, mul(tip_dir, -15)), add(base, mul(tangent, 17))]
    for name, colour in (("reset-dice.svg", "#4f5970"), ("reset-dice-down.svg", "#eeeeee")):
        s = Svg(100, 100)
        s.path([oriented(ring), oriented(rounded_poly_pts(head, 2.0))], colour)
        emit(name, s)

    # Undo: a shaft that turns back on itself, arrow head pointing left.
    t = 42.0
    c = (205, 196)
    r = 88.0
    top_y = c[1] - r
    bottom_y = c[1] + r
    path = [(96, top_y), (c[0], top_y)] + arc_pts(c, r, -math.pi / 2, math.pi / 2, 30)[1:] + [(96, bottom_y)]
    pieces = polyline_band(path[1:], t, joints=False)
    pieces.append(oriented([(96, top_y - t / 2), (c[0] + 1, top_y - t / 2), (c[0] + 1, top_y + t / 2),
                            (96, top_y + t / 2)]))
    head = rounded_poly_pts([(14, top_y), (118, top_y - 78), (118, top_y + 78)], 10)
    pieces.append(oriented(head))
    # Round end of the shaft at the bottom.
    pieces.append(oriented(circle_pts(path[-1], t / 2, 24)))
    for name, colour in (("UNDO-OFF.svg", "#4f5970"), ("UNDO-ON.svg", "#f55464")):
        s = Svg(333, 333)
        s.path(pieces, colour)
        emit(name, s)


def make_close():
    def cross(w, h, t, inset):
        a = band((inset, inset), (w - inset, h - inset), t)
        b = band((w - inset, inset), (inset, h - inset), t)
        return [oriented(a), oriented(b)]

    w, h = 29.5, 29.4
    pieces = cross(w, h, 5.2, 1.9)
    for name, colour in (("close.svg", "#888888"), ("close-down.svg", "#eeeeee")):
        s = Svg(w, h)
        s.path(pieces, colour)
        emit(name, s)

    # Cross cut out of a disc: the X is one polygon of opposite winding.
    s = Svg(27, 27)
    disc = circle_pts((13.5, 13.5), 13.5, 48)
    k = 13.5 * 0.58
    s.path([oriented(disc), oriented(cross_outline(k, 27 - k, 2.8), False)], "#6c7892")
    emit("closeKitPanel.svg", s)


def cross_outline(lo, hi, t):
    """Outline of an X from (lo, lo) to (hi, hi) with arms of thickness t, as one polygon."""
    c = ((lo + hi) / 2, (lo + hi) / 2)
    h = t / 2
    L = (hi - lo) / 2 * math.sqrt(2)          # half length of each diagonal
    pts = []
    # Walk around the X in local coordinates (arms along the axes), then rotate by 45 degrees.
    local = [(L, -h), (L, h), (h, h), (h, L), (-h, L), (-h, h), (-L, h), (-L, -h),
             (-h, -h), (-h, -L), (h, -L), (h, -h)]
    for p in local:
        pts.append(add(c, rot(p, math.pi / 4)))
    return pts


def make_play():
    c, r = (31.4, 31.4), 31.4
    tri = rounded_poly_pts([(24, 17.5), (46, 31.4), (24, 45.3)], 2.5)
    s = Svg(62.8, 62.8)
    s.path([oriented(circle_pts(c, r, 64)), oriented(tri, False)],
           s.gradient("g", 0, 62.8, ACCENT[0], ACCENT[1]))
    s.path([tri], "#eeeeee")
    emit("play.svg", s)

    ring = [oriented(circle_pts(c, r, 64)), oriented(circle_pts(c, r - 4.2, 64), False)]
    for name, colour in (("sample-play.svg", "#eeeeee"), ("sample-play-down.svg", "#888888")):
        s = Svg(62.8, 62.8)
        s.path(ring, colour)
        s.path([tri], colour)
        emit(name, s)


def make_eraser():
    # An eraser at 45 degrees over a base line: rubber tip solid, sleeve open.
    c = (32, 27)
    a = math.radians(-45)
    body = [rot(p, a, c) for p in rrect_pts(c[0] - 12, c[1] - 26, 24, 52, 4)]
    sleeve_in = [rot(p, a, c) for p in rrect_pts(c[0] - 7.5, c[1] - 21.5, 15, 26, 1.5)]
    split = [rot(p, a, c) for p in [(c[0] - 12.5, c[1] + 4.5), (c[0] + 12.5, c[1] + 4.5),
                                    (c[0] + 12.5, c[1] + 8), (c[0] - 12.5, c[1] + 8)]]
    base = rrect_pts(6, 58, 52, 5, 2.5)
    for name, colour in (("erase.svg", "#f55464"), ("erase-down.svg", "#4f5970")):
        s = Svg(64, 64)
        s.path([oriented(body), oriented(sleeve_in, False), oriented(split, False)], colour)
        s.path([base], colour)
        emit(name, s)


def make_drag():
    s = Svg(1024, 1024)
    dots = []
    for x in (352, 672):
        for y in (192, 512, 832):
            dots.append(oriented(circle_pts((x, y), 112, 40)))
    s.path(dots, "#eeeeee")
    emit("drag.svg", s)


def make_sample():
    w, h, t = 33.5, 23.2, 2.6
    m = t / 2
    line = [(m, h / 2), (8.5, h / 2), (11.5, m + 1.5), (16, h - m - 0.5), (20.5, m), (24, h / 2 + 3),
            (26.5, h / 2), (w - m, h / 2)]
    pieces = polyline_band(line, t)
    pieces.append(oriented(circle_pts(line[0], t / 2, 16)))
    pieces.append(oriented(circle_pts(line[-1], t / 2, 16)))
    s = Svg(w, h)
    s.path(pieces, "#eeeeee")
    emit("sample.svg", s)


def make_metronome():
    w, h = 42.3, 40.1
    body = rounded_poly_pts([(12.5, 0.8), (22.5, 0.8), (31, h), (4, h)], 2.2)
    window = rounded_poly_pts([(14.6, 5.5), (20.4, 5.5), (25.2, 29), (9.8, 29)], 1.2)
    arm = band((17.5, 31.5), (w - 1.6, 4.0), 2.6)
    weight = rrect_pts(0, 0, 7.0, 4.6, 1.2)
    ang = math.atan2(4.0 - 31.5, w - 1.6 - 17.5)
    centre = (17.5 + (w - 1.6 - 17.5) * 0.62, 31.5 + (4.0 - 31.5) * 0.62)
    weight = [add(rot(sub(p, (3.5, 2.3)), ang), centre) for p in weight]
    pivot = circle_pts((17.5, 31.5), 2.6, 20)
    s = Svg(w, h)
    s.path([oriented(body), oriented(window, False)], "#dce1e5")
    s.path([oriented(arm), oriented(weight), oriented(pivot)], "#dce1e5")
    emit("metronome.svg", s)


def make_steps():
    w, h = 39.1, 51.3
    cols, rows = 3, 4
    gx, gy = 3.0, 3.1
    cw, ch = (w - gx * (cols - 1)) / cols, (h - gy * (rows - 1)) / rows
    cells = []
    for r in range(rows):
        for col in range(cols):
            cells.append(oriented(rrect_pts(col * (cw + gx), r * (ch + gy), cw, ch, 2.6, 5)))
    s = Svg(w, h)
    s.path(cells, "#f1f1f1")
    emit("steps.svg", s)


def make_pencil():
    # A pencil at 45 degrees: cap, shaft and point, separated by thin gaps.
    c = (50, 50)
    a = math.radians(45)
    hw = 11.0
    L0, L1, L2, L3 = -58.0, -44.0, 28.0, 56.0   # along the pencil: cap end, cap/shaft gap, shaft end, tip

    def at(u, v):
        return rot((c[0] + u, c[1] + v), a, c)

    cap = rounded_poly_pts([at(L0 + 2, -hw), at(L1 - 2, -hw), at(L1 - 2, hw), at(L0 + 2, hw)], 5)
    shaft = [at(L1 + 2, -hw), at(L2, -hw), at(L2, hw), at(L1 + 2, hw)]
    point = rounded_poly_pts([at(L2 + 4, -hw), at(L3, 0), at(L2 + 4, hw)], 2)
    for name, colour in (("save.svg", "#4f5970"), ("save-down.svg", "#eeeeee")):
        s = Svg(100, 100)
        s.path([oriented(cap), oriented(shaft), oriented(point)], colour)
        emit(name, s)


def make_cog():
    c = (50, 50)
    teeth, ro, rr = 8, 48.0, 37.0
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        span = 2 * math.pi / teeth
        # Tooth top, then flanks down to the root circle.
        for f, r in ((-0.30, rr), (-0.19, ro), (0.19, ro), (0.30, rr)):
            pts.append((c[0] + r * math.cos(a + f * span), c[1] + r * math.sin(a + f * span)))
        for k in range(1, 4):
            f = 0.30 + 0.40 * k / 4
            pts.append((c[0] + rr * math.cos(a + f * span), c[1] + rr * math.sin(a + f * span)))
    hole = circle_pts(c, 15, 40)
    for name, colour in (("settings.svg", "#4f5970"), ("settings-down.svg", "#eeeeee")):
        s = Svg(100, 100)
        s.path([rounded_poly_pts(pts, 1.2, 3), hole], colour, evenodd=True)
        emit(name, s)


def make_collapse():
    bar = rrect_pts(4, 44.5, 92, 11, 5.5)
    down = rounded_poly_pts([(27, 6), (73, 6), (50, 35)], 3)
    up = flip_y(down, 100)
    for name, colour in (("collapse-active.svg", "#eeeeee"), ("collapse-inactive.svg", "#4f5970")):
        s = Svg(100, 100)
        s.path([oriented(bar), oriented(down), oriented(up)], colour)
        emit(name, s)


def make_bin():
    lid = rrect_pts(56, 96, 400, 44, 16)
    handle = [oriented(rrect_pts(184, 40, 144, 76, 24)), oriented(rrect_pts(216, 70, 80, 40, 8), False)]
    body = rounded_poly_pts([(96, 164), (416, 164), (390, 480), (122, 480)], 26)
    slots = [rrect_pts(x, 212, 30, 222, 15) for x in (174, 241, 308)]
    for name, colour in (("remove.svg", "#4f5970"), ("remove-down.svg", "#eeeeee")):
        s = Svg(512, 512)
        s.path(handle + [oriented(lid)], colour)
        s.path([body] + slots, colour, evenodd=True)
        emit(name, s)


def make_level_bars():
    heights = [46, 78, 100, 66, 34]
    s = Svg(100, 100)
    bars = []
    bw, gap = 16.0, 5.0
    for i, hgt in enumerate(heights):
        bars.append(oriented(rrect_pts(i * (bw + gap), 100 - hgt, bw, hgt, 4)))
    s.path(bars, "#282f3e")
    emit("samples-panel.svg", s)


def make_drag_midi():
    w, h = 968, 586.7
    clip = [oriented(rrect_pts(0, 0, 560, h, 80)), oriented(rrect_pts(56, 56, 448, h - 112, 36), False)]
    # Four note bars at different pitches, as in a piano roll.
    notes = [oriented(rrect_pts(x, y, 96, 46, 16)) for x, y in ((110, 120), (214, 210), (318, 300), (214, 410))]
    shaft = oriented(rrect_pts(600, h / 2 - 40, 230, 80, 20))
    head = oriented(rounded_poly_pts([(790, h / 2 - 150), (w, h / 2), (790, h / 2 + 150)], 22))
    for name, colour in (("DRAG-MIDI_inactive.svg", "#656b76"), ("DRAG-MIDI_default.svg", "#eeeeee")):
        s = Svg(w, h)
        s.path(clip + notes + [shaft, head], colour)
        emit(name, s)


def make_midi_socket():
    c = (50, 50)
    ring = [oriented(circle_pts(c, 49, 64)), oriented(circle_pts(c, 40, 64), False)]
    pins = []
    for deg in (180, 225, 270, 315, 360):
        a = math.radians(deg)
        pins.append(oriented(circle_pts((c[0] + 25 * math.cos(a), c[1] + 25 * math.sin(a)), 6.2, 24)))
    key = oriented(rrect_pts(43, 74, 14, 18, 3))
    for name, colour in (("midi-export.svg", "#eeeeee"), ("midi-export-down.svg", "#4f5970")):
        s = Svg(100, 100)
        s.path(ring + pins + [key], colour)
        emit(name, s)


# ---------------------------------------------------------------------------
# Wordmark

def make_logo():
    # The word over a row of sixteen step pads: a pattern of hits and rests.
    W, VH = 812.0, 196.0
    H = 138.0               # letter height
    t = 26.0
    widths = {"K": 84, "O": 100, "R": 84, "V": 96, "A": 96, "N": 86, "T": 84, "I": t}
    word = "KORVANTI"
    gap = (W - sum(widths[ch] for ch in word)) / (len(word) - 1)

    def hband(p, q, thick):
        """Diagonal bar with horizontal ends."""
        return band(p, q, thick, (1, 0), (1, 0))

    x = 0.0
    shapes = []
    for ch in word:
        w = widths[ch]

        def R(x0, y0, ww, hh):
            return [(x + x0, y0), (x + x0 + ww, y0), (x + x0 + ww, y0 + hh), (x + x0, y0 + hh)]

        def P(px, py):
            return (x + px, py)

        if ch == "K":
            shapes.append(([R(0, 0, t, H)], False))
            top = P(w - t * 0.62, 0)
            arm_start = P(t * 0.5, H * 0.66)
            shapes.append(([band(arm_start, top, t, (0, 1), (1, 0))], False))
            # Leg starts on the arm's centre line and ends flat on the baseline.
            s_on = 0.42
            on_arm = add(arm_start, mul(sub(top, arm_start), s_on))
            d_arm = unit(sub(top, arm_start))
            shapes.append(([band(on_arm, P(w - t * 0.62, H), t, d_arm, (1, 0))], False))
        elif ch == "O":
            outer = rrect_pts(x, 0, w, H, w / 2, 16)
            inner = rrect_pts(x + t, t, w - 2 * t, H - 2 * t, w / 2 - t, 16)
            shapes.append(([outer, inner], True))
        elif ch == "R":
            hb = H * 0.58
            rb = hb / 2
            outer = [P(0, 0), P(w - rb, 0)] + arc_pts(P(w - rb, rb), rb, -math.pi / 2, math.pi / 2, 24)[1:-1] + \
                [P(w - rb, hb), P(0, hb)]
            ri = rb - t
            inner = [P(t, t), P(w - rb, t)] + arc_pts(P(w - rb, rb), ri, -math.pi / 2, math.pi / 2, 24)[1:-1] + \
                [P(w - rb, hb - t), P(t, hb - t)]
            shapes.append(([R(0, 0, t, H)], False))
            shapes.append(([outer, inner], True))
            shapes.append(([band(P(w * 0.46, hb - t / 2), P(w - t * 0.62, H), t, (1, 0), (1, 0))], False))
        elif ch == "V":
            hw = t * 1.12
            shapes.append(([hband(P(hw / 2, 0), P(w / 2, H), hw)], False))
            shapes.append(([hband(P(w - hw / 2, 0), P(w / 2, H), hw)], False))
        elif ch == "A":
            hw = t * 1.12
            shapes.append(([hband(P(hw / 2, H), P(w / 2, 0), hw)], False))
            shapes.append(([hband(P(w - hw / 2, H), P(w / 2, 0), hw)], False))
            shapes.append(([R(w * 0.26, H * 0.60, w * 0.48, t * 0.9)], False))
        elif ch == "N":
            shapes.append(([R(0, 0, t, H)], False))
            shapes.append(([R(w - t, 0, t, H)], False))
            shapes.append(([band(P(t * 0.5, 0), P(w - t * 0.5, H), t * 1.05, (1, 0), (1, 0))], False))
        elif ch == "T":
            shapes.append(([R(0, 0, w, t)], False))
            shapes.append(([R(w / 2 - t / 2, 0, t, H)], False))
        elif ch == "I":
            shapes.append(([R(0, 0, t, H)], False))
        x += w + gap

    pattern = [1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0]
    pitch = W / len(pattern)
    pad_w, row_top = pitch - 9.0, H + 20.0
    for i, hit in enumerate(pattern):
        x0 = i * (W - pad_w) / (len(pattern) - 1)       # flush with both edges
        if hit:
            shapes.append(([rrect_pts(x0, row_top, pad_w, VH - row_top, 7, 4)], False))
        else:
            mid = (row_top + VH) / 2
            shapes.append(([rrect_pts(x0, mid - 4, pad_w, 8, 4, 4)], False))

    s = Svg(W, VH)
    fill = s.gradient("g", 0, W, ACCENT[0], ACCENT[1])
    # Bars with flat ends can poke past the letter's box at the baseline; they stay inside the view box.
    for subpaths, evenodd in shapes:
        s.path([[(min(max(px, 0), W), min(max(py, 0), VH)) for (px, py) in sp] for sp in subpaths], fill,
               evenodd=evenodd)
    emit("KorvantiLogo3Ok.svg", s)


def main():
    make_chevrons()
    make_triangles()
    make_dice()
    make_plates()
    make_infinity()
    make_lock()
    make_circular_arrows()
    make_close()
    make_play()
    make_eraser()
    make_drag()
    make_sample()
    make_metronome()
    make_steps()
    make_pencil()
    make_cog()
    make_collapse()
    make_bin()
    make_level_bars()
    make_drag_midi()
    make_midi_socket()
    make_logo()
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(FILES.items()):
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"{len(FILES)} icons written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
