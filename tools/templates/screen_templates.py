#!/usr/bin/env python3
"""Writes the screen framework's templates: resources/UI/GameCanvas, IngameMenu, FadeMenu,
TutorialUI and RateMenu.

Run by hand after changing a layout (python3 tools/templates/screen_templates.py); the build
reads the JSON files, not this script. Lengths are canvas units of the 1080 x 1920 reference
screen; sprites are placed as resources/Sprites/README.md describes them.
"""
from _ui_parts import TEXT, WHITE, animated, button, clip, image, sliced, node, rect, stretch, text, write
import _ui_parts


def curve(path, prop, keys, interp="linear"):
    return _ui_parts.curve(path, prop, keys, interp)


# ---------------------------------------------------------------- tutorial overlay
# The hand is tilted: it taps along its finger, from down and to the right.
tap = clip("TutorialTap", 1.0, [
    curve("Sprite", "scale.x", [[0, 1], [0.2, 0.86], [0.45, 1], [1, 1]], "smooth"),
    curve("Sprite", "scale.y", [[0, 1], [0.2, 0.86], [0.45, 1], [1, 1]], "smooth"),
    curve("Sprite", "anchoredPosition.x", [[0, 17], [0.2, 0], [0.45, 17], [1, 17]], "smooth"),
    curve("Sprite", "anchoredPosition.y", [[0, -36], [0.2, 0], [0.45, -36], [1, -36]], "smooth"),
], loop=True)
# Over a button at the screen's bottom the hand points down at it, mirrored about its fingertip,
# so that it reaches up over the screen instead of past its edge and leaves the label in view.
tap_down = clip("TutorialTapDown", 1.0, [
    curve("Sprite", "scale.x", [[0, 1], [0.2, 0.86], [0.45, 1], [1, 1]], "smooth"),
    curve("Sprite", "scale.y", [[0, -1], [0.2, -0.86], [0.45, -1], [1, -1]], "smooth"),
    curve("Sprite", "anchoredPosition.x", [[0, 17], [0.2, 0], [0.45, 17], [1, 17]], "smooth"),
    curve("Sprite", "anchoredPosition.y", [[0, 36], [0.2, 0], [0.45, 36], [1, 36]], "smooth"),
], loop=True)
# The first level's drag: from the head of the capybara to turn, round its pivot a cell away
# (168 px on that board) from straight up to 150 degrees, the turn that frees it.
drag = clip("TutorialDrag", 1.8, [
    curve("Sprite", "anchoredPosition.x", [[0, 0], [0.3, 0], [0.6, -44], [0.9, -84], [1.2, -146], [1.8, -146]],
          "smooth"),
    curve("Sprite", "anchoredPosition.y", [[0, 0], [0.3, 0], [0.6, -6], [0.9, -22], [1.2, -84], [1.8, -84]],
          "smooth"),
    curve("Sprite", "scale.x", [[0, 1], [0.3, 0.86], [1.2, 0.86], [1.4, 1], [1.8, 1]], "smooth"),
    curve("Sprite", "scale.y", [[0, 1], [0.3, 0.86], [1.2, 0.86], [1.4, 1], [1.8, 1]], "smooth"),
], loop=True)

HAND_PIVOT = (0.213, 0.828)  # the fingertip of Sprites/Hand
write("TutorialUI", {
    "name": "TutorialUI",
    "components": [stretch(), {"type": "TutorialUI", "fields": {
        "anim": "Hand", "unmaskPanel": "UnmaskPanel", "unmaskRect": "Hole", "contentTxt": "Content/ContentTxt",
        "contentRect": "Content", "handRect": "Hand", "arrowRect": "Arrow", "blockUI": "BlockUI"}}],
    "children": [
        node("UnmaskPanel", [stretch(), {"type": "HoleMask", "fields": {
            "color": [0, 0, 0, 0.72], "raycastTarget": True, "hole": "Hole", "cornerRadius": 48}}]),
        node("Hole", [rect(size=(400, 400))]),
        # The callers place the box; its line sits in the box's upper part, in the band between
        # the HUD's timer and the first level's top capybara.
        node("Content", [rect(pos=(0, 635), size=(980, 240))], [
            node("ContentTxt", [rect((0, 0), (1, 1), (0, 65), (0, -130)), text("", 58, WHITE, outline=TEXT, width=6)]),
        ], active=False),
        node("Hand", [rect(size=(230, 285), pivot=HAND_PIVOT),
                      {"type": "Animator", "fields": {"clips": [tap, tap_down, drag]}}], [
            node("Sprite", [rect((0, 0), (1, 1), (0, 0), (0, 0), HAND_PIVOT), image("Sprites/Hand")]),
        ], active=False),
        # The arrow mode points with the same hand, turned by the caller's angle.
        node("Arrow", [rect(size=(230, 285), pivot=HAND_PIVOT), image("Sprites/Hand")], active=False),
        node("BlockUI", [stretch(), image(color=[0, 0, 0, 0], raycast=True)], active=False),
    ]})

# ---------------------------------------------------------------- screen fade
COVER = '#4A3426'
fade_in = clip("FadeIn", 0.45, [curve("", "alpha", [[0, 0], [0.45, 1]]),
                                curve("Logo", "alpha", [[0, 0], [0.3, 0], [0.45, 1]])],
               events=[{"time": 0.45, "name": "EndFadeIn"}])
fade_out = clip("FadeOut", 0.45, [curve("", "alpha", [[0, 1], [0.45, 0]]),
                                  curve("Logo", "alpha", [[0, 1], [0.15, 0]])])
write("FadeMenu", {
    "name": "FadeMenu",
    "components": [stretch(), {"type": "FadeMenu", "fields": {
        "fadeMenu": "Overlay", "blockObj": "Overlay/Block", "transitionUI": "Overlay/Cover"}}],
    "children": [
        node("Overlay", [stretch()], [
            node("Cover", [stretch(), image(color=[0.290, 0.204, 0.149, 0]),
                           {"type": "Animator", "fields": {"clips": [fade_in, fade_out]}},
                           {"type": "TransitionUI", "fields": {"anim": "Overlay/Cover"}}], [
                node("Logo", [rect(size=(630, 434)), image("Sprites/UI/Logo", color=[1, 1, 1, 0])]),
            ]),
            node("Block", [stretch(), image(color=[0, 0, 0, 0], raycast=True)], active=False),
        ], active=False),
    ]})

# ---------------------------------------------------------------- HUD
def animated(path):
    # Presses like the menus' buttons: shrinks while held and clicks.
    return {"type": "AnimatedButton", "fields": {"tf": path}}

TOP = "Content/SafeArea/TopBar/"
BOTTOM = "Content/SafeArea/BottomBar/"

def round_button(name, glyph, pos, anchor, size=160):
    return node(name, [rect(anchor, anchor, pos, (size, size)), image("Sprites/UI/Circle", raycast=True), button(),
                       animated(TOP + name)], [
        node("Icon", [rect(pos=(0, 5), size=(size * 0.7, size * 0.7)), image(glyph)]),
    ])

BOOSTERS = [("Freeze", -240, "Freeze", 5), ("Shuffle", 0, "Shuffle", 9), ("Rocket", 240, "Wings", 13)]
BOOSTER_Y = 215

def booster(key, x, label, level):
    kids = [node("Icon", [rect(pos=(0, 4), size=(116, 116)), image("Icons/Boosters/" + key)])]
    if key == "Freeze":
        kids.append(node("CountDownFreeze", [rect(size=(160, 160)),
                    image("Sprites/UI/Circle", color="#6EC6FF99", type=2, fillMethod=2, fillOrigin=2,
                          fillClockwise=False, fillAmount=0)]))
    kids += [
        node("NameTxt", [rect(pos=(0, -112), size=(240, 56)), text(label, 44, WHITE, outline=TEXT, width=5)]),
        node("Unlock", [stretch()], [
            # The badge widens with the count (IngameMenu sizes it), so a count never wraps.
            node("Badge", [rect(pos=(56, 56), size=(66, 66)), image("Sprites/UI/Badge")], [
                node("AmountTxt", [stretch(), text("0", 44, WHITE, wrap=False)]),
            ]),
            node("IconAdd", [rect(pos=(56, 56), size=(66, 66)), image("Sprites/UI/Plus")], active=False),
        ]),
        # The label at body size (44) is wider than the padlock's body: it sits across the
        # body's lower part, outlined so that it reads on the lock and on the button alike.
        node("Lock", [stretch()], [
            node("LockBadge", [rect(size=(126, 135)), image("Sprites/UI/LockBadge")]),
            node("LevelUnlockTxt", [rect(pos=(0, -30), size=(170, 56)),
                                    text("Lv " + str(level), 44, WHITE, outline=TEXT, width=5, wrap=False)]),
        ], active=False),
    ]
    return node(key + "Btn", [rect((0.5, 0), (0.5, 0), (x, BOOSTER_Y), (160, 160)),
                              image("Sprites/UI/Circle", raycast=True), button(), animated(BOTTOM + key + "Btn")], kids)

# The board of the largest levels reaches about 235 px below the top and 310 px above the
# bottom of a 9:16 screen; the bars stay inside those bands.
top = node("TopBar", [rect((0, 1), (1, 1), (0, 0), (0, 230), (0.5, 1))], [
    round_button("SettingBtn", "Sprites/UI/Settings", (105, -100), (0, 1)),
    round_button("ReplayBtn", "Sprites/UI/Replay", (-105, -100), (1, 1)),
    node("LevelTxt", [rect((0.5, 1), (0.5, 1), (0, -58), (560, 96)), text("Lv 1", 72, WHITE, outline=TEXT, width=7)]),
    # Invisible: five quick taps on the level label open the developer screen.
    node("CheatBtn", [rect((0.5, 1), (0.5, 1), (0, -58), (320, 96)), image(color=[1, 1, 1, 0], raycast=True),
                      button(0)]),
    # The last ten seconds: the time turns red, the panel pulses and a soft tick plays each second.
    node("Timer", [rect((0.5, 1), (0.5, 1), (0, -170), (300, 96)), sliced("Sprites/UI/Panel", ppu=2),
                   {"type": "CountdownUrgency", "fields": {"timeTxt": TOP + "Timer/TimeTxt", "urgentColor": "#E71D36",
                                                           "urgentFrom": 10}}], [
        node("TimerIcon", [rect(pos=(-100, 2), size=(76, 76)), image("Sprites/UI/Timer")]),
        node("TimeTxt", [rect(pos=(32, 0), size=(200, 90)), text("05:00", 56, TEXT)]),
    ]),
])
bottom = node("BottomBar", [rect((0, 0), (1, 0), (0, 0), (0, 310), (0.5, 0))],
              [booster(*b) for b in BOOSTERS])

fields = {"tutorialUI": "TutorialUI", "blockUI": "BlockUI", "content": "Content",
          "levelTxt": "Content/SafeArea/TopBar/LevelTxt", "timeTxt": "Content/SafeArea/TopBar/Timer/TimeTxt",
          "freezeImg": "FreezeImg", "countDownFreeze": "Content/SafeArea/BottomBar/FreezeBtn/CountDownFreeze",
          "replayBtn": "Content/SafeArea/TopBar/ReplayBtn", "settingBtn": "Content/SafeArea/TopBar/SettingBtn",
          "cheatBtn": "Content/SafeArea/TopBar/CheatBtn", "activeUIBtn": None}
for key, _, _, _ in BOOSTERS:
    b = "Content/SafeArea/BottomBar/" + key + "Btn"
    fields["amount%sTxt" % key] = b + "/Unlock/Badge/AmountTxt"
    fields["iconAdd" + key] = b + "/Unlock/IconAdd"
    fields["lock" + key] = b + "/Lock"
    fields["unlock" + key] = b + "/Unlock"
    fields["levelUnlock%sTxt" % key] = b + "/Lock/LevelUnlockTxt"
    fields["item%sBtn" % key] = b

write("IngameMenu", {
    "name": "IngameMenu",
    "components": [stretch(), {"type": "IngameMenu", "fields": fields}],
    "children": [
        node("FreezeImg", [stretch(), image("Sprites/Frost")], active=False),
        node("Content", [stretch()], [
            node("SafeArea", [stretch(), {"type": "SafeAreaUI", "fields": {"isSafeBottom": True, "isSafeTop": True}}],
                 [top, bottom]),
        ]),
        node("BlockUI", [stretch(), image(color=[0, 0, 0, 0], raycast=True)], active=False),
        {"template": "UI/TutorialUI", "name": "TutorialUI", "active": False},
    ]})

# ---------------------------------------------------------------- rate popup
stars = []
for i in range(5):
    # Each star shrinks while pressed, as every button of the game does.
    stars.append(node("Star%d" % (i + 1), [rect(pos=(-330 + 165 * i, 40), size=(160, 160)),
                 image("Sprites/Star", color=[0.45, 0.42, 0.4, 0.55], raycast=True), button(),
                 animated("Popup/Star%d" % (i + 1))], [
        node("On", [stretch(), image("Sprites/Star", color="#FFC93C")], active=False)]))
write("RateMenu", {
    "name": "RateMenu",
    "components": [stretch(), {"type": "RatePanel", "fields": {
        "popup": "Popup", "bg": "Bg", "rateRect": "Popup/RateBtn",
        "stars": ["Popup/Star%d/On" % (i + 1) for i in range(5)],
        "starBtns": ["Popup/Star%d" % (i + 1) for i in range(5)],
        "rateBtn": "Popup/RateBtn", "closeBtn": "Popup/CloseBtn"}}],
    "children": [
        node("Bg", [stretch(), image(color=[0, 0, 0, 0.85], raycast=True)]),
        node("Popup", [rect(size=(900, 780)), sliced("Sprites/UI/Panel", raycast=True)], [
            node("Ribbon", [rect(pos=(0, 380), size=(640, 200)), sliced("Sprites/UI/Ribbon")], [
                node("TitleTxt", [rect(pos=(0, 12), size=(560, 110)), text("RATE US", 80, WHITE)]),
            ]),
            node("ContentTxt", [rect(pos=(0, 190), size=(780, 150)),
                                text("Enjoying the capybaras? Tell us with a few stars!", 48)]),
            *stars,
            node("RateBtn", [rect(pos=(0, -230), size=(440, 176)), sliced("Sprites/UI/ButtonPrimary", raycast=True),
                             button()], [
                node("Label", [rect(pos=(0, 9), size=(400, 110)), text("RATE", 64, WHITE)]),
            ], active=False),
            # The close picture is smaller than the least button size; its touch area is not.
            node("CloseBtn", [rect((1, 1), (1, 1), (-30, -30), (160, 160)), image(color=[1, 1, 1, 0], raycast=True),
                              button(target="Popup/CloseBtn/Icon")], [
                node("Icon", [rect(size=(120, 120)), image("Sprites/UI/Close")]),
            ]),
        ]),
    ]})

# ---------------------------------------------------------------- game canvas
write("GameCanvas", {
    "name": "GameCanvas",
    "children": [
        node("Canvas", [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920],
                                                            "matchWidthOrHeight": 0}},
                        {"type": "CanvasAdapter", "fields": {}}], [
            # The two scene screens; a screen's Show brings it to the front of its own container,
            # so they keep below the popups and the fade.
            node("Screens", [stretch()], [
                {"template": "UI/MainMenu", "name": "MainMenu", "active": False},
                {"template": "UI/IngameMenu", "name": "IngameMenu", "active": False},
            ]),
            node("ParentUI1", [stretch()]),
            node("ParentUI2", [stretch()]),
            # Their templates come from tools/templates/popup_templates.py.
            {"template": "UI/BannerMenu", "name": "BannerMenu"},
            {"template": "UI/WarningMenu", "name": "WarningMenu"},
            {"template": "UI/FadeMenu", "name": "FadeMenu"},
            node("UIManager", [{"type": "UIManager", "fields": {
                "ingameMenu": "Canvas/Screens/IngameMenu", "mainMenu": "Canvas/Screens/MainMenu", "parentUI1": "Canvas/ParentUI1",
                "parentUI2": "Canvas/ParentUI2", "bgItem": "BGItem"}}]),
        ]),
        # World-space backdrop over the cells and stones (below the capybaras) while a booster
        # is aimed; large enough to cover any camera.
        {"name": "BGItem", "active": False, "transform": {"scale": [600, 600, 1]},
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/UI/White", "color": [0, 0, 0, 0],
                                                              "sortingOrder": -10}}]},
    ]})
