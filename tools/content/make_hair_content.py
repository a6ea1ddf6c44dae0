#!/usr/bin/env python3
"""Writes the hair salon's content: the scene "6.QV_Hair" (the scene with its
one stage, the princess from "Prefabs/Character", the sticker panel with the
hair-style, spray-dye and sparkle bars, the drag proxies "SelectHairRoot",
"SelectSpray" and "SelectSprinkle", the check box, the companion, its popup,
the heart reward and the effects by index), the sticker pictures and the
sparkle atlas under Resources/Hair/, the spray and shaker skeleton
descriptions (tools/skelgen/descriptions/hair_*), the clips and the sound sheet
Sound/Sheets/6.QV_Hair. The hair objects themselves (paint layers, sparkle
slots) and the princess's "HairBoxCollider" come with the rig
(make_princess_content.py).

    tools/content/make_hair_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeleton data is written too."""
import argparse
import colorsys
import json
import os
import subprocess

from minigame_content import (EVENT_SYSTEM, back_button, box, check_root, comp, director, ending_objects, main_camera,
                              pattern_sounds, renderer, sound_sheet, stage_fields, sticker_bar, sticker_panel,
                              ui_canvas, write)

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
H = "Hair/"
SCENE = "6.QV_Hair"
STYLES, DYES, SPARKLES = 12, 9, 6
# Scene prices (5, 7, 9 cost 2, 4, 6 hearts); the four free styles are the
# hair objects "Hair_Free_0..3".
STYLE_PRICES = [0, 0, 0, 0, 5, 5, 7, 7, 9, 9, 9, 9]
DYE_PRICES = [0, 0, 0, 5, 5, 7, 7, 9, 9]
SPARKLE_PRICES = [0, 0, 0, 5, 7, 9]
# The dyes' colours: GameData's hair colour table from entry 3 on.
DYE_COLOURS = ["#571E06", "#FF9FCA", "#23DDC9", "#FFF19F", "#FF4F4F", "#D86EFF", "#3FD682", "#008BFF", "#353535"]
SPARKLE_COLOURS = ["#fff3a0", "#ffb0e0", "#a0e8ff", "#c8a0ff", "#a8f0b0", "#ffffff"]
# Back and front sizes of the twelve hair styles (as make_princess_content.py).
HAIR_STYLES = [((220, 200), (200, 70)), ((240, 280), (190, 60)), ((200, 160), (210, 80)),
               ((260, 320), (200, 64)), ((230, 240), (180, 90)), ((250, 300), (210, 60)),
               ((210, 180), (205, 76)), ((270, 340), (195, 70)), ((225, 220), (200, 84)),
               ((255, 260), (190, 66)), ((215, 200), (210, 72)), ((245, 330), (200, 78))]


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def hue(i, n, s=0.6, v=0.9, offset=0.0):
    r, g, b = colorsys.hsv_to_rgb((offset + i / n) % 1.0, s, v)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def recipe(path, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=100), compact=True)


# ---------------------------------------------------------------- sprites
def sprites():
    # Style pictures: a white back and front the stage tints with the race's hair colour.
    for k, (back, front) in enumerate(HAIR_STYLES):
        recipe(H + "Stickers/hair_style_%02d_back" % k, shape="ellipse" if k % 2 else "rounded",
               size=[back[0] * 3 // 10, back[1] * 3 // 10], fill="#ffffff", radius=18)
        recipe(H + "Stickers/hair_style_%02d_front" % k, shape="rounded", size=[front[0] * 3 // 10, front[1] * 3 // 10],
               fill="#ffffff", outline="#00000030", outlineWidth=2, radius=9)
    # The sparkles, two variants a shaker skin, in the stage's atlas.
    for i in range(SPARKLES):
        for t in (0, 1):
            recipe(H + "TwinkleAtlas/hair_twinkle_%s_%d" % (item(i), t), shape="star" if t == 0 else "circle",
                   size=[30, 30] if t == 0 else [20, 20], fill=SPARKLE_COLOURS[i], outline="#ffffff",
                   outlineWidth=3)
    write("Resources/" + H + "TwinkleAtlas/hair_twinkle.atlas.json", {"folder": H + "TwinkleAtlas"})
    recipe(H + "Background", shape="rectangle", size=[1400, 760], fill="#fff0d8")
    recipe(H + "Mirror", shape="rounded", size=[560, 640], fill="#fffaf0", outline="#e8b878", outlineWidth=14,
           radius=180)
    recipe(H + "Chair", shape="rounded", size=[320, 150], fill="#e88aa8", radius=40)
    recipe(H + "Tip", shape="circle", size=[10, 10], fill="#ffffff80")


# ---------------------------------------------------------------- skeletons
def tool_description(name, body, body_size, head, head_size, colours, move):
    return {
        "name": "Spine/hair/" + name, "images": "Spine/hair/%s_images" % name, "labels": False,
        "bones": ["root", "body root 0 0", "head body 0 0.55"],
        "slots": [{"name": body, "bone": "body", "size": body_size, "shape": "rounded", "color": "#ffffff"},
                  {"name": head, "bone": "head", "size": head_size, "shape": "rounded", "color": "#d0d0d8"}],
        "skins": {item(i): {body: c} for i, c in enumerate(colours)},
        "animations": {"idle": {"duration": 1.0, "motions": [{"kind": "still", "bone": "root"}]},
                       "move": {"duration": 0.4, "motions": [move]}},
    }


def skeletons():
    descs = {
        "hair_spray": tool_description("hair_spray", "can", [0.42, 0.9], "nozzle", [0.22, 0.2], DYE_COLOURS,
                                       {"kind": "sway", "bone": "body", "amount": 6}),
        "hair_shaker": tool_description("hair_shaker", "bottle", [0.5, 0.7], "cap", [0.46, 0.22], SPARKLE_COLOURS,
                                        {"kind": "bob", "bone": "body", "amount": 0.12}),
    }
    for name, d in descs.items():
        with open(os.path.join(DESC, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(d, f, indent=2)
            f.write("\n")
    return list(descs)


def skeleton(name, data, order, skin="", pos=(0, 0), scale=1.0, extra=None, children=None):
    fields = {"skeletonDataAsset": "Spine/hair/%s_SkeletonData" % data, "sortingOrder": order}
    if skin:
        fields["initialSkinName"] = skin
    o = {"name": name, "position": [pos[0], pos[1], 0], "scale": scale,
         "components": [comp("SkeletonAnimation", **fields)] + (extra or [])}
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- effects
# particleList: 0 a style placed, 1..9 the dyes' sprays (looping under the
# spray's tip), 10..15 the shakers' sparkle trails, 16 the ending, 17 a slot lit.
def effect(i):
    looping = 1 <= i <= 15
    if 1 <= i <= 9:
        colour = DYE_COLOURS[i - 1]
    elif 10 <= i <= 15:
        colour = SPARKLE_COLOURS[i - 10]
    else:
        colour = {0: "#ffd84a", 16: "#ff7ab0", 17: "#fff3a0"}[i]
    big = i == 16
    main = {"duration": 1.0 if looping else 0.6, "loop": looping,
            "startLifetime": [0.3, 0.7] if looping else [0.6, 1.1],
            "startSpeed": [0.6, 1.4] if 1 <= i <= 9 else ([0.1, 0.4] if looping else ([3, 6] if big else [1.2, 2.4])),
            "startSize": [0.06, 0.14] if looping else ([0.3, 0.6] if big else [0.12, 0.26]),
            "maxParticles": 120, "startColor": colour}
    if not looping:
        main["stopAction"] = "Destroy"
    shape = {"shapeType": "Cone", "angle": 18, "radius": 0.02} if 1 <= i <= 9 else \
        {"shapeType": "Circle", "radius": 0.1 if looping else (1.5 if big else 0.2)}
    return {"name": "Effect_%02d" % i, "position": [0, 0.8, 0] if big else [0, 0, 0], "components": [
        comp("ParticleSystem", main=main,
             emission={"rateOverTime": 30 if looping else 0,
                       "bursts": [] if looping else [{"time": 0, "count": 60 if big else 14}]},
             shape=shape),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart" if i == 16 else "Particles/Sprites/star",
             sortingOrder=120)]}


def effects():
    return {"name": "Effects", "active": False, "children": [effect(i) for i in range(18)]}


# ---------------------------------------------------------------- the sticker panel
def sticker(path, name, kind, index, price, pictures, stage):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": price, "angleUpper": 0, "gameStage": stage}
    own, picture = pictures
    return {"name": name, "scale": 0.85,
            "components": [box([1.1, 1.1]),
                           comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
                                touchCollider={"path": me, "type": "BoxCollider2D"}),
                           comp("Hair_Shape_Sticker", **fields)] + own,
            "children": [
                {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
                {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]}] + picture + [
                {"name": "product", "position": [0.34, -0.34, 0], "children": [
                    {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                    {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                    {"name": "Price", "position": [0, 0.01, 0], "components": [
                        comp("WorldText", text="0", fontSize=0.2, color="#ffffff", alignment="MiddleCenter",
                             size=[0.5, 0.3], sortingOrder=45)]}]}]}


def picture_style(k):
    # The back on the sticker itself, the front as its child "Front": both tinted by the stage.
    return ([renderer(H + "Stickers/hair_style_%02d_back" % k, 42)],
            [{"name": "Front", "position": [0, 0.12, 0],
              "components": [renderer(H + "Stickers/hair_style_%02d_front" % k, 43)]}])


def picture_spray(i):
    return [], [skeleton("Sprite", "hair_spray", 42, skin=item(i), pos=(0, -0.05), scale=0.75)]


def picture_shaker(i):
    return [], [skeleton("Sprite", "hair_shaker", 42, skin=item(i), pos=(0, -0.05), scale=0.8)]


def bar(panel, i, kind, count, prices, pictures, stage):
    path = panel + "/Bar_%d" % i
    half = (count + 1) // 2
    sets = [[sticker(path + "/Set%d" % s, "Sticker_%d" % (k - lo), kind, k, prices[k], pictures(k), stage)
             for k in range(lo, hi)] for s, (lo, hi) in enumerate([(0, half), (half, count)])]
    return sticker_bar("Bar_%d" % i, path, sets)


def panel(stage):
    path = stage + "/StickerBarParent"
    built = [bar(path, 0, "HairShape", STYLES, STYLE_PRICES, picture_style, stage),
             bar(path, 1, "HairColor", DYES, DYE_PRICES, picture_spray, stage),
             bar(path, 2, "HairTwinkle", SPARKLES, SPARKLE_PRICES, picture_shaker, stage)]
    return sticker_panel(path, built)


# ---------------------------------------------------------------- the stage
def proxy(stage, name, look, collider, scale, children=None):
    """A drag proxy parked off screen; `look` is its skeleton (none for the carrier)."""
    o = {"name": name, "position": [-12, 0, 0], "scale": scale,
         "components": look + [box(collider),
                               comp("TouchDragObject", useDrag=True, colliderType="Box", boundraryScreen=False,
                                    touchCollider={"path": stage + "/" + name, "type": "BoxCollider2D"})]}
    if children:
        o["children"] = children
    return o


def stage0():
    s = "Stage_0"
    fields = stage_fields(s, 18, H + "TwinkleAtlas/hair_twinkle")
    spine = lambda data: [comp("SkeletonAnimation", skeletonDataAsset="Spine/hair/%s_SkeletonData" % data,
                               initialSkinName="free_0", sortingOrder=60, AnimationName="idle", loop=True)]
    children = [
        # The carrier holds nothing of its own: the preview becomes its child 0.
        proxy(s, "SelectHairRoot", [], [0.5, 0.5], 0.25),
        proxy(s, "SelectSpray", spine("hair_spray"), [0.7, 1.3], 1.0, children=[
            {"name": "BrushPosition", "position": [0, 0.72, 0], "components": [renderer(H + "Tip", 61)]}]),
        proxy(s, "SelectSprinkle", spine("hair_shaker"), [0.8, 1.2], 1.0, children=[
            {"name": "Collider", "position": [0, -0.55, 0], "components": [box([0.7, 0.5], trigger=True)]}]),
        panel(s),
        check_root(),
        effects(),
    ]
    return {"name": s, "active": False, "components": [comp("HairScene_Stage_0", **fields)], "children": children}


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_hair": ("Bgm", "bgm_hair", [(523, 0.4), (659, 0.4), (784, 0.4), (659, 0.4), (587, 0.8)]),
    "narr_princess_22": ("Narration", "narr_princess_22",
                         [(392, 0.3), (440, 0.3), (494, 0.3), (0, 0.2), (523, 0.4), (440, 0.3), (392, 0.4)]),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
    "princess_idle": ("Effect", "demo_princess_idle", None),
    "princess_wink_01": ("Effect", "demo_princess_wink_01", None),
    "princess_wink_02": ("Effect", "demo_princess_wink_02", None),
    "princess_joy": ("Effect", "demo_princess_joy", None),
    "princess_lovely": ("Effect", "princess_lovely", [(784, 0.1), (988, 0.15)]),
    "eff_hair_1_color": ("Effect", "eff_hair_1_color", [(1400, 0.6)]),
    "eff_hair_1_deco": ("Effect", "eff_hair_1_deco", [(1568, 0.1), (1760, 0.1), (1976, 0.1)]),
    "eff_hair_change": ("Effect", "eff_hair_change", [(659, 0.08), (988, 0.12), (1319, 0.12)]),
    "eff_heart_boom": ("Effect", "eff_heart_boom", [(392, 0.1), (784, 0.2)]),
    **pattern_sounds(),
}


def sounds():
    sound_sheet(SCENE, "hair", SOUNDS)


# ---------------------------------------------------------------- the scene
# The scene root: the princess stands at (0, -1.61) under it at half size.
ROOT_Y = 1.4


def scene():
    objects = [
        main_camera("#fff0d8"),
        {"name": "Background", "components": [renderer(H + "Background", -10)]},
        {"name": "Mirror", "position": [-1.74, 0.6, 0], "components": [renderer(H + "Mirror", -5)]},
        {"name": "Chair", "position": [-1.74, -2.2, 0], "components": [renderer(H + "Chair", -4)]},
        {"name": "Root", "position": [0, ROOT_Y, 0], "children": [
            {"template": "Prefabs/Character", "name": "Character", "position": [0, -1.61, 0],
             "scale": [0.5, 0.5, 1]}]},
        stage0(),
    ] + ending_objects() + [
        ui_canvas([back_button("#ffe8c8", "#8a4a10")]),
        director("HairScene", SCENE, ["Stage_0"]),
        EVENT_SYSTEM,
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    sprites()
    names = skeletons()
    sounds()
    scene()
    if args.skelgen:
        for name in names:
            subprocess.run([args.skelgen, os.path.join(DESC, name + ".json"), RES], check=True)


if __name__ == "__main__":
    main()
