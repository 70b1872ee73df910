#!/usr/bin/env python3
"""Writes resources/Gameplay/Character2..5.json, the four capybara templates.

Run by hand after changing the layout (python3 tools/templates/capybara_templates.py); the
build reads the JSON files, not this script. Part positions follow resources/Sprites/README.md:
the start cell (pivot, tail end) at the origin, the head at L = (size - 1) * 0.92 along +x.
"""
import json
import os

# CAPY_RESOURCES_OUT writes elsewhere (the suite's check that the committed files are current).
RESOURCES = os.environ.get("CAPY_RESOURCES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

PITCH = 0.92
LAYER_CHARACTER = 9
# The body collider stays well clear of the cells of neighbouring lines (0.7967 away) for the
# 0.28 casts, also where a line crosses at 60 degrees past its rump or snout.
COLLIDER_WIDTH = 0.6
COLLIDER_REACH = 0.35  # beyond the start and end cells
PAIRS = 6
KEY_BELT_GAP = 0.46  # belt centre to key centre: the buckle clears the bow
KEY_SCALE = 0.85  # an upright key lies across a vertical body within its width


def r(v):
    return round(v, 4)


def sprite(name, path, pos=(0, 0), rot=0, order=0, active=True, upright=False):
    node = {"name": name, "transform": {"position": [r(pos[0]), r(pos[1]), 0], "rotation": rot},
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": path, "sortingOrder": order}}]}
    if upright:
        node["components"].append({"type": "KeepUpright", "fields": {"angle": 0}})
    if not active:
        node["active"] = False
    return node


def part(name, pos, skeleton, children):
    return {"name": name, "transform": {"position": [r(pos[0]), r(pos[1]), 0]},
            "components": [
                {"type": "MeshRenderer", "fields": {"sortingOrder": 0}},
                {"type": "SkeletonAnimation", "fields": {
                    "skeletonData": "Gameplay/Skeletons/" + skeleton, "defaultMix": 0.1,
                    "meshRenderer": "Graphic/" + name + ":MeshRenderer"}}],
            "children": children}


def character(size):
    length = (size - 1) * PITCH
    back = {2: 0.28, 3: 0.62, 4: 1.08, 5: 1.54}[size]
    # A carried key and its belt share the back spot: the strap just behind the key's bow, so
    # neither hides the other's shape.
    # On a pup the pair sits a little further back, so an upright key clears the head.
    carry = back - 0.2 if size == 2 else back
    belt_x, key_x = carry - KEY_BELT_GAP / 2, carry + KEY_BELT_GAP / 2
    head_sprite = sprite("Sprite", "Sprites/Capybara/Head", order=0)
    head_sprite["children"] = [sprite("EyesClosed", "Sprites/Capybara/EyesClosed", order=1, active=False)]
    # A long lazy adult breathes as slowly but stretches its paws out every other breath.
    body = part("Body", (0, 0), "CapybaraBodyLong" if size >= 4 else "CapybaraBody", [
        # Shown by the "drag" clip only: the capybara is lifted off the board.
        sprite("Shadow", "Sprites/Capybara/Shadow%d" % size, order=-1, active=False),
        # Stubby legs drawn over the barrel's edge, so the paws show on every size while staying
        # within the capybara's own line of cells: hind paws beside the rump, fore paws behind the ears.
        sprite("Sprite", "Sprites/Capybara/Body%d" % size, order=1),
        sprite("LegBL", "Sprites/Capybara/Leg", (-0.12, 0.23), 150, order=2),
        sprite("LegBR", "Sprites/Capybara/Leg", (-0.12, -0.23), -150, order=2),
        sprite("LegFL", "Sprites/Capybara/Leg", (length - 0.45, 0.22), 60, order=2),
        sprite("LegFR", "Sprites/Capybara/Leg", (length - 0.45, -0.22), -60, order=2),
        sprite("Belt", "Sprites/Belt/Belt0", (belt_x, 0), order=3, active=False),
        # Markers read the same on every facing.
        sprite("Lock", "Sprites/Lock/Lock0", (back, 0), order=4, active=False, upright=True),
        sprite("LockDirection", "Sprites/LockDirection", (-0.14, 0), order=4, active=False, upright=True),
        sprite("Wings", "Sprites/Wings", (back, 0), order=5, active=False),
    ])
    tail = part("Tail", (-0.35, 0), "CapybaraTail", [sprite("Sprite", "Sprites/Capybara/Tail")])
    head = part("Head", (length, 0), "CapybaraHead", [head_sprite])
    # Outside every part, so it draws by its own order: above resting capybaras, below a rescued one.
    key = sprite("Key", "Sprites/Key/Key0", (key_x, 0), order=2, active=False, upright=True)
    key["transform"]["scale"] = [KEY_SCALE, KEY_SCALE, 1]
    graphic = {"name": "Graphic", "children": [tail, body, key, head]}
    point = {"name": "PointCheck", "transform": {"position": [r(length), 0, 0]}}
    dust = {"name": "Dust", "transform": {"position": [-0.3, 0, 0]},
            "components": [{"type": "ParticleSystem", "fields": {
                "sprite": "Sprites/Dust", "startColor": [1, 1, 1, 0.8], "startLifetime": 0.5,
                "startSpeedMin": 0.2, "startSpeedMax": 0.6, "startSizeMin": 0.3, "startSizeMax": 0.5,
                "endSizeScale": 1.8, "burstCount": 3, "rateOverTime": 24, "duration": 1, "looping": True,
                "playOnAwake": False, "radius": 0.15, "simulateInWorld": True, "sortingOrder": 3}}]}
    capybara = {
        "graphic": "Graphic", "size": size,
        "headAnim": "Graphic/Head", "tailAnim": "Graphic/Tail", "bodyAnim": "Graphic/Body",
        "wingObj": "Graphic/Body/Wings", "dustVFX": "Dust",
        "lockObj": "Graphic/Body/Lock", "lockDirectionObj": "Graphic/Body/LockDirection",
        "beltObj": "Graphic/Body/Belt", "keyTF": "Graphic/Key",
        "keyRender": "Graphic/Key", "keySprs": ["Sprites/Key/Key%d" % i for i in range(PAIRS)],
        "lockRender": "Graphic/Body/Lock", "lockSprs": ["Sprites/Lock/Lock%d" % i for i in range(PAIRS)],
        "beltRender": "Graphic/Body/Belt", "beltSprs": ["Sprites/Belt/Belt%d" % i for i in range(PAIRS)],
        "headRenderer": "Graphic/Head", "tailRenderer": "Graphic/Tail", "bodyRenderer": "Graphic/Body",
        "pointCheck": "PointCheck",
    }
    collider = {"offset": [r(length / 2), 0],
                "size": [r(length + 2 * COLLIDER_REACH), COLLIDER_WIDTH]}
    return {"name": "Character%d" % size, "layer": LAYER_CHARACTER,
            "components": [{"type": "Capybara", "fields": capybara},
                           {"type": "BoxCollider2D", "fields": collider}],
            "children": [graphic, point, dust]}


def main():
    root = os.path.join(RESOURCES, "Gameplay")
    for size in range(2, 6):
        with open(os.path.join(root, "Character%d.json" % size), "w") as f:
            json.dump(character(size), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
