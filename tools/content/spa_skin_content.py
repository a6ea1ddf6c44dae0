#!/usr/bin/env python3
"""The spa's skin-care stage: the stage object (`add_skin_care`), its sounds
(`SOUNDS`, merged into the spa's sheet), sprites under Resources/Spa/SkinCare/
and the skeletons under Spine/game05_spa/01_skincare/ (descriptions in
tools/skelgen/descriptions/spa_skin_*.json).

    tools/content/spa_skin_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

The spa's script (tools/content/make_spa_content.py) calls `add_skin_care` for
the stage inside "10.QV_Spa"; run alone this script runs the spa's.

Layout: the stage's princess stands at local (0, -7.28) with her head bone at
y 7.28, so the face's own coordinates are world coordinates; the holder
"AttachFace" sits on that bone's place."""
import json
import os
import subprocess

from minigame_content import FOLDER, comp, renderer, write

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(REPO, "assets", "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
S = "Spa/SkinCare/"
SPINE = "Spine/game05_spa/01_skincare/"
PREFIX = "01_skincare/"
RACES = ["white", "asian", "black"]
SKIN_TONE = {"white": "#f9dcca", "asian": "#f0cca6", "black": "#9a6646"}
HAIR = {"white": "#f4c65a", "asian": "#3a2620", "black": "#2a1c16"}
HEAD_Y = 7.28

# Where things are on the face (world units, the face centred a little below 0).
DOODLES = [(0.0, 2.0, 1.7, 0.8), (-1.75, -0.7, 1.2, 1.0), (1.75, -0.7, 1.2, 1.0)]  # x, y, w, h
PIMPLES = [(-0.8, 1.9), (0.9, 2.15), (-2.0, 0.15), (2.0, 0.25), (-1.3, -1.35), (1.4, -1.25), (0.1, -0.6)]
ESSENCE = [(-1.5, -0.2), (0.0, 1.6), (1.5, -0.2)]
POPUP_ORDER = 300
TOOL_ORDER = 340
EFFECTS = 13


def recipe(path, ppu=100, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=ppu), compact=True)


def skeleton(name, order, anim=None, loop=False, skin=None, **extra):
    f = {"skeletonDataAsset": SPINE + name + "_SkeletonData", "sortingOrder": order}
    if anim:
        f["AnimationName"] = anim
        f["loop"] = loop
    if skin:
        f["initialSkinName"] = skin
    f.update(extra)
    return comp("SkeletonAnimation", **f)


def ref(path, kind):
    return {"path": path, "type": kind}


# ---------------------------------------------------------------- sprites
def sprites():
    recipe(S + "Background", shape="rectangle", size=[1500, 800], fill="#e8f6f4")
    recipe(S + "Towel", shape="rounded", size=[1500, 260], fill="#ffffff", outline="#bfe5de", outlineWidth=8,
           radius=80)
    recipe(S + "CleansingPad", shape="circle", size=[120, 120], fill="#ffffff", outline="#cfe9f4", outlineWidth=6)
    recipe(S + "CleansingPadDirt", shape="circle", size=[80, 80], fill="#8e7a9c")
    recipe(S + "Dab", shape="circle", size=[40, 40], fill="#f4fbff", outline="#d6eefa", outlineWidth=3)
    recipe(S + "PopupBody", shape="rounded", size=[860, 620], fill="#fff8ee", outline="#f2c9a0", outlineWidth=10,
           radius=60)
    recipe(S + "GaugeBack", shape="rounded", size=[400, 60], fill="#ffffff", outline="#f2a8c2", outlineWidth=6,
           radius=28)
    recipe(S + "GaugeStick", shape="rounded", size=[369, 44], fill="#ff8fb8", radius=20, pivot=[0, 0.5],
           border=[20, 20, 20, 20])
    recipe(S + "Sparkle", shape="star", size=[50, 50], fill="#fff3a0")
    recipe(S + "Spatula", shape="rounded", size=[60, 260], fill="#d9b48a", outline="#a7825a", outlineWidth=5,
           radius=28)
    recipe(S + "SpatulaPack", shape="ellipse", size=[70, 50], fill="#a8e0a0")
    recipe(S + "PackGuide", shape="ellipse", size=[460, 520], fill="#ffffff00", outline="#5fc0a0", outlineWidth=8)
    recipe(S + "PackTemplate", ppu=50, shape="ellipse", size=[230, 260], fill="#a8e0a0")
    recipe(S + "EssenceGuide", shape="circle", size=[70, 70], fill="#ffffff00", outline="#ffb0d0", outlineWidth=5)
    recipe(S + "EssenceBottle", shape="rounded", size=[110, 160], fill="#ffd6ea", outline="#e79ab8", outlineWidth=6,
           radius=30, label="essence")
    recipe(S + "Brush", shape="circle", size=[24, 24], fill="#ffffff")


# ---------------------------------------------------------------- skeletons
def anim(duration, kind, bone, **extra):
    motion = dict(kind=kind, bone=bone, **extra)
    return {"duration": duration, "motions": [motion]}


def princess_description():
    anims = {PREFIX + name: a for name, a in {
        "idle_01": anim(1.2, "bob", "head", amount=0.04),
        "idle_02": anim(1.2, "sway", "head", amount=2),
        "scratch": anim(1.0, "sway", "hand", amount=12),
        "closeeyes": anim(0.6, "scale", "eyes", **{"from": 1, "to": 0.15}),
        "joy": anim(0.9, "pulse", "head", amount=0.04),
        "twinkle": anim(1.2, "pulse", "eyes", amount=0.3),
        "lovely": anim(1.0, "bob", "head", amount=0.1),
    }.items()}
    slots = [
        {"name": "body", "bone": "body", "size": [5.0, 4.0], "at": [0, -1.0], "shape": "rounded", "color": "#b9e6ff"},
        {"name": "neck", "bone": "body", "size": [1.6, 2.0], "at": [0, 1.7], "shape": "rounded", "color": "#f9dcca"},
        {"name": "hair_back", "bone": "head", "size": [7.4, 7.8], "at": [0, 0.4], "shape": "ellipse",
         "color": "#f4c65a"},
        {"name": "face", "bone": "head", "size": [5.8, 6.6], "at": [0, -0.2], "shape": "ellipse", "color": "#f9dcca"},
        {"name": "cheek_l", "bone": "head", "size": [1.0, 0.6], "at": [-1.7, -1.1], "shape": "ellipse",
         "color": "#ffb8c880"},
        {"name": "cheek_r", "bone": "head", "size": [1.0, 0.6], "at": [1.7, -1.1], "shape": "ellipse",
         "color": "#ffb8c880"},
        {"name": "eye_l", "bone": "eyes", "size": [0.9, 0.6], "at": [-1.15, 0], "shape": "ellipse", "color": "#4a2a3a"},
        {"name": "eye_r", "bone": "eyes", "size": [0.9, 0.6], "at": [1.15, 0], "shape": "ellipse", "color": "#4a2a3a"},
        {"name": "mouth", "bone": "head", "size": [1.1, 0.35], "at": [0, -2.0], "shape": "rounded", "color": "#e06a86"},
        {"name": "bangs", "bone": "head", "size": [6.2, 1.6], "at": [0, 3.0], "shape": "rounded", "color": "#f4c65a"},
        {"name": "hand", "bone": "hand", "size": [1.2, 1.4], "shape": "rounded", "color": "#f9dcca"},
    ]
    doodle_colours = ["#5a7bd8", "#d85a9c", "#5ab87a"]
    for i, (x, y, w, h) in enumerate(DOODLES):
        slots.append({"name": "skincare_doodle_%d" % i, "bone": "head", "size": [w, h], "at": [x, y],
                      "shape": "star" if i == 0 else "heart", "color": doodle_colours[i], "show": ""})
    for i, (x, y) in enumerate(PIMPLES):
        slots.append({"name": "skincare_acne_%d" % i, "bone": "head", "size": [0.32, 0.32], "at": [x, y],
                      "shape": "circle", "color": "#e0506a", "show": ""})
    tone_slots = ["face", "neck", "hand"]
    return {
        "name": SPINE + "princess",
        "images": SPINE + "princess_images",
        "labels": False,
        "bones": ["root", "body root 0 3.2", "head root 0 %g" % HEAD_Y, "eyes head 0 0.6", "hand root 3.2 4.2"],
        "slots": slots,
        "skins": {r: dict({s: SKIN_TONE[r] for s in tone_slots}, hair_back=HAIR[r], bangs=HAIR[r]) for r in RACES},
        "animations": anims,
    }


def simple(name, slots, anims, bones=("root", "body root 0 0")):
    return {"name": SPINE + name, "images": SPINE + name + "_images", "labels": False,
            "bones": list(bones), "slots": slots, "animations": anims}


def descriptions():
    d = {}
    d["spa_skin_princess"] = princess_description()
    d["spa_skin_tube"] = simple("ointment_tube", [
        {"name": "tube", "bone": "body", "size": [0.5, 1.6], "shape": "rounded", "color": "#9fd8ff"},
        {"name": "cap", "bone": "body", "size": [0.3, 0.3], "at": [0, 0.9], "shape": "rounded", "color": "#ffffff"}],
        {"on": anim(0.4, "pulse", "body", amount=0.08), "idle": anim(1.0, "still", "body")})
    d["spa_skin_plate"] = simple("flower_plate", [
        {"name": "plate", "bone": "body", "size": [1.6, 0.5], "shape": "ellipse", "color": "#ffffff"}],
        {"in": anim(0.8, "sway", "body", amount=25), "idle": anim(1.0, "still", "body")})
    d["spa_skin_flower"] = simple("flower", [
        {"name": "flower", "bone": "body", "size": [0.9, 0.9], "at": [0, 0.35], "shape": "star", "color": "#ff8fc0"}],
        {"in": anim(0.8, "scale", "body", **{"from": 1, "to": 0.5}), "idle": anim(1.0, "still", "body")})
    d["spa_skin_potion"] = simple("magic_potion", [
        {"name": "bottle", "bone": "body", "size": [0.8, 1.3], "shape": "rounded", "color": "#c9a6ff"},
        {"name": "cork", "bone": "body", "size": [0.35, 0.3], "at": [0, 0.8], "shape": "rounded", "color": "#c89a6a"}],
        {"pour": anim(1.0, "sway", "body", amount=40), "idle": anim(1.0, "still", "body")})
    d["spa_skin_bowl"] = simple("bowl", [
        {"name": "bowl", "bone": "body", "size": [3.6, 1.8], "shape": "ellipse", "color": "#fbe3c6"},
        {"name": "pack", "bone": "pack", "size": [3.0, 1.0], "at": [0, 0.3], "shape": "ellipse", "color": "#a8e0a0"}],
        {"magicliquid": anim(1.0, "pulse", "pack", amount=0.1), "mix": anim(5.33, "sway", "pack", amount=15),
         "idle": anim(1.0, "still", "body")},
        bones=("root", "body root 0 0", "pack body 0 0"))
    d["spa_skin_bowl_front"] = simple("bowl_front", [
        {"name": "rim", "bone": "body", "size": [3.8, 0.5], "at": [0, -0.55], "shape": "rounded", "color": "#f2c9a0"}],
        {"magicliquid": anim(1.0, "still", "body"), "mix": anim(5.33, "bob", "body", amount=0.03),
         "idle": anim(1.0, "still", "body")})
    d["spa_skin_pack_after"] = simple("pack_after", [
        {"name": "sheet", "bone": "body", "size": [4.6, 5.2], "shape": "ellipse", "color": "#c8ecc0"}],
        {"off": anim(1.5, "scale", "body", **{"from": 1, "to": 0.05})})
    d["spa_skin_drop"] = simple("essence_drop", [
        {"name": "drop", "bone": "body", "size": [0.45, 0.55], "shape": "heart", "color": "#ff9ac8"}],
        {"idle": anim(0.5, "pulse", "body", amount=0.15), "move": anim(1.0, "scale", "body", **{"from": 1, "to": 0})})
    pipette = {"idle_0%d" % n: anim(0.6, "still", "body") for n in (1, 2, 3)}
    pipette.update({"on_0%d" % n: anim(0.4, "pulse", "body", amount=0.1) for n in (1, 2, 3)})
    d["spa_skin_pipette"] = simple("pipette", [
        {"name": "glass", "bone": "body", "size": [0.3, 1.4], "shape": "rounded", "color": "#e6f4ff"},
        {"name": "bulb", "bone": "body", "size": [0.5, 0.5], "at": [0, 0.85], "shape": "circle", "color": "#ff8fb8"}],
        pipette)
    d["spa_skin_roller"] = simple("roller", [
        {"name": "handle", "bone": "body", "size": [0.25, 1.6], "at": [0, -0.6], "shape": "rounded", "color": "#f0c0d8"},
        {"name": "roll", "bone": "roll", "size": [0.9, 0.5], "shape": "rounded", "color": "#c8f0e8"}],
        {"on": anim(0.4, "sway", "roll", amount=10), "idle": anim(1.0, "still", "body")},
        bones=("root", "body root 0 0", "roll body 0 0.3"))
    d["spa_skin_magic"] = simple("magic", [
        {"name": "spark", "bone": "body", "size": [3.0, 3.0], "shape": "star", "color": "#fff3a0c0"}],
        {"magic": anim(1.0, "scale", "body", **{"from": 1.5, "to": 0})})
    return d


def write_skeletons(skelgen):
    for name, description in descriptions().items():
        path = os.path.join(DESC, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(description, f, ensure_ascii=False, indent=2)
            f.write("\n")
        if skelgen:
            subprocess.run([skelgen, path, RES], check=True)


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
def _tone(base, length, steps=3):
    part = round(length / steps, 3)
    return [(base * (1 + 0.25 * k), part) for k in range(steps)]


SOUNDS = {
    "narr_princess_34": ("Narration", "narr_princess_34", _tone(392, 1.6, 4)),
    "narr_princess_35": ("Narration", "narr_princess_35", _tone(440, 1.4, 4)),
    "narr_princess_36": ("Narration", "narr_princess_36", _tone(392, 1.5, 4)),
    "narr_princess_37": ("Narration", "narr_princess_37", _tone(415, 1.3, 4)),
    "narr_princess_38": ("Narration", "narr_princess_38", _tone(440, 1.5, 4)),
    "narr_princess_39": ("Narration", "narr_princess_39", _tone(466, 1.4, 4)),
    "narr_princess_skin": ("Narration", "narr_princess_skin", _tone(523, 1.2, 4)),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
    "spa_1_princess_scratch_01": ("Effect", "spa_1_princess_scratch_01", _tone(330, 0.3)),
    "spa_1_princess_scratch_02": ("Effect", "spa_1_princess_scratch_02", _tone(350, 0.3)),
    "princess_close_eye": ("Effect", "princess_close_eye", None),
    "princess_joy": ("Effect", "cut_princess_joy", None),
    "princess_lovely": ("Effect", "princess_lovely", None),
    "skin_1_cleansing": ("Effect", "skin_1_cleansing", _tone(660, 0.4)),
    "skin_1_cleansing_particle": ("Effect", "skin_1_cleansing_particle", _tone(880, 0.3)),
    "skin_2_oinment": ("Effect", "skin_2_oinment", _tone(520, 0.3)),
    "skin_2_oinment_particle": ("Effect", "skin_2_oinment_particle", _tone(700, 0.3)),
    "skin_2_oinment_absorb": ("Effect", "skin_2_oinment_absorb", _tone(620, 0.4)),
    "skin_3_flower_pour": ("Effect", "skin_3_flower_pour", _tone(590, 0.5)),
    "skin_3_water_pour": ("Effect", "skin_3_water_pour", _tone(480, 0.6)),
    "skin_4_spatulas_appaer": ("Effect", "skin_4_spatulas_appaer", _tone(540, 0.3)),
    "skin_4_spatulas_particle": ("Effect", "skin_4_spatulas_particle", _tone(760, 0.3)),
    "skin_4_spatulas": ("Effect", "skin_4_spatulas", _tone(440, 0.5)),
    "skin_4_particle": ("Effect", "skin_4_particle", _tone(880, 0.5)),
    "skin_5_pack_scoop": ("Effect", "skin_5_pack_scoop", _tone(500, 0.3)),
    "skin_5_pack_particle": ("Effect", "skin_5_pack_particle", _tone(720, 0.3)),
    "skin_5_pack": ("Effect", "skin_5_pack", _tone(460, 0.4)),
    "skin_5_pack_dry": ("Effect", "skin_5_pack_dry", _tone(400, 0.8)),
    "skin_5_pack_off": ("Effect", "skin_5_pack_off", _tone(360, 0.5)),
    "skin_5_particle": ("Effect", "skin_5_particle", _tone(900, 0.5)),
    "skin_6_essence_drip": ("Effect", "skin_6_essence_drip", _tone(980, 0.25)),
    "skin_7_roller": ("Effect", "skin_7_roller", _tone(420, 0.5)),
    "skin_7_skin_shine": ("Effect", "skin_7_skin_shine", _tone(1040, 0.6)),
    "spa_5_heart_boom": ("Effect", "eff_heart_boom", None),
    "eff_object_guide_02": ("Effect", "eff_object_guide_02", None),
    "eff_object_guide_03": ("Effect", "eff_object_guide_02", None),
    "eff_object_select_01": ("Effect", "eff_object_select_01", None),
    "eff_object_appear_01": ("Effect", "eff_object_appear_01", None),
    "eff_object_appear_02": ("Effect", "eff_object_appear_02", None),
    "eff_object_disappear_01": ("Effect", "eff_object_disappear_01", _tone(620, 0.25)),
    "eff_object_disappear_02": ("Effect", "eff_object_disappear_02", None),
    "eff_small_heart_get_00": ("Effect", "eff_small_heart_get_01", None),
    "eff_small_heart_get_01": ("Effect", "eff_small_heart_get_01", None),
    "eff_small_heart_get_02": ("Effect", "eff_small_heart_get_02", None),
    "eff_big_heart_appear": ("Effect", "eff_big_heart_appear", None),
    "hair_1_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "hair_1_tuffaloo_thank": ("Effect", "hair_1_tuffaloo_thank", None),
}


# ---------------------------------------------------------------- the stage
EFFECT_COLOURS = ["#ffffff", "#ffe07a", "#ff9ac8", "#c79aff", "#9ad8ff", "#a8f0b0"]


def effect(i):
    """particleList entry i: a burst that removes itself; 7 is the spatula's
    trail, which runs while it is shown."""
    trail = i == 7
    main = {"duration": 1.0 if trail else 0.6, "loop": trail, "startLifetime": [0.4, 0.8],
            "startSpeed": [0.2, 0.6] if trail else [1.0, 2.0], "startSize": [0.08, 0.18], "maxParticles": 60,
            "startColor": EFFECT_COLOURS[i % len(EFFECT_COLOURS)]}
    if not trail:
        main["stopAction"] = "Destroy"
    emission = {"rateOverTime": 12} if trail else {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]}
    return {"name": "Effect_%02d" % i, "components": [
        comp("ParticleSystem", main=main, emission=emission, shape={"shapeType": "Circle", "radius": 0.25}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=400)]}


def tool(stage, name, y, look, collider, children=(), order=TOOL_ORDER, **fields):
    """A loose tool parked at local x 10; `look` is its sprite path or a
    skeleton component."""
    me = stage + "/" + name
    drawn = renderer(look, order) if isinstance(look, str) else look
    f = {"useDrag": True, "useClick": True, "colliderType": "Box", "boundraryScreen": True,
         "touchCollider": ref(me, "BoxCollider2D"), "pressSoundKey": "eff_object_select_01",
         "combeckSoundKey": "eff_object_put_01"}
    f.update(fields)
    return {"name": name, "active": False, "position": [10, y, 0],
            "components": [drawn, comp("BoxCollider2D", size=list(collider), isTrigger=True),
                           comp("TouchDragObject", **f)],
            "children": list(children)}


def tip(name, at, size):
    return {"name": name, "position": list(at), "components": [comp("BoxCollider2D", size=list(size), isTrigger=True)]}


def face(stage):
    """The holder on the face: dabs, pack outline, pack layer, dried pack, essence spots."""
    me = stage + "/Character/AttachFace"
    spots = [{"name": str(i), "position": [x, y, 0], "scale": [1, 1, 1],
              "components": [dict(renderer(S + "Dab", 30), enabled=False),
                             comp("CircleCollider2D", radius=0.22, isTrigger=True)]}
             for i, (x, y) in enumerate(PIMPLES)]
    essence = [{"name": "Essence_%d" % i, "position": [x, y, 0],
                "components": [comp("CircleCollider2D", radius=0.35, isTrigger=True)],
                "children": [{"name": "Spine", "active": False, "components": [skeleton("essence_drop", 36)]},
                             {"name": "Guide", "components": [renderer(S + "EssenceGuide", 35, color="#ffffff00")]}]}
               for i, (x, y) in enumerate(ESSENCE)]
    pack = {"name": "PackScratch", "position": [0, -0.2, 0], "components": [
        comp("Scratch", sketchTexture=S + "PackTemplate", brushTexture=S + "Brush", brushRadius=14, sketchOrder=31,
             pixelsPerUnit=50, isScratch=True, eraseCompleteProgress=0.85,
             brushPosition=stage + "/Tool_Spatula/Pack")],
        "children": [{"name": "Layer", "components": [comp("SpriteRenderer", sortingOrder=31)]}]}
    after = {"name": "PackAfter", "active": False, "position": [0, -0.2, 0], "components": [
        skeleton("pack_after", 33, anim="off", timeScale=0),
        comp("BoxCollider2D", size=[4.4, 5.0], isTrigger=True),
        comp("UserInput", useDrag=True, useClick=True, colliderType="Box", boundraryScreen=False,
             touchCollider=ref(me + "/PackAfter", "BoxCollider2D"))]}
    return {"name": "AttachFace", "position": [0, HEAD_Y, 0], "children": [
        {"name": "Ointment", "children": spots},
        {"name": "PackGuide", "active": False, "position": [0, -0.2, 0],
         "components": [renderer(S + "PackGuide", 34, color="#ffffff00")]},
        pack, after,
        {"name": "Essence", "children": essence}]}


def popup(stage):
    me = stage + "/Popup"
    bowl = {"name": "Bowl", "position": [0, -0.5, 0], "components": [skeleton("bowl", POPUP_ORDER + 20, anim="idle")],
            "children": [{"name": "Front", "components": [skeleton("bowl_front", POPUP_ORDER + 30, anim="idle")]}]}
    gauge = {"name": "Gauge", "position": [0, -2.35, 0], "scale": [0, 0, 1],
             "components": [renderer(S + "GaugeBack", POPUP_ORDER + 14)],
             "children": [{"name": "Stick", "position": [-1.845, 0, 0],
                           "components": [renderer(S + "GaugeStick", POPUP_ORDER + 15, drawMode="Sliced",
                                                   size=[0, 0.44])],
                           "children": [{"name": "06_mini_tail", "active": False,
                                         "components": [renderer(S + "Sparkle", POPUP_ORDER + 16)]}]}]}
    return {"name": "Popup", "active": False,
            "components": [comp("GamePopup", back=ref(me + "/Dim", "SpriteRenderer"), popupBack=me + "/PopupBack")],
            "children": [
                {"name": "Dim", "scale": [30, 16, 1],
                 "components": [renderer("Common/Reward/Dim", POPUP_ORDER, color="#00000000")]},
                {"name": "PopupBack", "scale": [0, 0, 1], "components": [renderer(S + "PopupBody", POPUP_ORDER + 10)],
                 "children": [bowl, gauge]},
                {"name": "BowlCollider", "position": [0, -0.3, 0],
                 "components": [comp("BoxCollider2D", size=[3.6, 2.2], isTrigger=True)]},
                {"name": "SpatulaBoundary", "position": [0, 0.1, 0],
                 "components": [comp("BoxCollider2D", size=[3.2, 1.6], isTrigger=True)]}]}


def stage_fields(stage, shared):
    fields = {
        "particleList": [stage + "/Effects/Effect_%02d" % i for i in range(EFFECTS)],
        "character": ref(stage + "/Character", "SkeletonAnimation"),
        "ointmentColliders": [ref(stage + "/Character/AttachFace/Ointment/%d" % i, "CircleCollider2D")
                              for i in range(len(PIMPLES))],
        "popup": ref(stage + "/Popup", "GamePopup"),
        "attachFace": stage + "/Character/AttachFace",
        "essenceColliders": [ref(stage + "/Character/AttachFace/Essence/Essence_%d" % i, "CircleCollider2D")
                             for i in range(len(ESSENCE))],
        "spaAniPrefix": PREFIX,
    }
    fields.update(shared)
    return fields


def skin_care_stage(stage="Stage_0", shared=None):
    """The skin-care stage object named `stage` (a root object of its scene).
    `shared`: fields naming the scene's companion, popup and heart reward."""
    s = stage
    doodles = {"name": "DoodleCollider", "children": [
        {"name": str(i), "position": [x, y, 0], "components": [comp("BoxCollider2D", size=[w, h], isTrigger=True)]}
        for i, (x, y, w, h) in enumerate(DOODLES)]}
    princess = {"name": "Character", "position": [0, -HEAD_Y, 0],
                "components": [skeleton("princess", 10, anim=PREFIX + "idle_01", loop=True, skin="white")],
                "children": [face(s)]}
    tools = [
        tool(s, "Tool_CleansingPad", -1.6, S + "CleansingPad", (1.2, 1.2),
             children=[{"name": "AfterPad", "components": [renderer(S + "CleansingPadDirt", TOOL_ORDER + 1,
                                                                    color="#ffffff00")]}],
             particleSoundKey=""),
        tool(s, "Tool_OintmentTube", -1.2, skeleton("ointment_tube", TOOL_ORDER, anim="idle"), (0.8, 1.8),
             children=[tip("Collider", (0, 0.95), (0.3, 0.3))]),
        tool(s, "Tool_FlowPlate", 1.0, skeleton("flower_plate", TOOL_ORDER, anim="idle"), (1.6, 1.0),
             children=[{"name": "Flower", "components": [skeleton("flower", TOOL_ORDER + 1, anim="idle")]}]),
        tool(s, "Tool_MagicPotion", 1.0, skeleton("magic_potion", TOOL_ORDER, anim="idle"), (0.9, 1.5)),
        tool(s, "Tool_Spatula", 1.4, S + "Spatula", (0.7, 2.6),
             children=[{"name": "Pack", "active": False, "position": [0, -1.0, 0],
                        "components": [renderer(S + "SpatulaPack", TOOL_ORDER + 1)]}],
             particleSoundKey=""),
        tool(s, "Tool_Pipette", -0.8, skeleton("pipette", TOOL_ORDER, anim="idle_01"), (0.8, 1.8),
             children=[tip("Collider", (0, -0.75), (0.3, 0.3)),
                       {"name": "Body", "position": [0, -0.4, 0],
                        "components": [renderer(S + "EssenceBottle", TOOL_ORDER - 1)]}]),
        tool(s, "Tool_Roller", -1.0, skeleton("roller", TOOL_ORDER, anim="idle"), (1.0, 2.0),
             children=[tip("Collider", (0, 0.3), (0.9, 0.6))]),
    ]
    children = [princess, doodles, popup(s)] + tools + [
        {"template": "Prefabs/Common/RotateGuide", "name": "RotateGuide", "position": [0, -0.2, 0]},
        {"name": "Magic", "active": False, "components": [skeleton("magic", 390)]},
        {"name": "Effects", "active": False, "children": [effect(i) for i in range(EFFECTS)]},
    ]
    return {"name": s, "active": False,
            "components": [comp("SpaScene_Stage_SkinCare", **stage_fields(s, shared or {}))],
            "children": children}


def clip_exists(row):
    kind, file_name, _ = row
    return os.path.exists(os.path.join(RES, "Sound", FOLDER[kind], file_name + ".clip.json"))


def add_skin_care(stage, sounds, skelgen):
    """The spa script's hook: fills `stage` (the entry of the stage object, with
    the scene's shared reward fields on its one component) in place, adds the
    stage's keys to `sounds` (the spa's own rows win unless their clip is
    missing) and writes the sprites and
    skeletons (their data only with `skelgen`)."""
    shared = {}
    for c in stage.get("components", []):
        shared.update(c.get("fields", {}))
    built = skin_care_stage(stage["name"], shared)
    stage["components"] = built["components"]
    stage["children"] = built["children"]
    for key, row in SOUNDS.items():
        theirs = sounds.get(key)
        if theirs is None or (theirs[2] is None and not clip_exists(theirs)):
            sounds[key] = row
    write_resources(skelgen)


def write_resources(skelgen=None):
    sprites()
    write_skeletons(skelgen)


def main():
    import make_spa_content
    make_spa_content.main()


if __name__ == "__main__":
    main()
