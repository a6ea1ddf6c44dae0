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
    sprite(MAP + "background", shape="rectangle", size=[WIDTH, HEIGHT], fill="#cdeeff")
    sprite(MAP + "meadow", shape="rounded", size=[WIDTH, 330], fill="#a8e08c", radius=120)
    sprite(MAP + "path", shape="rounded", size=[WIDTH - 200, 90], fill="#f6e3b8", outline="#e2c58a",
           outlineWidth=4, radius=45)
    sprite(MAP + "hill", shape="ellipse", size=[900, 360], fill="#bfe9a6")
    sprite(MAP + "cloud", shape="ellipse", size=[260, 110], fill="#ffffff")
    sprite(MAP + "tree_top", shape="circle", size=[150, 150], fill="#6cc27a", outline="#4c9c5a", outlineWidth=5)
    sprite(MAP + "tree_trunk", shape="rectangle", size=[34, 90], fill="#a8754a")
    sprite(MAP + "flower", shape="star", size=[46, 46], fill="#ff9ec4", outline="#ffffff", outlineWidth=3)
    sprite(MAP + "map_end", shape="rounded", size=[60, 300], fill="#ffe1ef", outline="#e79ab8", outlineWidth=5,
           radius=30)
    for name, label, _, _, colour in CONTENTS:
        sprite(MAP + "content_" + name, shape="rounded", size=[250, 210], fill=colour, outline="#7a4a6a",
               outlineWidth=7, radius=46, label=label)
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
    channels = {key: v[0] for key, v in SOUNDS.items()}
    channels.update(SHARED_SOUNDS)
    for key, channel in channels.items():
        loop = False
        if key in SOUNDS:
            _, notes, volume, loop = SOUNDS[key]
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


# ---- The map ----

def scenery():
    objs = [{"name": "Background", "components": [renderer(MAP + "background", 0)]}]
    for i, (x, y, s) in enumerate([(-12.5, -1.4, 1.2), (-3.0, -1.0, 1.0), (5.0, -1.3, 1.3), (13.5, -1.2, 1.1)]):
        objs.append({"name": "Hill_%d" % i, "position": [x, y, 0], "scale": s,
                     "components": [renderer(MAP + "hill", 1)]})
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
            "components": [renderer(MAP + "content_" + name, 10), box((2.5, 2.1)),
                           # Only a hit area: presses reach the map's own touch target.
                           comp("UserInput", colliderType="Box", touchCollider={"path": path, "type": "BoxCollider2D"}),
                           comp("LobbyContentButton", **fields)],
            "children": children}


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
    objs += [{"template": path, "name": name} for name, path in EFFECTS + ATTEND_EFFECTS]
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
    path = "Canvas/" + name
    return {"name": name, "layer": 5,
            "components": [rect(pos, (120, 120), (1, 0)), comp("Image", sprite=UI + "button"),
                           comp("CustomUIButton", scaleTarget={"path": path + "/Image", "type": "Image"})],
            "children": [{"name": "Image", "layer": 5,
                          "components": [rect((0, 0), (92, 92), (0.5, 0.5)),
                                         comp("Image", sprite=UI + "icon_" + icon, raycastTarget=False)],
                          "children": [{"name": "Black", "layer": 5, "active": False,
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
