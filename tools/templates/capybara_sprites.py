#!/usr/bin/env python3
"""Writes the capybara bodies: resources/Sprites/Capybara/Body2..5.svg, the stretchable Body.svg,
the lifted-look shadows Shadow2..5.svg and the six belts resources/Sprites/Belt/Belt0..5.svg.

Run by hand after changing a body (python3 tools/templates/capybara_sprites.py). 100 SVG px are
one world unit; x runs from the start cell (the pivot, tail end) towards the head at
L = (size - 1) * 92 px. Everything stays within 39 px of the capybara's line, so a capybara never
draws onto a neighbouring run (those lie 79.7 px away), and within 44 px behind the start cell.
"""
import os

# CAPY_RESOURCES_OUT writes elsewhere (the suite's check that the committed files are current).
RESOURCES = os.environ.get("CAPY_RESOURCES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

PITCH = 92
HALF = 35          # half-width of the barrel, outline centre
SHOULDER = 50      # the barrel narrows over this much before the neck, where the fore paws show
NECK_X = 6         # neck end, past the head's pivot: always under the head
NECK = 21          # half-width at the neck
RUMP = 41          # rump tip behind the start cell
FUR, SHADE, LIGHT, OUTLINE, SNOUT = "#B9855A", "#9A6A43", "#C99A6E", "#5A3A22", "#D9AE85"
OUT = os.path.join(RESOURCES, "Sprites", "Capybara")


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def outline(length):
    """The barrel: round rump, chunky flanks with a slight belly, narrowing to the neck."""
    shoulder = length - SHOULDER
    third = (shoulder + 6) / 3
    neck = length + NECK_X
    top = (f"M-6 {-HALF} C{f(-6 + third)} {-HALF - 1.5} {f(shoulder - third)} {-HALF - 1.5} {f(shoulder)} {-HALF + 1} "
           f"C{f(length - 30)} {-HALF + 2} {f(length - 14)} {-NECK - 3} {f(neck)} {-NECK} "
           f"C{f(neck + 9)} {-NECK} {f(neck + 9)} {NECK} {f(neck)} {NECK} ")
    bottom = (f"C{f(length - 14)} {NECK + 3} {f(length - 30)} {HALF - 2} {f(shoulder)} {HALF - 1} "
              f"C{f(shoulder - third)} {HALF + 1.5} {f(-6 + third)} {HALF + 1.5} -6 {HALF} "
              f"C-28 {HALF} {-RUMP} 21 {-RUMP} 0 C{-RUMP} -21 -28 {-HALF} -6 {-HALF} Z")
    return top + bottom


def fur_marks(length):
    # Short tufts along the flanks and on the rump, so a long body reads as fur, not a tube.
    marks = ["M-30 -14 q5 2 6 7", "M-30 14 q5 -2 6 -7"]
    x = 30.0
    while x < length - SHOULDER - 10:
        marks.append(f"M{f(x)} -27 q6 -3 12 0")
        marks.append(f"M{f(x + 30)} 27 q6 3 12 0")
        x += 70
    return " ".join(marks)


def long_body(length):
    """A long adult's belly and back, so a body of four or five cells reads as a capybara lying
    stretched out, not a log: the belly's paler fur showing along the flanks' middle, soft saddle
    patches along the spine and folds where the barrel bends."""
    if length < 3 * PITCH:
        return ""
    belly_x, belly_w = length * 0.22, length * 0.5
    parts = [f'  <g clip-path="url(#b)">\n',
             f'    <ellipse cx="{f(belly_x + belly_w / 2)}" cy="0" rx="{f(belly_w / 2)}" ry="{HALF - 4}" fill="{SNOUT}" opacity="0.45"/>\n']
    x = 46.0
    while x < length - SHOULDER - 20:
        parts.append(f'    <ellipse cx="{f(x)}" cy="0" rx="22" ry="9" fill="{SHADE}" opacity="0.5"/>\n')
        x += 78
    for fold in (length * 0.3, length * 0.62):
        parts.append(f'    <path d="M{f(fold - 6)} {-HALF + 3} q10 {HALF - 3} 0 {2 * HALF - 6}" fill="none" '
                     f'stroke="{SHADE}" stroke-width="3.5" stroke-linecap="round" opacity="0.7"/>\n')
    parts.append("  </g>\n")
    return "".join(parts)


def body_svg(length, width=None, border=None, note=""):
    left, right = RUMP + 3, length + NECK_X + 10
    w = width or left + right
    h = 2 * (HALF + 5)
    extra = f' data-border="{border}"' if border else ""
    path = outline(length)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{h}" viewBox="{-left} {-h // 2} {f(w)} {h}" data-pivot="{left / w:.4f} 0.5"{extra}>
  <!-- {note} -->
  <defs><clipPath id="b"><path d="{path}"/></clipPath></defs>
  <path d="{path}" fill="{FUR}"/>
  <g clip-path="url(#b)">
    <path d="{path}" fill="none" stroke="{SHADE}" stroke-width="16"/>
    <rect x="-30" y="-13" width="{f(length + 8)}" height="26" rx="13" fill="{LIGHT}" opacity="0.55"/>
  </g>
{long_body(length)}  <path d="{fur_marks(length)}" fill="none" stroke="{SHADE}" stroke-width="3" stroke-linecap="round"/>
  <path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
</svg>
'''


def shadow_svg(length):
    # The silhouette of body and head, a little larger: shown under a capybara that is held.
    left, right = RUMP + 12, length + 56
    w, h = left + right, 96
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{-left} {-h // 2} {w} {h}" data-pivot="{left / w:.4f} 0.5">
  <!-- Shadow of a lifted capybara: body and head outline grown by a few px, soft and dark. -->
  <g fill="#2B1A10" fill-opacity="0.3" stroke="#2B1A10" stroke-opacity="0.3" stroke-width="16" stroke-linejoin="round">
    <path d="{outline(length)}"/>
    <rect x="{length - 20}" y="-33" width="63" height="66" rx="28"/>
  </g>
</svg>
'''


PAIRS = [("#E63946", "#9E1F2B"), ("#1D7FD8", "#0F4F8C"), ("#2A9D55", "#17643A"),
         ("#8E44AD", "#5B2472"), ("#F28C28", "#A85610"), ("#E85D9E", "#A2305F")]


def belt_svg(index):
    # The belt turns with the body, so its buckle carries no shape that could lie on its side:
    # the pair's shape is on the key and the lock, which stay upright.
    fill, dark = PAIRS[index]
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="30" height="80" viewBox="-15 -40 30 80">
  <!-- Belt of pair {index}: a {fill} strap across the capybara's back with a round buckle. Rotates with the body. -->
  <rect x="-9" y="-35" width="18" height="70" rx="6" fill="{fill}" stroke="{dark}" stroke-width="3.5"/>
  <circle r="10.5" fill="#FFF7E8" stroke="{dark}" stroke-width="3"/>
  <circle r="4.5" fill="{fill}"/>
</svg>
'''


def main():
    for index in range(len(PAIRS)):
        with open(os.path.join(OUT, "..", "Belt", "Belt%d.svg" % index), "w") as out:
            out.write(belt_svg(index))
    for size in range(2, 6):
        length = (size - 1) * PITCH
        with open(os.path.join(OUT, "Body%d.svg" % size), "w") as out:
            out.write(body_svg(length, note=f"Body of a size-{size} capybara: a chunky barrel with a round rump behind "
                                            "the start cell (pivot, x = 0), narrowing to the neck under the head."))
        with open(os.path.join(OUT, "Shadow%d.svg" % size), "w") as out:
            out.write(shadow_svg(length))
    # The nine-slice body is the size-2 body with a straight middle strip that stretches.
    length = PITCH
    left = RUMP + 3
    with open(os.path.join(OUT, "Body.svg"), "w") as out:
        out.write(body_svg(length, border=f"{left + 2} 0 {NECK_X + 10 + SHOULDER} 0",
                           note="Stretchable capybara body, size 2 at rest: stretch the width by 92 px a size; "
                                "the flanks between rump and shoulder stretch cleanly."))


if __name__ == "__main__":
    main()
