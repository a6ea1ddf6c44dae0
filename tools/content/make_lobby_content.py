#!/usr/bin/env python3
"""Writes the lobby "5.QV_Lobby": the map (a 3260-pixel background with its
scenery, assets/Resources/Lobby/Map/), the seven content buttons with the price
tags of the two locked ones, the princess's root and the companion, the heart
counter, the back button and the three overlay buttons, the edge boxes of photo
mode, the arrival's tutorial overlay (dim, cut-out, tapping hand and the first
visit's heart reward), the companion's spots and effect, the effect templates,
the bounce curve, the attendance popup (a board of seven day cells and their rewards,
assets/Resources/Lobby/Attendence/), and the lobby's sound sheet
Sound/Sheets/Lobby with its clips. Run from
anywhere; the output is checked in, so rerun it after changing something here."""
import json
import os

from make_reward_content import heart_middles

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
RES = os.path.join(ROOT, "Resources")
MAP = "Lobby/Map/"
UI = "Lobby/UI/"
SCENE = "5.QV_Lobby"
WIDTH = 3260  # pixels of the map at 100 a unit
HEIGHT = 720

# Content buttons in the lobby's order: object name, label, target scene, place
# on the map, colour. The tea and the party are bought with hearts first. All
# stand within the view of the map at rest at either end (0.8 of its range).
CONTENTS = [
    ("Hair", "Hair Salon", "6.QV_Hair", (-12.6, 0.5), "#ffb3c7"),
    ("Makeup", "Makeup", "7.QV_Makeup", (-9.0, -0.9), "#f7c6ff"),
    ("Dress", "Dressing Room", "8.QV_Dress", (-5.4, 0.5), "#c6d8ff"),
    ("Nail", "Nail Salon", "9.QV_Nail", (4.4, 0.5), "#ffd9a8"),
    ("Spa", "Spa", "10.QV_Spa", (7.7, -0.9), "#b8f0e6"),
    ("AfternoonTea", "Afternoon Tea", "11.QV_AfternoonTea_OP", (10.4, 1.5), "#fff0a0"),
    ("Party", "Party", "12.QV_Party_OP", (12.6, -1.0), "#ffc2a0"),
]
LOCKED = {"AfternoonTea", "Party"}
# The lobby's button list: the second is where an attendance reward lands, and
# the rewards are the dressing room's stickers.
CONTENT_BUTTON_ORDER = ["Hair", "Dress", "Makeup", "Nail", "Spa", "AfternoonTea", "Party"]

# Effect templates the lobby creates: name, template. particleList points at
# them by index; [4] and [11] are the unlock effects, the last the celebration.
EFFECTS = [
    ("Sparkle", "Particles/Mini/mini_sparkle"),
    ("UnlockTag", "Particles/Mini/mini_spread_burst"),
    ("UnlockBurst", "Particles/Full/full_pop"),
    ("Celebration", "Particles/Full/full_fanfare"),
    ("HeartBurst", "Particles/Mini/mini_spread_burst"),
]
PARTICLE_LIST = ["Sparkle"] * 4 + ["UnlockTag"] + ["Sparkle"] * 6 + ["UnlockBurst", "Celebration"]

# The attendance popup's effects, by index: the glow behind the body (made here,
# below the board), the flash at the new day, the flash below the middle, the
# flash at the landing and the sparkle on the presented reward.
ATTEND = "Lobby/Attendence/"
ATTEND_REWARDS = ATTEND + "Rewards/"
ATTEND_EFFECTS = [("AttendFlash", "Particles/Mini/mini_spread_burst"), ("AttendPop", "Particles/Full/full_pop"),
                  ("AttendSparkle", "Particles/Mini/mini_sparkle")]
ATTEND_PARTICLE_LIST = ["AttendGlow", "AttendFlash", "AttendPop", "AttendFlash", "AttendSparkle"]
# Day cells: four above, three below, on the board's body (local units).
ATTEND_CELLS = [(-3.0, 0.75), (-1.0, 0.75), (1.0, 0.75), (3.0, 0.75), (-2.0, -1.45), (0.0, -1.45), (2.0, -1.45)]
# The reward pictures: shape, colour and the turn of the small picture on its cell.
ATTEND_REWARD_ART = [("star", "#ffd54f", 0), ("heart", "#ff7aa2", -12), ("circle", "#9fd8ff", 0),
                     ("star", "#c49bff", 10), ("heart", "#ffa86b", 0), ("circle", "#8fe3b0", -8),
                     ("star", "#ff8fd8", 15)]
ATTEND_ITEM_SCALE = 0.42  # the small picture is the reward picture at this size

# ---- The arrival: tutorials and companion ----
# The companion's two spots on the map (local to the map root); she arrives on
# the first and flies between them, mirrored on the second.
TUFFALOO_SPOTS = [(1.6, -1.9), (-3.0, -1.5)]
# The overlay's dim sits above the map and the buttons and below the attendance
# popup; the tutorials raise it (910 over the companion for the camera, 890 for
# the decoration button).
TUTORIAL_BACK_ORDER = 200
# The heart counter stays above the first visit's dim, where its hearts land.
SCORE_ORDER = 205
TUTORIAL_HEARTS = 20  # the first visit gives 15
NARRATION_VOLUME = 0.2


def narration(*phrase):
    """A narration clip: a spoken-length run of notes (frequency, seconds)."""
    return ("Narration", list(phrase), NARRATION_VOLUME, False)


def effect(*notes, volume=0.25):
    return ("Effect", list(notes), volume, False)


ARRIVAL_SOUNDS = {
    "contents_tuffaloo_up": effect((523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.2)),
    "contents_tuffaloo_down": effect((1047, 0.1), (784, 0.1), (659, 0.1), (523, 0.2)),
    "contents_tuffaloo_appear": effect((659, 0.12), (880, 0.12), (1175, 0.25)),
    "contents_tuffaloo_idle": effect((1319, 0.08), (1568, 0.08), (1319, 0.12)),
    "contents_princess_joy_01": effect((784, 0.1), (988, 0.2)),
    "contents_princess_joy_02": effect((880, 0.1), (1109, 0.2)),
    "contents_princess_joy_03": effect((988, 0.08), (1319, 0.22)),
    "contents_princess_joy_05": effect((659, 0.1), (784, 0.1), (1047, 0.2)),
    "contents_princess_call": effect((587, 0.12), (784, 0.18)),
    # The first visit's speech, the camera tutorial's hint and the greetings.
    "narr_princess_03": narration((523, 0.3), (587, 0.3), (659, 0.4), (0, 0.2), (784, 0.4), (659, 0.6)),
    "narr_princess_04": narration((659, 0.3), (587, 0.3), (523, 0.3), (0, 0.2), (587, 0.4), (659, 0.6)),
    "narr_princess_05": narration((784, 0.3), (880, 0.3), (0, 0.15), (784, 0.5)),
    "narr_princess_07": narration((659, 0.3), (784, 0.3), (880, 0.3), (0, 0.2), (784, 0.4), (659, 0.5)),
    "narr_princess_08": narration((587, 0.3), (659, 0.3), (784, 0.3), (0, 0.2), (880, 0.4), (784, 0.5)),
    "narr_princess_09": narration((784, 0.3), (659, 0.3), (0, 0.2), (523, 0.4), (659, 0.6)),
    "narr_princess_13": narration((523, 0.3), (659, 0.3), (784, 0.3), (0, 0.2), (1047, 0.6)),
    "narr_princess_18_contents": narration((784, 0.3), (659, 0.3), (587, 0.3), (0, 0.2), (659, 0.3), (523, 0.5)),
    "narr_princess_10": narration((523, 0.3), (784, 0.3), (0, 0.15), (659, 0.5)),
    "narr_princess_11": narration((587, 0.3), (880, 0.3), (0, 0.15), (784, 0.5)),
    "narr_princess_12": narration((659, 0.3), (988, 0.3), (0, 0.15), (880, 0.5)),
}

SOUNDS = {
    # key: (sheet type, notes as (frequency, seconds), volume, loop)
    "bgm_contents": ("Bgm", [(523, 0.4), (659, 0.4), (784, 0.4), (659, 0.4), (587, 0.4), (698, 0.4), (880, 0.8)],
                     0.12, True),
    "contents_select": ("Effect", [(988, 0.05), (1319, 0.07)], 0.25, False),
    "contents_unlock": ("Effect", [(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)], 0.25, False),
    "contents_fail": ("Effect", [(247, 0.1), (196, 0.16)], 0.3, False),
    "contents_purchase": ("Effect", [(880, 0.06), (1175, 0.06), (1568, 0.12)], 0.25, False),
    "contents_day_bonus": ("Effect", [(784, 0.08), (988, 0.08), (1175, 0.08), (1568, 0.2)], 0.25, False),
    "contents_day_bonus_get": ("Effect", [(1568, 0.06), (1319, 0.06), (1760, 0.16)], 0.25, False),
    "contents_button_select": ("Effect", [(1175, 0.05), (1568, 0.06)], 0.25, False),
    "narr_princess_06": ("Narration", [(523, 0.25), (659, 0.25), (784, 0.25), (0, 0.15), (659, 0.3), (784, 0.5)],
                         0.2, False),
}
SOUNDS.update(ARRIVAL_SOUNDS)
# Sheet rows whose clips other content writes (the game popup's and the heart reward's).
SHARED_SOUNDS = {"eff_object_appear_02": "Effect", "eff_object_disappear_02": "Effect",
                 "eff_small_heart_get_01": "Effect", "eff_small_heart_get_02": "Effect",
                 "eff_small_heart_get_00": "Effect", "narr_princess_65": "Narration"}
# Rows that play another row's clip.
FILE_NAMES = {"eff_small_heart_get_00": "eff_small_heart_get_01"}

FOLDERS = {"Bgm": "BGM", "Effect": "Effect", "Narration": "Narration"}

# The bounce back from the end of the map: quick at first, settling at the end.
BOUNCE_CURVE = {"keys": [[0, 0, 0, 2.2], [0.7, 0.96, 0.3, 0.3], [1, 1, 0, 0]]}


def write(path, data, compact=False):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False)
        else:
            json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def sprite(name, **recipe):
    write("Resources/" + name + ".sprite.json", dict(recipe, pixelsPerUnit=100), compact=True)


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def renderer(path, order, **extra):
    return comp("SpriteRenderer", sprite=path, sortingOrder=order, **extra)


def box(size, offset=None, trigger=False):
    f = {"size": list(size)}
    if offset:
        f["offset"] = list(offset)
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider2D", **f)


def call(method, arg=None, target="Scene", kind="LobbyScene"):
    c = {"target": target, "type": kind, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def world_text(text, size, font, color, order):
    return comp("WorldText", text=text, fontSize=font, color=color, alignment="MiddleCenter", size=list(size),
                sortingOrder=order)


# ---- Art ----

def sprites():
    sprite(MAP + "meadow", shape="rounded", size=[WIDTH, 330], fill="#a8e08c", radius=120)
    sprite(MAP + "path", shape="rounded", size=[WIDTH - 200, 90], fill="#f6e3b8", outline="#e2c58a",
           outlineWidth=4, radius=45)
    sprite(MAP + "cloud", shape="ellipse", size=[260, 110], fill="#ffffff")
    sprite(MAP + "tree_top", shape="circle", size=[150, 150], fill="#6cc27a", outline="#4c9c5a", outlineWidth=5)
    sprite(MAP + "tree_trunk", shape="rectangle", size=[34, 90], fill="#a8754a")
    sprite(MAP + "flower", shape="star", size=[46, 46], fill="#ff9ec4", outline="#ffffff", outlineWidth=3)
    sprite(MAP + "map_end", shape="rounded", size=[60, 300], fill="#ffe1ef", outline="#e79ab8", outlineWidth=5,
           radius=30)
    sprite(MAP + "price_tag", shape="heart", size=[120, 110], fill="#ff5f8a", outline="#ffffff", outlineWidth=6)
    sprite(UI + "board", shape="rounded", size=[230, 84], fill="#ffffffe6", outline="#ff9ab5", outlineWidth=5,
           radius=40)
    sprite(UI + "heart", shape="heart", size=[64, 58], fill="#ff4f7a", outline="#ffffff", outlineWidth=4)
    sprite(UI + "button", shape="circle", size=[120, 120], fill="#ffffff", outline="#c0628f", outlineWidth=6)
    sprite(UI + "back", shape="rounded", size=[120, 96], fill="#ffffff", outline="#c0628f", outlineWidth=6,
           radius=30, label="Back")
    sprite(UI + "dim", shape="circle", size=[120, 120], fill="#00000080")
    sprite(UI + "tutorial_back", shape="rectangle", size=[64, 64], fill="#000000b0")
    sprite(UI + "tutorial_mask", shape="circle", size=[150, 150], fill="#ffffff")
    sprite(UI + "tuffaloo_shadow", shape="ellipse", size=[150, 44], fill="#00000040")
    sprite(UI + "tutorial_heart", shape="heart", size=[56, 56], fill="#ff4f7a", outline="#ffffff", outlineWidth=4)
    for name, label in [("album", "Album"), ("camera", "Camera"), ("attendence", "Days")]:
        sprite(UI + "icon_" + name, shape="rounded", size=[92, 92], fill="#fff3f8", outline="#e79ab8",
               outlineWidth=4, radius=26, label=label)
    attendence_sprites()
    deco_sprites()


def attendence_sprites():
    sprite(ATTEND + "dim", shape="rectangle", size=[64, 64], fill="#000000")
    sprite(ATTEND + "board", shape="rounded", size=[940, 600], fill="#fff6fa", outline="#e27aa3", outlineWidth=10,
           radius=60)
    sprite(ATTEND + "cell", shape="rounded", size=[180, 200], fill="#ffffff", outline="#f2b3cb", outlineWidth=6,
           radius=28)
    sprite(ATTEND + "outline", shape="rounded", size=[196, 216], fill="#fff3a000", outline="#ffb300",
           outlineWidth=10, radius=34)
    sprite(ATTEND + "cell_dim", shape="rounded", size=[180, 200], fill="#000000", radius=28)
    sprite(ATTEND + "check", shape="circle", size=[96, 96], fill="#3cc46a", outline="#ffffff", outlineWidth=6,
           label="OK")
    sprite(ATTEND + "close", shape="circle", size=[96, 96], fill="#ff7aa2", outline="#ffffff", outlineWidth=6,
           label="X")
    sprite(ATTEND + "glow", shape="circle", size=[1100, 1100], fill="#fff1a8")
    sprite(ATTEND + "item_back", shape="circle", size=[520, 520], fill="#ffffff")
    for i, (shape, colour, _) in enumerate(ATTEND_REWARD_ART):
        sprite(ATTEND_REWARDS + "attendence_reward_%d" % (i + 1), shape=shape, size=[300, 300], fill=colour,
               outline="#ffffff", outlineWidth=12, label="Day %d" % (i + 1))
    write("Resources/" + ATTEND + "attendence_rewards.atlas.json", {"folder": ATTEND_REWARDS.rstrip("/")},
          compact=True)


def sounds():
    rows = []
    sounds_all = dict(SOUNDS, **DECO_SOUNDS, **PHOTO_SOUNDS)
    channels = {key: v[0] for key, v in sounds_all.items()}
    channels.update(SHARED_SOUNDS)
    channels.update(PHOTO_SHARED_SOUNDS)
    for key, channel in channels.items():
        loop = False
        if key in sounds_all:
            _, notes, volume, loop = sounds_all[key]
            write("Resources/Sound/" + FOLDERS[channel] + "/" + key + ".clip.json",
                  {"kind": "tone", "length": round(sum(n[1] for n in notes), 3), "volume": volume,
                   "notes": [{"frequency": f, "length": l} for f, l in notes]}, compact=True)
        rows.append({"category1": "lobby", "category2": "", "type": channel, "localize": False,
                     "file_name": FILE_NAMES.get(key, key),
                     "ext": "wav", "delay": 0.0, "loop": loop, "interval": 0.0, "volume": 1.0, "overlap": -1,
                     "key": key})
    path = os.path.join(RES, "Sound", "Sheets", "Lobby.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n")


# ---- The decoration shop ----
# The panel "Deco" (TempRewardScene): its open and close buttons, eight category
# buttons, the item bar of two rows of six boxes, the counter (the lobby's heart
# board), the highlight light and the tutorial hand; the atlas Lobby/Deco/Atlas
# holds every sprite the shop names: the seven content icons and the theme
# previews in six variants, the box frames, and the background theme pieces.

DECO = "Lobby/Deco/"
DECO_ATLAS = DECO + "Atlas/"
# Categories in their order: short name of the icon sprites (None: the themes),
# the category button's label and colour.
DECO_CATEGORIES = [(None, "Theme", "#9fd8ff"), ("dress", "Dress", "#c6d8ff"), ("spa", "Spa", "#b8f0e6"),
                   ("makeup", "Makeup", "#f7c6ff"), ("afternoontea", "Tea", "#fff0a0"), ("hair", "Hair", "#ffb3c7"),
                   ("party", "Party", "#ffc2a0"), ("nail", "Nail", "#ffd9a8")]
# The content button of each decorated icon.
DECO_ICON_OF = {"Dress": "dress", "Spa": "spa", "Makeup": "makeup", "AfternoonTea": "afternoontea",
                "Hair": "hair", "Party": "party", "Nail": "nail"}
# Six looks of an icon: fill and outline, on top of the content's own colour for 0.
DECO_VARIANT_LOOKS = [(None, "#7a4a6a"), ("#ffd6e8", "#ff5f9e"), ("#d8f5ff", "#3aa0d8"), ("#e8ffd8", "#49a844"),
                      ("#fff0c8", "#e0a000"), ("#ecdcff", "#8a4ae0")]
# Background themes 0 to 5: sky, far hills (three), side hills, front arches.
DECO_THEMES = [("#cdeeff", "#bfe9a6", "#a8df8e", "#ff9ec4"), ("#ffe0ef", "#ffc9de", "#f7b0cf", "#ff7aa2"),
               ("#ece0ff", "#d9c6ff", "#c6b0f5", "#a07ae0"), ("#dcfff0", "#bff2da", "#9fe6c4", "#3cc48a"),
               ("#2a3566", "#3c4a80", "#4b5a94", "#ffe27a"), ("#5a3a78", "#6e4a90", "#8a5aa8", "#ffb3e0")]
DECO_BACK_PIECES = ["Back_0", "BG_Back_0", "BG_Back_1_L", "BG_Back_1_R", "Front_L", "Front_R"]
# Effects of the panel, by index of its `particles` (None: unused).
DECO_EFFECTS = [("DecoBuy", "Particles/Mini/mini_spread_burst"), ("DecoBack", "Particles/Full/full_pop"),
                ("DecoIcon", "Particles/Mini/mini_sparkle"), ("DecoTheme0", "Particles/Mini/mini_fly_up"),
                ("DecoTheme1", "Particles/ETC/etc_heart"), ("DecoTheme2", "Particles/Mini/mini_pattern"),
                ("DecoTheme3", "Particles/Full/full_flutter"), ("DecoTheme4", "Particles/ETC/etc_color_star"),
                ("DecoTheme5", "Particles/Mini/mini_fly_down")]
DECO_PARTICLES = [None, "DecoBuy", "DecoBack", "DecoIcon", None] + ["DecoTheme%d" % i for i in range(6)]
DECO_ICON_Y = 2.0  # the category buttons' row (world), right of the heart board
DECO_ICON_STEP = 1.1
DECO_ROW_GAP = 13.0  # the second row stands off screen: the rows never scroll
DECO_BOX_GAP = 2.0
DECO_SOUNDS = {
    "contents_3_select": ("Effect", [(1047, 0.05), (1397, 0.07)], 0.25, False),
    "contents_3_bar_appear": ("Effect", [(659, 0.06), (880, 0.06), (1175, 0.1)], 0.22, False),
    "contents_3_sticker_reset": ("Effect", [(880, 0.06), (740, 0.06), (988, 0.08)], 0.22, False),
    "contents_3_sticker_fail": ("Effect", [(262, 0.1), (208, 0.16)], 0.3, False),
    "contents_3_back_change": ("Effect", [(523, 0.12), (784, 0.12), (1047, 0.12), (1568, 0.3)], 0.25, False),
    "contents_3_icon_change": ("Effect", [(988, 0.06), (1319, 0.06), (1760, 0.14)], 0.25, False),
}


def deco_sprites():
    for i, (icon, label, colour) in enumerate(DECO_CATEGORIES):
        for v, (fill, outline) in enumerate(DECO_VARIANT_LOOKS):
            if icon is None:
                sky, hill, _, front = DECO_THEMES[v]
                sprite(DECO_ATLAS + "contents_game_icon_theme_%d" % v, shape="rounded", size=[100, 80], fill=sky,
                       outline=front, outlineWidth=6, radius=18, label="%d" % (v + 1))
                continue
            content = next(c for c in CONTENTS if DECO_ICON_OF[c[0]] == icon)
            sprite(DECO_ATLAS + "contents_game_icon_%s_%d" % (icon, v), shape="rounded", size=[500, 420],
                   fill=fill or content[4], outline=outline, outlineWidth=14 + 4 * v, radius=92 + 16 * v,
                   label=content[1] if v == 0 else "%s %d" % (content[1], v + 1))
        sprite(DECO + "category_%d" % i, shape="circle", size=[100, 100], fill=colour, outline="#c0628f",
               outlineWidth=6, label=label)
    sprite(DECO_ATLAS + "contents_box_off", shape="rounded", size=[150, 150], fill="#ffffff", outline="#f2b3cb",
           outlineWidth=6, radius=30)
    sprite(DECO_ATLAS + "contents_box_on", shape="rounded", size=[150, 150], fill="#fff8d0", outline="#ffb300",
           outlineWidth=12, radius=30)
    for a, (sky, hill, side, front) in enumerate(DECO_THEMES):
        sprite(DECO_ATLAS + "back_%d" % a, shape="rectangle", size=[WIDTH, HEIGHT], fill=sky)
        sprite(DECO_ATLAS + "contents_background_back_1_%d" % a, shape="ellipse", size=[1400, 420], fill=side)
        sprite(DECO_ATLAS + "contents_background_front_%d" % a, shape="star", size=[240, 240], fill=front,
               outline="#ffffff", outlineWidth=8)
    for b in range(3):
        sprite(DECO_ATLAS + "contents_background_back_0_%d" % b, shape="ellipse", size=[3000, 420],
               fill=DECO_THEMES[0 if b == 0 else b + 3][1])
    write("Resources/" + DECO + "Atlas.atlas.json", {"folder": DECO_ATLAS.rstrip("/")}, compact=True)
    sprite(DECO + "open", shape="rounded", size=[130, 110], fill="#fff3f8", outline="#e27aa3", outlineWidth=7,
           radius=30, label="Decor")
    sprite(DECO + "close", shape="circle", size=[110, 110], fill="#ff7aa2", outline="#ffffff", outlineWidth=7,
           label="X")
    sprite(DECO + "dim", shape="rounded", size=[130, 110], fill="#00000080", radius=30)
    sprite(DECO + "bar", shape="rounded", size=[1240, 170], fill="#ffffffd8", outline="#ff9ab5", outlineWidth=6,
           radius=50)
    sprite(DECO + "price_tag", shape="heart", size=[70, 62], fill="#ff5f8a", outline="#ffffff", outlineWidth=4)
    sprite(DECO + "mask", shape="rectangle", size=[3700, 1200], fill="#ffffff")
    write("Resources/Material/Deco_Normal.mat.json", {"shader": "Sprites/Default"}, compact=True)
    write("Resources/Material/Deco_Highlight.mat.json",
          {"shader": "Sprites/Default", "colors": {"_FillColor": [1, 1, 1, 1]}, "floats": {"_FillPhase": 0.35}},
          compact=True)


def theme_pieces(name, order, outside_mask, children_extra=()):
    """The background theme's pieces (the full background or its preview)."""
    mask = {"maskInteraction": "VisibleOutsideMask"} if outside_mask else {}
    places = {"Back_0": ((0, 0), 0), "BG_Back_0": ((0, -1.0), 1), "BG_Back_1_L": ((-10.5, -1.2), 2),
              "BG_Back_1_R": ((10.5, -1.2), 2), "Front_L": ((-15.2, 0.6), 3), "Front_R": ((15.2, 0.6), 3)}
    first = {"Back_0": "back_0", "BG_Back_0": "contents_background_back_0_0",
             "BG_Back_1_L": "contents_background_back_1_0", "BG_Back_1_R": "contents_background_back_1_0",
             "Front_L": "contents_background_front_0", "Front_R": "contents_background_front_0"}
    kids = [{"name": piece, "position": [places[piece][0][0], places[piece][0][1], 0],
             "components": [renderer(DECO_ATLAS + first[piece], places[piece][1], **mask)]}
            for piece in DECO_BACK_PIECES]
    clouds = [{"name": "Cloud_%d" % i, "position": [x, y, 0], "scale": 0.8 + 0.1 * (i % 3),
               "components": [renderer(MAP + "cloud", 2, **mask)]}
              for i, (x, y) in enumerate([(-15.0, 2.8), (-11.0, 3.0), (-7.6, 2.6), (-2.6, 3.0), (1.8, 2.7),
                                          (7.8, 3.0), (11.2, 2.8), (15.2, 3.0)])]
    kids.append({"name": "Cloud", "children": clouds})
    return {"name": name, "components": [comp("SortingGroup", sortingOrder=order)], "children": kids + list(children_extra)}


def deco_map_objects():
    """What the shop adds under the map root: the full background, its preview and the sweep mask."""
    return [theme_pieces("ChangeBack", 0, False), theme_pieces("BackPreview", 1, True),
            {"name": "BackMask", "position": [0, 9.6, 0],
             "components": [comp("SpriteMask", sprite=DECO + "mask")]}]


def deco_box(row, j):
    path = "Deco/StickerBar/Set_%d/Box_%d" % (row, j)
    return {"name": "Box_%d" % j,
            "components": [box((1.5, 1.5)),
                           comp("UserInput", useClick=True, colliderType="Box",
                                touchCollider={"path": path, "type": "BoxCollider2D"}),
                           comp("Game.Quilvara.Reward.StickerBase",
                                _spriteBack={"path": path + "/Back", "type": "SpriteRenderer"},
                                atlas=DECO + "Atlas", _priceTag=path + "/contents_p_price_tag",
                                _spriteItem={"path": path + "/Item/Sprite", "type": "SpriteRenderer"},
                                _textPrice={"path": path + "/contents_p_price_tag/Price", "type": "WorldText"},
                                prefabPressEffect="Effects/DecoPress")],
            "children": [
                {"name": "Back", "components": [renderer(DECO_ATLAS + "contents_box_off", 52)]},
                # The pictures sit low in their parent (by category), so it stands higher.
                {"name": "Item", "position": [0, 0.35, 0], "children": [{"name": "Sprite", "components": [
                    renderer(DECO_ATLAS + "contents_game_icon_theme_0", 53)]}]},
                {"name": "contents_p_price_tag", "position": [0.5, 0.5, 0],
                 "components": [renderer(DECO + "price_tag", 54)],
                 "children": [{"name": "Price", "components": [world_text("0", (0.6, 0.4), 0.3, "#ffffff", 55)]}]}]}


def deco_panel():
    p = "Deco/"
    icons = []
    for i, (_, label, _) in enumerate(DECO_CATEGORIES):
        touch = p + "Icons/Icon_%d/Touch" % i
        x = (i - (len(DECO_CATEGORIES) - 1) / 2) * DECO_ICON_STEP + 0.6
        icons.append({"name": "Icon_%d" % i, "position": [x, DECO_ICON_Y, 0], "scale": 0.0, "children": [
            {"name": "Touch", "components": [
                renderer(DECO + "category_%d" % i, 45), box((1.0, 1.0)),
                {"type": "UserInput", "enabled": False,
                 "fields": {"useClick": True, "colliderType": "Box",
                            "touchCollider": {"path": touch, "type": "BoxCollider2D"},
                            "onRelease": [call("SelectCategory", str(i), target="Deco", kind="TempRewardScene")]}}]}]})
    rows = [{"name": "Set_%d" % r,
             "components": [comp("StickerSetBase", gap=DECO_BOX_GAP,
                                 stickers=[{"path": p + "StickerBar/Set_%d/Box_%d" % (r, j),
                                            "type": "Game.Quilvara.Reward.StickerBase"} for j in range(6)])],
             "children": [deco_box(r, j) for j in range(6)]} for r in range(2)]
    bar = {"name": "StickerBar", "position": [0, -4.75, 0],
           "components": [comp("StickerBarBase", sets=[{"path": p + "StickerBar/Set_%d" % r, "type": "StickerSetBase"}
                                                        for r in range(2)],
                               gap=DECO_ROW_GAP, direction="Horizontal")],
           "children": [{"name": "Back", "position": [0, 0.26, 0], "components": [renderer(DECO + "bar", 51)]}] + rows}
    btn_open = {"name": "BtnOpen", "position": [-5.6, -2.73, 0],
                "components": [renderer(DECO + "open", 50), box((1.3, 1.1)),
                               comp("UserInput", useClick=True, colliderType="Box",
                                    touchCollider={"path": p + "BtnOpen", "type": "BoxCollider2D"}),
                               comp("TempBtnReward")],
                "children": [{"name": "Black", "active": False, "components": [renderer(DECO + "dim", 56)]}]}
    btn_close = {"name": "PivotBtnClose", "position": [5.35, -4.9, 0], "rotation": -90, "children": [
        {"name": "BtnClose", "position": [0, 1.9, 0],
         "components": [renderer(DECO + "close", 50), box((1.1, 1.1)),
                        comp("UserInput", useClick=True, colliderType="Box",
                             touchCollider={"path": p + "PivotBtnClose/BtnClose", "type": "BoxCollider2D"}),
                        comp("TempBtnReward")]}]}
    tutorial = {"name": "RewardTutorial", "active": False, "children": [
        {"name": "Back", "scale": [40, 14, 1], "components": [renderer(UI + "tutorial_back", 44)]},
        {"name": "handsGuideTouch", "children": [
            {"name": "Hand", "components": [renderer("HandsGuide/hand_open", 60)]}]}]}
    panel = comp("TempRewardScene", **{
        "scalingTarget": "Root",
        "_tempHeartUI": {"path": p + "HeartUI", "type": "TempHeartUI"},
        "_stickerBarBase": {"path": p + "StickerBar", "type": "StickerBarBase"},
        "_tempBtnOpen": {"path": p + "BtnOpen", "type": "TempBtnReward"},
        "_tempBtnClose": {"path": p + "PivotBtnClose/BtnClose", "type": "TempBtnReward"},
        "pivotBtnClose": {"path": p + "PivotBtnClose", "type": "Transform"},
        "icons": [{"path": p + "Icons/Icon_%d" % i, "type": "Transform"} for i in range(len(DECO_CATEGORIES))],
        "items": ["Root/BackPreview"] + ["Root/%s/Icon" % next(n for n, s in DECO_ICON_OF.items() if s == icon)
                                         for icon, _, _ in DECO_CATEGORIES[1:]],
        "particles": ["Effects/" + n if n else "Effects/DecoIcon" for n in DECO_PARTICLES],
        "materials": ["Material/Deco_Normal", "Material/Deco_Highlight"],
        "light": {"path": p + "Light", "type": "Light2D"},
        "atlas": DECO + "Atlas",
        "changeBack": "Root/ChangeBack",
        "backMask": "Root/BackMask",
    })
    return {"name": "Deco", "components": [comp("SortingGroup", sortingOrder=39), panel],
            "children": [btn_open, btn_close, {"name": "Icons", "children": icons}, bar,
                         {"name": "HeartUI", "components": [comp(
                             "TempHeartUI", _textHeart={"path": "ScoreBoard/Text", "type": "WorldText"},
                             objHeart="ScoreBoard/Icon", prefabSparkle="Effects/HeartBurst",
                             prefabHeart="Effects/Heart")]},
                         {"name": "Light", "components": [comp("Light2D", intensity=0.78)]},
                         tutorial]}


# ---- Photo mode ----
# The photo tool "TakePicture" (switched off until the camera button), its
# flash and arrival effects, the effect on the princess restarted by the
# decoration panel's hooks, and the sounds of the poses and of the panel's hooks.

PHOTO = "Common/Photo/"
PHOTO_SOUNDS = {
    "contents_princess_photo_01": ("Effect", [(784, 0.1), (988, 0.14)], 0.22, False),
    "contents_princess_photo_02": ("Effect", [(880, 0.1), (1175, 0.14)], 0.22, False),
    "contents_princess_photo_03": ("Effect", [(988, 0.1), (1319, 0.14)], 0.22, False),
    "contents_princess_photo_04": ("Effect", [(1047, 0.1), (1397, 0.14)], 0.22, False),
    "contents_tuffaloo_photo_01": ("Effect", [(440, 0.1), (554, 0.14)], 0.22, False),
    "contents_tuffaloo_photo_02": ("Effect", [(494, 0.1), (622, 0.14)], 0.22, False),
    "contents_tuffaloo_photo_03": ("Effect", [(523, 0.1), (659, 0.14)], 0.22, False),
    "contents_princess_appear": ("Effect", [(659, 0.08), (880, 0.08), (1319, 0.16)], 0.22, False),
    "contents_princess_disappear": ("Effect", [(1319, 0.08), (880, 0.08), (659, 0.16)], 0.22, False),
    "contents_tuffaloo_joy": ("Effect", [(523, 0.1), (784, 0.1), (1047, 0.2)], 0.22, False),
    "contents_princess_joy_04": ("Effect", [(1047, 0.08), (1319, 0.08), (1568, 0.2)], 0.22, False),
    "contents_particle": ("Effect", [(1568, 0.06), (2093, 0.06), (1760, 0.06), (2349, 0.2)], 0.2, False),
}
PHOTO_SHARED_SOUNDS = {"photo_6_shutter": "Effect", "photo_6_photo_particle": "Effect",
                       "photo_6_photo_stick": "Effect"}


def photo_burst(name, colour, speed):
    return {"name": name, "active": False, "components": [
        comp("ParticleSystem", main={"duration": 0.8, "loop": False, "startLifetime": [0.4, 0.8],
                                     "startSpeed": speed, "startSize": [0.08, 0.2], "maxParticles": 60,
                                     "startColor": colour, "stopAction": "Destroy"},
             emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]},
             shape={"shapeType": "Circle", "radius": 0.3}, useAutoRandomSeed=False, randomSeed=11),
        comp("ParticleSystemRenderer", sprite=PHOTO + "Spark", sortingOrder=80)]}


def take_picture():
    p = "TakePicture/"
    frame = p + "Camera/CameraFrame"
    return {"name": "TakePicture", "layer": 8, "active": False,
            "components": [comp("TakePicture", cameraFrame=frame, phothoFrame=p + "PhotoFrame",
                                captureCamera={"path": frame + "/CaptureCamera", "type": "CaptureCamera"},
                                button={"path": frame + "/Button", "type": "UserInput"},
                                moveInput={"path": p + "CameraMoveInput", "type": "UserInput"},
                                photo={"path": p + "PhotoFrame/Photo", "type": "SpriteRenderer"},
                                photoMoveTarget="Canvas/AlbumButton",
                                particleList=["Effects/PhotoFlash", "Effects/PhotoArrive"],
                                white={"path": p + "White", "type": "SpriteRenderer"})],
            "children": [
                {"name": "Camera", "layer": 8, "children": [{"name": "CameraFrame", "layer": 8, "components": [
                    renderer(PHOTO + "Frame", 850), box((4.68, 3), trigger=True)], "children": [
                    {"name": "CaptureCamera", "layer": 8, "position": [0, 0, -10],
                     "components": [{"type": "Camera", "enabled": False,
                                     "fields": {"orthographicSize": 1.5, "cullingMask": -257,
                                                "backgroundColor": "#cdeeff"}},
                                    comp("CaptureCamera")]},
                    {"name": "Button", "layer": 8, "position": [0, -1.95, 0],
                     "components": [renderer(PHOTO + "Shutter", 855), comp("CircleCollider2D", radius=0.6, isTrigger=True),
                                    comp("UserInput", useClick=True, colliderType="Circle")]}]}]},
                {"name": "CameraMoveInput", "layer": 8,
                 "components": [box((4.68, 3), trigger=True),
                                comp("UserInput", useDrag=True, colliderType="Box",
                                     touchCollider={"path": p + "CameraMoveInput", "type": "BoxCollider2D"})]},
                {"name": "PhotoFrame", "layer": 8, "active": False,
                 "components": [renderer(PHOTO + "PhotoCard", 860)],
                 "children": [{"name": "Photo", "layer": 8, "scale": 0.5, "components": [comp("SpriteRenderer", sortingOrder=861)]}]},
                {"name": "White", "layer": 8, "components": [renderer(PHOTO + "White", 870)]}]}


def character_particle():
    # Restarted when the decoration panel sends the characters away and back.
    return {"template": "Particles/Full/full_pop", "name": "CharacterParticle", "active": False,
            "position": [-0.6, -0.6, 0]}


# ---- The map ----

def scenery():
    # The sky, far and side hills, clouds and the front arches are the background
    # theme's pieces (the decoration shop).
    objs = deco_map_objects()
    objs.append({"name": "Meadow", "position": [0, -2.0, 0], "components": [renderer(MAP + "meadow", 2)]})
    objs.append({"name": "Path", "position": [0, -2.35, 0], "components": [renderer(MAP + "path", 3)]})
    for i, (x, y) in enumerate([(-15.0, 2.8), (-11.0, 3.0), (-7.6, 2.6), (-2.6, 3.0), (1.8, 2.7), (7.8, 3.0),
                                (11.2, 2.8), (15.2, 3.0)]):
        objs.append({"name": "Cloud_%d" % i, "position": [x, y, 0], "scale": 0.8 + 0.1 * (i % 3),
                     "components": [renderer(MAP + "cloud", 1)]})
    for i, x in enumerate([-15.6, -12.0, -8.2, -2.4, 2.8, 8.2, 11.6, 16.0]):
        objs.append({"name": "Tree_%d" % i, "position": [x, -0.9, 0], "children": [
            {"name": "Trunk", "position": [0, -0.5, 0], "components": [renderer(MAP + "tree_trunk", 3)]},
            {"name": "Top", "position": [0, 0.25, 0], "components": [renderer(MAP + "tree_top", 4)]}]})
    for i in range(16):
        x = -15.8 + i * 2.1
        objs.append({"name": "Flower_%d" % i, "position": [x, -2.9 - 0.25 * (i % 2), 0],
                     "components": [renderer(MAP + "flower", 4)]})
    # Marks at both ends of the map, so its ends show when it bounces.
    for side, x in [("Left", -16.0), ("Right", 16.0)]:
        objs.append({"name": "End" + side, "position": [x, -1.6, 0], "components": [renderer(MAP + "map_end", 5)]})
    return objs


def content_button(name, label, scene, at):
    path = "Root/" + name
    fields = {"sceneName": scene, "_textHeart": {"path": "ScoreBoard/Text", "type": "WorldText"},
              "objHeart": "ScoreBoard/Icon", "prefabHeart": "Effects/Heart", "prefabHeartEffect": "Effects/HeartBurst"}
    children = []
    if name in LOCKED:
        fields["tag"] = path + "/Tag"
        fields["text"] = {"path": path + "/Tag/Price", "type": "WorldText"}
        children.append({"name": "Tag", "position": [0.95, 0.85, 0], "components": [renderer(MAP + "price_tag", 12)],
                         "children": [{"name": "Price", "position": [0, 0.05, 0],
                                       "components": [world_text("0", (1.0, 0.6), 0.46, "#ffffff", 13)]}]})
    return {"name": name, "position": [at[0], at[1], 0],
            "components": [box((2.5, 2.1)),
                           # Only a hit area: presses reach the map's own touch target.
                           comp("UserInput", colliderType="Box", touchCollider={"path": path, "type": "BoxCollider2D"}),
                           comp("LobbyContentButton", **fields)],
            # The picture the decoration shop changes, at half size (its atlas icons
            # are drawn large for the shop's boxes).
            "children": [{"name": "Icon", "scale": 0.5, "components": [
                renderer(DECO_ATLAS + "contents_game_icon_%s_0" % DECO_ICON_OF[name], 10)]}] + children}


def companion():
    """The companion, hidden until the arrival shows her, her effect and her two spots."""
    objs = [{"name": "Tuffaloo", "active": False, "position": [TUFFALOO_SPOTS[0][0], TUFFALOO_SPOTS[0][1], 0],
             "scale": 0.28,
             "components": [comp("SkeletonAnimation", skeletonDataAsset="Spine/Tuffaloo/tuffaloo_SkeletonData",
                                 initialSkinName="heart", AnimationName="04_contents_select/idle_02", loop=True,
                                 sortingOrder=7),
                            # A hit area larger than her body: she is small on the map.
                            box((3.2, 3.6), (0, 0.6)),
                            comp("UserInput", useClick=True, colliderType="Box",
                                 touchCollider={"path": "Root/Tuffaloo", "type": "BoxCollider2D"},
                                 onPress=[call("OnPressTuffaloot")])],
             # Her shadow also gives her touch target its sorting order, above the map's.
             "children": [{"name": "Shadow", "position": [0, -0.45, 0],
                           "components": [renderer(UI + "tuffaloo_shadow", 3)]},
                          {"template": "Particles/Mini/mini_sparkle", "name": "TuffalooParticle", "scale": 0.5,
                           "position": [0, 0.6, 0]}]}]
    objs += [{"name": "TuffalooPos_%d" % i, "position": [x, y, 0]} for i, (x, y) in enumerate(TUFFALOO_SPOTS)]
    return objs


def map_root():
    children = scenery()
    children += [content_button(name, label, scene, at) for name, label, scene, at, _ in CONTENTS]
    children.append(character_particle())
    # The princess stands on her root at (0, 2.6) local, scale 0.23 (the lobby sets both).
    # Her touch area covers her figure only, so the companion beside her takes her own taps.
    children.append({"name": "CharacterRoot", "position": [-0.6, -6.35, 0], "scale": 2.0,
                     "components": [box((0.7, 1.5), (0, 2.6)),
                                    comp("UserInput", useClick=True, colliderType="Box",
                                         touchCollider={"path": "Root/CharacterRoot", "type": "BoxCollider2D"},
                                         onPress=[call("OnPressCharacter")])]})
    children += companion()
    return {"name": "Root",
            "components": [box((WIDTH / 100 + 12, HEIGHT / 100 + 2)),
                           comp("UserInput", useClick=True, colliderType="Box",
                                touchCollider={"path": "Root", "type": "BoxCollider2D"},
                                onPress=[call("OnPressGameRoot")], onRelease=[call("OnReleaseGameRoot")])],
            "children": children}


# ---- Around the map ----

def score_board():
    return {"name": "ScoreBoard",
            "components": [box((2.3, 0.84)),
                           comp("SpriteAdjustment", collider={"path": "ScoreBoard", "type": "BoxCollider2D"},
                                _ePreset="TopLeft", offset=[1.55, -0.2], updateAnchor=True)],
            "children": [
                {"name": "Back", "components": [renderer(UI + "board", SCORE_ORDER)]},
                {"name": "Icon", "position": [-0.72, 0, 0], "components": [renderer(UI + "heart", SCORE_ORDER + 1)]},
                {"name": "Text", "position": [0.3, 0, 0],
                 "components": [world_text("0", (1.3, 0.7), 0.5, "#a3163d", SCORE_ORDER + 1)]}]}


def edge_box(name, preset):
    return {"name": name, "components": [
        box((0.8, 7.2), trigger=True),
        comp("SpriteAdjustment", collider={"path": name, "type": "BoxCollider2D"}, _ePreset=preset,
             updateAnchor=True)]}


def effects():
    """Templates the lobby copies, kept switched off in the scene."""
    objs = [{"template": "Prefabs/Common/Heart", "name": "Heart"}]
    objs += [{"template": path, "name": name} for name, path in EFFECTS + ATTEND_EFFECTS + DECO_EFFECTS]
    objs.append({"template": "Particles/Mini/mini_spread_light", "name": "DecoPress"})
    objs += [photo_burst("PhotoFlash", "#ffffff", [1.0, 2.5]), photo_burst("PhotoArrive", "#ffe066", [0.6, 1.6])]
    objs.append({"name": "AttendGlow", "components": [renderer(ATTEND + "glow", 302,
                                                                           color="#ffffff80")]})
    return {"name": "Effects", "active": False, "children": objs}


def tutorial_hearts():
    """The first visit's heart reward: hearts that gather round the companion and fly into the counter."""
    e = "Tutorial/GetHeartEff/"
    hearts = [{"name": "Heart_%d" % i, "position": [0, 0.2, 0], "scale": 0.0,
               "components": [renderer(UI + "tutorial_heart", 960 + i)]} for i in range(TUTORIAL_HEARTS)]
    middles = heart_middles(TUTORIAL_HEARTS, inner_radius=1.3, outer_radius=2.2, lift=0.4, squash=0.75)
    return {"name": "GetHeartEff",
            "components": [comp("HeartEffect", hearts=[e + "Hearts/Heart_%d" % i for i in range(TUTORIAL_HEARTS)],
                                middleDests=[{"path": e + "MiddleDests/Middle_%d" % i, "type": "Transform"}
                                             for i in range(TUTORIAL_HEARTS)],
                                dest="ScoreBoard/Icon",
                                heartWorldText={"path": "ScoreBoard/Text", "type": "WorldText"})],
            "children": [{"name": "Hearts", "children": hearts}, {"name": "MiddleDests", "children": middles}]}


def tutorial_hand():
    """The tapping hand the camera and decoration tutorials put over their button."""
    p = "Tutorial/handsGuideTouch/"
    return {"name": "handsGuideTouch", "active": False,
            "components": [comp("HandsGuideTouch", basicSpr="HandsGuide/hand_open", holdSpr="HandsGuide/hand_press",
                                handle=p + "Hand", audioClip="HandsGuide/Sound/hand_click",
                                animationCurve=[[0, 0, 1, 1], [1, 1, 1, 1]],
                                pointEffectSRr={"path": p + "TapMark", "type": "SpriteRenderer"})],
            "children": [{"name": "TapMark", "components": [renderer("HandsGuide/tap_mark", 940)]},
                         {"name": "Hand",
                          "components": [renderer("HandsGuide/hand_open", 941)]}]}


def tutorial():
    """The tutorial overlay: a dim with a cut-out ("Mask", parked off screen until a
    tutorial places it over its button), the tapping hand and the heart reward."""
    return {"name": "Tutorial", "active": False, "children": [
        {"name": "BlackBack", "scale": [40, 14, 1],
         "components": [renderer(UI + "tutorial_back", TUTORIAL_BACK_ORDER, maskInteraction="VisibleOutsideMask")]},
        {"name": "Mask", "position": [0, 30, 0], "components": [comp("SpriteMask", sprite=UI + "tutorial_mask")]},
        tutorial_hand(),
        tutorial_hearts()]}


def attendence_cell(i, at):
    _, _, turn = ATTEND_REWARD_ART[i]
    return {"name": "Day_%d" % (i + 1), "position": [at[0], at[1], 0],
            "components": [renderer(ATTEND + "cell", 311), comp("LobbyScene_AttendencePopup_Item")],
            "children": [
                {"name": "Label", "position": [0, -0.78, 0],
                 "components": [world_text("Day %d" % (i + 1), (1.6, 0.4), 0.26, "#c2305c", 312)]},
                {"name": "Item", "position": [0, 0.12, 0], "scale": ATTEND_ITEM_SCALE, "rotation": [0, 0, turn],
                 "components": [renderer(ATTEND_REWARDS + "attendence_reward_%d" % (i + 1), 313)]},
                {"name": "OutLine", "active": False, "components": [renderer(ATTEND + "outline", 314)]},
                {"name": "Dim", "active": False, "scale": [1, 1, 1],
                 "components": [renderer(ATTEND + "cell_dim", 315, color="#ffffff64")]},
                {"name": "Check", "active": False, "position": [0.45, -0.45, 0],
                 "components": [renderer(ATTEND + "check", 316)]}]}


def attendence_popup():
    """The daily attendance board, switched off until the lobby shows it."""
    p = "AttendencePopup/"
    close = p + "PopupBack/CloseButton"
    body = {"name": "PopupBack", "scale": 0.0, "components": [renderer(ATTEND + "board", 310)],
            "children": [{"name": "Title", "position": [0, 2.35, 0],
                          "components": [world_text("Daily Bonus", (5.0, 0.7), 0.5, "#c2305c", 312)]}]
            + [attendence_cell(i, at) for i, at in enumerate(ATTEND_CELLS)]
            + [{"name": "CloseButton", "position": [4.25, 2.6, 0],
                "components": [renderer(ATTEND + "close", 320), box((1.0, 1.0)),
                               comp("UserInput", useClick=True, colliderType="Box",
                                    touchCollider={"path": close, "type": "BoxCollider2D"},
                                    onPress=[call("OnPressClose", target="AttendencePopup",
                                                  kind="LobbyScene_AttendencePopup")],
                                    onRelease=[call("OnReleaseClose", target="AttendencePopup",
                                                    kind="LobbyScene_AttendencePopup")])]}]}
    return {"name": "AttendencePopup", "active": False,
            "components": [comp("GamePopup", back={"path": p + "Dim", "type": "SpriteRenderer"},
                                popupBack=p + "PopupBack"),
                           comp("LobbyScene_AttendencePopup", atlas=ATTEND + "attendence_rewards",
                                particleList=["Effects/" + n for n in ATTEND_PARTICLE_LIST])],
            "children": [{"name": "Dim", "scale": [40, 14, 1],
                          "components": [renderer(ATTEND + "dim", 300, color="#ffffff00")]},
                         body,
                         {"name": "GetItemBack", "active": False,
                          "components": [renderer(ATTEND + "item_back", 330, color="#ffffff00")]},
                         {"name": "GetItem", "active": False, "components": [renderer(ATTEND_REWARDS +
                                                                                      "attendence_reward_1", 340)]}]}


def rect(pos, size, anchor):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def overlay_button(name, icon, pos):
    # Child 0 ("Image") is all of the button that shows and takes touches, so it
    # can shrink away (photo mode, the decoration panel) and leave nothing behind
    # that would catch a touch; its dim is "Image/Black".
    path = "Canvas/" + name
    return {"name": name, "layer": 5,
            "components": [rect(pos, (120, 120), (1, 0)),
                           comp("CustomUIButton", scaleTarget={"path": path + "/Image", "type": "Image"})],
            "children": [{"name": "Image", "layer": 5,
                          "components": [rect((0, 0), (120, 120), (0.5, 0.5)), comp("Image", sprite=UI + "button")],
                          "children": [{"name": "Icon", "layer": 5,
                                        "components": [rect((0, 0), (92, 92), (0.5, 0.5)),
                                                       comp("Image", sprite=UI + "icon_" + icon, raycastTarget=False)]},
                                       {"name": "Black", "layer": 5, "active": False,
                                        "components": [rect((0, 0), (120, 120), (0.5, 0.5)),
                                                       comp("Image", sprite=UI + "dim", raycastTarget=False)]}]}]}


def canvas():
    back = {"name": "Back", "layer": 5,
            "components": [rect((80, -62), (120, 96), (0, 1)), comp("Image", sprite=UI + "back"),
                           comp("CustomUIButton", scaleTarget={"path": "Canvas/Back", "type": "Image"}),
                           comp("BackKey")]}
    buttons = [overlay_button("AlbumButton", "album", (-360, 80)),
               overlay_button("CameraButton", "camera", (-220, 80)),
               overlay_button("AttendenceButton", "attendence", (-80, 80))]
    return {"name": "Canvas", "layer": 5,
            "components": [comp("RectTransform"),
                           comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=5,
                                sortingOrder=100),
                           comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                                matchWidthOrHeight=1)],
            "children": [back] + buttons}


def scene():
    director = comp("LobbyScene", **{
        "backButton": {"path": "Canvas/Back", "type": "CustomUIButton"},
        "soundSourceData": "Sound/Sheets/Lobby",
        "sceneRoot": "Root",
        "albumButton": {"path": "Canvas/AlbumButton", "type": "CustomUIButton"},
        "cameraButton": {"path": "Canvas/CameraButton", "type": "CustomUIButton"},
        "attendenceButton": {"path": "Canvas/AttendenceButton", "type": "CustomUIButton"},
        "leftBox": {"path": "LeftBox", "type": "BoxCollider2D"},
        "rightBox": {"path": "RightBox", "type": "BoxCollider2D"},
        "particleList": ["Effects/" + n for n in PARTICLE_LIST],
        "characterRoot": "Root/CharacterRoot",
        "tutorial": "Tutorial",
        "scoreBoard": "ScoreBoard",
        "attendencePopup": {"path": "AttendencePopup", "type": "LobbyScene_AttendencePopup"},
        "deco": {"path": "Deco", "type": "TempRewardScene"},
        "characterParticle": "Root/CharacterParticle",
        "takePicture": {"path": "TakePicture", "type": "TakePicture"},
        "contentButtons": [{"path": "Root/" + name, "type": "LobbyContentButton"} for name in CONTENT_BUTTON_ORDER],
        "screenBouncCurve": BOUNCE_CURVE,
        "backgroundWidth": WIDTH,
        "tuffalooParticle": {"path": "Root/Tuffaloo/TuffalooParticle", "type": "ParticleScaler"},
        "tuffalooPos": [{"path": "Root/TuffalooPos_%d" % i, "type": "Transform"} for i in range(len(TUFFALOO_SPOTS))],
    })
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [comp("Camera", orthographicSize=3.6, backgroundColor="#cdeeff"),
                        comp("CameraAutoAspect", isRefreshPerUpdate=True)]},
        {"name": "Scene", "components": [director]},
        map_root(),
        score_board(),
        edge_box("LeftBox", "MiddleLeft"),
        edge_box("RightBox", "MiddleRight"),
        tutorial(),
        effects(),
        attendence_popup(),
        deco_panel(),
        take_picture(),
        canvas(),
        {"name": "EventSystem", "components": [comp("EventSystem")]},
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    sprites()
    sounds()
    scene()


if __name__ == "__main__":
    main()
