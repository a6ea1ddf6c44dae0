#!/usr/bin/env python3
"""Writes the spa's content: the scene "10.QV_Spa" (the director with its two
stages, skin care at index 0 and hair care at index 1, the companion, its popup,
the heart reward and the back button), the hair-care stage's objects (its own
princess skeleton, the flower crown, the bin, the comb, the shampoo ball with the
foam bubbles, the shower head and its spray, the treatment popup with the cream,
the towel, the steamer, the dryer, the essence, the effects by index), the
sprites under Resources/Spa/, the skeleton descriptions
tools/skelgen/descriptions/spa_*.json, the clips and the sound sheet
Sound/Sheets/10.QV_Spa.

    tools/content/make_spa_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeleton data is written too.

The skin-care stage is written by tools/content/spa_skin_content.py when that
module exists (see SKIN-CARE HOOK below); otherwise the stage slot holds the
placeholder stage."""
import argparse
import importlib
import json
import os
import subprocess

from minigame_content import (EVENT_SYSTEM, back_button, box, comp, ending_objects, main_camera, pattern_sounds,
                              renderer, sound_sheet, ui_canvas, write)

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
S = "Spa/"
SCENE = "10.QV_Spa"
RACES = ["white", "asian", "black"]
SKIN = {"white": "#f9dccb", "asian": "#f1cfae", "black": "#a8714c"}
HAIR = {"white": "#f3c14b", "asian": "#3a2a22", "black": "#2a1a14"}


def recipe(path, ppu=100, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=ppu), compact=True)


def reward_fields():
    """The companion, its popup and the heart reward every stage shares."""
    return {"tuffaloo": {"path": "Tuffaloo", "type": "Tuffaloo"},
            "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
            "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"},
            "heartPrefab": "HeartPrefab",
            "heartText": {"path": "HeartEffect/Counter/Text", "type": "Text"}}


# ---------------------------------------------------------------- sprites
H = S + "HairCare/"
ATLAS = H + "Atlas/haircare"
HAIR_BUBBLES = [(-1.2, 0.6), (-0.6, 1.1), (0.3, 1.2), (1.1, 0.8), (1.4, 0.0), (-1.5, -0.3), (-0.8, 0.2),
                (0.1, 0.6), (0.8, 0.2), (0.0, 0.0)]  # over the hair, around the hair holder


def sprites():
    recipe(S + "Background", shape="rectangle", size=[1400, 760], fill="#e3f4f7")
    recipe(S + "Tiles", shape="rounded", size=[1400, 260], fill="#c9e9ef", radius=40)
    recipe(H + "Wreath", shape="star", size=[150, 70], fill="#ff9ac8", outline="#ffffff", outlineWidth=4,
           label="crown")
    recipe(H + "WreathBack", shape="ellipse", size=[150, 50], fill="#7fcf8a")
    recipe(H + "Trash", shape="rounded", size=[140, 160], fill="#9fb8c8", outline="#5d7a8c", outlineWidth=6,
           radius=20, label="bin")
    recipe(H + "Brush", shape="rounded", size=[70, 190], fill="#f4c27a", outline="#a8763a", outlineWidth=5,
           radius=20, label="comb")
    recipe(H + "ShowerHead", shape="rounded", size=[110, 150], fill="#d8e6f0", outline="#6d8ea6", outlineWidth=6,
           radius=40, label="shower")
    recipe(H + "CreamCase", shape="rounded", size=[120, 100], fill="#ffe0ef", outline="#d46a9a", outlineWidth=6,
           radius=30, label="cream")
    recipe(H + "CreamMass", shape="circle", size=[80, 80], fill="#fff6fb", outline="#f0b0cc", outlineWidth=4)
    recipe(H + "SteamerGuide", shape="ellipse", size=[300, 150], fill="#ffffff40", outline="#6fc0e0",
           outlineWidth=6)
    recipe(H + "Dryer", shape="rounded", size=[170, 120], fill="#ffb0c8", outline="#c0507a", outlineWidth=6,
           radius=40, label="dryer")
    recipe(H + "Essence", shape="rounded", size=[70, 140], fill="#c8a8ff", outline="#7a50c0", outlineWidth=5,
           radius=24, label="essence")
    recipe(H + "TreatmentTemplate", shape="rounded", size=[300, 160], fill="#fff2f8", radius=60)
    recipe(H + "TreatmentGuide", shape="rounded", size=[300, 160], fill="#ffffff00", outline="#ff7ab0",
           outlineWidth=6, radius=60)
    recipe(H + "PopupBody", shape="rounded", size=[720, 440], fill="#f4fbff", outline="#8ccbe6", outlineWidth=8,
           radius=48)
    recipe(H + "TowelSprite", shape="rounded", size=[360, 200], fill="#ffffff", outline="#9ad0e8", outlineWidth=8,
           radius=80, label="towel")
    for r in RACES:
        recipe(H + "Atlas/haircare_popup_hair_back_" + r, shape="ellipse", size=[420, 300], fill=HAIR[r])
        recipe(H + "Atlas/haircare_popup_hair_front_" + r, shape="rounded", size=[380, 90], fill=HAIR[r],
               radius=40)
        recipe(H + "Atlas/haircare_popup_princess_" + r, shape="circle", size=[240, 240], fill=SKIN[r],
               outline="#e0a890", outlineWidth=6)
    write("Resources/" + ATLAS + ".atlas.json", {"folder": H + "Atlas"})


# ---------------------------------------------------------------- skeletons
def still(d=1.0):
    return {"duration": d, "motions": [{"kind": "still", "bone": "root"}]}


def princess_description():
    drops = []
    for i in range(7):
        x = -1.5 + i * 0.5
        drops.append({"name": "haircare_water_drop_front_%d" % i, "bone": "hair_front", "size": [0.28, 0.4],
                      "at": [x, -0.6 - 0.2 * (i % 2)], "shape": "ellipse", "color": "#8fd8ff", "show": ""})
    for i in range(3):
        drops.append({"name": "haircare_water_drop_back_%d" % i, "bone": "hair_back", "size": [0.3, 0.42],
                      "at": [[-2.3, -1.2], [2.3, -1.2], [0, 2.2]][i], "shape": "ellipse", "color": "#8fd8ff",
                      "show": ""})
    for i in range(7):
        drops.append({"name": "haircare_water_drop_back_drying_%d" % i, "bone": "hair_back", "size": [0.22, 0.3],
                      "at": [-2.1 + 0.7 * i, -2.2], "shape": "ellipse", "color": "#b8e8ff", "show": ""})
    a = "02_haircare/"
    sway = lambda bone, amount, d: {"duration": d, "motions": [{"kind": "sway", "bone": bone, "amount": amount}]}
    bob = lambda bone, amount, d: {"duration": d, "motions": [{"kind": "bob", "bone": bone, "amount": amount}]}
    anims = {
        a + "idle_01": bob("body", 0.08, 1.6), a + "idle_02": bob("body", 0.1, 1.2), a + "idle_03": bob("head", 0.06, 1.4),
        a + "scratch": sway("head", 6, 1.0), a + "embarrass": sway("head", 10, 0.8),
        a + "combing_01": sway("hair_back", 4, 0.8), a + "combing_02": sway("hair_back", 6, 0.8),
        a + "combing_03": sway("hair_back", 8, 0.8), a + "closeeyes": bob("head", 0.04, 1.0),
        a + "wet": bob("head", 0.05, 1.2), a + "wind_left": sway("hair_front", 8, 0.6),
        a + "wind_right": sway("hair_front", -8, 0.6), a + "joy": bob("body", 0.25, 1.0),
        a + "lovely": {"duration": 1.0, "motions": [{"kind": "pulse", "bone": "head", "amount": 0.05}]},
    }
    return {
        "name": "Spine/game05_spa/02_haircare/princess", "images": "Spine/game05_spa/02_haircare/princess_images",
        "labels": False,
        "bones": ["root", "body root 0 2.6", "head root 0 6.9", "hair_back head 0 0.4", "hair_front head 0 1.5",
                  "face head 0 -0.2"],
        "slots": [
            {"name": "hair_back", "bone": "hair_back", "size": [5.0, 4.6], "shape": "ellipse", "color": "#f3c14b"},
            {"name": "body", "bone": "body", "size": [3.4, 5.2], "shape": "rounded", "color": "#ffffff"},
            {"name": "neck", "bone": "body", "size": [0.9, 1.2], "at": [0, 2.8], "shape": "rounded", "color": "#f9dccb"},
            {"name": "head", "bone": "head", "size": [3.4, 3.6], "shape": "ellipse", "color": "#f9dccb"},
            {"name": "eye_l", "bone": "face", "size": [0.42, 0.55], "at": [-0.7, 0.1], "shape": "ellipse",
             "color": "#3a2a40"},
            {"name": "eye_r", "bone": "face", "size": [0.42, 0.55], "at": [0.7, 0.1], "shape": "ellipse",
             "color": "#3a2a40"},
            {"name": "mouth", "bone": "face", "size": [0.7, 0.3], "at": [0, -0.8], "shape": "ellipse",
             "color": "#e86a8a"},
            {"name": "hair_front", "bone": "hair_front", "size": [4.0, 1.5], "shape": "rounded", "color": "#f3c14b"},
        ] + drops,
        "skins": {r: {"hair_back": HAIR[r], "hair_front": HAIR[r], "head": SKIN[r], "neck": SKIN[r]} for r in RACES},
        "animations": anims,
    }


def tool_description(name, slots, anims, bones=("root", "body root 0 0")):
    return {"name": "Spine/game05_spa/02_haircare/" + name,
            "images": "Spine/game05_spa/02_haircare/%s_images" % name, "labels": False,
            "bones": list(bones), "slots": slots, "animations": anims}


def skeletons():
    pulse = lambda d, a: {"duration": d, "motions": [{"kind": "pulse", "bone": "body", "amount": a}]}
    sway = lambda d, a: {"duration": d, "motions": [{"kind": "sway", "bone": "body", "amount": a}]}
    descs = {
        "spa_haircare_princess": princess_description(),
        "spa_bubble": dict(tool_description("bubble", [{"name": "bubble", "bone": "body", "size": [0.5, 0.5],
                                                         "shape": "circle", "color": "#ffffff"}],
                                            {"idle": still()}),
                           skins={"blue": {"bubble": "#bfe6ff"}, "orange": {"bubble": "#ffe0b8"},
                                  "pink": {"bubble": "#ffd0e8"}}),
        "spa_shower_ball": tool_description("shower_ball", [{"name": "ball", "bone": "body", "size": [1.0, 1.0],
                                                             "shape": "circle", "color": "#ffd6ea"}],
                                            {"idle": still(), "move": sway(0.5, 10)}),
        "spa_shampoo": tool_description("shampoo", [{"name": "bottle", "bone": "body", "size": [0.6, 1.1],
                                                     "shape": "rounded", "color": "#9ad8ff"},
                                                    {"name": "cap", "bone": "body", "size": [0.3, 0.3],
                                                     "at": [0, 0.7], "shape": "rounded", "color": "#ffffff"}],
                                        {"idle": still(), "move": pulse(0.9, 0.15)}),
        "spa_towel": tool_description("towel", [{"name": "towel", "bone": "body", "size": [3.6, 1.4],
                                                 "shape": "rounded", "color": "#ffffff"}],
                                      {"wear": pulse(0.8, 0.08)}),
        "spa_towel_front": tool_description("towel_front", [{"name": "front", "bone": "body", "size": [3.2, 0.5],
                                                             "shape": "rounded", "color": "#d8f0ff"}],
                                            {"wear": pulse(0.8, 0.1)}),
        "spa_steamer": tool_description("steamer", [{"name": "hood", "bone": "body", "size": [2.6, 1.4],
                                                     "shape": "ellipse", "color": "#bfe8f4"},
                                                    {"name": "lamp", "bone": "body", "size": [0.4, 0.4],
                                                     "at": [0, 0.5], "shape": "circle", "color": "#ff9ac8"}],
                                        {"on": pulse(1.5, 0.06), "idle": still()}),
        "spa_dryer": tool_description("dryer", [{"name": "dryer", "bone": "body", "size": [1.6, 1.0],
                                                 "shape": "rounded", "color": "#ffb0c8"},
                                                {"name": "nozzle", "bone": "body", "size": [0.5, 0.5],
                                                 "at": [-0.9, 0], "shape": "rounded", "color": "#c0507a"}],
                                      {"on": sway(0.3, 3), "idle": still()}),
        "spa_essence": tool_description("essence", [{"name": "bottle", "bone": "body", "size": [0.7, 1.3],
                                                     "shape": "rounded", "color": "#c8a8ff"}],
                                        {"on": pulse(0.6, 0.08), "idle": still()}),
        "spa_magic": tool_description("magic", [{"name": "star", "bone": "body", "size": [3.0, 3.0],
                                                 "shape": "star", "color": "#fff3a0"}],
                                      {"magic": {"duration": 1.2, "motions": [{"kind": "scale", "bone": "body",
                                                                              "from": 1, "to": 0}]}}),
    }
    for name, d in descs.items():
        with open(os.path.join(DESC, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(d, f, indent=2)
            f.write("\n")
    return list(descs)


def spine(path, order, **extra):
    f = {"skeletonDataAsset": "Spine/game05_spa/02_haircare/%s_SkeletonData" % path, "sortingOrder": order}
    f.update(extra)
    return comp("SkeletonAnimation", **f)


# ---------------------------------------------------------------- effects
EFFECT_COLOURS = ["#ffffff", "#a8f0b0", "#f3c14b", "#3a2a22", "#2a1a14", "#ffffff", "#ffffff", "#ffffff",
                  "#e8f8ff", "#ffffff", "#ffffff", "#c8a8ff", "#ff4f7a", "#ffffff", "#bfe6ff", "#ffffff",
                  "#ffd0e8", "#ffffff", "#fff3a0"]
LOOPING_EFFECTS = {8, 15}  # the steam and the foam stay until the stage removes them


def effect(i):
    """particleList entry i."""
    loop = i in LOOPING_EFFECTS
    big = i in (12, 16, 18)
    main = {"duration": 1.0 if loop else 0.6, "loop": loop, "startLifetime": [0.6, 1.2],
            "startSpeed": [0.3, 0.8] if loop else ([3, 6] if big else [1.2, 2.4]),
            "startSize": [0.15, 0.35] if loop else ([0.3, 0.6] if big else [0.15, 0.3]),
            "maxParticles": 120, "startColor": EFFECT_COLOURS[i]}
    if not loop:
        main["stopAction"] = "Destroy"
    return {"name": "Effect_%02d" % i, "components": [
        comp("ParticleSystem", main=main,
             emission={"rateOverTime": 24 if loop else 0, "bursts": [] if loop else [{"time": 0, "count": 50 if big else 16}]},
             shape={"shapeType": "Circle", "radius": 1.2 if loop else (1.5 if big else 0.3)}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart" if i in (12, 18) else "Particles/Sprites/star",
             sortingOrder=120)]}


def trail(name, colour, active=False, rate=16):
    return {"name": name, "active": active, "components": [
        comp("ParticleSystem", main={"duration": 1.0, "loop": True, "startLifetime": [0.4, 0.8], "startSpeed": [0.2, 0.6],
                                     "startSize": [0.08, 0.18], "maxParticles": 80, "startColor": colour,
                                     "simulationSpace": "World"},
             emission={"rateOverTime": rate}, shape={"shapeType": "Circle", "radius": 0.2}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=40)]}


# ---------------------------------------------------------------- the stages
BUBBLE_LAYER = 8


def drag(path, **extra):
    f = {"useDrag": True, "colliderType": "Box", "boundraryScreen": False, "touchCollider": {"path": path, "type": "BoxCollider2D"}}
    f.update(extra)
    return comp("TouchDragObject", **f)


def hose(name, pos):
    """A hose hanging from above the screen (its fixed end, "Point 0", sits 1.5
    left of and 2.5 below `pos`), so it leaves the view with its tool."""
    return {"template": "Prefabs/Common/HoseLine", "name": name, "position": [pos[0], pos[1], 0]}


def bubble(i):
    x, y = HAIR_BUBBLES[i]
    return {"name": "Bubble_%d" % i, "layer": BUBBLE_LAYER, "position": [x, y, 0], "components": [
        comp("CircleCollider2D", radius=0.25), comp("SpaBubble"),
        {"type": "SkeletonAnimation", "enabled": False,
         "fields": {"skeletonDataAsset": "Spine/game05_spa/02_haircare/bubble_SkeletonData", "sortingOrder": 7,
                    "AnimationName": "idle", "loop": True}}]}


def spray():
    """The shower's spray: drops falling from the head that hit the bubbles."""
    return {"name": "07_mini_spray", "active": False, "position": [0, -0.6, 0], "components": [
        comp("ParticleSystem", main={"duration": 1.0, "loop": True, "startLifetime": 0.9, "startSpeed": [5, 7],
                                     "startSize": [0.08, 0.14], "maxParticles": 300, "startColor": "#8fd8ff",
                                     "simulationSpace": "World"},
             emission={"rateOverTime": 90}, shape={"shapeType": "Cone", "angle": 12, "radius": 0.25,
                                                   "rotation": [0, 0, 180]},
             collision={"enabled": True, "collidesWith": 1 << BUBBLE_LAYER, "bounce": 0.2, "lifetimeLoss": 1.0}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=41)]}


def popup(stage):
    p = stage + "/Popup"
    back = p + "/PopupBack"
    hair = back + "/Hair"
    return {"name": "Popup", "components": [comp("GamePopup", back={"path": p + "/Dim", "type": "SpriteRenderer"},
                                                 popupBack=back)],
            "children": [
                {"name": "Dim", "scale": [30, 16, 1],
                 "components": [renderer("Common/Reward/Dim", 300, color="#00000000")]},
                {"name": "PopupBack", "position": [-0.6, 0.2, 0], "scale": 0,
                 "components": [renderer(H + "PopupBody", 310)], "children": [
                     {"name": "Face", "position": [0, -0.9, 0], "components": [renderer(None, 311)]},
                     {"name": "Hair", "position": [0, 0.5, 0], "components": [renderer(None, 312)], "children": [
                         {"name": "Hair_Front", "position": [0, 0.9, 0], "components": [renderer(None, 316)]},
                         {"name": "TreatmentScratch", "components": [
                             comp("Scratch", sketchTexture=H + "TreatmentTemplate",
                                  brushTexture="Common/Princess/Hair/brush", brushRadius=40, sketchOrder=314,
                                  isScratch=True)],
                          "children": [{"name": "Layer", "components": [renderer(None, 314)]}]},
                         {"name": "Guide", "components": [renderer(H + "TreatmentGuide", 315, color="#ffffff00")]}]},
                     {"name": "TowelSpine", "position": [0, 4.5, 0], "components": [spine("towel", 318)],
                      "children": [{"name": "Front", "position": [0, -0.5, 0], "components": [spine("towel_front", 319)]}]},
                     {"name": "TowelSprite", "active": False, "position": [0, 0.6, 0],
                      "components": [renderer(H + "TowelSprite", 317)]}]}]}


def hair_care():
    s = "Stage_1"
    attach = {"name": "AttachHair", "position": [0, 0.6, 0], "children": [
        {"name": "Wreath", "position": [0, 1.45, 0], "components": [
            renderer(H + "Wreath", 12), box([1.5, 0.7], trigger=True),
            drag(s + "/AttachHair/Wreath", allowXAxis=False, allowYAxis=False,
                 pressSoundKey="eff_object_select_01")],
         "children": [{"name": "Back", "active": False, "position": [0, -0.1, 0],
                       "components": [renderer(H + "WreathBack", 11)]}]},
        {"name": "BubbleRoot", "active": True, "children": [bubble(i) for i in range(len(HAIR_BUBBLES))]},
        {"name": "SteamerGuide", "active": False, "position": [0, 1.5, 0], "components": [
            renderer(H + "SteamerGuide", 6, color="#ffffff00"), box([2.6, 1.2], trigger=True)]}]}
    tools = [
        {"name": "Trash", "position": [3.9, -8, 0], "components": [renderer(H + "Trash", 8), box([1.4, 1.6], trigger=True)]},
        {"name": "HairCollider", "position": [0, 0.7, 0], "components": [box([3.6, 2.6], trigger=True)]},
        {"name": "Tool_Brush", "active": False, "position": [10, 0.4, 0], "components": [
            renderer(H + "Brush", 22), box([0.7, 1.9], trigger=True), drag(s + "/Tool_Brush")]},
        {"name": "Tool_ShowerBall", "active": False, "position": [10, 0.2, 0], "components": [
            spine("shower_ball", 22, AnimationName="idle", loop=True), box([1.0, 1.0], trigger=True),
            drag(s + "/Tool_ShowerBall")], "children": [
            {"name": "Collider", "components": [box([0.9, 0.9], trigger=True)]},
            trail("06_mini_tail", "#ffffff"),
            {"name": "Shampoo", "position": [0.2, 1.3, 0], "components": [spine("shampoo", 23, AnimationName="idle")]}]},
        {"name": "Tool_ShowerHead", "active": False, "position": [2.6, 9, 0], "components": [
            renderer(H + "ShowerHead", 24), box([1.1, 1.5], trigger=True), drag(s + "/Tool_ShowerHead")], "children": [
            spray(), {"name": "LinePos", "position": [0.35, -0.7, 0]}]},
        hose("ShowerLine", (4.6, 8.2)),
        {"name": "Tool_CreamCase", "active": False, "position": [10, -2.3, 0], "components": [
            renderer(H + "CreamCase", 330), box([1.2, 1.0], trigger=True), drag(s + "/Tool_CreamCase")]},
        {"name": "Tool_CreamMass", "active": False, "position": [10, -0.6, 0], "scale": 0, "components": [
            box([0.8, 0.8], trigger=True),
            drag(s + "/Tool_CreamMass", particle=s + "/Tool_CreamMass/08_mini_tail")], "children": [
            {"name": "Sprite", "components": [renderer(H + "CreamMass", 331)]}, trail("08_mini_tail", "#fff0f8")]},
        {"name": "Tool_Steamer", "active": False, "position": [3.8, 9, 0], "components": [
            box([2.4, 1.3], trigger=True), drag(s + "/Tool_Steamer")], "children": [
            {"name": "Body", "components": [spine("steamer", 24, AnimationName="idle")]},
            {"name": "LinePos", "position": [1.1, -0.3, 0]}]},
        hose("SteamerLine", (5.3, 8.2)),
        {"name": "Tool_Dryer", "active": False, "position": [10, 0.4, 0], "components": [
            box([1.6, 1.0], trigger=True), drag(s + "/Tool_Dryer")], "children": [
            {"name": "Spine", "components": [spine("dryer", 24, AnimationName="idle", loop=True)],
             "children": [trail("10_mini_tail", "#ffd8a8")]}]},
        trail("11_mini_splash", "#8fd8ff", rate=30),
        {"name": "Tool_Essence", "active": False, "position": [10, 0.3, 0], "components": [
            spine("essence", 24, AnimationName="idle", loop=True), box([0.7, 1.3], trigger=True),
            drag(s + "/Tool_Essence")]},
        {"name": "Magic", "active": False, "position": [0, 1.2, 0], "components": [spine("magic", 60)]},
        popup(s),
        {"name": "Effects", "active": False, "children": [effect(i) for i in range(19)]},
    ]
    princess = {"name": "Princess", "position": [0, -4.78, 0], "scale": [0.7, 0.7, 1], "components": [
        spine("princess", 5, initialSkinName="white", AnimationName="02_haircare/idle_01", loop=True)]}
    fields = dict(reward_fields(), atlas=ATLAS, character={"path": s + "/Princess", "type": "SkeletonAnimation"},
                  attachHair=s + "/AttachHair",
                  particleList=[s + "/Effects/Effect_%02d" % i for i in range(19)],
                  steamerOutCurve={"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                            {"time": 0.3, "value": -0.08, "inTangent": 0, "outTangent": 0},
                                            {"time": 1, "value": 1, "inTangent": 2.5, "outTangent": 0}]})
    return {"name": s, "active": False, "components": [comp("SpaScene_Stage_HairCare", **fields)],
            "children": [princess, attach] + tools}


def skin_care_placeholder():
    return {"name": "Stage_0", "active": False, "components": [comp("SpaScene_Stage_SkinCare", **reward_fields())]}


# ---------------------------------------------------------------- sounds
# The spa's own keys, over the pattern's (pattern_sounds):
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_spa": ("Bgm", "bgm_spa", [(440, 0.5), (554, 0.5), (659, 0.5), (554, 0.5), (494, 1.0)]),
    "narr_princess_41": ("Narration", "narr_princess_41", [(392, 0.3), (440, 0.3), (0, 0.2), (523, 0.5), (494, 0.6)]),
    "narr_princess_42": ("Narration", "narr_princess_42", [(440, 0.3), (494, 0.3), (0, 0.2), (587, 0.5), (523, 0.5)]),
    "narr_princess_43": ("Narration", "narr_princess_43", [(523, 0.3), (494, 0.3), (0, 0.2), (440, 0.5), (392, 0.7)]),
    "narr_princess_44": ("Narration", "narr_princess_44", [(392, 0.3), (523, 0.3), (0, 0.2), (659, 0.4), (587, 0.6)]),
    "narr_princess_45": ("Narration", "narr_princess_45", [(587, 0.3), (523, 0.3), (0, 0.2), (494, 0.4), (523, 0.6)]),
    "narr_princess_end_hair": ("Narration", "narr_princess_end_hair",
                               [(523, 0.3), (659, 0.3), (784, 0.4), (0, 0.2), (659, 0.3), (1047, 0.6)]),
    "eff_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "eff_tuffaloo_disappear": ("Effect", "hair_1_tuffaloo_disappear", None),
    "eff_object_disappear_01": ("Effect", "eff_object_disappear_02", None),
    "eff_object_guide_02": ("Effect", "eff_object_guide_02", None),
    "princess_lovely": ("Effect", "princess_lovely", None),
    "princess_close_eye": ("Effect", "princess_close_eye", None),
    "princess_joy_random": ("Effect", "demo_princess_joy", None),
    "spa_1_princess_scratch_01": ("Effect", "spa_1_princess_scratch_01", [(330, 0.08), (0, 0.06), (330, 0.08)]),
    "spa_1_princess_scratch_02": ("Effect", "spa_1_princess_scratch_02", [(294, 0.1), (262, 0.15)]),
    "spa_1_crown_off": ("Effect", "spa_1_crown_off", [(659, 0.08), (880, 0.15)]),
    "spa_1_princess_surprise": ("Effect", "spa_1_princess_surprise", [(523, 0.1), (784, 0.25)]),
    "spa_1_princess_joy": ("Effect", "spa_1_princess_joy", [(659, 0.1), (784, 0.1), (1047, 0.2)]),
    "spa_1_crown_throw_away": ("Effect", "spa_1_crown_throw_away", [(784, 0.1), (523, 0.1), (392, 0.2)]),
    "spa_2_brush_hair": ("Effect", "spa_2_brush_hair", [(1200, 0.05), (1000, 0.05), (800, 0.05), (600, 0.1)]),
    "spa_3_shampoo_pump": ("Effect", "spa_3_shampoo_pump", [(220, 0.1), (0, 0.1), (220, 0.1), (0, 0.1), (220, 0.2)]),
    "spa_3_shampoo_bubble": ("Effect", "spa_3_shampoo_bubble", [(880, 0.1), (988, 0.1)] * 10),
    "spa_3_shampoo_bubble_short": ("Effect", "spa_3_shampoo_bubble_short", [(1175, 0.06), (1568, 0.08)]),
    "spa_3_shampoo_shower": ("Effect", "spa_3_shampoo_shower", [(2000, 0.05), (1800, 0.05)] * 20),
    "spa_4_treatment_appear": ("Effect", "spa_4_treatment_appear", [(523, 0.1), (659, 0.1), (784, 0.2)]),
    "spa_4_magic_treatment": ("Effect", "spa_4_magic_treatment", [(1319, 0.1), (1568, 0.1), (1760, 0.2)]),
    "spa_4_treatment": ("Effect", "spa_4_treatment", [(784, 0.1), (988, 0.1), (1175, 0.3)]),
    "spa_4_towel_cover": ("Effect", "spa_4_towel_cover", [(330, 0.2), (262, 0.3)]),
    "spa_5_steamer": ("Effect", "spa_5_steamer", [(440, 0.3), (0, 0.1), (466, 0.8)]),
    "spa_5_heart_boom": ("Effect", "eff_heart_boom", None),
    "spa_6_dryer": ("Effect", "spa_6_dryer", [(180, 0.1), (190, 0.1)] * 20),
    "spa_6_princess_surprise": ("Effect", "spa_6_princess_surprise", [(587, 0.1), (880, 0.3)]),
    "spa_6_dry_particle": ("Effect", "spa_6_dry_particle", [(1047, 0.1), (1319, 0.1), (1568, 0.3)]),
    "spa_7_hair_essence_01": ("Effect", "spa_7_hair_essence_01", [(660, 0.1), (700, 0.1)] * 15),
    "spa_7_hair_essence_02": ("Effect", "spa_7_hair_essence_02", [(988, 0.1), (1319, 0.3)]),
}


# ---------------------------------------------------------------- the scene
def reset_templates():
    """The plain-face templates of the makeup table's layers (by race; the liner
    list as the makeup stage holds it, so index 8 is its neutral liner)."""
    layers = "Makeup/Layers/"
    items = ["free_%d" % i for i in range(3)] + ["pay_%d" % i for i in range(6)]
    return {"linerTextures": [layers + "liner_" + n for n in RACES + items],
            "browTextures": [layers + "brow_" + r for r in RACES],
            "cheekTextures": [layers + "cheek_" + r for r in RACES],
            "lipstickBaseTextures": [layers + "lips_" + r for r in RACES]}


def skin_care(sounds, skelgen):
    """The skin-care stage "Stage_0".

    SKIN-CARE HOOK: when tools/content/spa_skin_content.py exists, its
        add_skin_care(stage, sounds, skelgen)
    fills the stage: `stage` is the object entry of "Stage_0" (inactive, with
    the placeholder's component and the shared reward fields, see
    reward_fields()); the module replaces its components and children in place
    and may add top-level objects through stage.setdefault("extraObjects", [])
    (moved to the scene root here); `sounds` is the SOUNDS dict to add its keys
    to (key -> (kind, file name, notes)); `skelgen` the skelgen binary or None
    (the module writes and runs its own descriptions). It may import
    minigame_content's helpers (comp, renderer, box) and this script's (recipe,
    reward_fields)."""
    stage = skin_care_placeholder()
    try:
        module = importlib.import_module("spa_skin_content")
    except ModuleNotFoundError:
        return stage, []
    module.add_skin_care(stage, sounds, skelgen)
    return stage, stage.pop("extraObjects", [])


def scene(skelgen):
    sounds = dict(pattern_sounds(), **SOUNDS)
    stage0, extra = skin_care(sounds, skelgen)
    sound_sheet(SCENE, "spa", sounds)
    canvas = ui_canvas([back_button("#e0f4ff", "#1d5a7a")])
    objects = [
        main_camera("#e3f4f7"),
        {"name": "Background", "components": [renderer(S + "Background", -10)]},
        {"name": "Tiles", "position": [0, -2.9, 0], "components": [renderer(S + "Tiles", -9)]},
        stage0,
        hair_care(),
    ] + extra + ending_objects() + [
        canvas,
        # The director comes last: the stages and the companion are awake when
        # it starts the visit's stage.
        {"name": "Scene", "components": [comp("SpaScene",
                                              backButton={"path": "Canvas/Back", "type": "CustomUIButton"},
                                              soundSourceData="Sound/Sheets/" + SCENE,
                                              stages=["Stage_0", "Stage_1"], currentStage=0,
                                              **reset_templates())]},
        EVENT_SYSTEM,
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    sprites()
    names = skeletons()
    scene(args.skelgen)
    if args.skelgen:
        for name in names:
            subprocess.run([args.skelgen, os.path.join(DESC, name + ".json"), RES], check=True)


if __name__ == "__main__":
    main()
