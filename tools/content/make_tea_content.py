#!/usr/bin/env python3
"""Writes the afternoon tea's content: the message cut scene
"11.QV_AfternoonTea_OP" (the humming princess as a skeleton with one skin per
race, the companion, the message popup whose body carries the chat skeleton with
the two profile pictures), the tea scene "11.QV_AfternoonTea" (the tea garden,
the princess from "Prefabs/Character" under the scene root and the scene's two
stages), their sprites under Resources/AfternoonTea/, the two sound sheets with
their clips, and the descriptions of the two cut-scene skeletons
(tools/skelgen/descriptions/tea_message_*.json).

    tools/content/make_tea_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeletons' data is written too."""
import argparse
import json
import os
import subprocess

from minigame_content import (burst_effect, check_root, ending_objects, pattern_sounds, sound_sheet, stage_fields,
                              sticker_parts, write)

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
P = "AfternoonTea/"
OPENING = "11.QV_AfternoonTea_OP"
TEA = "11.QV_AfternoonTea"
SPINE = "Spine/game06_afternoontea/01_cutscene/"
RACES = ["white", "asian", "black"]
SKIN_TONE = {"white": "#f8dcc8", "asian": "#eecb9e", "black": "#8a5a3c"}
HAIR = {"white": "#f2c14e", "asian": "#2a1a1a", "black": "#3a2418"}
# The chat: the first "profile_friend_on" brings the friend's picture, the
# second the princess's own; the message sounds follow 2 s and 2.5 s later.
MESSAGE_SECONDS = 6.5
FRIEND_ON = [0.8, 3.4]


def recipe(path, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=100), compact=True)


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def renderer(sprite, order, **extra):
    return comp("SpriteRenderer", sprite=sprite, sortingOrder=order, **extra)


# ---------------------------------------------------------------- sprites
def sprites():
    # The princess's room in the afternoon: the wall, a window, a sofa.
    recipe(P + "op_wall", shape="rectangle", size=[1700, 900], fill="#fde7d2")
    recipe(P + "op_floor", shape="rectangle", size=[1700, 260], fill="#e9c9a4")
    recipe(P + "op_window", shape="rounded", size=[360, 300], fill="#bfe6ff", outline="#ffffff", outlineWidth=14,
           radius=30)
    recipe(P + "op_sofa", shape="rounded", size=[620, 200], fill="#f4a9c0", outline="#d77896", outlineWidth=6,
           radius=60)
    recipe(P + "op_note", shape="heart", size=[50, 46], fill="#ff8fb1", outline="#ffffff", outlineWidth=3)
    recipe(P + "message_dim", shape="rectangle", size=[64, 64], fill="#000000")
    recipe(P + "message_phone", shape="rounded", size=[460, 620], fill="#ffffff", outline="#8a6a9a",
           outlineWidth=14, radius=50)
    recipe(P + "message_title", shape="rounded", size=[400, 60], fill="#ffd3e3", radius=20, label="Messages")
    # The tea garden: grass, a hedge, the pavilion and the table.
    recipe(P + "tea_sky", shape="rectangle", size=[1700, 900], fill="#d8f1ff")
    recipe(P + "tea_grass", shape="rectangle", size=[1700, 330], fill="#bfe3a8")
    recipe(P + "tea_hedge", shape="rounded", size=[1700, 160], fill="#8cc772", outline="#6aa655", outlineWidth=6,
           radius=70)
    recipe(P + "tea_pavilion", shape="rounded", size=[760, 460], fill="#fff7fb", outline="#e9b4cf", outlineWidth=8,
           radius=80)
    recipe(P + "tea_table", shape="ellipse", size=[560, 150], fill="#ffffff", outline="#e7c2d6", outlineWidth=6)


# ---------------------------------------------------------------- skeletons
def princess_description():
    """The cut scene's princess: a plain doll with a skin per race and her phone."""
    anims = {
        "idle_01": {"duration": 1.2, "motions": [{"kind": "sway", "bone": "head", "amount": 6},
                                                 {"kind": "bob", "bone": "body", "amount": 0.05}]},
        "cellphone": {"duration": 1.6, "motions": [{"kind": "sway", "bone": "arm_r", "amount": 30},
                                                   {"kind": "pulse", "bone": "phone", "amount": 0.3}]},
        "talk": {"duration": 2.6, "motions": [{"kind": "bob", "bone": "head", "amount": 0.05},
                                              {"kind": "sway", "bone": "arm_l", "amount": 20}]},
        "idle_02": {"duration": 1.0, "motions": [{"kind": "sway", "bone": "body", "amount": 4}]},
    }
    return {
        "name": SPINE + "princess",
        "images": SPINE + "princess_images",
        "labels": False,
        "bones": ["root", "body root 0 0.9", "head body 0 1.25", "arm_r body 0.45 0.55 -20",
                  "arm_l body -0.45 0.55 20", "phone arm_r 0.1 -0.75"],
        "slots": [
            {"name": "hair_back", "bone": "head", "size": [1.15, 1.3], "at": [0, -0.1], "shape": "ellipse",
             "color": HAIR["white"]},
            {"name": "dress", "bone": "body", "size": [1.5, 1.8], "at": [0, -0.1], "shape": "rounded",
             "color": "#c9a7f0"},
            {"name": "arm_l", "bone": "arm_l", "size": [0.22, 0.8], "at": [0, -0.35], "shape": "rounded",
             "color": SKIN_TONE["white"]},
            {"name": "arm_r", "bone": "arm_r", "size": [0.22, 0.8], "at": [0, -0.35], "shape": "rounded",
             "color": SKIN_TONE["white"]},
            {"name": "phone", "bone": "phone", "size": [0.22, 0.36], "shape": "rounded", "color": "#5a4a7a"},
            {"name": "face", "bone": "head", "size": [0.9, 0.95], "shape": "ellipse", "color": SKIN_TONE["white"]},
            {"name": "eyes", "bone": "head", "size": [0.5, 0.14], "at": [0, 0.05], "shape": "rounded",
             "color": "#4a2a3a"},
            {"name": "tiara", "bone": "head", "size": [0.5, 0.3], "at": [0, 0.6], "shape": "star",
             "color": "#ffd84a"},
        ],
        "skins": {r: {"face": SKIN_TONE[r], "arm_l": SKIN_TONE[r], "arm_r": SKIN_TONE[r], "hair_back": HAIR[r]}
                  for r in RACES},
        "animations": anims,
    }


def chat_description():
    """The chat on the phone: two profile pictures and the message bubbles."""
    events = [{"time": t, "name": "profile_friend_on"} for t in FRIEND_ON]
    return {
        "name": SPINE + "message",
        "images": SPINE + "message_images",
        "labels": False,
        "bones": ["root", "friend root -1.2 1.2", "myself root 1.2 -0.4", "bubbles root 0 0"],
        "slots": [
            {"name": "popup_profile_friend", "bone": "friend", "size": [0.8, 0.8], "shape": "circle",
             "color": "#dddddd", "attachments": ["popup_profile_friend_" + r for r in RACES], "show": ""},
            {"name": "popup_profile_myself", "bone": "myself", "size": [0.8, 0.8], "shape": "circle",
             "color": "#dddddd", "attachments": ["popup_profile_myself_" + r for r in RACES], "show": ""},
            {"name": "bubble_friend_0", "bone": "friend", "size": [2.0, 0.55], "at": [1.55, 0], "shape": "rounded",
             "color": "#ffe0ec", "show": ""},
            {"name": "bubble_friend_1", "bone": "friend", "size": [1.6, 0.55], "at": [1.35, -0.7],
             "shape": "rounded", "color": "#ffe0ec", "show": ""},
            {"name": "bubble_myself_0", "bone": "myself", "size": [2.0, 0.55], "at": [-1.55, 0], "shape": "rounded",
             "color": "#d9f2c8", "show": ""},
            {"name": "bubble_myself_1", "bone": "myself", "size": [1.4, 0.55], "at": [-1.45, -0.7],
             "shape": "rounded", "color": "#d9f2c8", "show": ""},
        ],
        "animations": {"message": {"duration": MESSAGE_SECONDS,
                                   "motions": [{"kind": "bob", "bone": "bubbles", "amount": 0.02}],
                                   "events": events}},
    }


def chat_timelines(data):
    """The bubbles come up one after another while the chat plays."""
    shown = {"bubble_friend_0": FRIEND_ON[0] + 0.4, "bubble_friend_1": FRIEND_ON[0] + 2.0,
             "bubble_myself_0": FRIEND_ON[1] + 2.0, "bubble_myself_1": FRIEND_ON[1] + 2.5}
    data["animations"]["message"]["slots"] = {
        slot: {"attachment": [{"time": 0, "name": ""}, {"time": t, "name": slot}]} for slot, t in shown.items()}
    return data


def profile_pictures():
    """Each profile picture is a face in its race's skin tone."""
    for who in ["friend", "myself"]:
        for r in RACES:
            write("Resources/%smessage_images/popup_profile_%s_%s.sprite.json" % (SPINE, who, r),
                  {"shape": "circle", "size": [80, 80], "fill": SKIN_TONE[r], "outline": HAIR[r],
                   "outlineWidth": 10, "pixelsPerUnit": 100}, compact=True)


DESCRIPTIONS = {"tea_message_princess": (princess_description, None),
                "tea_message_chat": (chat_description, chat_timelines)}


# ---------------------------------------------------------------- sounds
# key: (channel, file name, notes as (frequency, seconds) or None for a clip
# another content writes). Narrations last as long as their lines would.
OPENING_SOUNDS = {
    "bgm_tea_01": ("Bgm", "bgm_tea_01", [(587, 0.4), (659, 0.4), (784, 0.6), (659, 0.4), (587, 0.4), (523, 0.8)]),
    "tea_1_princess_humming": ("Effect", "tea_1_princess_humming", [(523, 0.3), (587, 0.3), (659, 0.5),
                                                                    (587, 0.4)]),
    "tea_1_tuffaloo_joy": ("Effect", "tea_1_tuffaloo_joy", [(880, 0.12), (1047, 0.25)]),
    "tea_1_princess_surprise": ("Effect", "tea_1_princess_surprise", [(659, 0.08), (988, 0.22)]),
    "tea_1_phone_alarm": ("Effect", "tea_1_phone_alarm", [(1319, 0.1), (1568, 0.1), (1319, 0.1), (1568, 0.1)]),
    "eff_object_appear_02": ("Effect", "eff_object_appear_02", None),
    "tea_1_message_alarm": ("Effect", "tea_1_message_alarm", [(1760, 0.08), (2093, 0.15)]),
    "tea_1_message_select": ("Effect", "tea_1_message_select", [(1175, 0.06)]),
    "tea_1_writer_alarm": ("Effect", "tea_1_writer_alarm", [(988, 0.06), (988, 0.06)]),
    "tea_1_send_message": ("Effect", "tea_1_send_message", [(1397, 0.08), (1865, 0.12)]),
    "eff_object_disappear_02": ("Effect", "eff_object_disappear_02", None),
    "tea_1_princess_joy_01": ("Effect", "tea_1_princess_joy_01", [(784, 0.15), (988, 0.3)]),
    "narr_princess_49": ("Narration", "narr_princess_49", [(440, 0.5), (494, 0.6), (523, 0.5), (587, 0.5),
                                                           (523, 0.5)]),
    "tea_1_princess_joy_02": ("Effect", "tea_1_princess_joy_02", [(988, 0.15), (1175, 0.35)]),
    "narr_princess_50": ("Narration", "narr_princess_50", [(523, 0.6), (587, 0.5), (659, 0.6), (587, 0.5),
                                                           (698, 0.8)]),
}


def sheet(scene, sounds):
    sound_sheet(scene, "tea", sounds)


# ---------------------------------------------------------------- shared scene parts
def camera(colour):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [comp("Camera", orthographicSize=3.6, backgroundColor=colour),
                           comp("CameraAutoAspect", isRefreshPerUpdate=True)]}


def canvas():
    back = {"name": "Back", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [80, -60], "sizeDelta": [110, 80]}},
        comp("Image", color="#ffe0ef"),
        comp("CustomUIButton", scaleTarget={"path": "Canvas/Back", "type": "Image"}),
        {"type": "BackKey"}],
        "children": [{"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [110, 80]}},
            comp("Text", text="Back", fontSize=26, alignment="MiddleCenter", color="#a02a6a", raycastTarget=False)]}]}
    return {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=50),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=1)], "children": [back]}


def director(kind, scene, stages, root=None):
    fields = {"backButton": {"path": "Canvas/Back", "type": "CustomUIButton"},
              "soundSourceData": "Sound/Sheets/" + scene, "stages": stages, "currentStage": 0}
    if root:
        fields["sceneRoot"] = root
    return {"name": "Scene", "components": [comp(kind, **fields)]}


# ---------------------------------------------------------------- the opening
def opening():
    popup = {"name": "Popup", "active": False, "components": [
        comp("GamePopup", back={"path": "Stage_0/Popup/Dim", "type": "SpriteRenderer"},
             popupBack="Stage_0/Popup/PopupBack")], "children": [
        {"name": "Dim", "scale": [30, 16, 1], "components": [renderer(P + "message_dim", 60, color="#00000000")]},
        # The popup body: the phone, and on it the chat skeleton.
        {"name": "PopupBack", "position": [0, 0, 0], "components": [
            comp("SkeletonAnimation", skeletonDataAsset=SPINE + "message_SkeletonData", sortingOrder=63)],
         "children": [
             {"name": "Phone", "position": [0, 0, 0], "components": [renderer(P + "message_phone", 61)]},
             {"name": "Title", "position": [0, 2.5, 0], "components": [renderer(P + "message_title", 62)]}]}]}
    stage = {"name": "Stage_0", "active": False, "components": [
        comp("AfternoonTeaOpeningScene_Stage_0", character={"path": "Stage_0/Princess", "type": "SkeletonAnimation"},
             tuffaloo={"path": "Stage_0/Tuffaloo", "type": "Tuffaloo"})], "children": [
        {"name": "Princess", "position": [-1.6, -3.0, 0], "scale": [1.5, 1.5, 1], "components": [
            comp("SkeletonAnimation", skeletonDataAsset=SPINE + "princess_SkeletonData", sortingOrder=10)]},
        {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [2.4, -2.2, 0]},
        # Over the companion (order 50).
        popup]}
    notes = [{"name": "Note_%d" % i, "position": [x, y, 0], "components": [renderer(P + "op_note", -4)]}
             for i, (x, y) in enumerate([(-2.8, 1.6), (-0.6, 2.0), (1.0, 1.3)])]
    objects = [
        camera("#fde7d2"),
        {"name": "Background", "components": [renderer(P + "op_wall", -10)], "children": notes + [
            {"name": "Floor", "position": [0, -3.0, 0], "components": [renderer(P + "op_floor", -9)]},
            {"name": "Window", "position": [-4.2, 1.2, 0], "components": [renderer(P + "op_window", -8)]},
            {"name": "Sofa", "position": [0.2, -1.9, 0], "components": [renderer(P + "op_sofa", -7)]}]},
        stage,
        canvas(),
        # The director comes last: the skeletons and the popup are awake when it
        # starts the stage.
        director("AfternoonTeaOpeningScene", OPENING, ["Stage_0"]),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write("Scenes/" + OPENING + ".json", {"objects": objects})



# ---------------------------------------------------------------- the preparation (stage 0)
ATLAS_DIR = P + "Atlas/preparation"
ATLAS = ATLAS_DIR  # the folder atlas of the preparation's items
PREP_SPINE = "Spine/game06_afternoontea/02_preparation/"
ITEMS = 6
PRICES = [0, 0, 0, 5, 5, 7]  # scene prices (5 and 7 cost 2 and 4 hearts)
ITEM_COLOURS = ["#ffffff", "#ffb3cf", "#c9a6ff", "#9fd8ff", "#ffe08a", "#a8f0b0"]
N_EFFECTS = 16


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def atlas_recipe(name, **fields):
    write("Resources/%s/%s.sprite.json" % (ATLAS_DIR, name), dict(fields, pixelsPerUnit=100), compact=True)


def prep_sprites():
    for i in range(ITEMS):
        c, it = ITEM_COLOURS[i], item(i)
        # Teapot index 5 is the widest, as its wider shadow and lower seat say.
        atlas_recipe("preparation_teapot_" + it, shape="rounded", size=[190 if i == 5 else 160, 130], fill=c,
                     outline="#b58aa5", outlineWidth=6, radius=50)
        atlas_recipe("preparation_teapot_%s_lid" % it, shape="ellipse", size=[110, 40], fill=c, outline="#b58aa5",
                     outlineWidth=5)
        atlas_recipe("preparation_teacup_holder_" + it, shape="ellipse", size=[170, 44], fill=c, outline="#b58aa5",
                     outlineWidth=4)
        atlas_recipe("preparation_teacup_back_" + it, shape="rounded", size=[120, 90], fill=c, outline="#b58aa5",
                     outlineWidth=5, radius=40)
        atlas_recipe("preparation_teacup_front_" + it, shape="rounded", size=[100, 40], fill="#ffffffa0", radius=16)
        atlas_recipe("preparation_teacup_prop_" + it, shape="star" if i % 2 else "heart", size=[60, 56],
                     fill=ITEM_COLOURS[(i + 2) % ITEMS], outline="#ff7ab0", outlineWidth=4)
        atlas_recipe("preparation_dessert_tray_" + it, shape="ellipse", size=[300, 50], fill=c, outline="#b58aa5",
                     outlineWidth=5)
        atlas_recipe("preparation_dessert_icon_" + it, shape="circle" if i % 2 else "rounded", size=[80, 70],
                     fill=ITEM_COLOURS[(i + 3) % ITEMS], outline="#a0506a", outlineWidth=5, radius=20)
        atlas_recipe("preparation_guide_dessert_" + it, shape="circle" if i % 2 else "rounded", size=[80, 70],
                     fill="#ffffff40", outline="#ff7ab0", outlineWidth=4, radius=20)
    atlas_recipe("preparation_dessert_tray_bar_under", shape="rectangle", size=[16, 110], fill="#d8b46a")
    atlas_recipe("preparation_dessert_tray_bar_top", shape="circle", size=[30, 30], fill="#d8b46a")
    atlas_recipe("preparation_tealeaves_jar", shape="rounded", size=[90, 110], fill="#c8e6c0", outline="#6aa655",
                 outlineWidth=5, radius=24)
    write("Resources/" + ATLAS + ".atlas.json", {"folder": ATLAS_DIR})
    recipe(P + "prep_table", shape="ellipse", size=[1100, 300], fill="#ffffff", outline="#e7c2d6", outlineWidth=8)
    recipe(P + "prep_guide_teapot", shape="rounded", size=[170, 140], fill="#ffffff40", outline="#ff7ab0",
           outlineWidth=5, radius=50)
    recipe(P + "prep_guide_cup", shape="ellipse", size=[170, 110], fill="#ffffff40", outline="#ff7ab0", outlineWidth=5)
    recipe(P + "prep_guide_prop", shape="star", size=[70, 66], fill="#ffffff40", outline="#ff7ab0", outlineWidth=4)
    recipe(P + "prep_guide_tray", shape="rounded", size=[320, 170], fill="#ffffff40", outline="#ff7ab0",
           outlineWidth=5, radius=40)
    recipe(P + "prep_shadow", shape="ellipse", size=[170, 36], fill="#00000030")
    recipe(P + "prep_lid_shadow", shape="ellipse", size=[110, 26], fill="#00000030")
    recipe(P + "prep_cup_tea", shape="rectangle", size=[100, 10], fill="#c8824a")


def prep_descriptions():
    """The preparation's skeletons: the desserts (a skin each), the leaves'
    carrier and the leaves, the hot-water bottle and the tray's glow."""
    def one_slot(name, slot, size, shape, colour, anims, skins=None, bones=None):
        desc = {"name": PREP_SPINE + name, "images": PREP_SPINE + name + "_images", "labels": False,
                "bones": bones or ["root", "body root 0 0"],
                "slots": slot if isinstance(slot, list) else
                [{"name": slot, "bone": "body", "size": size, "shape": shape, "color": colour}],
                "animations": anims}
        if skins:
            desc["skins"] = skins
        return desc
    dessert = one_slot("preparation_dessert", "dessert", [0.8, 0.7], "rounded", "#ffffff",
                       {"move": {"duration": 0.5, "motions": [{"kind": "pulse", "bone": "body", "amount": 0.2}]},
                        "in": {"duration": 0.6, "motions": [{"kind": "sway", "bone": "body", "amount": 20}]},
                        "idle": {"duration": 0.6, "motions": [{"kind": "still", "bone": "body"}]}},
                       {item(i): {"dessert": ITEM_COLOURS[(i + 3) % ITEMS]} for i in range(ITEMS)})
    spoon = one_slot("preparation_spoon", "spoon", [0.3, 1.0], "rounded", "#d0d0d8",
                     {"in": {"duration": 1.4, "motions": [{"kind": "sway", "bone": "body", "amount": 35}]},
                      "idle": {"duration": 0.6, "motions": [{"kind": "bob", "bone": "body", "amount": 0.1}]}})
    leaves = one_slot("preparation_tealeaves", "leaves", [0.5, 0.35], "ellipse", "#6aa655",
                      {"in": {"duration": 1.4, "motions": [{"kind": "scale", "bone": "body", "from": 1, "to": 0.2}]},
                       "idle": {"duration": 0.6, "motions": [{"kind": "still", "bone": "body"}]}},
                      {item(i): {"leaves": c} for i, c in
                       enumerate(["#6aa655", "#a0522d", "#3d7a3a", "#c9a227", "#b04a6a", "#7a5a3a"])})
    bottle = one_slot("preparation_bottle", "bottle", [0.7, 1.3], "rounded", "#bfe6ff",
                      {"pour": {"duration": 1.6, "motions": [{"kind": "sway", "bone": "body", "amount": 40}]}})
    halo = one_slot("preparation_halo", "halo", [4.0, 3.0], "star", "#fff3a0",
                    {"halo": {"duration": 1.2, "motions": [{"kind": "pulse", "bone": "body", "amount": 0.1}]}})
    return {"tea_preparation_dessert": dessert, "tea_preparation_spoon": spoon, "tea_preparation_leaves": leaves,
            "tea_preparation_bottle": bottle, "tea_preparation_halo": halo}


def box(size, offset=None):
    f = {"size": size}
    if offset:
        f["offset"] = offset
    return comp("BoxCollider2D", **f)


def user_input(kind, path):
    return comp(kind, useDrag=True, colliderType="Box", boundraryScreen=False,
                touchCollider={"path": path, "type": "BoxCollider2D"})


def sprite_obj(name, sprite, order, pos=(0, 0), active=True, scale=None, extra=None, children=None):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": [renderer(sprite, order)] + (extra or [])}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = children
    return o


def spine_obj(name, data, order, pos=(0, 0), active=True, skin=None, extra=None, children=None):
    f = {"skeletonDataAsset": data + "_SkeletonData", "sortingOrder": order}
    if skin:
        f["initialSkinName"] = skin
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": [comp("SkeletonAnimation", **f)] + (extra or [])}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


EFFECT_COLOURS = ["#ffffff", "#ffe07a", "#ff9ac8", "#c79aff", "#9ad8ff", "#a8f0b0"]


def effect(i):
    """particleList entry i; the big ones wait where the stage ends (4 and 15 at
    the table)."""
    big = i in (4, 15)
    return burst_effect("Effect_%02d" % i, EFFECT_COLOURS[i % len(EFFECT_COLOURS)], big, (0, -0.6 if big else 0, 0))


def sticker(path, name, index, stage, kind, look, price):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": price, "angleUpper": 0, "gameStage": stage}
    # The picture is the first child: the stage keeps its scale for the way back.
    return {"name": name, "components": [box([1.0, 1.0]), user_input("UserInput", me),
                                         comp("Hair_Shape_Sticker", **fields)],
            "children": [look] + sticker_parts()}


def bar(panel_path, b, stage, kind, look_of, count=ITEMS, prices=PRICES):
    bar_path = panel_path + "/Bar_%d" % b
    sets = []
    for s, (lo, hi) in enumerate([(0, min(5, count)), (min(5, count), count)]):
        set_path = bar_path + "/Set%d" % s
        stickers = [sticker(set_path, "Sticker_%d" % (k - lo), k, stage, kind, look_of(k), prices[k])
                    for k in range(lo, hi)]
        sets.append({"name": "Set%d" % s,
                     "components": [comp("StickerSet", index=s, gap=1.06,
                                         stickers=[set_path + "/" + c["name"] for c in stickers])],
                     "children": stickers})
    return {"name": "Bar_%d" % b, "active": False,
            "components": [renderer("Demo/Stickers/BarVertical", 30), box([1.2, 7.2]),
                           user_input("UserInput", bar_path),
                           comp("StickerBar", sets=[bar_path + "/Set0", bar_path + "/Set1"], isVertical=True,
                                startPos=1.59, dragSound="eff_sticker_drag")],
            "children": sets}


def panel(stage, bars):
    path = stage + "/StickerBarParent"
    made = [bar(path, b, stage, kind, look, *rest) for b, (kind, look, *rest) in enumerate(bars)]
    return {"name": "StickerBarParent",
            "components": [box([1.2, 7.2]),
                           comp("SpriteAdjustment", collider={"path": path, "type": "BoxCollider2D"},
                                _ePreset="MiddleRight", offset=[1.7, 0], updateAnchor=True),
                           comp("StickerBarParent", items=[], stickerBar=[path + "/" + m["name"] for m in made])],
            "children": made}


def icon(sprite, scale, children=None):
    o = {"name": "Sprite", "scale": [scale, scale, 1], "components": [renderer(ATLAS + "/" + sprite, 42)]}
    if children:
        o["children"] = children
    return o


def sub(n, sprite, pos, order, scale=None):
    o = {"name": "Sprite (%d)" % n, "position": [pos[0], pos[1], 0],
         "components": [renderer(ATLAS + "/" + sprite, order)]}
    if scale:
        o["scale"] = scale
    return o


def prep_bars():
    def teapot(k):
        return icon("preparation_teapot_" + item(k), 0.5,
                    [sub(1, "preparation_teapot_%s_lid" % item(k), (0, 0.72), 43)])

    def leaves(k):
        return icon("preparation_tealeaves_jar", 0.7, [spine_obj("Sprite (1)", PREP_SPINE + "preparation_tealeaves", 43,
                                                                  (0, 0.1), skin=item(k))])

    def cup(k):
        it = item(k)
        return icon("preparation_teacup_holder_" + it, 0.5, [sub(1, "preparation_teacup_back_" + it, (0, 0.45), 43),
                                                             sub(2, "preparation_teacup_front_" + it, (0, 0.3), 44)])

    def prop(k):
        return icon("preparation_teacup_prop_" + item(k), 0.9)

    def tray(k):
        it = item(k)
        return icon("preparation_dessert_tray_" + it, 0.3, [sub(1, "preparation_dessert_tray_bar_under", (0, 0.55), 43),
                                                            sub(2, "preparation_dessert_tray_" + it, (0, 1.1), 44,
                                                                [0.7, 0.7, 1]),
                                                            sub(3, "preparation_dessert_tray_bar_top", (0, 1.35), 45)])

    def dessert(k):
        return icon("preparation_dessert_icon_" + item(k), 0.9)
    return [("AfternoonTeapot", teapot), ("AfternoonTeaLeave", leaves), ("AfternoonTeaCup", cup),
            ("AfternoonTeaProp", prop), ("AfternoonTeaTray", tray), ("AfternoonTeaDesert", dessert)]


# Where things stand on the preparation table (world units).
TEAPOT_AT = (-0.4, -0.6)
CUPS_AT = (-0.2, -1.3)
CUP_X = 1.9
TRAY_AT = (-0.2, -1.6)
DESSERT_AT = [(-0.6, 0.3), (0.6, 0.3), (-0.35, 1.35), (0.35, 1.35)]


def cup_obj(i):
    pos = (-CUP_X if i == 0 else CUP_X, 0)
    return {"name": str(i), "position": [pos[0], pos[1], 0], "children": [
        sprite_obj("Holder", None, 10, (0, 0), active=False),
        sprite_obj("Cup", None, 11, (0, 0.42), active=False, children=[
            sprite_obj("Front", None, 13, (0, -0.12), active=False),
            # The tea in the cup: its y scale is the fill level (5 when poured).
            sprite_obj("Tea", P + "prep_cup_tea", 12, (0, 0.25), scale=[1, 0, 1])]),
        sprite_obj("Shadow", P + "prep_shadow", 9, (0, -0.2), active=False),
        sprite_obj("Prop", None, 14, (0.25, 0.45), active=False),
        sprite_obj("Guide_%d" % i, P + "prep_guide_cup", 20, (0, 0.3), active=False, extra=[box([1.7, 1.1])]),
        sprite_obj("Guide_%d" % (i + 2), P + "prep_guide_prop", 20, (0.25, 0.45), active=False,
                   extra=[box([0.7, 0.66])])]}


def stage0_objects():
    s = "Stage_0"
    desserts = [{"name": str(i), "position": [x, y, 0], "children": [
        spine_obj("Desert", PREP_SPINE + "preparation_dessert", 17 + (i // 2) * 3, active=False),
        sprite_obj("Guide_%d" % i, ATLAS + "/preparation_guide_dessert_free_0", 25, active=False,
                   extra=[box([0.8, 0.7])])]} for i, (x, y) in enumerate(DESSERT_AT)]
    objects = {"name": "Objects", "children": [
        sprite_obj("Table", P + "prep_table", 1, (0, -1.6)),
        {"name": "Teapot", "position": [TEAPOT_AT[0], TEAPOT_AT[1], 0], "children": [
            sprite_obj("Pot", None, 5, (0, 0), active=False, children=[sprite_obj("Lid", None, 7, (0, 0.72), active=False)]),
            sprite_obj("Guide", P + "prep_guide_teapot", 20, (0, 0.1), active=False, extra=[box([1.7, 1.4])]),
            sprite_obj("PotShadow", P + "prep_shadow", 4, (0, -0.72), active=False),
            sprite_obj("LidShadow", P + "prep_lid_shadow", 4, (1.3, -0.75), active=False)]},
        {"name": "Leave", "children": [
            {"name": "Guide", "active": False, "position": [TEAPOT_AT[0], TEAPOT_AT[1] + 0.4, 0],
             "components": [box([1.4, 1.2])]}]},
        {"name": "Teacup", "position": [CUPS_AT[0], CUPS_AT[1], 0], "children": [cup_obj(0), cup_obj(1)]},
        {"name": "Tray", "position": [TRAY_AT[0], TRAY_AT[1], 0], "children": [
            sprite_obj("Tray", None, 15, (0, 0.2), active=False, children=[
                sprite_obj("Bar", ATLAS + "/preparation_dessert_tray_bar_under", 16, (0, 0.6)),
                sprite_obj("TopTray", None, 18, (0, 1.05), scale=[0.7, 0.7, 1]),
                sprite_obj("Knob", ATLAS + "/preparation_dessert_tray_bar_top", 19, (0, 1.35))]),
            sprite_obj("Guide", P + "prep_guide_tray", 20, (0, 0.6), active=False, extra=[box([3.2, 1.7])]),
            sprite_obj("Shadow", P + "prep_shadow", 14, (0, 0.0), active=False, scale=[1.8, 1, 1]),
            {"name": "Desert", "position": [0, 0, 0], "children": desserts}]}]}
    bottle = spine_obj("Tool_Bottle", PREP_SPINE + "preparation_bottle", 3, (11, -0.4),
                       extra=[box([0.8, 1.4]), user_input("TouchDragObject", s + "/Tool_Bottle")],
                       children=[sprite_obj("Shadow", P + "prep_lid_shadow", 2, (0, -0.7))])
    proxy = {"name": "SelectItem", "position": [-12, 0, 0],
             "components": [renderer(None, 30), box([1.0, 1.0]), user_input("TouchDragObject", s + "/SelectItem")],
             "children": [sprite_obj("Sprite_%d" % k, None, 30 + k, active=False) for k in (1, 2, 3)]}
    proxy_1 = spine_obj("SelectItem_1", PREP_SPINE + "preparation_spoon", 30, (-12, 0),
                        extra=[box([1.0, 1.0]), user_input("TouchDragObject", s + "/SelectItem_1")],
                        children=[spine_obj("Sprite", PREP_SPINE + "preparation_tealeaves", 31, (0, 0.5),
                                            active=False, skin="free_0")])
    halo = spine_obj("Halo", PREP_SPINE + "preparation_halo", 0, (TRAY_AT[0], TRAY_AT[1] + 0.9), active=False)
    return [objects, bottle, proxy, proxy_1, halo, panel(s, prep_bars()),
            check_root((3.7, -4.6)),
            {"name": "Effects", "active": False, "children": [effect(i) for i in range(N_EFFECTS)]}]


def stage0():
    fields = dict(stage_fields("Stage_0", N_EFFECTS, ATLAS), halo={"path": "Stage_0/Halo", "type": "SkeletonAnimation"})
    return {"name": "Stage_0", "active": False, "components": [comp("AfternoonTeaScene_Stage_0", **fields)],
            "children": stage0_objects()}


def tone(*notes):
    return list(notes)


# The preparation's sounds; narrations last as long as their lines would.
TEA_SOUNDS = {
    "bgm_tea_01": ("Bgm", "bgm_tea_01", None),
    "narr_princess_51": ("Narration", "narr_princess_51", [(440, 0.5), (523, 0.6), (494, 0.5), (587, 0.7)]),
    "narr_princess_52": ("Narration", "narr_princess_52", [(523, 0.5), (587, 0.5), (659, 0.6), (587, 0.4),
                                                           (523, 0.6)]),
    "narr_princess_53": ("Narration", "narr_princess_53", [(587, 0.5), (659, 0.5), (698, 0.8)]),
    "narr_princess_54": ("Narration", "narr_princess_54", [(523, 0.4), (659, 0.5), (784, 0.7)]),
    "narr_princess_55": ("Narration", "narr_princess_55", [(659, 0.4), (587, 0.4), (523, 0.8)]),
    "narr_princess_56": ("Narration", "narr_princess_56", [(494, 0.5), (523, 0.5), (587, 0.7)]),
    "narr_princess_57": ("Narration", "narr_princess_57", [(587, 0.4), (698, 0.5), (784, 0.8)]),
    "narr_princess_58": ("Narration", "narr_princess_58", [(784, 0.4), (880, 0.4), (988, 0.9)]),
    "eff_object_disappear_01": ("Effect", "eff_object_disappear_02", None),
    "eff_object_guide_02": ("Effect", "eff_object_guide_02", None),
    "tea_2_jug_stick": ("Effect", "tea_2_jug_stick", [(660, 0.06), (880, 0.12)]),
    "tea_2_jug_lid_open": ("Effect", "tea_2_jug_lid_open", [(523, 0.08), (784, 0.15)]),
    "tea_2_tea_pour": ("Effect", "tea_2_tea_pour", [(300, 0.4), (340, 0.4), (320, 0.6)]),
    "tea_2_water_pour": ("Effect", "tea_2_water_pour", [(260, 0.5), (280, 0.5), (300, 0.6)]),
    "tea_2_jug_lid_close": ("Effect", "tea_2_jug_lid_close", [(784, 0.08), (523, 0.15)]),
    "tea_2_jug_lid_particle": ("Effect", "tea_2_jug_lid_particle", [(1319, 0.08), (1568, 0.2)]),
    "tea_3_flower_stick": ("Effect", "tea_3_flower_stick", [(988, 0.06), (1319, 0.12)]),
    "tea_3_particle": ("Effect", "tea_3_particle", [(1175, 0.1), (1568, 0.25)]),
    "tea_4_tray_stick": ("Effect", "tea_4_tray_stick", [(587, 0.06), (784, 0.14)]),
    "tea_4_cake_stick": ("Effect", "tea_4_cake_stick", [(880, 0.05), (1175, 0.1)]),
    "tea_4_particle": ("Effect", "tea_4_particle", [(1047, 0.1), (1319, 0.1), (1568, 0.3)]),
}


# ---------------------------------------------------------------- the tea party (stage 1)
PARTY_ATLAS = P + "Atlas/party"
CLOTH_ATLAS = P + "Atlas/tablecloth"
PARTY_SPINE = "Spine/game06_afternoontea/03_afternoontea/"
CLOTHS = 6
CLOTH_COLOURS = ["#ffe3ee", "#e3f3ff", "#fff4d6", "#e9ffe3", "#f0e3ff", "#ffe9d6"]
WEAR = ["spoon", "fork", "cup", "plate"]
CHAIR_X = 3.0
TABLE_Y = -0.3
# Where the card's four guides stand on a setting (spoon, fork, cup, plate).
WEAR_AT = [(-1.4, 0.0), (1.4, 0.0), (2.55, 1.12), (0.0, 0.0)]


def party_sprites():
    def party_recipe(folder, name, **fields):
        write("Resources/%s/%s.sprite.json" % (folder, name), dict(fields, pixelsPerUnit=100), compact=True)
    for i in range(CLOTHS):
        it = item(i)
        party_recipe(CLOTH_ATLAS, "afternoontea_tablecloth_icon_" + it, shape="rounded", size=[90, 70],
                     fill=CLOTH_COLOURS[i], outline="#d0a0b8", outlineWidth=5, radius=14)
        party_recipe(PARTY_ATLAS, "afternoontea_popup_back_" + it, shape="rounded", size=[700, 420],
                     fill=CLOTH_COLOURS[i], outline="#d0a0b8", outlineWidth=10, radius=40)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_spoon", shape="rounded", size=[26, 130], fill="#d0d0d8", radius=12)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_fork", shape="rounded", size=[30, 130], fill="#c0c0cc", radius=6)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_cup", shape="circle", size=[60, 60], fill="#ffffff00")
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_plate", shape="circle", size=[200, 200], fill="#ffffff",
                 outline="#d0a0b8", outlineWidth=8)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_shadow", shape="rounded", size=[40, 140], fill="#00000030",
                 radius=14)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_plate_shadow", shape="circle", size=[210, 210], fill="#00000030")
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_guide", shape="rounded", size=[60, 150], fill="#ffffff40",
                 outline="#ff7ab0", outlineWidth=4, radius=20)
    party_recipe(PARTY_ATLAS, "afternoontea_cutlery_plate_guide", shape="circle", size=[200, 200], fill="#ffffff40",
                 outline="#ff7ab0", outlineWidth=5)
    for name in ["afternoontea_cutlery_guide", "afternoontea_cutlery_plate_guide"]:
        pass
    write("Resources/" + PARTY_ATLAS + ".atlas.json", {"folder": PARTY_ATLAS})
    write("Resources/" + CLOTH_ATLAS + ".atlas.json", {"folder": CLOTH_ATLAS})
    # A long table seen from the front: its top reaches up behind the seated
    # princesses (their bodies show only above its back edge).
    recipe(P + "party_table", shape="rounded", size=[760, 170], fill="#ffffff", outline="#e7c2d6", outlineWidth=6,
           radius=30)
    recipe(P + "party_table_leg", shape="rectangle", size=[60, 160], fill="#e7c2d6")
    recipe(P + "party_cloth_guide", shape="rounded", size=[740, 160], fill="#ffffff40", outline="#ff7ab0",
           outlineWidth=5, radius=30)
    recipe(P + "party_cloth_shadow", shape="rounded", size=[740, 30], fill="#00000030", radius=14)
    recipe(P + "party_chair", shape="rounded", size=[110, 180], fill="#f4a9c0", outline="#d77896", outlineWidth=6,
           radius=24)
    recipe(P + "party_mask", shape="rectangle", size=[1400, 600], fill="#ffffff")
    recipe(P + "party_card_mask", shape="rectangle", size=[660, 380], fill="#ffffff")
    recipe(P + "party_wear_plate", shape="ellipse", size=[70, 22], fill="#ffffff", outline="#d0a0b8", outlineWidth=3)
    recipe(P + "party_album", shape="rounded", size=[90, 80], fill="#ffd3e3", outline="#a0506a", outlineWidth=5,
           radius=12, label="Album")


def cloth_description():
    return {"name": PARTY_SPINE + "tablecloth", "images": PARTY_SPINE + "tablecloth_images", "labels": False,
            "bones": ["root", "body root 0 0"],
            "slots": [{"name": "cloth", "bone": "body", "size": [7.4, 1.6], "shape": "rounded", "color": "#ffffff"}],
            "skins": {item(i): {"cloth": CLOTH_COLOURS[i]} for i in range(CLOTHS)},
            "animations": {"spread": {"duration": 0.6, "motions": [{"kind": "scale", "bone": "body", "from": 0.3,
                                                                    "to": 1}]}}}


def masked(o):
    for c in o["components"]:
        if c["type"] == "SpriteRenderer":
            c["fields"]["maskInteraction"] = "VisibleInsideMask"
    return o


def setting(i):
    """One place setting on the card: the four guides, the items and their shadows."""
    a = PARTY_ATLAS + "/"
    sp, fo, cu, pl = WEAR_AT
    guides = [sprite_obj("Guide_%d" % k, a + ("afternoontea_cutlery_plate_guide" if k == 3 else
                                             "afternoontea_cutlery_guide"), 24, WEAR_AT[k],
                         extra=[box([2.0, 2.0] if k == 3 else [0.6, 1.5] if k < 2 else [1.2, 1.2])])
              for k in range(4)]
    items = [masked(sprite_obj("Spoon", a + "afternoontea_cutlery_spoon", 22, sp, active=False)),
             masked(sprite_obj("Fork", a + "afternoontea_cutlery_fork", 22, fo, active=False)),
             masked(sprite_obj("Plate", a + "afternoontea_cutlery_plate", 21, pl, active=False)),
             masked(sprite_obj("Spoon_Shadow", a + "afternoontea_cutlery_shadow", 20, (sp[0] + 0.06, sp[1] - 0.06),
                               active=False)),
             masked(sprite_obj("Fork_Shadow", a + "afternoontea_cutlery_shadow", 20, (fo[0] + 0.06, fo[1] - 0.06),
                               active=False)),
             masked(sprite_obj("TeaCup_Shadow", a + "afternoontea_cutlery_plate_shadow", 20, (cu[0] - 0.1, cu[1] - 0.3),
                               active=False, scale=[0.5, 0.3, 1])),
             masked(sprite_obj("Plate_Shadow", a + "afternoontea_cutlery_plate_shadow", 20, (pl[0] + 0.06, pl[1] - 0.06),
                               active=False))]
    o = {"name": str(i), "position": [9.0 * i, -0.3, 0], "children": guides + items}
    if i == 1:
        o["active"] = False
    return o


def card():
    return {"name": "Popup", "active": False, "components": [
        comp("GamePopup", back={"path": "Stage_1/Popup/Dim", "type": "SpriteRenderer"},
             popupBack="Stage_1/Popup/PopupBack")], "children": [
        {"name": "Dim", "scale": [30, 16, 1], "components": [renderer(P + "message_dim", 18, color="#00000000")]},
        {"name": "PopupBack", "components": [renderer(PARTY_ATLAS + "/afternoontea_popup_back_free_0", 19)],
         "children": [{"name": "Mask", "components": [comp("SpriteMask", sprite=P + "party_card_mask")]},
                      {"name": "Scroll", "children": [setting(0), setting(1)]}]}]}


def photo_tool(stage):
    me = stage + "/TakePicture"
    return {"name": "TakePicture", "layer": 8, "active": False, "components": [comp(
        "TakePicture", cameraFrame=me + "/Camera/CameraFrame", phothoFrame=me + "/PhotoFrame",
        captureCamera={"path": me + "/Camera/CameraFrame/CaptureCamera", "type": "CaptureCamera"},
        button={"path": me + "/Camera/CameraFrame/Button", "type": "UserInput"},
        moveInput={"path": me + "/CameraMoveInput", "type": "UserInput"},
        photo={"path": me + "/PhotoFrame/Photo", "type": "SpriteRenderer"},
        photoMoveTarget=stage + "/AlbumIcon", particleList=[stage + "/Effects/Effect_09", stage + "/Effects/Effect_10"],
        white={"path": me + "/White", "type": "SpriteRenderer"})], "children": [
        {"name": "Camera", "layer": 8, "position": [0, -0.2, 0], "children": [
            {"name": "CameraFrame", "layer": 8, "components": [
                comp("SpriteRenderer", sprite="Common/Photo/Frame", sortingOrder=90),
                comp("BoxCollider2D", size=[4.68, 3], isTrigger=True)], "children": [
                {"name": "CaptureCamera", "layer": 8, "position": [0, 0, -10], "components": [
                    {"type": "Camera", "enabled": False, "fields": {"orthographicSize": 1.5, "cullingMask": -257,
                                                                   "backgroundColor": "#d8f1ff"}},
                    {"type": "CaptureCamera"}]},
                {"name": "Button", "layer": 8, "position": [0, -1.95, 0], "components": [
                    comp("SpriteRenderer", sprite="Common/Photo/Shutter", sortingOrder=95),
                    comp("CircleCollider2D", radius=0.6, isTrigger=True),
                    comp("UserInput", useClick=True, colliderType="Circle")]}]}]},
        {"name": "CameraMoveInput", "layer": 8, "position": [0, -0.2, 0], "components": [
            comp("BoxCollider2D", size=[4.68, 3], isTrigger=True),
            comp("UserInput", useDrag=True, colliderType="Box",
                 touchCollider={"path": me + "/CameraMoveInput", "type": "BoxCollider2D"})]},
        {"name": "PhotoFrame", "layer": 8, "active": False, "components": [
            comp("SpriteRenderer", sprite="Common/Photo/PhotoCard", sortingOrder=96)], "children": [
            {"name": "Photo", "layer": 8, "scale": 0.5, "components": [comp("SpriteRenderer", sortingOrder=97)]}]},
        {"name": "White", "layer": 8, "components": [comp("SpriteRenderer", sprite="Common/Photo/White",
                                                          sortingOrder=98)]}]}


def party_bars():
    def cloth(k):
        return {"name": "Sprite", "scale": [0.9, 0.9, 1],
                "components": [renderer(CLOTH_ATLAS + "/afternoontea_tablecloth_icon_" + item(k), 42)]}

    def wear(k):
        return {"name": "Sprite", "scale": [0.5, 0.5, 1],
                "components": [renderer(PARTY_ATLAS + "/afternoontea_cutlery_" + WEAR[k], 42)]}
    # A place setting needs all four of its items: none of them is sold.
    return [("AfternoonTeaTableCloth", cloth), ("AfternoonTeaTableWear", wear, 4, [0, 0, 0, 0])]


def stage1_objects():
    s = "Stage_1"
    table = {"name": "Table", "position": [0, TABLE_Y, 0], "children": [
        sprite_obj("Top", P + "party_table", 3, (0, 0)),
        sprite_obj("Leg_0", P + "party_table_leg", 2, (-3.0, -1.3)),
        sprite_obj("Leg_1", P + "party_table_leg", 2, (3.0, -1.3)),
        spine_obj("Cloth", PARTY_SPINE + "tablecloth", 4, (0, 0.05), active=False, skin="free_0",
                  children=[sprite_obj("Shadow", P + "party_cloth_shadow", 3, (0, -0.85), active=False)]),
        sprite_obj("Guide", P + "party_cloth_guide", 20, (0, 0.05), active=False, extra=[box([7.4, 1.6])])]}
    wear = {"name": "Wear", "active": False, "children": [
        sprite_obj("Plate_0", P + "party_wear_plate", 6, (-1.7, -0.75)),
        sprite_obj("Plate_1", P + "party_wear_plate", 6, (1.7, -0.75))]}
    chairs = {"name": "Chair", "children": [
        sprite_obj("0", P + "party_chair", 0, (-CHAIR_X, 1.0)),
        sprite_obj("1", P + "party_chair", 0, (CHAIR_X, 1.0)),
        # The seated princesses' bodies show only above the table's edge.
        {"name": "Mask", "position": [0, TABLE_Y + 0.8 + 3.0, 0],
         "components": [comp("SpriteMask", sprite=P + "party_mask")]}]}
    objects = {"name": "Objects", "children": [table, wear, chairs]}
    proxy = {"name": "SelectItem", "position": [-12, 0, 0],
             "components": [renderer(None, 70), box([1.0, 1.0]), user_input("TouchDragObject", s + "/SelectItem")],
             "children": [sprite_obj("Sprite_%d" % k, None, 70 + k, active=False) for k in (1, 2, 3)]}
    proxy_1 = {"name": "SelectItem_1", "position": [-12, 0, 0],
               "components": [box([1.2, 1.0]), user_input("TouchDragObject", s + "/SelectItem_1")]}
    companion = {"name": "TuffalooRoot", "children": [
        {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [0, 1.9, 0]}]}
    album = sprite_obj("AlbumIcon", P + "party_album", 99, (5.4, 2.9), scale=[0, 0, 1])
    return [objects, companion, card(), proxy, proxy_1, panel(s, party_bars()), photo_tool(s), album,
            check_root((3.7, -4.6)),
            {"name": "Effects", "active": False, "children": [effect(i) for i in range(N_EFFECTS)]}]


def stage1():
    fields = dict(stage_fields("Stage_1", N_EFFECTS, CLOTH_ATLAS), atlas_1=PARTY_ATLAS,
                  tuffaloo={"path": "Stage_1/TuffalooRoot/Tuffaloo", "type": "Tuffaloo"},
                  teaTray="Stage_0/Objects/Tray", teaCup="Stage_0/Objects/Teacup",
                  teaPot={"path": "Stage_0/Objects/Teapot/Pot", "type": "SpriteRenderer"},
                  takePicture={"path": "Stage_1/TakePicture", "type": "TakePicture"},
                  albumIcon="Stage_1/AlbumIcon")
    fields["friend"] = {"path": "Guest/Friend", "type": "Character"}
    return {"name": "Stage_1", "active": False, "components": [comp("AfternoonTeaScene_Stage_1", **fields)],
            "children": stage1_objects()}


PARTY_SOUNDS = {
    "bgm_tea_02": ("Bgm", "bgm_tea_02", [(659, 0.4), (784, 0.4), (880, 0.6), (784, 0.4), (659, 0.4), (587, 0.8)]),
    "tea_5_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "narr_princess_59": ("Narration", "narr_princess_59", [(523, 0.5), (587, 0.5), (659, 0.7)]),
    "narr_princess_60": ("Narration", "narr_princess_60", [(587, 0.5), (659, 0.5), (523, 0.7)]),
    "narr_princess_62": ("Narration", "narr_princess_62", [(659, 0.4), (784, 0.5), (659, 0.6)]),
    "narr_princess_64": ("Narration", "narr_princess_64", [(523, 0.4), (659, 0.4), (784, 0.5), (1047, 0.7)]),
    "tea_5_tablecloth": ("Effect", "tea_5_tablecloth", [(392, 0.1), (523, 0.2)]),
    "tea_5_tuffaloo_joy": ("Effect", "hair_1_tuffaloo_joy", None),
    "tea_5_dish_fail": ("Effect", "eff_sticker_fail", None),
    "tea_5_dish_stick": ("Effect", "tea_5_dish_stick", [(1047, 0.05), (1319, 0.1)]),
    "tea_5_particle": ("Effect", "tea_3_particle", None),
    "tea_6_cake_appear": ("Effect", "tea_6_cake_appear", [(784, 0.1), (988, 0.1), (1175, 0.25)]),
    "tea_6_princess_joy_01": ("Effect", "tea_1_princess_joy_01", None),
    "tea_6_princess_joy_02": ("Effect", "tea_1_princess_joy_02", None),
    "tea_6_tuffaloo_fly": ("Effect", "tea_6_tuffaloo_fly", [(659, 0.1), (880, 0.1), (1175, 0.15)]),
    "tea_6_tuffaloo_pour": ("Effect", "tea_2_water_pour", None),
    "tea_6_tuffaloo_joy": ("Effect", "hair_1_tuffaloo_joy", None),
    "tea_6_princess_photo_01": ("Effect", "tea_6_princess_photo_01", [(880, 0.15)]),
    "tea_6_princess_photo_02": ("Effect", "tea_6_princess_photo_02", [(988, 0.15)]),
    "tea_6_princess_photo_03": ("Effect", "tea_6_princess_photo_03", [(1047, 0.15)]),
    "tea_6_tuffaloo_photo_01": ("Effect", "tea_6_tuffaloo_photo_01", [(1175, 0.12)]),
    "tea_6_tuffaloo_photo_02": ("Effect", "tea_6_tuffaloo_photo_02", [(1319, 0.12)]),
    "tea_7_princess_joy_01": ("Effect", "tea_1_princess_joy_01", None),
    "tea_7_eat_tea": ("Effect", "tea_7_eat_tea", [(330, 0.2), (300, 0.2)]),
    "tea_7_princess_humming_01": ("Effect", "tea_1_princess_humming", None),
    "tea_7_princess_humming_02": ("Effect", "tea_1_princess_humming", None),
    "tea_7_tuffaloo_joy_01": ("Effect", "hair_1_tuffaloo_joy", None),
    "tea_7_tuffaloo_joy_03": ("Effect", "hair_1_tuffaloo_joy", None),
    "tea_7_particle": ("Effect", "tea_4_particle", None),
    "tea_7_princess_joy_03": ("Effect", "tea_1_princess_joy_02", None),
    "photo_6_shutter": ("Effect", "photo_6_shutter", None),
    "photo_6_photo_particle": ("Effect", "photo_6_photo_particle", None),
    "photo_6_photo_stick": ("Effect", "photo_6_photo_stick", None),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
}

# ---------------------------------------------------------------- the tea
def tea():
    def stage(i):
        return {"name": "Stage_%d" % i, "active": False, "components": [
            comp("AfternoonTeaScene_Stage_%d" % i, character={"path": "Root/Character", "type": "Character"})]}
    objects = [
        camera("#d8f1ff"),
        {"name": "Garden", "components": [renderer(P + "tea_sky", -10)], "children": [
            {"name": "Pavilion", "position": [0, 0.9, 0], "components": [renderer(P + "tea_pavilion", -9)]},
            {"name": "Hedge", "position": [0, -1.0, 0], "components": [renderer(P + "tea_hedge", -8)]},
            {"name": "Grass", "position": [0, -2.5, 0], "components": [renderer(P + "tea_grass", -7)]}]},
        {"name": "Root", "children": [
            {"template": "Prefabs/Character", "name": "Character", "position": [-2.6, -1.2, 0], "scale": [0.55, 0.55, 1]}]},
        # The tea party's guest; the party stage dresses her in the friend's race.
        {"name": "Guest", "children": [
            {"template": "Prefabs/Character", "name": "Friend", "active": False, "position": [10.5, 0.73, 1],
             "scale": [0.25, 0.25, 1], "components": [{"type": "SortingGroup", "fields": {"sortingOrder": 2}}]}]},
        stage0(), stage1(),
    ] + ending_objects() + [
        canvas(),
        director("AfternoonTeaScene", TEA, ["Stage_0", "Stage_1"], root="Root"),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write("Scenes/" + TEA + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeletons' data too")
    args = ap.parse_args()
    sprites()
    sheet(OPENING, OPENING_SOUNDS)
    prep_sprites()
    party_sprites()
    sheet(TEA, dict(pattern_sounds(), **TEA_SOUNDS, **PARTY_SOUNDS))
    opening()
    tea()
    descriptions = dict(DESCRIPTIONS)
    descriptions.update({name: ((lambda d: lambda: d)(d), None) for name, d in prep_descriptions().items()})
    descriptions["tea_party_tablecloth"] = (cloth_description, None)
    for name, (make, finish) in descriptions.items():
        path = os.path.join(DESC, name + ".json")
        desc = make()
        with open(path, "w", encoding="utf-8") as f:
            json.dump(desc, f, ensure_ascii=False, indent=2)
            f.write("\n")
        if args.skelgen:
            subprocess.run([args.skelgen, path, RES], check=True)
            if finish:
                data_path = os.path.join(RES, desc["name"] + "_SkeletonData.json")
                with open(data_path, encoding="utf-8") as f:
                    data = json.load(f)
                with open(data_path, "w", encoding="utf-8") as f:
                    json.dump(finish(data), f, ensure_ascii=False, indent=1)
                    f.write("\n")
    if args.skelgen:
        profile_pictures()


if __name__ == "__main__":
    main()
