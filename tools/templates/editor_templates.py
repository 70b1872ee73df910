#!/usr/bin/env python3
"""Writes the level editor's templates: resources/LevelDesign/Cell, Stone, Character2..5 and the
editor scene resources/Scenes/Editor.json.

Run by hand after changing a layout (python3 tools/templates/editor_templates.py); the build
reads the JSON files, not this script. The capybaras reuse the board's part layout from
capybara_templates.py with the editor's display-only component. Interface lengths are canvas
units; each control block is laid out from its top-left corner, and EditorLayout places the two
blocks for the window at run time.
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import capybara_templates  # noqa: E402

# CAPY_RESOURCES_OUT writes elsewhere (the suite's check that the committed files are current).
RESOURCES = os.environ.get("CAPY_RESOURCES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

ROOT = RESOURCES
LAYER_CELL, LAYER_CHARACTER, LAYER_STONE = 8, 9, 10
TEXT = '#4A3426'
WHITE = '#FFFFFF'
PAIRS = 6


def write(relative, tpl):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(tpl, f, indent=1)
        f.write('\n')


def sprite_node(name, path, order, active=True, color=None):
    fields = {"sprite": path, "sortingOrder": order}
    if color:
        fields["color"] = color
    n = {"name": name, "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if not active:
        n["active"] = False
    return n


# ---------------------------------------------------------------- board pieces

def cell():
    return {"name": "Cell", "layer": LAYER_CELL,
            "components": [{"type": "LevelGD.Cell", "fields": {"lockedObj": "Locked", "graphic": "Graphic"}},
                           {"type": "CircleCollider2D", "fields": {"radius": 0.4}}],
            "children": [sprite_node("Graphic", "Sprites/Cell/Cell", -30, color=WHITE),
                         sprite_node("Locked", "Sprites/Cell/Locked", -29, active=False)]}


def stone():
    return {"name": "Stone", "layer": LAYER_STONE,
            "components": [{"type": "LevelGD.Stone", "fields": {"graphic": "Graphic"}},
                           {"type": "CircleCollider2D", "fields": {"radius": 0.4}}],
            "children": [sprite_node("Graphic", "Sprites/Stone", -20, color=WHITE)]}


def character(size):
    board = capybara_templates.character(size)
    graphic = board["children"][0]
    # Nothing flies in the editor: no wings, no dust, no tip marker.
    for part in graphic["children"]:
        if part["name"] == "Body":
            part["children"] = [c for c in part["children"] if c["name"] != "Wings"]
        # Head and tail over the body, as the game lays a capybara at rest, so the face shows.
        if part["name"] in ("Head", "Tail"):
            for c in part["components"]:
                if c["type"] == "MeshRenderer":
                    c["fields"]["sortingOrder"] = 1
    fields = {
        "size": size,
        "lockObj": "Graphic/Body/Lock", "lockDirectionObj": "Graphic/Body/LockDirection",
        "beltObj": "Graphic/Body/Belt", "keyTF": "Graphic/Key",
        "keyRender": "Graphic/Key", "keySprs": ["Sprites/Key/Key%d" % i for i in range(PAIRS)],
        "lockRender": "Graphic/Body/Lock", "lockSprs": ["Sprites/Lock/Lock%d" % i for i in range(PAIRS)],
        "beltRender": "Graphic/Body/Belt", "beltSprs": ["Sprites/Belt/Belt%d" % i for i in range(PAIRS)],
        "headAnim": "Graphic/Head", "tailAnim": "Graphic/Tail", "bodyAnim": "Graphic/Body",
    }
    collider = next(c for c in board["components"] if c["type"] == "BoxCollider2D")
    return {"name": "Character%d" % size, "layer": LAYER_CHARACTER,
            "components": [{"type": "LevelGD.Character", "fields": fields}, collider],
            "children": [graphic]}


# ---------------------------------------------------------------- interface

def at(x, y, w, h):
    """A rectangle placed from its parent's top-left corner, y downwards."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                "anchoredPosition": [x, -y], "sizeDelta": [w, h]}}


def stretch(inset=0):
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}}


def image(sprite, color=None, raycast=False, sliced=True):
    f = {"sprite": sprite, "raycastTarget": raycast}
    if sliced:
        f["type"] = 1
        f["pixelsPerUnitMultiplier"] = 2
    if color:
        f["color"] = color
    return {"type": "Image", "fields": f}


def text(t, size=40, color=TEXT, align=4, **extra):
    f = {"text": t, "fontSize": size, "color": color, "alignment": align, "bold": True, "raycastTarget": False}
    f.update(extra)
    return {"type": "Text", "fields": f}


def node(name, comps, children=None, active=None):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def label(name, t, x, y, w, h=100, size=40, align=3, **extra):
    return node(name, [at(x, y, w, h), text(t, size, align=align, **extra)])


def button(name, caption, x, y, w, h=100, sprite="Sprites/UI/ButtonPrimary", color=WHITE, tint=None, size=40):
    return node(name, [at(x, y, w, h), image(sprite, tint, raycast=True), {"type": "Button", "fields": {"transition": 1}}],
                [node("Text", [stretch(), text(caption, size, color)])])


def input_field(name, x, y, w, h=100, placeholder="", limit=8):
    return node(name, [at(x, y, w, h), image("Sprites/UI/Panel", "#FFFFFF", raycast=True),
                       {"type": "InputField", "fields": {"text": "", "contentType": 0, "characterLimit": limit,
                                                         "textComponent": "@Text", "placeholder": "@Placeholder"}}],
                [node("Text", [stretch(18), text("", 40, align=3, wrap=False)]),
                 node("Placeholder", [stretch(18), text(placeholder, 36, "#4A342666", align=3, wrap=False)])])


def toggle(name, caption, x, y):
    return node(name + "Group", [at(x, y, 310, 100)], [
        node(name, [at(0, 8, 150, 84), image("Sprites/UI/ToggleOff", raycast=True, sliced=False),
                    {"type": "Toggle", "fields": {"isOn": False, "graphic": "@On"}}],
             [node("On", [stretch(), image("Sprites/UI/ToggleOn", sliced=False)])]),
        label("Label", caption, 160, 0, 150, 100, 34),
    ])


def dropdown(name, x, y, w, h=100):
    return node(name, [at(x, y, w, h), image("Sprites/UI/Panel", "#FFFFFF", raycast=True),
                       {"type": "Dropdown", "fields": {"options": ["2", "3", "4", "5"], "value": 0,
                                                       "captionText": "@Label", "itemHeight": 90,
                                                       "itemFontSize": 40, "listSprite": "Sprites/UI/Panel",
                                                       "itemTextColor": TEXT}}],
                [node("Label", [stretch(18), text("2", 40)])])


FILE_BLOCK = (1000, 820)
ELEMENT_BLOCK = (1000, 820)
BLOCK = "EditorCanvas/"


def file_block():
    w, h = FILE_BLOCK
    return node("FileBlock", [at(0, 0, w, h), image("Sprites/UI/Panel", raycast=True)], [
        label("LevelLabel", "Level", 30, 30, 160),
        input_field("LevelInput", 190, 30, 430, placeholder="number", limit=16),
        button("LoadBtn", "Load", 640, 30, 330, sprite="Sprites/UI/ButtonSecondary"),
        label("WidthLabel", "W", 30, 150, 60, align=4),
        input_field("WidthInput", 100, 150, 180),
        label("HeightLabel", "H", 290, 150, 60, align=4),
        input_field("HeightInput", 360, 150, 180),
        button("CreateMapBtn", "New board", 560, 150, 410, sprite="Sprites/UI/ButtonSecondary"),
        button("ClearBtn", "Clear", 30, 270, 300, sprite="Sprites/UI/ButtonDanger"),
        button("SaveBtn", "Save", 350, 270, 300, sprite="Sprites/UI/ButtonGrey"),
        label("FileLabel", "File", 30, 390, 120),
        input_field("ExportInput", 150, 390, 470, placeholder="name", limit=69),
        button("ExportBtn", "Export", 640, 390, 330),
        label("MessageTxt", "", 30, 510, 940, 200, 34, align=0),
        label("HoverTxt", "", 30, 720, 940, 70, 34, wrap=False),
    ])


def kind_button(name, caption, x):
    return button(name, caption, x, 30, 300, sprite="Sprites/UI/Panel", color=TEXT, tint=WHITE)


def element_block():
    w, h = ELEMENT_BLOCK
    character_info = node("CharacterInfo", [at(30, 230, 940, 450)], [
        label("SizeLabel", "Size", 0, 0, 100, size=34, wrap=False),
        dropdown("TypeDropdown", 100, 0, 150),
        label("StartLabel", "Start", 275, 0, 100, size=34, wrap=False),
        label("StartCellTxt", "", 375, 0, 180, wrap=False),
        label("EndLabel", "End", 575, 0, 80, size=34, wrap=False),
        label("EndCellTxt", "", 655, 0, 285, wrap=False),
        toggle("LockDirectionToggle", "Fixed", 0, 120),
        toggle("LockedToggle", "Locked", 320, 120),
        toggle("KeyToggle", "Key", 640, 120),
        label("LinkLabel", "Link no.", 0, 240, 150, size=34, wrap=False),
        input_field("IdLinkedInput", 160, 240, 130),
        button("LinkBtn", "Link", 310, 240, 190, sprite="Sprites/UI/Panel", color=TEXT, tint=WHITE),
        label("LinkedLabel", "Linked", 520, 240, 130, size=34, wrap=False),
        label("CharacterLinkedTxt", "0", 670, 240, 270, wrap=False),
        label("Hint", "Create, pick the start and end cells, Place. Link no.: the colour, "
                      "or the linked capybara when placing.", 0, 360, 940, 90, 30, align=0),
    ])
    cell_info = node("CellLockedInfo", [at(30, 230, 940, 450)], [
        label("Hint", "Pick a cell and press Place to lock it; pick a locked cell and press Remove "
                      "to unlock it.", 0, 0, 940, 200, 36, align=0)], active=False)
    stone_info = node("StoneInfo", [at(30, 230, 940, 450)], [
        label("Hint", "Create a stone, pick its cell and press Place. Pick a stone and press Remove "
                      "to delete it.", 0, 0, 940, 200, 36, align=0)], active=False)
    return node("ElementBlock", [at(0, 0, w, h), image("Sprites/UI/Panel", raycast=True)], [
        kind_button("CharacterBtn", "Character", 30),
        kind_button("CellLockedBtn", "Locked cell", 350),
        kind_button("StoneBtn", "Stone", 670),
        label("ElementTxt", "Character:", 30, 150, 380, 70, 44),
        label("PickedTxt", "", 420, 150, 550, 70, 34, wrap=False),
        character_info, cell_info, stone_info,
        button("CreateBtn", "Create", 30, 700, 300),
        button("PlaceBtn", "Place", 350, 700, 300, sprite="Sprites/UI/ButtonSecondary"),
        button("RemoveBtn", "Remove", 670, 700, 300, sprite="Sprites/UI/ButtonDanger", size=30),
    ])


def bind_local(n, path):
    """In a scene a reference is a path from the scene root: "@Child" names a child of the node
    that holds the reference."""
    here = path + n["name"]
    for comp in n.get("components", []):
        for key, value in comp.get("fields", {}).items():
            if isinstance(value, str) and value.startswith("@"):
                comp["fields"][key] = here + "/" + value[1:]
    for child in n.get("children", []):
        bind_local(child, here + "/")
    return n


def scene():
    f = BLOCK + "FileBlock/"
    e = BLOCK + "ElementBlock/"
    c = e + "CharacterInfo/"
    design = {
        "layerCharacter": 1 << LAYER_CHARACTER, "layerCell": 1 << LAYER_CELL, "layerStone": 1 << LAYER_STONE,
        "cellParentTF": "LevelDesign/Cells", "characterParentTF": "LevelDesign/Characters",
        "stoneParentTF": "LevelDesign/Stones", "tempTF": "LevelDesign/Temp",
        "levelInput": f + "LevelInput", "widthInput": f + "WidthInput", "heightInput": f + "HeightInput",
        "exportInput": f + "ExportInput", "messageTxt": f + "MessageTxt",
        "loadLevelBtn": f + "LoadBtn", "createMapBtn": f + "CreateMapBtn", "clearLevelBtn": f + "ClearBtn",
        "saveLevelBtn": f + "SaveBtn", "exportLevelBtn": f + "ExportBtn",
        "characterBtn": e + "CharacterBtn", "cellLockedBtn": e + "CellLockedBtn", "stoneBtn": e + "StoneBtn",
        "elementTxt": e + "ElementTxt", "characterInfo": e + "CharacterInfo",
        "cellLockedInfo": e + "CellLockedInfo", "stoneInfo": e + "StoneInfo",
        "createBtn": e + "CreateBtn", "createElementOnMapObj": e + "PlaceBtn",
        "removeElementOnMapObj": e + "RemoveBtn", "removeTxt": e + "RemoveBtn/Text",
        "pickedTxt": e + "PickedTxt", "hoverTxt": f + "HoverTxt",
        "typeCharacterDropDown": c + "TypeDropdown", "startCellTxt": c + "StartCellTxt",
        "endCellTxt": c + "EndCellTxt", "characterLinkedTxt": c + "CharacterLinkedTxt",
        "isLockDirection": c + "LockDirectionToggleGroup/LockDirectionToggle",
        "hasLocked": c + "LockedToggleGroup/LockedToggle", "hasKey": c + "KeyToggleGroup/KeyToggle",
        "idLinkedCharacter": c + "IdLinkedInput", "selectLinkedImg": c + "LinkBtn",
    }
    layout = {"boardCamera": "Main Camera", "canvasScaler": "EditorCanvas", "fileBlock": f[:-1],
              "elementBlock": e[:-1], "levelDesign": "LevelDesign", "tempTF": "LevelDesign/Temp"}
    return {"name": "Editor", "roots": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 8.4, "backgroundColor": "#5FB08F"}}]},
        {"name": "LevelDesign", "components": [{"type": "LevelDesign", "fields": design}],
         "children": [{"name": "Cells"}, {"name": "Characters"}, {"name": "Stones"},
                      {"name": "Temp", "transform": {"position": [-3, -5, 0]}}]},
        {"name": "EditorCanvas",
         "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 0}},
                        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920],
                                                            "matchWidthOrHeight": 0}},
                        {"type": "EditorLayout", "fields": layout}],
         "children": [bind_local(file_block(), BLOCK), bind_local(element_block(), BLOCK)]},
    ]}


def main():
    write("LevelDesign/Cell.json", cell())
    write("LevelDesign/Stone.json", stone())
    for size in range(2, 6):
        write("LevelDesign/Character%d.json" % size, character(size))
    write("Scenes/Editor.json", scene())


if __name__ == "__main__":
    main()
