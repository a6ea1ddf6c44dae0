#!/usr/bin/env python3
"""Writes the placeholder princess: the six skeleton descriptions for skelgen
(tools/skelgen/descriptions/princess_*.json), the face and makeup sprites with
their two atlases, the hair templates "Prefabs/Hair_Free_0..3" and
"Prefabs/Hair_Pay_0..7", and the rig template "Prefabs/Character".

    tools/content/make_princess_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeleton data is written too (skelgen per description);
without it only the descriptions are. Item names follow the rig: index 0 to 2
is "free_0".."free_2", 3 to 8 "pay_0".."pay_5"."""
import argparse
import colorsys
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(REPO, "assets", "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")

RACES = ["white", "asian", "black"]
SKIN = {"white": "#f9dcc8", "asian": "#f0c896", "black": "#8a5a3c"}
IRIS = {"white": "#4f8fd8", "asian": "#4a2e1e", "black": "#6b3f1f"}
BROW = {"white": "#b08850", "asian": "#2a1a12", "black": "#1c120c"}
LIPS = {"white": "#e4828c", "asian": "#d8707a", "black": "#a8505a"}
ITEMS = 9  # indices 0..8
CUPS = 9


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def hue(i, n=ITEMS, s=0.55, v=0.95, offset=0.0):
    r, g, b = colorsys.hsv_to_rgb((offset + i / n) % 1.0, s, v)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- outfits
# The pieces the outfit setters put on, by slot (same tables as the rig).
DRESS_ROWS = [
    [("top", "-0"), ("bottom", "-1")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("bottom", "-3")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_r_1", "-4"), ("top_arm_l_1", "-3"),
     ("bottom", "-5")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_r_1", "-4"), ("top_arm_l_1", "-3"),
     ("top_arm_r_1_back", "-6"), ("top_arm_l_1_back", "-5"), ("bottom", "-7")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("bottom", "-3")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("bottom", "-3")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_r_1", "-4"), ("top_arm_l_1", "-3"),
     ("bottom", "-5")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_r_2_back", "-4"),
     ("top_arm_l_2_back", "-3"), ("bottom", "-5")],
    [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("bottom", "-3")],
]
_TOP_FULL = [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_r_1", "-4"), ("top_arm_l_1", "-3"),
             ("top_arm_r_1_back", "-6"), ("top_arm_l_1_back", "-5")]
_TOP_SLEEVES = _TOP_FULL[:5]
_TOP_LEFT = [("top", "-0"), ("top_arm_r_2", "-2"), ("top_arm_l_2", "-1"), ("top_arm_l_1", "-3")]
_TOP_SHORT = _TOP_FULL[:3]
_TOP_BACK = _TOP_SHORT + [("top_arm_r_2_back", "-4"), ("top_arm_l_2_back", "-3")]
TOP_ROWS = [_TOP_FULL, _TOP_FULL, _TOP_SLEEVES, _TOP_LEFT, _TOP_SLEEVES, _TOP_SHORT, _TOP_BACK, _TOP_SLEEVES, _TOP_SHORT]
BOTTOM_ROWS = [
    [("bottom", "")], [("bottom", "")], [("bottom", "")],
    [("bottom", "-0"), ("bottom_leg_l_1", "-1"), ("bottom_leg_r_1", "-2")],
    [("bottom", "")],
    [("bottom", "-0"), ("bottom_leg_l_1", "-1"), ("bottom_leg_r_1", "-2"), ("bottom_pay_1-3", "-3"),
     ("bottom_pay_1-4", "-4")],
    [("bottom", "-0"), ("bottom_back", "-1")],
    [("bottom", "")],
    [("bottom", "-0"), ("bottom_leg_l_1", "-1"), ("bottom_leg_r_1", "-2")],
]
ARM_SLOTS = {"top_arm_r_1", "top_arm_l_1", "top_arm_r_1_back", "top_arm_l_1_back"}


def outfit_attachments():
    """slot -> attachment names the outfit setters can put there."""
    out = {}

    def add(slot, name):
        out.setdefault(slot, [])
        if name not in out[slot]:
            out[slot].append(name)

    for i, row in enumerate(DRESS_ROWS):
        for slot, suffix in row:
            add(slot, "dress_" + item(i) + suffix)
    for i, row in enumerate(TOP_ROWS):
        for slot, suffix in row:
            add(slot, "top_" + item(i) + suffix)
    for i, row in enumerate(BOTTOM_ROWS):
        for slot, suffix in row:
            add(slot, "bottom_" + item(i) + suffix)
    # The attendance reward dress of the dressing room.
    for slot, name in [("top", "dress_reward_0"), ("top_arm_r_2", "dress_reward_2"), ("top_arm_l_2", "dress_reward_1"),
                       ("bottom", "dress_reward_3"), ("bottom_back", "dress_reward_4")]:
        add(slot, name)
    for slot, name in [("bottom", "dress_basic_bottom"), ("top", "dress_basic_top"),
                       ("top_arm_l_2", "dress_basic_sleeve_l"), ("top_arm_r_2", "dress_basic_sleeve_r")]:
        add(slot, name)
    for i in range(ITEMS):
        n = item(i)
        if 2 <= i <= 4:
            for side in "lr":
                add("shose_%s_2" % side, "shose_%s_%s-2" % (n, side))
                add("shose_%s_1" % side, "shose_%s_%s-1" % (n, side))
        else:
            for side in "lr":
                add("shose_%s_1" % side, "shose_%s_%s" % (n, side))
        if i == 2:
            for side in "rl":
                add("earring_" + side, "earring_%s_%s-1" % (n, side))
                add("earring_free_2_%s-2" % side, "earring_%s_%s-2" % (n, side))
        else:
            for side in "rl":
                add("earring_" + side, "earring_%s_%s" % (n, side))
        add("necklace", "necklace_" + n)
    return out


# ---------------------------------------------------------------- skeletons
def body_description(att):
    def slot(name, bone, size, at=(0, 0), shape="rounded", color="#ffffff", show="", **kw):
        s = {"name": name, "bone": bone, "size": list(size), "at": list(at), "shape": shape, "color": color,
             "show": show}
        extra = [a for a in att.get(name, []) if a != name]
        if extra:
            s["attachments"] = extra
        s.update(kw)
        return s

    slots = [
        slot("princess_shadow", "root", (2.4, 0.45), (0, -2.95), "ellipse", "#00000055"),
        slot("princess_shadow_dress", "root", (3.2, 0.55), (0, -2.95), "ellipse", "#00000055"),
        slot("princess_shadow_nomal", "root", (2.0, 0.4), (0, -2.95), "ellipse", "#00000055"),
        slot("bottom_back", "hip", (2.4, 1.9), (0, -0.9), "rounded", "#c8a0e8"),
        slot("top_arm_r_2_back", "chest", (0.6, 1.0), (0.85, -0.1), "rounded", "#f0b0d0"),
        slot("top_arm_l_2_back", "chest", (0.6, 1.0), (-0.85, -0.1), "rounded", "#f0b0d0"),
        slot("leg_l", "leg_l", (0.36, 1.9), (0, -0.4), "rounded", "#ffffff", "leg_l"),
        slot("leg_r", "leg_r", (0.36, 1.9), (0, -0.4), "rounded", "#ffffff", "leg_r"),
        slot("body", "chest", (1.0, 1.7), (0, -0.1), "rounded", "#ffffff", "body"),
        slot("neck", "neck", (0.34, 0.6), (0, 0), "rounded", "#ffffff", "neck"),
        slot("head", "head", (1.9, 2.0), (0, 0), "circle", "#ffffff", "head"),
        slot("pajamas_bottom_0", "hip", (1.3, 1.0), (0, -0.3), "rounded", "#9fd0ff"),
        slot("pajamas_bottom_1", "leg_l", (0.46, 1.2), (0, 0), "rounded", "#9fd0ff"),
        slot("pajamas_bottom_2", "leg_r", (0.46, 1.2), (0, 0), "rounded", "#9fd0ff"),
        slot("bottom", "hip", (1.8, 1.5), (0, -0.55), "rounded", "#e890c0"),
        slot("bottom_leg_l_1", "leg_l", (0.48, 1.1), (0, 0.1), "rounded", "#d070b0"),
        slot("bottom_leg_r_1", "leg_r", (0.48, 1.1), (0, 0.1), "rounded", "#d070b0"),
        slot("bottom_pay_1-3", "hip", (0.5, 0.5), (-0.7, -1.1), "star", "#ffd35a"),
        slot("bottom_pay_1-4", "hip", (0.5, 0.5), (0.7, -1.1), "star", "#ffd35a"),
        slot("shose_l_2", "foot_l", (0.5, 0.4), (0, 0.2), "rounded", "#a06040"),
        slot("shose_r_2", "foot_r", (0.5, 0.4), (0, 0.2), "rounded", "#a06040"),
        slot("shose_l_1", "foot_l", (0.6, 0.3), (0, 0), "rounded", "#c04060"),
        slot("shose_r_1", "foot_r", (0.6, 0.3), (0, 0), "rounded", "#c04060"),
        slot("pajamas_shose_l", "foot_l", (0.62, 0.34), (0, 0), "rounded", "#ffe0f0"),
        slot("pajamas_shose_r", "foot_r", (0.62, 0.34), (0, 0), "rounded", "#ffe0f0"),
        slot("pajamas_top_0", "chest", (1.3, 1.5), (0, -0.1), "rounded", "#b0dcff"),
        slot("pajamas_top_1", "chest", (0.45, 0.9), (0.7, 0.15), "rounded", "#b0dcff"),
        slot("pajamas_top_2", "chest", (0.45, 0.9), (-0.7, 0.15), "rounded", "#b0dcff"),
        slot("top", "chest", (1.3, 1.5), (0, -0.05), "rounded", "#ff9cc8"),
        slot("top_arm_r_2", "chest", (0.55, 0.6), (0.7, 0.35), "circle", "#ff80b8"),
        slot("top_arm_l_2", "chest", (0.55, 0.6), (-0.7, 0.35), "circle", "#ff80b8"),
        slot("dress_reward_5", "chest", (2.0, 3.0), (0, -1.0), "rounded", "#ffd35a"),
        slot("necklace", "neck", (0.8, 0.35), (0, -0.3), "heart", "#ffe070"),
        slot("earring_r", "head", (0.18, 0.3), (0.98, -0.25), "circle", "#ffe070"),
        slot("earring_l", "head", (0.18, 0.3), (-0.98, -0.25), "circle", "#ffe070"),
        slot("earring_free_2_r-2", "head", (0.14, 0.22), (0.98, -0.55), "star", "#ffe070"),
        slot("earring_free_2_l-2", "head", (0.14, 0.22), (-0.98, -0.55), "star", "#ffe070"),
    ]
    skin_slots = ["leg_l", "leg_r", "body", "neck", "head"]
    return {
        "name": "Spine/princess/body",
        "images": "Spine/princess/body_images",
        "labels": False,
        "bones": ["root", "hip root 0 -0.6", "chest hip 0 0.9", "neck chest 0 0.8", "head neck 0 0.8",
                  "leg_l hip -0.3 -1.2", "leg_r hip 0.3 -1.2", "foot_l leg_l 0 -1.2", "foot_r leg_r 0 -1.2",
                  # Where the dressing room's items land.
                  "top chest 0 -0.05", "bottom hip 0 -0.55", "necklace neck 0 -0.3", "earring_r head 0.98 -0.25",
                  "earring_l head -0.98 -0.25", "wing chest 0 0.1", "pri_sh root 0 -2.75", "pri_hand_r chest 0.89 -0.8"],
        "slots": slots,
        "skins": {r: {s: SKIN[r] for s in skin_slots} for r in RACES},
        "animations": animations("body"),
    }


def arm_description(att):
    def slot(name, bone, size, at=(0, 0), shape="rounded", color="#ffffff", show="", extra=()):
        s = {"name": name, "bone": bone, "size": list(size), "at": list(at), "shape": shape, "color": color,
             "show": show}
        names = [a for a in list(att.get(name, [])) + list(extra) if a != name]
        if names:
            s["attachments"] = names
        return s

    cups = [item(i) for i in range(CUPS)]
    slots = [
        slot("top_arm_r_1_back", "shoulder_r", (0.6, 1.1), (0.05, -0.45), color="#e070a8"),
        slot("top_arm_l_1_back", "shoulder_l", (0.6, 1.1), (-0.05, -0.45), color="#e070a8"),
        slot("arm_r", "shoulder_r", (0.3, 1.5), (0.05, -0.7), show="arm_r"),
        slot("arm_l", "shoulder_l", (0.3, 1.5), (-0.05, -0.7), show="arm_l"),
        slot("hand_l", "hand_l", (0.34, 0.34), (0, 0), "circle", show="hand_l"),
        slot("preparation_teacup_back", "hand_r", (0.5, 0.4), (0.2, 0.15), "rounded", "#f4f0e8",
             extra=["preparation_teacup_back_" + c for c in cups]),
        slot("top_arm_r_1", "shoulder_r", (0.5, 0.8), (0.05, -0.3), color="#ff80b8"),
        slot("top_arm_l_1", "shoulder_l", (0.5, 0.8), (-0.05, -0.3), color="#ff80b8"),
        # "pri_hand_r_1": the open hand of the makeup table.
        slot("pri_hand_r", "hand_r", (0.34, 0.34), (0, 0), "circle", show="pri_hand_r", extra=["pri_hand_r_1"]),
        slot("item", "hand_r", (0.5, 0.8), (0.1, 0.35), "star", "#ffd35a", extra=["item_" + item(i) for i in range(ITEMS)]),
        slot("preparation_teacup_front", "hand_r", (0.45, 0.35), (0.2, 0.1), "circle", "#ffffff",
             extra=["preparation_teacup_front_" + c for c in cups]),
    ]
    return {
        "name": "Spine/princess/arm",
        "images": "Spine/princess/arm_images",
        "labels": False,
        "bones": ["root", "shoulder_r root 0.72 1.0", "elbow_r shoulder_r 0.12 -0.8", "hand_r elbow_r 0.05 -0.7",
                  "shoulder_l root -0.72 1.0", "elbow_l shoulder_l -0.12 -0.8", "hand_l elbow_l -0.05 -0.7"],
        "slots": slots,
        "skins": {r: {s: SKIN[r] for s in ["arm_r", "arm_l", "hand_l", "pri_hand_r"]} for r in RACES},
        "animations": animations("arm"),
    }


def eye_description():
    lens = lambda side: ["makeup_lens_%s_%s" % (item(i), side) for i in range(ITEMS)]
    slots = [
        {"name": "eye_white_r", "bone": "eye_r", "size": [0.42, 0.3], "shape": "ellipse", "color": "#ffffff"},
        {"name": "eye_white_l", "bone": "eye_l", "size": [0.42, 0.3], "shape": "ellipse", "color": "#ffffff"},
        {"name": "iris_r", "bone": "eye_r", "size": [0.22, 0.26], "shape": "circle", "color": "#ffffff"},
        {"name": "iris_l", "bone": "eye_l", "size": [0.22, 0.26], "shape": "circle", "color": "#ffffff"},
        {"name": "makeup_lens_r", "bone": "eye_r", "size": [0.22, 0.26], "shape": "circle", "color": "#ffffff",
         "attachments": lens("r"), "show": ""},
        {"name": "makeup_lens_l", "bone": "eye_l", "size": [0.22, 0.26], "shape": "circle", "color": "#ffffff",
         "attachments": lens("l"), "show": ""},
    ]
    return {
        "name": "Spine/princess/eye",
        "images": "Spine/princess/eye_images",
        "labels": False,
        "bones": ["root", "eye_r root 0.42 0", "eye_l root -0.42 0"],
        "slots": slots,
        "skins": {r: {"iris_r": IRIS[r], "iris_l": IRIS[r]} for r in RACES},
        "animations": animations("eye"),
    }


def mouth_description():
    return {
        "name": "Spine/princess/mouth",
        "images": "Spine/princess/mouth_images",
        "labels": False,
        "bones": ["root", "mouth root 0 -0.52"],
        "slots": [{"name": "mouth", "bone": "mouth", "size": [0.34, 0.14], "shape": "ellipse", "color": "#ffffff"}],
        "skins": {r: {"mouth": LIPS[r]} for r in RACES},
        "animations": animations("mouth"),
    }


def wing_description():
    return {
        "name": "Spine/princess/wing",
        "images": "Spine/princess/wing_images",
        "labels": False,
        "bones": ["root", "wing_r root 0.95 0.3 -20", "wing_l root -0.95 0.3 20"],
        "slots": [{"name": "wing_r", "bone": "wing_r", "size": [1.5, 1.9], "shape": "heart", "color": "#ffffff"},
                  {"name": "wing_l", "bone": "wing_l", "size": [1.5, 1.9], "shape": "heart", "color": "#ffffff"}],
        "skins": {item(i): {"wing_r": hue(i, offset=0.55) + "d0", "wing_l": hue(i, offset=0.55) + "d0"}
                  for i in range(ITEMS)},
        "animations": animations("wing"),
    }


def hair_acc_description():
    return {
        "name": "Spine/princess/hair_acc",
        "images": "Spine/princess/hair_acc_images",
        "labels": False,
        "bones": ["root"],
        "slots": [{"name": "acc", "bone": "root", "size": [0.9, 0.55], "shape": "star", "color": "#ffffff"}],
        "skins": {item(i): {"acc": hue(i, s=0.7, offset=0.1)} for i in range(ITEMS)},
    }


# Animations of the five animated layers, keyed on bones only (a keyed slot
# would go back to its setup attachment when the entry ends).
MAIN_BONE = {"body": "chest", "arm": "shoulder_r", "eye": "root", "mouth": "mouth", "wing": "wing_r"}
POSES = ["04_contents_select/pose_%02d" % i for i in range(1, 9)]
CLOSED_EYE = {"04_contents_select/pose_03": "r", "04_contents_select/pose_05": "r",
              "04_contents_select/pose_08": "r", "04_contents_select/pose_01": "l",
              "04_contents_select/pose_06": "l", "04_contents_select/pose_07": "l",
              "04_contents_select/pose_02": ""}


def animations(layer):
    bone = MAIN_BONE[layer]
    idle = {"duration": 1.0, "motions": [{"kind": "bob", "bone": bone, "amount": 0.04}]}
    sway = {"duration": 1.2, "motions": [{"kind": "sway", "bone": bone, "amount": 4}]}
    joy = {"duration": 1.0, "motions": [{"kind": "bob", "bone": bone, "amount": 0.15}]}
    wink = {"duration": 0.8, "motions": [{"kind": "sway", "bone": bone, "amount": 3}]}
    anims = {}
    for folder in ["game01_hair/", "game02_makeup/", "game03_dress/"]:
        anims[folder + "idle_01"] = dict(idle)
    anims["04_contents_select/idle_01"] = dict(idle)  # the lobby's idle
    # The lobby's idle chain and tap reactions.
    lobby = "04_contents_select/"
    for name in ["idle_02", "idle_03", "look", "lovely"]:
        anims[lobby + name] = dict(sway)
    for name in ["wink_01", "wink_02"]:
        anims[lobby + name] = dict(wink)
    anims[lobby + "joy"] = dict(joy)
    for name in ["talk_01", "talk_02", "talk_03"]:
        anims[lobby + name] = {"duration": 1.4, "motions": [{"kind": "bob", "bone": bone, "amount": 0.06}]}
    anims["game03_dress/wink_02"] = dict(wink)
    for name in ["game01_hair/idle_02", "game03_dress/idle_02", "game03_dress/lovely"]:
        anims[name] = dict(sway)
    for name in ["game01_hair/joy", "game03_dress/joy"]:
        anims[name] = dict(joy)
    for name in ["game01_hair/wink_01", "game01_hair/wink_02", "game02_makeup/wink_01", "game03_dress/wink_01"]:
        anims[name] = dict(wink)
    anims["game03_dress/look"] = dict(sway)
    # The makeup table's own: eyes closed under the shadow brush, lips for the
    # lipstick, and the ending's lovely and joy.
    for name in ["game02_makeup/wink_02"]:
        anims[name] = dict(wink)
    for name in ["game02_makeup/closeeyes", "game02_makeup/lips"]:
        anims[name] = dict(idle)
    anims["game02_makeup/lovely"] = dict(sway)
    anims["game02_makeup/joy"] = dict(joy)
    # The party's walk-in: the idle before the walk and the walk itself.
    anims["game07_party/03_runway/idle"] = dict(idle)
    anims["game07_party/02_cutscene/cutscene"] = {"duration": 0.9, "motions": [{"kind": "bob", "bone": bone,
                                                                              "amount": 0.08}]}
    # The runway show: the walk cycle, the bow, the stumble and the photo poses.
    walk = {"duration": 0.9, "motions": [{"kind": "bob", "bone": bone, "amount": 0.06}]}
    for name in ["walk_01", "walk_02", "walk_03"]:
        anims["game07_party/03_runway/" + name] = dict(walk)
    anims["game07_party/03_runway/walk_02"] = {"duration": 1.1, "motions": [{"kind": "sway", "bone": bone,
                                                                            "amount": 6}]}
    anims["game07_party/03_runway/walk_03"] = {"duration": 1.1, "motions": [{"kind": "sway", "bone": bone,
                                                                            "amount": -6}]}
    anims["game07_party/03_runway/bow"] = {"duration": 1.4, "motions": [{"kind": "bob", "bone": bone,
                                                                         "amount": -0.2}]}
    anims["game07_party/03_runway/stagger"] = {"duration": 0.8, "motions": [{"kind": "sway", "bone": bone,
                                                                             "amount": 12}]}
    anims["game07_party/03_runway/relief"] = {"duration": 0.9, "motions": [{"kind": "bob", "bone": bone,
                                                                            "amount": 0.05}]}
    anims["game07_party/03_runway/joy"] = dict(joy)
    for n in (1, 2, 3):
        anims["game07_party/03_runway/pose_0%d" % n] = {"duration": 1.2, "motions": [
            {"kind": "sway", "bone": bone, "amount": 3 + 3 * n}]}
    anims["game01_hair/lovely"] = dict(sway)
    for pose in POSES:
        anims[pose] = {"duration": 1.0, "motions": [{"kind": "sway", "bone": bone, "amount": 6}]}
    # The princess selection: an idle, and a pose and a cheer for each race number.
    anims["03_intro/idle"] = dict(idle)
    for n in (1, 2, 3):
        anims["03_intro/pose_0%d" % n] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": bone,
                                                                         "amount": 4 + 2 * n}]}
        anims["03_intro/joy_0%d" % n] = {"duration": 1.5, "motions": [{"kind": "bob", "bone": bone, "amount": 0.2},
                                                                       {"kind": "sway", "bone": bone, "amount": 5}]}
    if layer == "eye":
        for name, side in [("game01_hair/wink_01", "r"), ("game01_hair/wink_02", "l"),
                           ("game02_makeup/wink_01", "r"), ("game03_dress/wink_01", "r")]:
            anims[name] = dict(anims[name], events=[{"time": 0.2, "name": "eyelash_%s_off" % side},
                                                    {"time": 0.6, "name": "eyelash_%s_on" % side}])
        for name in ["game01_hair/joy", "game03_dress/joy"]:
            anims[name] = dict(anims[name], events=[{"time": 0.3, "name": "eyelash_off"},
                                                    {"time": 0.7, "name": "eyelash_on"}])
    if layer == "mouth":
        for name in ["game01_hair/joy", "game03_dress/joy"]:
            anims[name] = dict(anims[name], events=[{"time": 0.3, "name": "lips_off"},
                                                    {"time": 0.7, "name": "lips_on"}])
    # The tea party: the walk to the chair, the seat, the talks, the photo poses,
    # the party with two sips of tea ("tea_on" and "tea_off" on the arm) and the cheers.
    tea = "game06_afternoontea/"
    anims[tea + "walk"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": bone, "amount": 0.08}]}
    anims[tea + "sit"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": bone, "amount": -0.1}]}
    for name in ["talk_01", "talk_02", "twinkle"]:
        anims[tea + name] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": bone, "amount": 4}]}
    anims[tea + "idle_01"] = dict(idle)
    anims[tea + "idle_02"] = dict(sway)
    for n in (1, 2, 3):
        anims[tea + "pose_0%d" % n] = {"duration": 1.0, "motions": [{"kind": "sway", "bone": bone, "amount": 3 + 3 * n}]}
    for n in (1, 2):
        anims[tea + "joy_0%d" % n] = {"duration": 1.0, "motions": [{"kind": "bob", "bone": bone, "amount": 0.1 + 0.05 * n}]}
        # Long enough that the party step (12.33 s) holds two sips and no third.
        anims[tea + "party_0%d" % n] = {"duration": 12.5, "motions": [{"kind": "sway", "bone": bone, "amount": 3 * n}]}
        if layer == "arm":
            anims[tea + "party_0%d" % n]["events"] = [
                {"time": 1.0 + 0.5 * n, "name": "tea_on"}, {"time": 2.4 + 0.5 * n, "name": "tea_off"},
                {"time": 5.0 + 0.5 * n, "name": "tea_on"}, {"time": 6.4 + 0.5 * n, "name": "tea_off"}]
    if layer == "arm":
        anims["tea/drink"] = {"duration": 1.5, "motions": [{"kind": "sway", "bone": bone, "amount": 8}],
                              "events": [{"time": 0.1, "name": "tea_on"}, {"time": 1.4, "name": "tea_off"}]}
        anims["item/put_down"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": bone, "amount": -0.1}],
                                  "events": [{"time": 0.5, "name": "item_off"}]}
    if layer != "arm":
        anims["tea/drink"] = {"duration": 1.5, "motions": [{"kind": "still", "bone": bone}]}
        anims["item/put_down"] = {"duration": 0.6, "motions": [{"kind": "still", "bone": bone}]}
    # The body holds a pose longer than the arm, whose entry alone reports the
    # pose's end; the arm's look carries an event the rig leaves to others.
    if layer == "body":
        for pose in POSES:
            anims[pose] = dict(anims[pose], duration=1.6)
    if layer == "arm":
        anims["game03_dress/look"] = dict(anims["game03_dress/look"], events=[{"time": 0.6, "name": "look_sparkle"}])
    return anims


# ---------------------------------------------------------------- face sprites
FACE_SPRITES = [  # (renderer field, object, sprite ending, shape, size px, face position, scratch layer)
    ("spriteEyeBrowR", "EyeBrowR", "eyebrow_r", "rounded", (42, 9), (0.42, 0.34), "Scratch_Brow"),
    ("spriteEyeBrowL", "EyeBrowL", "eyebrow_l", "rounded", (42, 9), (-0.42, 0.34), "Scratch_Brow"),
    ("spriteEyeLashR", "EyeLashR", "eyelash_r_1", "rounded", (46, 6), (0.42, 0.15), "Scratch_Liner"),
    ("spriteEyeLashL", "EyeLashL", "eyelash_l_1", "rounded", (46, 6), (-0.42, 0.15), "Scratch_Liner"),
    ("spriteEyeLidR", "EyeLidR", "eyelid_r", "ellipse", (44, 12), (0.42, 0.2), "Scratch_Shadow"),
    ("spriteEyeLidL", "EyeLidL", "eyelid_l", "ellipse", (44, 12), (-0.42, 0.2), "Scratch_Shadow"),
    ("spriteEyeDoubleLidR", "EyeDoubleLidR", "double_eyelid_r", "rounded", (36, 3), (0.42, 0.24), None),
    ("spriteEyeDoubleLidL", "EyeDoubleLidL", "double_eyelid_l", "rounded", (36, 3), (-0.42, 0.24), None),
    ("spriteCheekR", "CheekR", "cheek_r", "ellipse", (30, 18), (0.62, -0.28), "Scratch_Cheek"),
    ("spriteCheekL", "CheekL", "cheek_l", "ellipse", (30, 18), (-0.62, -0.28), "Scratch_Cheek"),
    ("spriteLips", "Lips", "lips", "ellipse", (30, 12), (0, -0.52), "Scratch_Lipstick"),
]
RACE_FOLDER = "Common/Princess/Race"
MAKEUP_FOLDER = "Common/Princess/Makeup"
HAIR_FOLDER = "Common/Princess/Hair"


def race_colors(race):
    return {"eyebrow": BROW[race], "eyelash": "#201010", "eyelid": SKIN[race], "double_eyelid": "#b07060",
            "cheek": "#ffb0b040", "lips": LIPS[race]}


def race_sprites():
    out = {}
    for race in RACES:
        colors = race_colors(race)
        for _, _, ending, shape, size, _, _ in FACE_SPRITES:
            kind = next(k for k in ["double_eyelid", "eyebrow", "eyelash", "eyelid", "cheek", "lips"]
                        if ending.startswith(k))
            out["princess_%s_%s" % (race, ending)] = {"shape": shape, "size": list(size), "fill": colors[kind]}
    return out


def makeup_sprites():
    out = {}
    kinds = [("cheek", 9, "ellipse", (30, 18), 0.0, "80"), ("eyebrow", 6, "rounded", (42, 9), 0.08, ""),
             ("eyeliner", 6, "rounded", (48, 7), 0.6, ""), ("eyeshadow", 9, "ellipse", (46, 14), 0.75, "c0")]
    for kind, count, shape, size, offset, alpha in kinds:
        for i in range(count):
            for side in "rl":
                out["makeup_%s_%s_%s" % (kind, item(i), side)] = {
                    "shape": shape, "size": list(size), "fill": hue(i, count, 0.6, 0.85, offset) + alpha}
    for i in range(9):
        out["makeup_lipstick_" + item(i)] = {"shape": "ellipse", "size": [32, 13], "fill": hue(i, 9, 0.7, 0.9, 0.9)}
    return out


# ---------------------------------------------------------------- hair
HAIR_STYLES = [  # back size, front size, front y (units x100 px)
    ((220, 200), (200, 70), 0.62), ((240, 280), (190, 60), 0.66), ((200, 160), (210, 80), 0.58),
    ((260, 320), (200, 64), 0.64), ((230, 240), (180, 90), 0.56), ((250, 300), (210, 60), 0.66),
    ((210, 180), (205, 76), 0.6), ((270, 340), (195, 70), 0.62), ((225, 220), (200, 84), 0.58),
    ((255, 260), (190, 66), 0.64), ((215, 200), (210, 72), 0.6), ((245, 330), (200, 78), 0.6),
]


def hair_name(k):
    return "Hair_Free_%d" % k if k < 4 else "Hair_Pay_%d" % (k - 4)


def hair_sprites():
    out = {"brush": {"shape": "circle", "size": [24, 24], "fill": "#ffffff"},
           "sprinkle": {"shape": "star", "size": [24, 24], "fill": "#ffffff"}}
    for k, (back, front, _) in enumerate(HAIR_STYLES):
        out["hair_%02d_back" % k] = {"shape": "ellipse" if k % 2 else "rounded", "size": list(back),
                                     "fill": "#ffffff", "radius": 60}
        out["hair_%02d_front" % k] = {"shape": "rounded", "size": list(front), "fill": "#ffffff", "radius": 30}
        out["hair_%02d_back_hl" % k] = {"shape": "ellipse", "size": [back[0] // 3, back[1] // 4], "fill": "#ffffff"}
        out["hair_%02d_front_hl" % k] = {"shape": "ellipse", "size": [front[0] // 3, front[1] // 3], "fill": "#ffffff"}
    return out


def paint_layer(name, sprite, order, pos=(0, 0)):
    path = HAIR_FOLDER + "/" + sprite
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": path, "sortingOrder": order}},
        {"type": "Painting", "fields": {"sketchTexture": path, "brushTexture": HAIR_FOLDER + "/brush",
                                        "brushRadius": 8, "sketchOrder": order, "pixelGap": 13}}]}


def sparkle(name, pos, order):
    # A sparkle slot stays hidden until the hair salon lights it.
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "SpriteRenderer", "enabled": False,
         "fields": {"sprite": HAIR_FOLDER + "/sprinkle", "sortingOrder": order}},
        {"type": "BoxCollider2D", "fields": {"size": [0.24, 0.24]}}]}


def hair_template(k):
    back, front, fy = HAIR_STYLES[k]
    by = 0.2 - back[1] / 400.0 + 0.35
    # The root's box (the back hair's) is what the hair salon drags as a preview.
    box = {"type": "BoxCollider2D", "fields": {"size": [back[0] / 100.0, back[1] / 100.0], "offset": [0, by],
                                                "isTrigger": True}}
    return {"name": hair_name(k), "components": [box], "children": [
        paint_layer("Back", "hair_%02d_back" % k, 5, (0, by)),
        paint_layer("BackHighLight", "hair_%02d_back_hl" % k, 6, (-0.4, by + back[1] / 500.0)),
        paint_layer("Front", "hair_%02d_front" % k, 26, (0, fy)),
        paint_layer("FrontHighLight", "hair_%02d_front_hl" % k, 27, (0.35, fy + 0.08)),
        {"name": "Sprinkle", "children": [
            sparkle("Sprinkle_Back_0", (-0.95, by - 0.3), 7),
            sparkle("Sprinkle_Front_0", (-0.5, fy + 0.12), 28),
            sparkle("Sprinkle_Front_1", (0.55, fy - 0.05), 28),
        ]},
    ]}


# ---------------------------------------------------------------- the rig
def ref(path, kind):
    return {"path": "Character/" + path, "type": kind}


def skeleton_object(name, data, order, pos=(0, 0), active=True, children=None, skin=""):
    fields = {"skeletonDataAsset": "Spine/princess/%s_SkeletonData" % data, "sortingOrder": order}
    if skin:
        fields["initialSkinName"] = skin
    o = {"name": name, "active": active, "position": [pos[0], pos[1], 0],
         "components": [{"type": "SkeletonAnimation", "fields": fields}]}
    if children:
        o["children"] = children
    return o


def character_template():
    fields = {
        "atalsCommonPrincess": "Common/Princess/Atlas/princess_common",
        "atalsMakeupPrincess": "Common/Princess/Atlas/princess_makeup",
        "spineBody": ref("Body", "SkeletonAnimation"),
        "spineEye": ref("Face/Eye", "SkeletonAnimation"),
        "spineArm": ref("Arm", "SkeletonAnimation"),
        "spineMouth": ref("Face/Mouth", "SkeletonAnimation"),
        "spineWing": ref("Wing", "SkeletonAnimation"),
        "spineHairAcc": ref("HairAcc", "SkeletonAnimation"),
    }
    face_children = [skeleton_object("Eye", "eye", 21, skin="white"),
                     skeleton_object("Mouth", "mouth", 21, skin="white")]
    for field, obj, ending, _, _, pos, scratch in FACE_SPRITES:
        fields[field] = ref("Face/" + obj, "SpriteRenderer")
        o = {"name": obj, "position": [pos[0], pos[1], 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": RACE_FOLDER + "/princess_white_" + ending,
                                                  "sortingOrder": 23}}]}
        if scratch:
            o["children"] = [{"name": scratch, "components": [
                {"type": "Scratch", "fields": {"sketchTexture": RACE_FOLDER + "/princess_white_" + ending,
                                               "brushTexture": HAIR_FOLDER + "/brush", "brushRadius": 6,
                                               "sketchOrder": 24}}],
                "children": [{"name": "Layer", "components": [{"type": "SpriteRenderer"}]}]}]
        face_children.append(o)
    hairs = []
    for k in range(12):
        hairs.append({"template": "Prefabs/" + hair_name(k), "name": hair_name(k), "active": k == 0})
    fields.update({
        "attachHair": ref("AttachHair", "GameObject"),
        "hairs": [ref("AttachHair/" + hair_name(k), "GameObject") for k in range(12)],
        "spriteHairBand": ref("HairBand", "SpriteRenderer"),
        "face": ref("Face", "GameObject"),
        "teaCupName": "free_0",
    })
    return {"name": "Character", "components": [
        {"type": "SortingGroup", "fields": {"sortingOrder": 10}},
        {"type": "Character", "fields": fields}], "children": [
        skeleton_object("Wing", "wing", 1, (0, 0.4), active=False, skin="free_0"),
        skeleton_object("Body", "body", 10, skin="white"),
        skeleton_object("Arm", "arm", 30, skin="white"),
        {"name": "Face", "position": [0, 1.9, 0], "children": face_children},
        {"name": "AttachHair", "position": [0, 1.9, 0], "children": hairs},
        # The hair salon's drop target for a hair style, over the head.
        {"name": "HairBoxCollider", "position": [0, 2.2, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [2.6, 2.4], "isTrigger": True}}]},
        {"name": "HairBand", "active": False, "position": [0, 2.75, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": HAIR_FOLDER + "/hair_band", "sortingOrder": 29}}]},
        skeleton_object("HairAcc", "hair_acc", 29, (0, 2.95), active=False, skin="free_0", children=[
            {"name": "Jewel", "position": [0, 0.05, 0], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": HAIR_FOLDER + "/sprinkle", "sortingOrder": 30,
                                                      "color": "#ff4f8f"}}]}]),
    ]}


def demo_scene():
    """Demo_Princess: the three races in the basic dress and a random look; a tap
    on the fourth draws a new look."""
    xs = [-4.8, -1.6, 1.6, 4.8]
    names = ["White", "Asian", "Black", "Random"]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": "#f3e6f7"}},
            {"type": "CameraAutoAspect", "fields": {"isRefreshPerUpdate": True}}]},
        {"name": "Director", "components": [{"type": "PrincessDemo", "fields": {
            "races": [{"path": n, "type": "Character"} for n in names[:3]],
            "randomLook": {"path": "Random", "type": "Character"}}}]},
    ]
    for x, name in zip(xs, names):
        objects.append({"template": "Prefabs/Character", "name": name, "position": [x, -0.35, 0], "scale": 0.95})
    objects.append({"name": "RerollArea", "position": [xs[3], 0, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [3, 6.6]}},
        {"type": "UserInput", "fields": {"useClick": True, "useDrag": False, "colliderType": "Box",
                                         "touchCollider": {"path": "RerollArea", "type": "BoxCollider2D"},
                                         "onPress": [{"target": "Director", "type": "PrincessDemo",
                                                      "method": "Reroll"}]}}]})
    return {"objects": objects}


# Pieces of one kind share a slot's picture in skelgen's output; each item gets
# its own colour so looks tell apart on screen.
PIECE_HUES = [("dress_", 0.0), ("top_", 0.3), ("bottom_", 0.55), ("shose_", 0.8), ("earring_", 0.12),
              ("necklace_", 0.16), ("item_", 0.45), ("makeup_lens_", 0.6), ("preparation_teacup_", 0.05)]


def recolour_pieces():
    import re
    for layer in ["body", "arm", "eye"]:
        folder = os.path.join(RES, "Spine/princess/%s_images" % layer)
        for fname in sorted(os.listdir(folder)):
            if not fname.endswith(".sprite.json"):
                continue
            name = fname[:-len(".sprite.json")]
            m = re.search(r"(free|pay)_(\d)", name)
            kind = next((h for prefix, h in PIECE_HUES if name.startswith(prefix)), None)
            if not m or kind is None or name.startswith("dress_basic"):
                continue
            idx = int(m.group(2)) + (0 if m.group(1) == "free" else 3)
            path = os.path.join(folder, fname)
            with open(path, encoding="utf-8") as f:
                recipe = json.load(f)
            recipe["fill"] = hue(idx, ITEMS, 0.5, 0.95, kind)
            write_json(path, recipe)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    att = outfit_attachments()
    body_att = {s: n for s, n in att.items() if s not in ARM_SLOTS}
    arm_att = {s: n for s, n in att.items() if s in ARM_SLOTS}
    descriptions = {"princess_body": body_description(body_att), "princess_arm": arm_description(arm_att),
                    "princess_eye": eye_description(), "princess_mouth": mouth_description(),
                    "princess_wing": wing_description(), "princess_hair_acc": hair_acc_description()}
    for name, doc in descriptions.items():
        write_json(os.path.join(DESC, name + ".json"), doc)
    for name, recipe in race_sprites().items():
        write_json(os.path.join(RES, RACE_FOLDER, name + ".sprite.json"), recipe)
    for name, recipe in makeup_sprites().items():
        write_json(os.path.join(RES, MAKEUP_FOLDER, name + ".sprite.json"), recipe)
    hair = hair_sprites()
    hair["hair_band"] = {"shape": "rounded", "size": [180, 24], "fill": "#ff7fb0", "radius": 10}
    for name, recipe in hair.items():
        write_json(os.path.join(RES, HAIR_FOLDER, name + ".sprite.json"), recipe)
    write_json(os.path.join(RES, "Common/Princess/Atlas/princess_common.atlas.json"), {"folder": RACE_FOLDER})
    write_json(os.path.join(RES, "Common/Princess/Atlas/princess_makeup.atlas.json"), {"folder": MAKEUP_FOLDER})
    for k in range(12):
        write_json(os.path.join(RES, "Prefabs", hair_name(k) + ".prefab.json"), hair_template(k))
    write_json(os.path.join(RES, "Prefabs", "Character.prefab.json"), character_template())
    write_json(os.path.join(REPO, "assets", "Scenes", "Demo_Princess.json"), demo_scene())
    if args.skelgen:
        for name in descriptions:
            subprocess.run([args.skelgen, os.path.join(DESC, name + ".json"), RES], check=True)
        recolour_pieces()
    else:
        print("descriptions written; run again with --skelgen to write the skeleton data", file=sys.stderr)


if __name__ == "__main__":
    main()
