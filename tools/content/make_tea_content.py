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

from minigame_content import sound_sheet, write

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
            {"name": "Grass", "position": [0, -2.5, 0], "components": [renderer(P + "tea_grass", -7)]},
            {"name": "Table", "position": [2.6, -2.3, 0], "components": [renderer(P + "tea_table", 8)]}]},
        {"name": "Root", "children": [{"template": "Prefabs/Character", "name": "Character",
                                       "position": [-2.6, -1.2, 0], "scale": [0.55, 0.55, 1]}]},
        stage(0), stage(1),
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
    sheet(TEA, {})
    opening()
    tea()
    for name, (make, finish) in DESCRIPTIONS.items():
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
