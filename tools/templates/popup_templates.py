#!/usr/bin/env python3
"""Writes the templates of the settings popup, the notices and small popups and the developer
cheat screen: resources/UI/SettingMenu, NoticeMenu, RewardMenu, AwardItemUi, AdsLoadingMenu,
CheatMenu, WarningMenu and BannerMenu.

Run by hand after changing a layout (python3 tools/templates/popup_templates.py); the build
reads the JSON files, not this script. Lengths are canvas units of the 1080 x 1920 reference
screen. Every popup panel stays inside a 9:16 screen's middle 1500 units, so it keeps clear of a
notch on taller phones too; every button is at least 160 units tall and drawn as big as it can
be touched.
"""
from _ui_parts import SHADOW as SOFT, TEXT, WHITE, animated, clip, image, sliced, node, rect, stretch, write
import _ui_parts


def curve(path, prop, keys, interp="smooth"):
    return _ui_parts.curve(path, prop, keys, interp)


def text(t, size, color=TEXT, align=4, outline=None, width=0, **extra):
    return _ui_parts.text(t, size, color, align, outline, width, fit=True, **extra)


ROW = '#F3E2C4'

def backdrop():
    # Starts clear: each screen fades it in itself.
    return node("Bg", [stretch(), image(color="#00000000", raycast=True)])

def big_button(name, path, label, pos, size, sprite="Sprites/UI/ButtonPrimary", glyph=None, label_size=64):
    """A nine-slice button whose picture is its whole touch area; `path` is its own template path."""
    kids = []
    label_left = 24
    if glyph:
        kids.append(node("Glyph", [rect((0, 0.5), (0, 0.5), (30 + 54, 9), (108, 108)), image(glyph)]))
        label_left = 30 + 108
    kids.append(node("Label", [rect((0, 0), (1, 1), ((label_left - 24) / 2, 9), (-label_left - 24, -56)),
                               text(label, label_size, WHITE, outline=SOFT, width=5, wrap=False)]))
    return node(name, [rect(pos=pos, size=size), sliced(sprite, raycast=True), animated(path)], kids)

def close_button(name, path, pos):
    # The close picture is drawn at the full touch size.
    return node(name, [rect((1, 1), (1, 1), pos, (160, 160)), image("Sprites/UI/Close", raycast=True), animated(path)])

def ribbon(title, width=700):
    return node("Ribbon", [rect((0.5, 1), (0.5, 1), (0, -10), (width, 200)), sliced("Sprites/UI/Ribbon")], [
        node("TitleTxt", [rect(pos=(0, 12), size=(width - 260, 120)), text(title, 80, WHITE, outline="#8C1020", width=5)]),
    ])

def panel():
    return node("Panel", [stretch(), sliced("Sprites/UI/Panel", raycast=True)])

# ---------------------------------------------------------------- settings popup
SWITCHES = [("Music", "Music", "Sprites/UI/Music"), ("Sound", "Sound", "Sprites/UI/Sound"),
            ("Vibrate", "Vibration", "Sprites/UI/Vibrate"), ("Hints", "Hints", "Sprites/UI/Hint"),
            ("Relaxed", "Relaxed", "Sprites/UI/Relaxed")]
# Five rows of the least button height under the ribbon, the two buttons beneath them.
SETTING_ROW_H, SETTING_ROW_STEP, SETTING_TOP_ROW = 170, 186, 440

def switch_row(key, label, glyph, y):
    path = "Board/%sBtn" % key
    return node(key + "Btn", [rect(pos=(0, y), size=(780, SETTING_ROW_H)), sliced("Sprites/UI/Panel", ROW, True, ppu=2),
                              animated(path)], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (100, 2), (150, 150)), image("Sprites/UI/Circle")], [
            node("Glyph", [rect(pos=(0, 4), size=(100, 100)), image(glyph)]),
        ]),
        node("Label", [rect((0, 0.5), (0, 0.5), (200, 0), (330, 110), (0, 0.5)), text(label, 60, align=3)]),
        node("On", [rect((1, 0.5), (1, 0.5), (-130, 0), (216, 120)), image("Sprites/UI/ToggleOn")], [
            node("Off", [stretch(), image("Sprites/UI/ToggleOff")], active=False),
        ]),
    ])

setting_fields = {"board": "Board", "bg": "Bg", "resumeBtn": "Board/ResumeBtn", "homeBtn": "Board/HomeBtn"}
for key, _, _ in SWITCHES:
    setting_fields["on" + key] = "Board/%sBtn/On" % key
    setting_fields["off" + key] = "Board/%sBtn/On/Off" % key
    setting_fields[key[0].lower() + key[1:] + "Btn"] = "Board/%sBtn" % key
write("SettingMenu", {
    "name": "SettingMenu",
    "components": [stretch(), {"type": "SettingMenu", "fields": setting_fields}],
    "children": [
        backdrop(),
        node("Board", [rect(size=(900, 1420))], [
            panel(),
            ribbon("SETTINGS"),
            *[switch_row(k, l, g, SETTING_TOP_ROW - SETTING_ROW_STEP * i) for i, (k, l, g) in enumerate(SWITCHES)],
            big_button("HomeBtn", "Board/HomeBtn", "HOME", (-200, -520), (370, 176), "Sprites/UI/ButtonSecondary",
                       "Sprites/UI/Home"),
            big_button("ResumeBtn", "Board/ResumeBtn", "RESUME", (200, -520), (370, 176)),
        ]),
    ]})

# ---------------------------------------------------------------- notice popup
pulse = clip("Pulse", 1.2, [curve("", "scale.x", [[0, 1], [0.6, 1.1], [1.2, 1]]),
                            curve("", "scale.y", [[0, 1], [0.6, 1.1], [1.2, 1]])], loop=True)
write("NoticeMenu", {
    "name": "NoticeMenu",
    "components": [stretch(), {"type": "NoticePanel", "fields": {
        "popup": "Popup", "bg": "Bg", "contentTxt": "Popup/ContentTxt", "noInternetObj": "Popup/NoInternet",
        "vfxNoInternet": "VfxNoInternet", "closeBtn": "Popup/OkBtn"}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(880, 700))], [
            panel(),
            ribbon("NOTICE", 640),
            node("ContentTxt", [rect(pos=(0, 45), size=(760, 250)), text("", 60)]),
            # A sticker on the panel's corner marks the no-connection notice.
            node("NoInternet", [rect((0, 1), (0, 1), (70, -60), (170, 170)), image("Sprites/UI/Circle")], [
                node("Glyph", [rect(pos=(0, 4), size=(128, 112)), image("Sprites/UI/NoWifi")]),
            ], active=False),
            big_button("OkBtn", "Popup/OkBtn", "OK", (0, -220), (440, 176)),
        ]),
        # Stays over the dark backdrop while the device is offline.
        node("VfxNoInternet", [rect(pos=(0, 60), size=(320, 320)), image("Sprites/UI/Circle"),
                               {"type": "Animator", "fields": {"clips": [pulse], "defaultState": "Pulse"}}], [
            node("Glyph", [rect(pos=(0, 6), size=(230, 200)), image("Sprites/UI/NoWifi")]),
            node("WaitTxt", [rect(pos=(0, -250), size=(900, 110)),
                             text("Waiting for the connection...", 56, WHITE, outline=TEXT, width=6)]),
        ], active=False),
    ]})

# ---------------------------------------------------------------- reward popup and its row
write("AwardItemUi", {
    "name": "AwardItemUi",
    "components": [rect(size=(250, 330)), {"type": "AwardItemUi", "fields": {"icon": "Icon", "amountTxt": "AmountTxt"}}],
    "children": [
        node("Card", [stretch(), sliced("Sprites/UI/Panel", ROW, ppu=2)]),
        node("Icon", [rect(pos=(0, 40), size=(200, 200)), image("Icons/SystemItem/Coin")]),
        node("AmountTxt", [rect(pos=(0, -110), size=(230, 90)), text("x0", 64, WHITE, outline=TEXT, width=6)]),
    ]})

write("RewardMenu", {
    "name": "RewardMenu",
    "components": [stretch(), {"type": "RewardMenu", "fields": {
        "popup": "Popup", "bg": "Bg", "rewardUITemplate": "UI/AwardItemUi", "rewardParent": "Popup/Rewards",
        "titleTxt": "Popup/Ribbon/TitleTxt", "claimBtn": "Popup/ClaimBtn"}}],
    "children": [
        backdrop(),
        node("Popup", [rect(size=(940, 860))], [
            panel(),
            ribbon("REWARD"),
            node("Rewards", [rect(pos=(0, 40), size=(860, 340)),
                             {"type": "HorizontalLayoutGroup", "fields": {"spacing": 30, "childAlignment": 4}}]),
            big_button("ClaimBtn", "Popup/ClaimBtn", "CLAIM", (0, -290), (480, 176)),
        ]),
    ]})

# ---------------------------------------------------------------- waiting screen
spin = clip("Spin", 1.0, [curve("", "localEulerZ", [[0, 0], [1, -360]], "linear")], loop=True)
write("AdsLoadingMenu", {
    "name": "AdsLoadingMenu",
    "components": [stretch(), {"type": "AdsLoadingMenu", "fields": {"txt": "Txt"}}],
    "children": [
        node("Bg", [stretch(), image(color="#000000D9", raycast=True)]),
        node("Spinner", [rect(pos=(0, 80), size=(220, 220)), image("Sprites/UI/Circle")], [
            node("Hand", [rect(pos=(0, 4), size=(150, 150)), image("Sprites/UI/Timer"),
                          {"type": "Animator", "fields": {"clips": [spin], "defaultState": "Spin"}}]),
        ]),
        node("Txt", [rect(pos=(0, -120), size=(900, 120)), text("", 60, WHITE, outline=TEXT, width=6)]),
    ]})

# ---------------------------------------------------------------- developer cheat screen
def input_field(name, y, placeholder, content_type):
    path = "Board/" + name
    return node(name, [rect(pos=(0, y), size=(760, 160)), sliced("Sprites/UI/Panel", WHITE, True, ppu=2),
                       {"type": "InputField", "fields": {
                           "contentType": content_type, "textComponent": path + "/Text",
                           "placeholder": path + "/Placeholder", "targetGraphic": path}}], [
        node("Placeholder", [rect((0, 0), (1, 1), (0, 0), (-80, -40)), text(placeholder, 56, "#A6A19A", align=3)]),
        node("Text", [rect((0, 0), (1, 1), (0, 0), (-80, -40)), text("", 60, align=3)]),
    ])

def field_label(name, y, label):
    return node(name, [rect(pos=(0, y), size=(760, 70)), text(label, 48, align=3)])

write("CheatMenu", {
    "name": "CheatMenu",
    "components": [stretch(), {"type": "CheatMenu", "fields": {
        "inputLevel": "Board/InputLevel", "inputPassword": "Board/InputPassword",
        "goToLevelBtn": "Board/GoToLevelBtn", "removeAdsBtn": "Board/RemoveAdsBtn",
        "cheatCoinBtn": "Board/CheatCoinBtn", "closeBtn": "Board/CloseBtn"}}],
    "children": [
        node("Bg", [stretch(), image(color="#000000D9", raycast=True)]),
        node("Board", [rect(size=(940, 1120))], [
            panel(),
            ribbon("DEVELOPER"),
            field_label("PasswordLabel", 395, "Password"),
            input_field("InputPassword", 285, "password", 4),
            field_label("LevelLabel", 160, "Level"),
            input_field("InputLevel", 50, "level number", 0),
            big_button("GoToLevelBtn", "Board/GoToLevelBtn", "GO TO LEVEL", (0, -150), (760, 176)),
            big_button("CheatCoinBtn", "Board/CheatCoinBtn", "+100000", (-195, -355), (370, 176),
                       "Sprites/UI/ButtonSecondary", "Sprites/Coin", 56),
            big_button("RemoveAdsBtn", "Board/RemoveAdsBtn", "NO ADS", (195, -355), (370, 176),
                       "Sprites/UI/ButtonSecondary"),
            close_button("CloseBtn", "Board/CloseBtn", (-40, -40)),
        ]),
    ]})

# ---------------------------------------------------------------- floating warning and banner slot
write("WarningMenu", {
    "name": "WarningMenu",
    "components": [rect(size=(820, 140)), {"type": "WarningMenu", "fields": {"warningRect": ".", "warningTxt": "Txt"}}],
    "children": [
        node("Pill", [stretch(), sliced("Sprites/UI/Panel", ppu=2)]),
        node("Txt", [rect((0, 0), (1, 1), (0, 4), (-60, -40)), text("", 52)]),
    ]})

# The game shows no banners: the slot starts switched off and stays so until "BannerLoaded".
write("BannerMenu", {
    "name": "BannerMenu",
    "components": [rect((0, 0), (1, 0), (0, 0), (0, 170), (0.5, 0)), {"type": "BannerMenu", "fields": {
        "bannerObj": "BannerObj"}}],
    "children": [
        node("BannerObj", [stretch(), image("Sprites/UI/White", "#4A3426E6", True)], active=False),
    ]})
