#!/usr/bin/env python3
"""Writes the party's content: the invitation cut scene "12.QV_Party_OP" (the
cut-scene princess and the mini companion as skeletons with one skin per race,
the invitation popup, the companion that rises in after it) and the party scene
"12.QV_Party" (the hall, the princess from "Prefabs/Character" under the scene
root, the walk-in stage with its effects, and the runway show: the doors, the
audience, the endless runway with its props, the spotlights, the stage end, the
heart bubbles and their gauge, the tutorial, the photo tool, the companion and
the heart reward), their sprites under Resources/Party/, the two sound sheets
with their clips, and the descriptions of the cut-scene and runway skeletons
(tools/skelgen/descriptions/party_*.json).

    tools/content/make_party_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeletons' data is written too."""
import argparse
import json
import os
import subprocess

from minigame_content import ending_objects, pattern_sounds, sound_sheet, write

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
P = "Party/"
OPENING = "12.QV_Party_OP"
PARTY = "12.QV_Party"
SPINE = "Spine/game07_party/01_invitation/"
RACES = ["white", "asian", "black"]
SKIN_TONE = {"white": "#f8dcc8", "asian": "#eecb9e", "black": "#8a5a3c"}


def recipe(path, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=100), compact=True)


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def renderer(sprite, order, **extra):
    if sprite is None:
        return comp("SpriteRenderer", sortingOrder=order, **extra)
    return comp("SpriteRenderer", sprite=sprite, sortingOrder=order, **extra)


# ---------------------------------------------------------------- sprites
def sprites():
    # The way into the palace: an evening sky, the gate and the path.
    recipe(P + "op_sky", shape="rectangle", size=[1700, 900], fill="#ffd9ec")
    recipe(P + "op_palace", shape="rounded", size=[900, 420], fill="#fff3fa", outline="#e8a6c8", outlineWidth=8,
           radius=60)
    recipe(P + "op_door", shape="rounded", size=[220, 300], fill="#f3b6d3", outline="#c0628f", outlineWidth=6,
           radius=100)
    recipe(P + "op_path", shape="rounded", size=[1700, 230], fill="#f6e3b8", outline="#e2c58a", outlineWidth=4,
           radius=80)
    recipe(P + "op_star", shape="star", size=[60, 60], fill="#fff6a8", outline="#ffffff", outlineWidth=3)
    recipe(P + "invitation_dim", shape="rectangle", size=[64, 64], fill="#000000")
    recipe(P + "invitation_card", shape="rounded", size=[760, 460], fill="#fff8e8", outline="#e79ab8",
           outlineWidth=10, radius=48, label="You are invited to the Royal Party!")
    recipe(P + "invitation_seal", shape="heart", size=[110, 100], fill="#ff5f8a", outline="#ffffff", outlineWidth=6)
    # The party hall: the back wall, curtains, lights and the runway.
    recipe(P + "hall_wall", shape="rectangle", size=[1700, 900], fill="#5a3a7a")
    recipe(P + "hall_curtain", shape="rounded", size=[260, 900], fill="#c23a6a", outline="#8f1f48", outlineWidth=8,
           radius=40)
    recipe(P + "hall_light", shape="ellipse", size=[420, 160], fill="#fff6c880")
    recipe(P + "hall_runway", shape="rounded", size=[420, 760], fill="#f7d6e6", outline="#ffffff", outlineWidth=8,
           radius=30)
    recipe(P + "hall_stage", shape="ellipse", size=[1100, 220], fill="#e9b6d2", outline="#ffffff", outlineWidth=8)
    recipe(P + "hall_crowd", shape="circle", size=[120, 120], fill="#3a2456")
    # The runway show.
    recipe(P + "runway_wall", shape="rectangle", size=[1900, 760], fill="#6b3f8f")
    recipe(P + "runway_hall_floor", shape="rectangle", size=[1900, 760], fill="#8a5aa8")
    recipe(P + "runway_floor", shape="rectangle", size=[1900, 1040], fill="#7b4c9a")
    recipe(P + "runway_carpet", shape="rectangle", size=[300, 1040], fill="#ff8fbf")
    recipe(P + "runway_carpet_edge", shape="rectangle", size=[20, 1040], fill="#ffe27a")
    recipe(P + "runway_door_frame", shape="rounded", size=[260, 300], fill="#3a1f52", outline="#ffd84a",
           outlineWidth=8, radius=110)
    recipe(P + "runway_prop_pot", shape="rounded", size=[70, 90], fill="#ffd84a", outline="#c79a1a",
           outlineWidth=4, radius=16)
    recipe(P + "runway_prop_flower", shape="star", size=[80, 80], fill="#ff6fa8", outline="#ffffff", outlineWidth=3)
    recipe(P + "runway_black", shape="rectangle", size=[64, 64], fill="#000000")
    recipe(P + "runway_stage_end", shape="rounded", size=[900, 170], fill="#f7d6e6", outline="#ffffff",
           outlineWidth=10, radius=70)
    recipe(P + "runway_stage_crowd", shape="rounded", size=[1300, 120], fill="#2c1a40", radius=50)
    recipe(P + "runway_bubble", shape="circle", size=[110, 110], fill="#ffd0e4c0", outline="#ffffff",
           outlineWidth=6)
    recipe(P + "runway_bubble_heart", shape="heart", size=[56, 50], fill="#ff4f8a", outline="#ffffff",
           outlineWidth=3)
    recipe(P + "runway_tutorial_dim", shape="rectangle", size=[64, 64], fill="#00000080")
    recipe(P + "runway_tutorial_hand", shape="rounded", size=[60, 90], fill="#ffffff", outline="#c0628f",
           outlineWidth=5, radius=26, label="tap")
    recipe(P + "runway_album", shape="rounded", size=[110, 90], fill="#ffeef6", outline="#e79ab8",
           outlineWidth=6, radius=14, label="album")


# ---------------------------------------------------------------- skeletons
def princess_description():
    """The cut scene's princess: a plain doll with a skin per race."""
    anims = {
        "idle_01": {"duration": 1.2, "motions": [{"kind": "bob", "bone": "body", "amount": 0.05}]},
        "idle_02": {"duration": 1.0, "motions": [{"kind": "sway", "bone": "body", "amount": 4}]},
        "wow_01": {"duration": 1.0, "motions": [{"kind": "pulse", "bone": "head", "amount": 0.12}],
                   "events": [{"time": 0.2, "name": "appear"}]},
        "wow_02": {"duration": 1.2, "motions": [{"kind": "bob", "bone": "body", "amount": 0.2}]},
        "hi": {"duration": 0.9, "motions": [{"kind": "sway", "bone": "arm_r", "amount": 25}],
               "events": [{"time": 0.1, "name": "talk_0"}, {"time": 0.5, "name": "talk_1"}]},
        "walk": {"duration": 0.9, "motions": [{"kind": "bob", "bone": "body", "amount": 0.08}],
                 "events": [{"time": 0.45, "name": "talk_2"}, {"time": 0.8, "name": "talk_3"}]},
    }
    return {
        "name": SPINE + "princess",
        "images": SPINE + "princess_images",
        "labels": False,
        "bones": ["root", "body root 0 0.9", "head body 0 1.25", "arm_r body 0.45 0.55 -20", "arm_l body -0.45 0.55 20"],
        "slots": [
            {"name": "hair_back", "bone": "head", "size": [1.15, 1.3], "at": [0, -0.1], "shape": "ellipse",
             "color": "#f2c14e"},
            {"name": "dress", "bone": "body", "size": [1.5, 1.8], "at": [0, -0.1], "shape": "rounded",
             "color": "#ff9ec4"},
            {"name": "arm_l", "bone": "arm_l", "size": [0.22, 0.8], "at": [0, -0.35], "shape": "rounded",
             "color": "#f8dcc8"},
            {"name": "arm_r", "bone": "arm_r", "size": [0.22, 0.8], "at": [0, -0.35], "shape": "rounded",
             "color": "#f8dcc8"},
            {"name": "face", "bone": "head", "size": [0.9, 0.95], "shape": "ellipse", "color": "#f8dcc8"},
            {"name": "eyes", "bone": "head", "size": [0.5, 0.14], "at": [0, 0.05], "shape": "rounded",
             "color": "#4a2a3a"},
            {"name": "crown", "bone": "head", "size": [0.55, 0.35], "at": [0, 0.6], "shape": "star",
             "color": "#ffd84a"},
        ],
        "skins": {r: {"face": SKIN_TONE[r], "arm_l": SKIN_TONE[r], "arm_r": SKIN_TONE[r],
                      "hair_back": {"white": "#f2c14e", "asian": "#2a1a1a", "black": "#3a2418"}[r]} for r in RACES},
        "animations": anims,
    }


def mini_description():
    """The small companion who brings the invitation, its colours by race."""
    anims = {
        "appear": {"duration": 0.6, "motions": [{"kind": "scale", "bone": "body", "from": 0, "to": 1}]},
        "hi": {"duration": 0.8, "motions": [{"kind": "sway", "bone": "body", "amount": 8}]},
        "talk": {"duration": 0.6, "motions": [{"kind": "bob", "bone": "head", "amount": 0.06}]},
        "give": {"duration": 1.2, "motions": [{"kind": "bob", "bone": "letter", "amount": 0.35}]},
        "idle": {"duration": 1.2, "motions": [{"kind": "bob", "bone": "body", "amount": 0.05}]},
    }
    fur = {"white": "#ffc7d6", "asian": "#e6d6ff", "black": "#ffeaa8"}
    return {
        "name": SPINE + "tuffaloo_mini",
        "images": SPINE + "tuffaloo_mini_images",
        "labels": False,
        "bones": ["root", "body root 0 0.35", "head body 0 0.5", "letter body -0.45 0.1"],
        "slots": [
            {"name": "body", "bone": "body", "size": [0.7, 0.6], "shape": "ellipse", "color": "#f0eaee"},
            {"name": "head", "bone": "head", "size": [0.65, 0.58], "shape": "ellipse", "color": "#f0eaee"},
            {"name": "eyes", "bone": "head", "size": [0.34, 0.1], "at": [0, 0.02], "shape": "rounded",
             "color": "#3a2a3a"},
            {"name": "letter", "bone": "letter", "size": [0.5, 0.34], "shape": "rectangle", "color": "#fff8e8"},
            {"name": "seal", "bone": "letter", "size": [0.16, 0.15], "shape": "heart", "color": "#ff5f8a"},
        ],
        "skins": {r: {"body": fur[r], "head": fur[r]} for r in RACES},
        "animations": anims,
    }


RUNWAY = "Spine/game07_party/03_runway/"


def door_description():
    """A door leaf of the hall; "open" folds it away from its hinge."""
    return {
        "name": RUNWAY + "door",
        "images": RUNWAY + "door_images",
        "labels": False,
        "bones": ["root", "leaf root 0 0"],
        "slots": [{"name": "leaf", "bone": "leaf", "size": [1.1, 2.6], "at": [0.55, 1.3], "shape": "rounded",
                   "color": "#e05a94"},
                  {"name": "knob", "bone": "leaf", "size": [0.14, 0.14], "at": [0.95, 1.2], "shape": "circle",
                   "color": "#ffd84a"}],
        "animations": {"open": {"duration": 1.2, "motions": [{"kind": "scale", "bone": "leaf", "from": 1, "to": 0}]},
                       "idle": {"duration": 1.0, "motions": [{"kind": "still", "bone": "leaf"}]}},
    }


def audience_description():
    """A block of guests cheering at the side of the runway."""
    heads = [(-1.1, 0.9), (0.0, 1.1), (1.1, 0.9), (-0.55, 0.2), (0.55, 0.2)]
    return {
        "name": RUNWAY + "audience",
        "images": RUNWAY + "audience_images",
        "labels": False,
        "bones": ["root", "crowd root 0 0"],
        "slots": [{"name": "head_%d" % i, "bone": "crowd", "size": [0.8, 0.8], "at": [x, y], "shape": "circle",
                   "color": ["#3a2456", "#4a2a6a", "#2c1a40", "#5a3478", "#3f2660"][i]}
                  for i, (x, y) in enumerate(heads)],
        "animations": {"idle": {"duration": 0.8, "motions": [{"kind": "bob", "bone": "crowd", "amount": 0.12}]}},
    }


def spotlight_description():
    """A ceiling spotlight: its cone, which the show flashes in colour."""
    return {
        "name": RUNWAY + "spotlight",
        "images": RUNWAY + "spotlight_images",
        "labels": False,
        "bones": ["root", "lamp root 0 0"],
        "slots": [{"name": "cone", "bone": "lamp", "size": [1.6, 3.2], "at": [0, -1.6], "shape": "ellipse",
                   "color": "#fff6c860"},
                  {"name": "lamp", "bone": "lamp", "size": [0.5, 0.4], "shape": "rounded", "color": "#c8c0d8"}],
        "animations": {"idle": {"duration": 2.0, "motions": [{"kind": "sway", "bone": "lamp", "amount": 6}]}},
    }


DESCRIPTIONS = {"party_invitation_princess": princess_description, "party_invitation_mini": mini_description,
                "party_runway_door": door_description, "party_runway_audience": audience_description,
                "party_runway_spotlight": spotlight_description}


# ---------------------------------------------------------------- sounds
# key: (channel, file name, notes as (frequency, seconds) or None for a clip
# another content writes). Narrations last as long as their lines would.
OPENING_SOUNDS = {
    "bgm_party_intro": ("Bgm", "bgm_party_intro", [(659, 0.4), (784, 0.4), (880, 0.4), (784, 0.4), (698, 0.4),
                                                   (659, 0.4), (587, 0.8)]),
    "intro_princess_appear": ("Effect", "intro_princess_appear", [(523, 0.12), (784, 0.2)]),
    "intro_shine": ("Effect", "intro_shine", [(1568, 0.08), (2093, 0.08), (2637, 0.2)]),
    "hair_1_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "narr_princess_65": ("Narration", "narr_princess_65", [(392, 0.5), (440, 0.6), (494, 0.5), (440, 0.8)]),
    "narr_princess_66": ("Narration", "narr_princess_66", [(440, 0.6), (523, 0.6), (494, 0.5), (587, 0.6),
                                                           (523, 0.7)]),
    "narr_princess_67": ("Narration", "narr_princess_67", [(523, 0.6), (587, 0.6), (659, 0.7), (587, 0.5),
                                                           (698, 0.9)]),
    "intro_princess_surprise": ("Effect", "intro_princess_surprise", [(659, 0.08), (988, 0.22)]),
    "intro_princess_joy": ("Effect", "intro_princess_joy", [(784, 0.15), (988, 0.15), (1175, 0.4)]),
    "intro_particle": ("Effect", "intro_particle", [(1760, 0.06), (2349, 0.06), (2794, 0.14)]),
    "eff_object_appear_02": ("Effect", "eff_object_appear_02", None),
    "eff_object_disappear_02": ("Effect", "eff_object_disappear_02", None),
}
PARTY_SOUNDS = {
    "bgm_party_enter": ("Bgm", "bgm_party_enter", [(523, 0.3), (659, 0.3), (784, 0.3), (1047, 0.6), (784, 0.3),
                                                   (880, 0.6)]),
    "cut_princess_joy": ("Effect", "cut_princess_joy", [(880, 0.12), (1175, 0.12), (1397, 0.3)]),
    "intro_princess_foot": ("Effect", "intro_princess_foot", [(180, 0.06), (140, 0.06)]),
    # The runway show.
    "bgm_party": ("Bgm", "bgm_party", [(523, 0.25), (659, 0.25), (784, 0.25), (659, 0.25), (880, 0.5),
                                       (784, 0.25), (659, 0.25), (587, 0.5)]),
    "narr_princess_70": ("Narration", "narr_princess_70", [(440, 0.5), (523, 0.6), (587, 0.5), (659, 0.8)]),
    "narr_princess_71": ("Narration", "narr_princess_71", [(523, 0.5), (587, 0.5), (659, 0.6), (698, 0.5),
                                                           (784, 0.9)]),
    "narr_princess_74": ("Narration", "narr_princess_74", [(587, 0.5), (659, 0.5), (784, 0.7), (659, 0.8)]),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
    "cut_door_open": ("Effect", "cut_door_open", [(220, 0.3), (262, 0.4), (330, 0.5)]),
    "cut_crowd_cheer_01": ("Effect", "cut_crowd_cheer_01", [(700, 0.2), (900, 0.2), (800, 0.4)]),
    "cut_crowd_cheer_02": ("Effect", "cut_crowd_cheer_02", [(760, 0.25), (960, 0.35)]),
    "cut_crowd_cheer_03": ("Effect", "cut_crowd_cheer_03", [(820, 0.2), (1020, 0.2), (900, 0.3)]),
    "party_princess_pose_01": ("Effect", "party_princess_pose_01", [(988, 0.12), (1175, 0.2)]),
    "party_princess_pose_02": ("Effect", "party_princess_pose_02", [(1175, 0.12), (1319, 0.2)]),
    "party_heart_appear": ("Effect", "party_heart_appear", [(1319, 0.06), (1568, 0.1)]),
    "party_heart_pop": ("Effect", "party_heart_pop", [(1760, 0.05), (2093, 0.08)]),
    "party_heart_get": ("Effect", "party_heart_get", [(1568, 0.08), (2093, 0.14)]),
    "party_princess_surprise": ("Effect", "party_princess_surprise", [(659, 0.1), (440, 0.3)]),
    "party_princess_ending": ("Effect", "party_princess_ending", [(784, 0.15), (988, 0.15), (1319, 0.4)]),
    "party_princess_photo_01": ("Effect", "party_princess_photo_01", [(1047, 0.1), (1319, 0.2)]),
    "party_princess_photo_02": ("Effect", "party_princess_photo_02", [(1175, 0.1), (1397, 0.2)]),
    "party_princess_photo_03": ("Effect", "party_princess_photo_03", [(1319, 0.1), (1568, 0.2)]),
    "eff_particle_10": ("Effect", "party_particle_10", [(2093, 0.08), (2637, 0.08), (3136, 0.2)]),
    "eff_object_disappear_01": ("Effect", "party_object_disappear_01", [(880, 0.08), (587, 0.14)]),
    # The photo tool.
    "photo_6_shutter": ("Effect", "photo_6_shutter", None),
    "photo_6_photo_particle": ("Effect", "photo_6_photo_particle", None),
    "photo_6_photo_stick": ("Effect", "photo_6_photo_stick", None),
    # The companion, the heart reward and the popups of the ending.
    **pattern_sounds(),
}
# Requested every frame near the end of the stage end's approach.
PARTY_OVERLAP = {"cut_crowd_cheer_02": 1}


def sheet(scene, sounds, overlap=None):
    sound_sheet(scene, "party", sounds, overlap)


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


def sparkles(name, colour, looping, radius, order):
    main = {"duration": 1.0, "loop": looping, "startLifetime": [0.8, 1.6], "startSpeed": [0.6, 1.6],
            "startSize": [0.1, 0.26], "maxParticles": 120, "startColor": colour}
    if not looping:
        main["stopAction"] = "Destroy"
    emission = {"rateOverTime": 24} if looping else {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]}
    return {"name": name, "position": [0, 0, 0], "components": [
        comp("ParticleSystem", main=main, emission=emission, shape={"shapeType": "Circle", "radius": radius}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=order)]}


# ---------------------------------------------------------------- the opening
def opening():
    popup = {"name": "Popup", "active": False, "components": [
        comp("GamePopup", back={"path": "Stage_0/Popup/Dim", "type": "SpriteRenderer"},
             popupBack="Stage_0/Popup/PopupBack")], "children": [
        {"name": "Dim", "scale": [30, 16, 1], "components": [renderer(P + "invitation_dim", 30, color="#00000000")]},
        {"name": "PopupBack", "position": [0, 0.4, 0], "children": [
            {"name": "Card", "components": [renderer(P + "invitation_card", 31)]},
            {"name": "Seal", "position": [0, -1.55, 0], "components": [renderer(P + "invitation_seal", 32)]}]}]}
    stage = {"name": "Stage_0", "active": False, "components": [
        comp("PartyOpeningScene_Stage_0", character={"path": "Stage_0/Princess", "type": "SkeletonAnimation"},
             tuffaloo_mini={"path": "Stage_0/TuffalooMini", "type": "SkeletonAnimation"},
             tuffaloo={"path": "Stage_0/CompanionPlace/Tuffaloo", "type": "Tuffaloo"})], "children": [
        # She walks in from the left to local x -1.37.
        {"name": "Princess", "position": [-8.0, -3.0, 0], "scale": [1.15, 1.15, 1], "components": [
            comp("SkeletonAnimation", skeletonDataAsset=SPINE + "princess_SkeletonData", sortingOrder=10)]},
        {"name": "TuffalooMini", "active": False, "position": [0.6, -1.2, 0], "scale": [1.4, 1.4, 1],
         "components": [comp("SkeletonAnimation", skeletonDataAsset=SPINE + "tuffaloo_mini_SkeletonData",
                             sortingOrder=12)]},
        popup,
        # The companion rises from local y -7 to its place over the popup.
        {"name": "CompanionPlace", "position": [3.9, -2.0, 0], "children": [
            {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [0, -7, 0]}]}]}
    stars = [{"name": "Star_%d" % i, "position": [x, y, 0], "components": [renderer(P + "op_star", -6)]}
             for i, (x, y) in enumerate([(-5.4, 2.9), (-2.6, 3.1), (2.2, 3.0), (5.6, 2.6), (0.2, 3.3)])]
    objects = [
        camera("#ffd9ec"),
        {"name": "Background", "components": [renderer(P + "op_sky", -10)], "children": stars + [
            {"name": "Palace", "position": [0.8, 0.9, 0], "components": [renderer(P + "op_palace", -8)]},
            {"name": "Door", "position": [0.8, 0.3, 0], "components": [renderer(P + "op_door", -7)]},
            {"name": "Path", "position": [0, -2.7, 0], "components": [renderer(P + "op_path", -5)]}]},
        stage,
        canvas(),
        # The director comes last: the skeletons and the popup are awake when it
        # starts the stage.
        director("PartyOpeningScene", OPENING, ["Stage_0"]),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write("Scenes/" + OPENING + ".json", {"objects": objects})


# ---------------------------------------------------------------- the party
def burst(name, colour, count, radius, order, active=True):
    fx = sparkles(name, colour, False, radius, order)
    fx["components"][0]["fields"]["emission"]["bursts"][0]["count"] = count
    if not active:
        fx["active"] = False
    return fx


def spine(name, data, order, position, scale=None, animation=None, active=True):
    fields = {"skeletonDataAsset": RUNWAY + data + "_SkeletonData", "sortingOrder": order}
    if animation:
        fields.update(AnimationName=animation, loop=True)
    obj = {"name": name, "position": position, "components": [comp("SkeletonAnimation", **fields)]}
    if scale is not None:
        obj["scale"] = scale
    if not active:
        obj["active"] = False
    return obj


def props(name, sprite, count, spacing):
    """A column of props with box colliders, the highest first: each one that
    wraps goes behind the one before it (the last, the lowest, for the first)."""
    objs = []
    for i in range(count):
        objs.append({"name": "Prop_%d" % i, "position": [-3.14, 4.5 - spacing * i, 0],
                     "components": [renderer(P + sprite, 3), comp("BoxCollider2D", size=[0.8, 0.9], isTrigger=True)]})
    return objs


def runway_map():
    """Everything under "Map": the hall with the doors at its top, the audience
    at its sides and, below it, the endless runway (its start at Map y 9.6)."""
    doors = {"name": "Door", "position": [0, 1.55, 0], "children": [
        {"name": "Frame", "position": [0, 1.0, 0], "components": [renderer(P + "runway_door_frame", -14)]},
        spine("Left", "door", 6, [-1.1, -0.3, 0]),
        spine("Right", "door", 6, [1.1, -0.3, 0], scale=[-1, 1, 1])]}
    bg = {"name": "Bg", "children": [
        {"name": "Wall", "position": [0, 5.6, 0], "components": [renderer(P + "runway_wall", -20)]},
        {"name": "HallFloor", "position": [0, -1.8, 0], "components": [renderer(P + "runway_hall_floor", -19)]},
        {"name": "Carpet", "position": [0, -1.8, 0], "scale": [1, 0.73, 1],
         "components": [renderer(P + "runway_carpet", -18)]},
        doors]}
    audience = {"name": "Audience", "children": [
        spine("0", "audience", 8, [-10.0, -1.6, 0], animation="idle"),
        spine("1", "audience", 8, [10.0, -1.6, 0], scale=[-1, 1, 1], animation="idle")]}

    def piece(i):
        return {"name": "Piece_%d" % i, "position": [0, -10.4 * i, 0], "children": [
            {"name": "Floor", "components": [renderer(P + "runway_floor", -17)]},
            {"name": "Carpet", "components": [renderer(P + "runway_carpet", -16)]},
            {"name": "EdgeL", "position": [-1.6, 0, 0], "components": [renderer(P + "runway_carpet_edge", -15)]},
            {"name": "EdgeR", "position": [1.6, 0, 0], "components": [renderer(P + "runway_carpet_edge", -15)]}]}

    back = {"name": "Back", "components": [comp("PartyScene_ScrollBg", objects=[
        "Stage_1/Map/Scroll/Back/Piece_%d" % i for i in range(3)])], "children": [piece(i) for i in range(3)]}
    stage_end_box = {"path": "Stage_1/StageEnd", "type": "BoxCollider2D"}

    def column(name, sprite, mirrored):
        path = "Stage_1/Map/Scroll/" + ("Right/" if mirrored else "") + name
        col = {"name": name, "components": [comp("PartyScene_ScrollObject",
                                                  objects=[path + "/Prop_%d" % i for i in range(7)],
                                                  stageEndCollider=stage_end_box, resetPositionX=-3.14,
                                                  distanceY=1.5)],
               "children": props(name, sprite, 7, 1.5)}
        return col

    # The right column is the left one mirrored, so its props slide inwards too.
    scroll = {"name": "Scroll", "position": [0, -9.6, 0], "children": [
        back, column("PropsL", "runway_prop_pot", False),
        {"name": "Right", "scale": [-1, 1, 1], "children": [column("PropsR", "runway_prop_flower", True)]}]}
    return {"name": "Map", "children": [bg, audience, scroll]}


def runway_ceiling():
    lights = [spine("SpotLight (%d)" % n, "spotlight", 9, [x, 3.4, 0], animation="idle")
              for n, x in [(3, -4.6), (4, -1.6), (5, 1.6), (6, 4.6)]]
    return {"name": "Ceiling", "children": [
        {"name": "Black", "scale": [32, 18, 1], "components": [renderer(P + "runway_black", 2, color="#00000000")]}]
        + lights}


def runway_tutorial():
    return {"name": "Tutorial", "active": False, "children": [
        {"name": "Dim", "scale": [32, 18, 1], "components": [renderer(P + "runway_tutorial_dim", 18)]},
        {"name": "Bubble", "position": [2.2, 0.6, 0], "components": [
            renderer(P + "runway_bubble", 20), comp("CircleCollider2D", radius=0.55, isTrigger=True),
            {"type": "UserInput", "enabled": False, "fields": {"useClick": True, "colliderType": "Circle"}}],
         "children": [burst("Pop", "#ff9ec4", 20, 0.6, 26, active=False),
                      {"name": "Heart", "components": [renderer(P + "runway_bubble_heart", 21)]},
                      {"name": "Hand", "position": [0.45, -0.6, 0], "components": [
                          renderer(P + "runway_tutorial_hand", 22)]}]}]}


def bubble_template():
    """The heart bubble the show copies at each bubble point."""
    b = "Templates/Bubble/"
    return {"name": "Templates", "active": False, "children": [
        {"name": "Bubble", "components": [
            renderer(P + "runway_bubble", 20), comp("CircleCollider2D", radius=0.55, isTrigger=True),
            comp("UserInput", useClick=True, colliderType="Circle"),
            comp("PartyScene_Bubble", bubbleInput={"path": "Templates/Bubble", "type": "UserInput"},
                 dest="Canvas/GaugeDest", particle_0=b + "Pop", particle_1=b + "Heart", particle_2=b + "Sparkle")],
         "children": [
             {"name": "Inner", "components": [renderer(P + "runway_bubble_heart", 21)]},
             burst("Pop", "#ff9ec4", 18, 0.5, 26, active=False),
             {"name": "Heart", "active": False, "components": [renderer(P + "runway_bubble_heart", 27)]},
             burst("Sparkle", "#ffe27a", 14, 0.3, 28, active=False)]}]}


def photo_tool():
    """The photo tool (inactive until the ending) and the album icon it files into."""
    L = 8
    t = "TakePicture/"

    def obj(name, **kw):
        return dict({"name": name, "layer": L}, **kw)

    tool = obj("TakePicture", active=False, components=[comp(
        "TakePicture", cameraFrame=t + "Camera/CameraFrame", phothoFrame=t + "PhotoFrame",
        captureCamera={"path": t + "Camera/CameraFrame/CaptureCamera", "type": "CaptureCamera"},
        button={"path": t + "Camera/CameraFrame/Button", "type": "UserInput"},
        moveInput={"path": t + "CameraMoveInput", "type": "UserInput"},
        photo={"path": t + "PhotoFrame/Photo", "type": "SpriteRenderer"}, photoMoveTarget="AlbumIcon",
        particleList=["PhotoEffects/Flash", "PhotoEffects/Arrive"],
        white={"path": t + "White", "type": "SpriteRenderer"})], children=[
        obj("Camera", children=[obj("CameraFrame", components=[
            renderer("Common/Photo/Frame", 50), comp("BoxCollider2D", size=[4.68, 3], isTrigger=True)], children=[
            obj("CaptureCamera", position=[0, 0, -10], components=[
                {"type": "Camera", "enabled": False,
                 "fields": {"orthographicSize": 1.5, "cullingMask": -257, "backgroundColor": "#6b3f8f"}},
                {"type": "CaptureCamera"}]),
            obj("Button", position=[0, -1.95, 0], components=[
                renderer("Common/Photo/Shutter", 55), comp("CircleCollider2D", radius=0.6, isTrigger=True),
                comp("UserInput", useClick=True, colliderType="Circle")])])]),
        obj("CameraMoveInput", components=[
            comp("BoxCollider2D", size=[4.68, 3], isTrigger=True),
            comp("UserInput", useDrag=True, colliderType="Box",
                 touchCollider={"path": t + "CameraMoveInput", "type": "BoxCollider2D"})]),
        obj("PhotoFrame", active=False, components=[renderer("Common/Photo/PhotoCard", 60)], children=[
            obj("Photo", scale=0.5, components=[renderer(None, 61)])]),
        obj("White", components=[renderer("Common/Photo/White", 70)])])
    effects = {"name": "PhotoEffects", "active": False, "children": [
        burst("Flash", "#ffffff", 24, 0.3, 80), burst("Arrive", "#ffe066", 16, 0.3, 80)]}
    album = {"name": "AlbumIcon", "position": [5.4, 2.7, 0], "scale": [0, 0, 1],
             "components": [renderer(P + "runway_album", 40)]}
    return [album, effects, tool]


def runway_stage():
    bubble_points = [(-3.6, 1.4), (3.3, 0.3), (-2.3, -1.5), (2.7, 2.1), (-4.4, -0.3)]
    s = "Stage_1/"
    fields = {"particleList": ["Effects/Effect_02_WalkIn" if i == 2 else "Effects/Effect_%02d" % i for i in range(9)],
              "character": {"path": "Root/Character", "type": "Character"},
              "tuffaloo": {"path": "Tuffaloo", "type": "Tuffaloo"},
              "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
              "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"},
              "heartPrefab": "HeartPrefab",
              "heartText": {"path": "HeartEffect/Counter/Text", "type": "Text"},
              "takePicture": {"path": "TakePicture", "type": "TakePicture"},
              "albumIcon": "AlbumIcon",
              "gauge": {"path": "Canvas/Gauge", "type": "UIGauge"},
              "bubble": {"path": "Templates/Bubble", "type": "PartyScene_Bubble"},
              "bubblePoints": [s + "BubblePoints/Point_%d" % i for i in range(len(bubble_points))]}
    stage_end = {"name": "StageEnd", "position": [0, -7.6, 0], "components": [
        renderer(P + "runway_stage_end", 5), comp("BoxCollider2D", size=[9.0, 1.7], isTrigger=True)], "children": [
        {"name": "Audience", "position": [0, 0.45, 0], "components": [renderer(P + "runway_stage_crowd", 7)]}]}
    points = {"name": "BubblePoints", "children": [
        {"name": "Point_%d" % i, "position": [x, y, 0]} for i, (x, y) in enumerate(bubble_points)]}
    return {"name": "Stage_1", "active": False, "components": [comp("PartyScene_Stage_1", **fields)],
            "children": [runway_map(), runway_ceiling(), stage_end, points, runway_tutorial()]}


def party():
    # particleList[2] is the walk-in effect (and the runway's opening sparkle),
    # [8] the runway's celebration; the others are plain bursts.
    effects = {"name": "Effects", "active": False, "children": [
        sparkles("Effect_00", "#ffe27a", False, 1.5, 60),
        sparkles("Effect_01", "#ff9ec4", False, 1.5, 60),
        sparkles("Effect_02_WalkIn", "#fff6c8", True, 3.2, 4)]
        + [sparkles("Effect_%02d" % i, "#ffe27a", False, 1.5, 60) for i in range(3, 8)]
        + [burst("Effect_08", "#ff9ec4", 40, 3.0, 60)]}
    crowd = [{"name": "Guest_%d" % i, "position": [x, -3.3, 0], "components": [renderer(P + "hall_crowd", 8)]}
             for i, x in enumerate([-6.0, -5.0, -4.0, 4.0, 5.0, 6.0])]
    # The walk-in's hall belongs to its stage: it goes with it at the switch to the runway.
    hall = {"name": "Hall", "components": [renderer(P + "hall_wall", -30)], "children": [
        {"name": "Light", "position": [0, 2.8, 0], "components": [renderer(P + "hall_light", -28)]},
        {"name": "CurtainL", "position": [-5.6, 0, 0], "components": [renderer(P + "hall_curtain", -26)]},
        {"name": "CurtainR", "position": [5.6, 0, 0], "components": [renderer(P + "hall_curtain", -26)]},
        {"name": "Stage", "position": [0, 1.4, 0], "components": [renderer(P + "hall_stage", -25)]},
        {"name": "Runway", "position": [0, -1.6, 0], "components": [renderer(P + "hall_runway", -24)]}] + crowd}
    stage0 = {"name": "Stage_0", "active": False, "components": [
        comp("PartyScene_Stage_0", particleList=["Effects/Effect_00", "Effects/Effect_01", "Effects/Effect_02_WalkIn"],
             character={"path": "Root/Character", "type": "Character"})], "children": [hall]}
    ui = canvas()
    ui["children"] += [
        {"template": "Prefabs/Common/UIGauge_Vertical", "name": "Gauge", "layer": 5},
        # Where a caught heart lands: the top of the gauge once it has slid in.
        {"name": "GaugeDest", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                 "anchoredPosition": [48, 120], "sizeDelta": [40, 40]}}]}]
    objects = [
        camera("#5a3a7a"),
        # The princess walks in the root's space: from local (0, 1.9) at scale
        # 0.1 down the runway to y 0.1 at 0.2; the runway stage takes her under itself.
        {"name": "Root", "children": [{"template": "Prefabs/Character", "name": "Character",
                                       "position": [0, 1.9, 1], "scale": [0.1, 0.1, 1]}]},
        effects, stage0, runway_stage(), bubble_template()] + photo_tool() + ending_objects() + [
        ui,
        director("PartyScene", PARTY, ["Stage_0", "Stage_1"], root="Root"),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write("Scenes/" + PARTY + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeletons' data too")
    args = ap.parse_args()
    sprites()
    sheet(OPENING, OPENING_SOUNDS)
    sheet(PARTY, PARTY_SOUNDS, PARTY_OVERLAP)
    opening()
    party()
    for name, make in DESCRIPTIONS.items():
        path = os.path.join(DESC, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, indent=2)
            f.write("\n")
        if args.skelgen:
            subprocess.run([args.skelgen, path, RES], check=True)


if __name__ == "__main__":
    main()
