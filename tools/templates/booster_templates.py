#!/usr/bin/env python3
"""Writes the templates of the booster and notice popups: resources/UI/BuyItemMenu,
ItemUsingMenu, NewBoosterMenu, NewElementMenu and NoticeHardMenu.

Run by hand after changing a layout (python3 tools/templates/booster_templates.py); the build
reads the JSON files, not this script. Lengths are canvas units of the 1080 x 1920 reference
screen. Every popup stands in the middle and stays under 1300 units tall, so it keeps clear of
the wallet and of a notch on 9:16 and taller screens.
"""
from _ui_parts import SHADOW, TEXT, WHITE, animated, image, node, rect, stretch, write
import _ui_parts


def sliced(sprite, raycast=False):
    return image(sprite, None, raycast, type=1)


def text(t, size, color=TEXT, outline=None, width=0, **extra):
    return _ui_parts.text(t, size, color, 4, outline, width, fit=True, **extra)


BOOSTERS = ["Freeze", "Shuffle", "Rocket"]
# Coins for three of each booster. A normal level pays 15 and the first four pay 10, so a player
# reaching Freeze (level 5) can buy a set after one more win, and each later booster costs about
# one more level's pay than the one before; Wings, which frees any capybara, costs most.
PRICES = [45, 60, 75]


def backdrop():
    # Blocks the touches around the popup while it is up.
    return node("Bg", [stretch(), image(color="#00000000", raycast=True)])


def ribbon(label_node, width=760):
    return node("Ribbon", [rect((0.5, 1), (0.5, 1), (0, -10), (width, 200)), sliced("Sprites/UI/Ribbon")],
                [label_node])


def ribbon_title(name, t, box=500, size=80):
    return node(name, [rect(pos=(0, 12), size=(box, 120)), text(t, size, WHITE, outline="#6E0A1A", width=6)])


def element_title(name, t):
    # Every element's name at one size, the longest ("Lock Direction") included: a ribbon wide
    # enough that none is shrunk, wrapping rather than shrinking should a name outgrow it.
    return node(name, [rect(pos=(0, 12), size=(720, 120)),
                       text(t, 72, WHITE, outline="#6E0A1A", width=6, bestFit=False)])


def wide_button(name, path, sprite, pos, children, width=660):
    return node(name, [rect(pos=pos, size=(width, 176)), sliced(sprite, raycast=True), animated(path)], children)


def label(t, pos=(0, 9), size=(560, 110), fsize=64):
    return node("Label", [rect(pos=pos, size=size), text(t, fsize, WHITE, outline=SHADOW, width=5)])


def close_corner(path):
    # The picture is as large as the touch area.
    return node("CloseBtn", [rect((1, 1), (1, 1), (-30, -30), (160, 160)), image("Sprites/UI/CloseBig", raycast=True),
                             animated(path)])


def showcase(name, y, child):
    """A sunburst disc behind a picture."""
    return node(name, [rect(pos=(0, y), size=(420, 420)), image("Sprites/UI/Glow")], [child])


# ---------------------------------------------------------------- booster purchase
write("BuyItemMenu", {
    "name": "BuyItemMenu",
    "components": [stretch(), {"type": "BuyItemMenu", "fields": {
        "popup": "Popup", "bg": "Bg", "contentTxt": "Popup/ContentTxt",
        "iconImgs": ["Popup/Showcase/Icon", "Popup/BuyRewardBtn/IconHolder/Icon"],
        "iconItem": ["Icons/Boosters/" + b for b in BOOSTERS],
        "priceTxt": "Popup/BuyCoinBtn/PriceTxt", "prices": PRICES,
        "buyCoinBtn": "Popup/BuyCoinBtn", "buyRewardBtn": "Popup/BuyRewardBtn", "closeBtn": "Popup/CloseBtn"}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(900, 1200)), sliced("Sprites/UI/Panel", raycast=True)], [
            ribbon(node("TitleTxt", [rect(pos=(0, 12), size=(490, 110)),
                        text("MORE BOOSTERS", 72, WHITE, outline="#6E0A1A", width=6, wrap=False)]), 660),
            showcase("Showcase", 300, node("Icon", [rect(size=(200, 200)), image("Icons/Boosters/Freeze")], scale=1.25)),
            node("CountBadge", [rect(pos=(150, 200), size=(150, 100)), image("Sprites/UI/BadgeWide")], [
                node("CountTxt", [stretch((-16, -12)), text("x3", 60, WHITE, outline=SHADOW, width=4)]),
            ]),
            node("ContentTxt", [rect(pos=(0, 20), size=(780, 140)), text("", 56)]),
            wide_button("BuyCoinBtn", "Popup/BuyCoinBtn", "Sprites/UI/ButtonPrimary", (0, -190), [
                label("BUY x3", (-120, 9), (330, 110)),
                node("CoinIcon", [rect(pos=(110, 9), size=(84, 84)), image("Sprites/Coin")]),
                node("PriceTxt", [rect(pos=(225, 9), size=(140, 100)),
                                  text("45", 64, WHITE, outline=SHADOW, width=5)]),
            ]),
            wide_button("BuyRewardBtn", "Popup/BuyRewardBtn", "Sprites/UI/ButtonSecondary", (0, -410), [
                label("FREE x1", (-60, 9), (400, 110)),
                # Laid out at the icon's own size, drawn at half of it.
                node("IconHolder", [rect(pos=(200, 9), size=(200, 200))], [
                    node("Icon", [rect(size=(200, 200)), image("Icons/Boosters/Freeze")]),
                ], scale=0.5),
            ]),
            close_corner("Popup/CloseBtn"),
        ]),
    ]})

# ---------------------------------------------------------------- booster in use
# No part of it takes touches: the board beneath stays playable. It stands where the HUD's
# booster bar stood, inside the safe area.
write("ItemUsingMenu", {
    "name": "ItemUsingMenu",
    "components": [stretch(), {"type": "ItemUsingMenu", "fields": {
        "popup": "SafeArea/Popup", "iconImg": "SafeArea/Popup/IconDisc/Icon",
        "nameTxt": "SafeArea/Popup/NameTxt", "contentTxt": "SafeArea/Popup/ContentTxt"}}],
    "children": [
        node("SafeArea", [stretch(), {"type": "SafeAreaUI", "fields": {"isSafeBottom": True, "isSafeTop": True}}], [
            node("Popup", [rect((0.5, 0), (0.5, 0), (0, 160), (1000, 300)), sliced("Sprites/UI/Panel")], [
                node("IconDisc", [rect((0, 0.5), (0, 0.5), (150, 0), (210, 210)), image("Sprites/UI/Circle")], [
                    node("Icon", [rect(pos=(0, 4), size=(160, 160)), image("Icons/Boosters/Shuffle")]),
                ]),
                node("NameTxt", [rect((0, 0.5), (0, 0.5), (620, 84), (680, 96)),
                                 text("Shuffle", 72, "#FF9F1C", outline=TEXT, width=6)]),
                node("ContentTxt", [rect((0, 0.5), (0, 0.5), (620, -10), (680, 84)),
                                    text("Tap on a capybare to flip it", 52)]),
                # How to put the booster away unspent.
                node("CancelTxt", [rect((0, 0.5), (0, 0.5), (620, -96), (680, 60)),
                                   text("Tap an empty cell to cancel", 44, "#8A6A50")]),
            ]),
        ]),
    ]})

# ---------------------------------------------------------------- booster introduction
write("NewBoosterMenu", {
    "name": "NewBoosterMenu",
    "components": [stretch(), {"type": "NewBoosterMenu", "fields": {
        "popup": "Popup", "bg": "Bg", "nameTxt": "Popup/Ribbon/NameTxt", "contentTxt": "Popup/ContentTxt",
        "iconImg": "Popup/Showcase/Icon", "closeBtn": "Popup/CloseBtn"}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(900, 1080)), sliced("Sprites/UI/Panel", raycast=True)], [
            ribbon(ribbon_title("NameTxt", "FREEZE"), 680),
            node("HeadTxt", [rect(pos=(0, 360), size=(700, 80)), text("NEW BOOSTER!", 56, "#E0A100", outline=TEXT,
                                                                         width=4)]),
            showcase("Showcase", 130, node("Icon", [rect(size=(200, 200)), image("Icons/Boosters/Freeze")], scale=1.25)),
            node("ContentTxt", [rect(pos=(0, -170), size=(780, 150)), text("", 58)]),
            wide_button("CloseBtn", "Popup/CloseBtn", "Sprites/UI/ButtonPrimary", (0, -380),
                        [label("GOT IT")], 520),
        ]),
    ]})

# ---------------------------------------------------------------- element introduction
write("NewElementMenu", {
    "name": "NewElementMenu",
    "components": [stretch(), {"type": "NewElementMenu", "fields": {
        "popup": "Popup", "bg": "Bg", "nameTxt": "Popup/Ribbon/NameTxt", "contentTxt": "Popup/ContentTxt",
        "parentNewElement": "Popup/Showcase/Holder", "closeBtn": "Popup/CloseBtn"}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(900, 1160)), sliced("Sprites/UI/Panel", raycast=True)], [
            ribbon(element_title("NameTxt", "Key and Lock"), 980),
            node("HeadTxt", [rect(pos=(0, 400), size=(700, 80)), text("NEW ELEMENT!", 56, "#2EC4B6", outline=TEXT,
                                                                         width=4)]),
            showcase("Showcase", 160, node("Holder", [rect(size=(200, 200))], scale=1.4)),
            node("ContentTxt", [rect(pos=(0, -170), size=(800, 200)), text("", 54)]),
            wide_button("CloseBtn", "Popup/CloseBtn", "Sprites/UI/ButtonPrimary", (0, -420),
                        [label("GOT IT")], 520),
        ]),
    ]})

# ---------------------------------------------------------------- hard level notice
def sparks(name):
    # Rising from a band under the warning picture.
    return node(name, [rect(pos=(0, -60), size=(10, 10)),
                       {"type": "ParticleSystem", "fields": {
                           "sprite": "Sprites/Spark", "startColor": "#FFD166", "startLifetime": 1.1,
                           "startSpeedMin": 160, "startSpeedMax": 320, "startSizeMin": 34, "startSizeMax": 60,
                           "endSizeScale": 0.3, "startRotationMin": 0, "startRotationMax": 360,
                           "rotationSpeedMin": -180, "rotationSpeedMax": 180, "gravity": -120,
                           "burstCount": 0, "rateOverTime": 40, "duration": 1, "looping": True,
                           "playOnAwake": True, "shape": 1, "radius": 150, "coneAngle": 40,
                           "fadeOut": True, "fadeOutStart": 0.45, "maxParticles": 80}},
                       {"type": "UIParticles", "fields": {"raycastTarget": False}}])


notice = {
    "name": "NoticeHardMenu",
    "components": [stretch(), {"type": "NoticeHardMenu", "fields": {
        "popup": "Popup", "bg": "Bg", "icon": "Popup/Icon",
        "iconSprs": ["Icons/Warning/Hard", "Icons/Warning/SuperHard"],
        "particleSystems": ["Popup/Sparks"],
        "nameTxt": "Popup/NameTxt",
        # The home path's marks: an orange flame for hard, a purple double flame for super hard.
        "colors": ["#FFC35A", "#D98BFF"],
        "colorTxts": ["#FFB02E", "#F27BC0"]}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(960, 760))], [
            sparks("Sparks"),
            node("Icon", [rect(pos=(0, 110), size=(360, 360)), image("Icons/Warning/Hard")]),
            node("NameTxt", [rect(pos=(0, -200), size=(940, 150)), text("HARD LEVEL", 104, "#FFC93C",
                                                                          outline="#4A1A10", width=9)],
                 active=False),
        ]),
    ]}
write("NoticeHardMenu", notice)
