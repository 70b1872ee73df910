"""Pieces the template generators share: the interface's palette, the output folder and the
builders of nodes, components and animation clips, each writing the fields in one order so
that the generated JSON stays byte-for-byte stable.
"""
import json
import os

# CAPY_RESOURCES_OUT writes elsewhere (the suite's check that the committed files are current).
RESOURCES = os.environ.get("CAPY_RESOURCES_OUT") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
UI = os.path.join(RESOURCES, "UI")

TEXT = '#4A3426'
WHITE = '#FFFFFF'
SHADOW = '#00000040'


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos, inset)


def image(sprite="", color=None, raycast=False, **extra):
    f = {"sprite": sprite, "raycastTarget": raycast}
    if color: f["color"] = color
    f.update(extra)
    return {"type": "Image", "fields": f}


def sliced(sprite, color=None, raycast=False, ppu=1):
    return image(sprite, color, raycast, type=1, pixelsPerUnitMultiplier=ppu)


def text(t, size, color=TEXT, align=4, outline=None, width=0, fit=False, **extra):
    """Bold text; `fit` shrinks it to its box and wraps it (popups, whose texts vary)."""
    f = {"text": t, "fontSize": size, "color": color, "alignment": align, "bold": True}
    if fit:
        f["bestFit"] = True
        f["wrap"] = True
    f["raycastTarget"] = False
    if outline:
        f["outlineColor"] = outline
        f["outlineWidth"] = width
    f.update(extra)
    return {"type": "Text", "fields": f}


def button(transition=1, target=None):
    f = {"transition": transition}
    if target: f["targetGraphic"] = target
    return {"type": "Button", "fields": f}


def animated(path):
    return {"type": "AnimatedButton", "fields": {"tf": path}}


def node(name, comps, children=None, active=None, scale=None):
    n = {"name": name, "components": comps}
    if active is not None: n["active"] = active
    if scale is not None: n["transform"] = {"scale": [scale, scale, 1]}
    if children: n["children"] = children
    return n


def write(name, tpl, folder=UI):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + '.json'), 'w') as f:
        json.dump(tpl, f, indent=1)
        f.write('\n')


def clip(name, duration, curves, loop=False, events=None):
    c = {"name": name, "duration": duration, "loop": loop, "curves": curves}
    if events: c["events"] = events
    return json.dumps(c, separators=(',', ':'))


def curve(path, prop, keys, interp):
    return {"path": path, "property": prop, "keys": keys, "interp": interp}
