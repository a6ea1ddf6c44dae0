#!/usr/bin/env python3
"""Writes the party's content: the invitation cut scene "12.QV_Party_OP" (the
cut-scene princess and the mini companion as skeletons with one skin per race,
the invitation popup, the companion that rises in after it) and the party scene
"12.QV_Party" (the hall and runway, the princess from "Prefabs/Character" under
the scene root, the walk-in stage with its effects and the runway stage), their
sprites under Resources/Party/, the two sound sheets with their clips, and the
descriptions of the two cut-scene skeletons
(tools/skelgen/descriptions/party_invitation_*.json).

    tools/content/make_party_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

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


DESCRIPTIONS = {"party_invitation_princess": princess_description, "party_invitation_mini": mini_description}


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
}


def sheet(scene, sounds):
    sound_sheet(scene, "party", sounds)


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
def party():
    # particleList[2] is the walk-in effect; the others are the runway's.
    effects = {"name": "Effects", "active": False, "children": [
        sparkles("Effect_00", "#ffe27a", False, 1.5, 60),
        sparkles("Effect_01", "#ff9ec4", False, 1.5, 60),
        sparkles("Effect_02_WalkIn", "#fff6c8", True, 3.2, 4)]}
    stage0 = {"name": "Stage_0", "active": False, "components": [
        comp("PartyScene_Stage_0", particleList=["Effects/Effect_00", "Effects/Effect_01", "Effects/Effect_02_WalkIn"],
             character={"path": "Root/Character", "type": "Character"})]}
    stage1 = {"name": "Stage_1", "active": False, "components": [
        comp("PartyScene_Stage_1", particleList=["Effects/Effect_00", "Effects/Effect_01"],
             character={"path": "Root/Character", "type": "Character"})]}
    crowd = [{"name": "Guest_%d" % i, "position": [x, -3.3, 0], "components": [renderer(P + "hall_crowd", 8)]}
             for i, x in enumerate([-6.0, -5.0, -4.0, 4.0, 5.0, 6.0])]
    objects = [
        camera("#5a3a7a"),
        {"name": "Hall", "components": [renderer(P + "hall_wall", -10)], "children": [
            {"name": "Light", "position": [0, 2.8, 0], "components": [renderer(P + "hall_light", -8)]},
            {"name": "CurtainL", "position": [-5.6, 0, 0], "components": [renderer(P + "hall_curtain", -6)]},
            {"name": "CurtainR", "position": [5.6, 0, 0], "components": [renderer(P + "hall_curtain", -6)]},
            {"name": "Stage", "position": [0, 1.4, 0], "components": [renderer(P + "hall_stage", -5)]},
            {"name": "Runway", "position": [0, -1.6, 0], "components": [renderer(P + "hall_runway", -4)]}]
         + crowd},
        # The princess walks in the root's space: from local (0, 1.9) at scale
        # 0.1 down the runway to y 0.1 at 0.2.
        {"name": "Root", "children": [{"template": "Prefabs/Character", "name": "Character",
                                       "position": [0, 1.9, 1], "scale": [0.1, 0.1, 1]}]},
        effects, stage0, stage1,
        canvas(),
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
    sheet(PARTY, PARTY_SOUNDS)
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
