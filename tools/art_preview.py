#!/usr/bin/env python3
"""Preview the game's SVG artwork (looking only; the build never runs this).

  tools/art_preview.py sheet OUT.png DIR_OR_SVG...   contact sheet with file names
  tools/art_preview.py board OUT.png                 sample board laid out as the game places sprites
  tools/art_preview.py screens OUT.png               mock home, play and win screens from the interface sprites

Needs rsvg-convert (librsvg2-bin). World sprites use 100 SVG px per world unit and their
pivot (viewBox centre, or data-pivot="px py" as fractions from the bottom-left).
"""
import base64
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SP = os.path.join(ROOT, "Sprites")


def size_and_pivot(path):
    head = open(path, encoding="utf-8").read(2000)
    root = re.search(r"<svg\b[^>]*>", head, re.S).group(0)
    w = float(re.search(r'\bwidth="([\d.]+)', root).group(1))
    h = float(re.search(r'\bheight="([\d.]+)', root).group(1))
    m = re.search(r'data-pivot="([\d.]+)\s+([\d.]+)"', root)
    px, py = (float(m.group(1)), float(m.group(2))) if m else (0.5, 0.5)
    return w, h, px * w, (1.0 - py) * h


def href(path):
    # librsvg only follows file links below the including file, so embed the sprite instead
    data = base64.b64encode(open(path, "rb").read()).decode()
    return "data:image/svg+xml;base64," + data


def render(svg_text, out):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, dir="/tmp") as f:
        f.write(svg_text)
        name = f.name
    subprocess.run(["rsvg-convert", name, "-o", out], check=True)
    os.unlink(name)


def checker_defs():
    return ('<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
            '<rect width="20" height="20" fill="#d8d8d8"/><rect width="10" height="10" fill="#bcbcbc"/>'
            '<rect x="10" y="10" width="10" height="10" fill="#bcbcbc"/></pattern></defs>')


def sheet(out, items):
    files = []
    for it in items:
        if os.path.isdir(it):
            for d, _, fs in sorted(os.walk(it)):
                files += [os.path.join(d, f) for f in sorted(fs) if f.endswith(".svg")]
        else:
            files.append(it)
    tile, cols = 240, 6
    rows = (len(files) + cols - 1) // cols
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * tile}" height="{rows * tile}">',
             checker_defs(), '<rect width="100%" height="100%" fill="#f4f4f4"/>']
    for i, f in enumerate(files):
        w, h, pvx, pvy = size_and_pivot(f)
        x0, y0 = (i % cols) * tile, (i // cols) * tile
        k = min((tile - 20) / w, (tile - 44) / h)
        dw, dh = w * k, h * k
        ix, iy = x0 + (tile - dw) / 2, y0 + 10 + (tile - 44 - dw * 0 - dh) / 2
        parts.append(f'<rect x="{x0 + 4}" y="{y0 + 4}" width="{tile - 8}" height="{tile - 30}" fill="url(#chk)"/>')
        parts.append(f'<image x="{ix:.1f}" y="{iy:.1f}" width="{dw:.1f}" height="{dh:.1f}" href="{href(f)}"/>')
        parts.append(f'<circle cx="{ix + pvx * k:.1f}" cy="{iy + pvy * k:.1f}" r="3" fill="#ff00ff"/>')
        label = os.path.relpath(f, ROOT) if f.startswith(ROOT) else os.path.basename(f)
        parts.append(f'<text x="{x0 + tile / 2}" y="{y0 + tile - 10}" font-family="DejaVu Sans" font-size="12" '
                     f'text-anchor="middle">{label[-38:]} {int(w)}x{int(h)}</text>')
    parts.append("</svg>")
    render("\n".join(parts), out)


class Scene:
    """World-unit scene: y up, degrees counter-clockwise, like the game."""

    def __init__(self, w, h, ppu, cx=0.0, cy=0.0):
        self.w, self.h, self.ppu, self.cx, self.cy = w, h, ppu, cx, cy
        self.parts = []
        self.filters = {}

    def sprite(self, rel, x, y, rot=0.0, sx=1.0, sy=1.0, tint=None):
        path = os.path.join(SP, rel)
        w, h, pvx, pvy = size_and_pivot(path)
        k = self.ppu / 100.0
        X = self.w / 2 + (x - self.cx) * self.ppu
        Y = self.h / 2 - (y - self.cy) * self.ppu
        self.parts.append(f'<g transform="translate({X:.2f},{Y:.2f}) rotate({-rot:.2f}) scale({k * sx:.4f},{k * sy:.4f}) '
                          f'translate({-pvx:.2f},{-pvy:.2f})"><image width="{w}" height="{h}" href="{href(path)}"{self.tint(tint)}/></g>')

    def tint(self, colour):
        # the game tints by multiplying each channel
        if not colour:
            return ""
        r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
        fid = "t" + colour[1:]
        if fid not in self.filters:
            self.filters[fid] = (f'<filter id="{fid}"><feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 '
                                 f'0 0 {b} 0 0 0 0 0 1 0"/></filter>')
        return f' filter="url(#{fid})"' 

    def svg(self, background):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}">'
                f'<image width="{self.w}" height="{self.h}" preserveAspectRatio="xMidYMid slice" href="{href(background)}"/>'
                + "<defs>" + "".join(self.filters.values()) + "</defs>" + "".join(self.parts) + "</svg>")


PITCH = 0.92
COL = PITCH * math.sqrt(3) / 2


def cell_pos(c, r):
    return c * COL, r * PITCH + (PITCH / 2 if c % 2 else 0.0)


def capybara(sc, size, x, y, rot, carry=(), eyes_closed=False):
    """Parts placed as documented in resources/Sprites/README.md."""
    g = geometry(size)
    a = math.radians(rot)

    def at(p):
        return x + p[0] * math.cos(a) - p[1] * math.sin(a), y + p[0] * math.sin(a) + p[1] * math.cos(a)

    for (lx, ly, lrot) in g["legs"]:
        sc.sprite("Capybara/Leg.svg", *at((lx, ly)), rot + lrot)
    sc.sprite("Capybara/Tail.svg", *at(g["tail"]), rot)
    sc.sprite(f"Capybara/Body{size}.svg", x, y, rot)
    for rel, key, upright in carry:
        sc.sprite(rel, *at(g[key]), 0 if upright else rot)
    sc.sprite("Capybara/Head.svg", *at(g["head"]), rot)
    if eyes_closed:
        sc.sprite("Capybara/EyesClosed.svg", *at(g["head"]), rot)


BACK = {2: 0.28, 3: 0.62, 4: 1.08, 5: 1.54}


def geometry(n):
    """Part offsets from the start cell in world units (x forward along the capybara, y to its left)."""
    L = (n - 1) * PITCH
    return {
        "head": (L, 0.0),
        "tail": (-0.33, 0.0),
        "legs": [(L - 0.30, 0.18, 45), (L - 0.30, -0.18, -45), (-0.08, 0.18, 135), (-0.08, -0.18, -135)],
        "back": (BACK[n], 0.0),
        "belt": (BACK[n], 0.0),
        "badge": (-0.20, 0.0),
    }


FREE, OCCUPIED = "#F4EBD9", "#E9D3AE"


def board(out):
    sc = Scene(1080, 1300, 150, 2.4, 2.7)
    busy = {(0, 0), (0, 1), (1, 5), (1, 4), (1, 3), (2, 0), (3, 0), (4, 1), (5, 1), (6, 0), (6, 1), (6, 2), (6, 3), (6, 4),
            (4, 4), (3, 4), (2, 3), (3, 2), (4, 2)}
    for c in range(7):
        for r in range(6):
            x, y = cell_pos(c, r)
            if (c, r) == (5, 3):
                sc.sprite("Cell/Locked.svg", x, y)
            else:
                sc.sprite("Cell/Cell.svg", x, y, tint=OCCUPIED if (c, r) in busy else FREE)
    sc.sprite("Stone.svg", *cell_pos(0, 4))
    for c, r in [(0, 2), (0, 3), (1, 2)]:
        sc.sprite("Cell/CanPlace.svg", *cell_pos(c, r))
    capybara(sc, 2, *cell_pos(0, 0), 90)
    capybara(sc, 3, *cell_pos(1, 5), -90, carry=[("Key/Key0.svg", "back", True)])
    capybara(sc, 4, *cell_pos(2, 0), 30, carry=[("Belt/Belt0.svg", "belt", False), ("Lock/Lock0.svg", "back", True)])
    capybara(sc, 5, *cell_pos(6, 0), 90, carry=[("LockDirection.svg", "badge", True)], eyes_closed=True)
    capybara(sc, 2, *cell_pos(4, 4), 150, carry=[("Key/Key3.svg", "back", True)])
    capybara(sc, 3, *cell_pos(2, 3), -30, carry=[("Wings.svg", "back", False)])
    render(sc.svg(os.path.join(SP, "Background.svg")), out)


class Canvas:
    """Interface mock on the 1080 x 1920 reference canvas (y down, px)."""

    def __init__(self, ox=0):
        self.ox = ox
        self.parts = []

    def image(self, rel, cx, cy, w=None, h=None, opacity=1.0):
        path = os.path.join(SP, rel)
        sw, sh, _, _ = size_and_pivot(path)
        w, h = w or sw, h or sh
        if w == sw and h == sh or "data-border" not in open(path).read(600):
            self.parts.append(f'<image x="{self.ox + cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" '
                              f'preserveAspectRatio="none" opacity="{opacity}" href="{href(path)}"/>')
            return
        m = re.search(r'data-border="([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)"', open(path).read(600))
        l, b, r, t = (float(v) for v in m.groups())
        xs, dxs = [0, l, sw - r, sw], [0, l, w - r, w]
        ys, dys = [0, t, sh - b, sh], [0, t, h - b, h]
        x0, y0 = self.ox + cx - w / 2, cy - h / 2
        for i in range(3):
            for j in range(3):
                sx, sw_ = xs[i], xs[i + 1] - xs[i]
                sy, sh_ = ys[j], ys[j + 1] - ys[j]
                dw, dh = dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]
                if sw_ <= 0 or sh_ <= 0 or dw <= 0 or dh <= 0:
                    continue
                self.parts.append(f'<svg x="{x0 + dxs[i]}" y="{y0 + dys[j]}" width="{dw}" height="{dh}" '
                                  f'viewBox="{sx} {sy} {sw_} {sh_}" preserveAspectRatio="none">'
                                  f'<image width="{sw}" height="{sh}" href="{href(path)}"/></svg>')

    def text(self, x, y, size, txt, fill="#FFFFFF", outline="#4A3426"):
        self.parts.append(f'<text x="{self.ox + x}" y="{y + size * 0.36}" font-family="DejaVu Sans" font-weight="bold" '
                          f'font-size="{size}" text-anchor="middle" fill="{fill}" stroke="{outline}" '
                          f'stroke-width="{size * 0.16 if outline else 0}" stroke-linejoin="round" paint-order="stroke">{txt}</text>')

    def rect(self, fill, opacity):
        self.parts.append(f'<rect x="{self.ox}" width="1080" height="1920" fill="{fill}" opacity="{opacity}"/>')


def screens(out):
    c = Canvas()
    # play screen
    c.image("Background.svg", 540, 960)
    c.image("UI/Ribbon.svg", 540, 170, 520, 170)
    c.text(540, 158, 72, "Lv 12")
    c.image("UI/Circle.svg", 110, 170, 150, 150)
    c.image("UI/Replay.svg", 110, 166, 96, 96)
    c.image("UI/Circle.svg", 970, 170, 150, 150)
    c.image("UI/Settings.svg", 970, 166, 96, 96)
    c.image("UI/BarBack.svg", 540, 330, 330, 96)
    c.image("UI/Timer.svg", 400, 326, 100, 100)
    c.text(565, 326, 60, "04:12")
    for x, icon, state in ((300, "Freeze", "count"), (540, "Shuffle", "add"), (780, "Rocket", "lock")):
        c.image("UI/Circle.svg", x, 1720, 190, 190)
        c.parts.append(f'<image x="{x - 70}" y="{1646}" width="140" height="140" href="{href(os.path.join(ROOT, "Icons/Boosters", icon + ".svg"))}"/>')
        if state == "count":
            c.image("UI/Badge.svg", x + 66, 1640, 72, 72)
            c.text(x + 66, 1638, 44, "3", outline=None)
        elif state == "add":
            c.image("UI/Plus.svg", x + 66, 1640, 72, 72)
        else:
            c.image("UI/LockBadge.svg", x, 1716, 130, 140)
            c.text(x, 1743, 38, "Lv 13", outline=None)
    # win popup
    c2 = Canvas(1080)
    c2.image("Background.svg", 540, 960)
    c2.rect("#000000", 0.85)
    c2.image("UI/Panel.svg", 540, 960, 900, 1000)
    c2.image("UI/Ribbon.svg", 540, 500, 760, 200)
    c2.text(540, 488, 80, "Level 12")
    c2.parts.append(f'<image x="{1080 + 440}" y="600" width="200" height="200" href="{href(os.path.join(ROOT, "Icons/Elements/Stone.svg"))}"/>')
    c2.text(540, 860, 48, "It took 1 minute and 5 seconds", fill="#4A3426", outline=None)
    c2.image("UI/BarBack.svg", 540, 960, 620, 64)
    c2.image("UI/BarFill.svg", 470, 960, 460, 44)
    c2.text(540, 1040, 44, "3/4", fill="#4A3426", outline=None)
    c2.image("Coin.svg", 470, 1150, 96, 96)
    c2.text(580, 1150, 72, "+15")
    c2.image("UI/ButtonPrimary.svg", 540, 1340, 520, 176)
    c2.text(540, 1332, 64, "NEXT")
    c2.image("UI/Close.svg", 940, 520, 110, 110)
    # home path
    c3 = Canvas(2160)
    c3.image("Background.svg", 540, 960)
    c3.image("UI/Logo.svg", 540, 330, 720, 496)
    pts = [(540, 1640), (330, 1500), (540, 1360), (750, 1220), (540, 1080), (330, 940), (540, 800)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        for k in (0.25, 0.5, 0.75):
            c3.image("UI/PathDot.svg", xa + (xb - xa) * k, ya + (yb - ya) * k, 28, 28)
    kinds = ["LevelBadgePassed", "LevelBadgeHard", "LevelBadgePassed", "LevelBadgePassed",
             "LevelBadgeCurrent", "LevelBadge", "LevelBadgeSuperHard"]
    for i, ((x, y), kind) in enumerate(zip(pts, kinds)):
        k = 0.8 if i > 4 else 1.0
        c3.image(f"UI/{kind}.svg", x, y, 200 * k, 210 * k)
        c3.text(x, y - (-18 if "Hard" in kind else -25) * k, 64 * k, str(8 + i))
        if kind == "LevelBadgeHard":
            c3.image("UI/Fire.svg", x + 70, y - 80, 70, 84)
        if kind == "LevelBadgeSuperHard":
            c3.image("UI/FireSuper.svg", x + 70 * k, y - 80 * k, 90, 84)
    c3.image("UI/ButtonPrimary.svg", 540, 1800, 480, 176)
    c3.text(540, 1792, 64, "PLAY")
    body = "".join(c.parts + c2.parts + c3.parts)
    render(f'<svg xmlns="http://www.w3.org/2000/svg" width="3240" height="1920">{body}</svg>', out)


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "sheet":
        sheet(sys.argv[2], sys.argv[3:] or [ROOT])
    elif len(sys.argv) == 3 and sys.argv[1] == "board":
        board(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "screens":
        screens(sys.argv[2])
    else:
        print(__doc__)
        sys.exit(2)
