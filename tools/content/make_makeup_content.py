#!/usr/bin/env python3
"""Writes the makeup table's content: the scene "7.QV_Makeup" (the scene with
its eye stage and face stage, the princess from "Prefabs/Character", a sticker
panel per stage with lens, shadow and liner bars and with brow, cheek and
lipstick bars, the drag proxies, the lens targets, the guide circles, the check
boxes, the companion, its popup, the heart reward and the effects by index),
the layer templates and sticker sprites under Resources/Makeup/, the brush,
lipstick and magic skeleton descriptions (tools/skelgen/descriptions/makeup_*),
the clips and the sound sheet Sound/Sheets/7.QV_Makeup.

    tools/content/make_makeup_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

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
M = "Makeup/"
SCENE = "7.QV_Makeup"
RACES = ["white", "asian", "black"]
ITEMS = 9
PRICES = [0, 0, 0, 5, 5, 7, 7, 9, 9]  # scene prices (5, 7, 9 cost 2, 4, 6 hearts)
# The princess's place under the scene root (0, 5.6): her face is at the
# screen's middle in the close-up.
ROOT_Y = 5.6
# Scratch layer sizes in pixels, as the princess's face sprites.
SIZES = {"shadow": (44, 12), "liner": (46, 6), "brow": (42, 9), "cheek": (30, 18), "lips": (30, 12)}
SHAPES = {"shadow": "ellipse", "liner": "rounded", "brow": "rounded", "cheek": "ellipse", "lips": "ellipse"}
RACE_COLOURS = {"liner": {"white": "#3a2418", "asian": "#1a1010", "black": "#120a06"},
                "brow": {"white": "#b08850", "asian": "#2a1a12", "black": "#1c120c"},
                "cheek": {"white": "#ffb0b060", "asian": "#f0a08060", "black": "#c0604060"},
                "lips": {"white": "#e88a8a", "asian": "#d87a6a", "black": "#a85a4a"}}


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def hue(i, s=0.6, v=0.9, offset=0.0, alpha=""):
    r, g, b = colorsys.hsv_to_rgb((offset + i / ITEMS) % 1.0, s, v)
    return "#%02x%02x%02x%s" % (int(r * 255), int(g * 255), int(b * 255), alpha)


def recipe(path, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=100), compact=True)


# ---------------------------------------------------------------- textures and sprites
def layer_texture(kind, name, fill):
    w, h = SIZES[kind]
    recipe(M + "Layers/" + name, shape=SHAPES[kind], size=[w, h], fill=fill)
    return M + "Layers/" + name


def textures():
    """The layer templates; returns the lists each stage field holds."""
    t = {}
    t["shadow"] = [layer_texture("shadow", "shadow_" + item(i), hue(i, 0.7, 0.85, 0.75, "c0")) for i in range(ITEMS)]
    liner = [layer_texture("liner", "liner_" + r, RACE_COLOURS["liner"][r]) for r in RACES]
    liner += [layer_texture("liner", "liner_" + item(i), hue(i, 0.8, 0.6, 0.6)) for i in range(ITEMS)]
    # liner[8] (the sticker of index 5) is also the template the liner layers
    # are first prepared with.
    t["liner"] = liner
    t["brow"] = [layer_texture("brow", "brow_" + r, RACE_COLOURS["brow"][r]) for r in RACES] + \
        [layer_texture("brow", "brow_" + item(i), hue(i, 0.6, 0.55, 0.08)) for i in range(ITEMS)]
    t["browBase"] = layer_texture("brow", "brow_base", "#ffffff")
    t["cheek"] = [layer_texture("cheek", "cheek_" + r, RACE_COLOURS["cheek"][r]) for r in RACES] + \
        [layer_texture("cheek", "cheek_" + item(i), hue(i, 0.5, 1.0, 0.0, "90")) for i in range(ITEMS)]
    t["cheekBase"] = layer_texture("cheek", "cheek_base", "#ffffff")
    t["lipsBase"] = [layer_texture("lips", "lips_" + r, RACE_COLOURS["lips"][r]) for r in RACES]
    t["lips"] = [layer_texture("lips", "lipstick_" + item(i), hue(i, 0.75, 0.9, 0.9)) for i in range(ITEMS)]
    return t


def sprites():
    # Sticker pictures. Lens: a 17-character prefix before the lens name; eye
    # shadow: 22 characters before the brush skin; cheek: 18 characters.
    for i in range(ITEMS):
        recipe(M + "LensAtlas/makeup_lens_icon_" + item(i), shape="circle", size=[70, 70], fill=hue(i, 0.6, 0.9, 0.6),
               outline="#ffffff", outlineWidth=8)
        recipe(M + "Stickers/makeup_eyeshadow_icon_" + item(i), shape="ellipse", size=[80, 50],
               fill=hue(i, 0.7, 0.85, 0.75), outline="#ffffff", outlineWidth=5)
        recipe(M + "Stickers/makeup_eyeliner_icon_" + item(i), shape="rounded", size=[24, 84],
               fill=hue(i, 0.8, 0.6, 0.6), outline="#ffffff", outlineWidth=4, radius=10)
        recipe(M + "Stickers/makeup_eyebrow_icon_" + item(i), shape="rounded", size=[24, 84],
               fill=hue(i, 0.6, 0.55, 0.08), outline="#ffffff", outlineWidth=4, radius=10)
        recipe(M + "Stickers/makeup_cheek_icon_" + item(i), shape="circle", size=[76, 76],
               fill=hue(i, 0.5, 1.0, 0.0), outline="#ffffff", outlineWidth=5)
    write("Resources/" + M + "LensAtlas/makeup_lens.atlas.json", {"folder": M + "LensAtlas"})
    recipe(M + "Background", shape="rectangle", size=[1400, 760], fill="#fbe6f0")
    recipe(M + "Mirror", shape="rounded", size=[760, 700], fill="#fff6fa", outline="#e7a9c8", outlineWidth=14,
           radius=200)
    recipe(M + "LensProxy", shape="circle", size=[70, 70], fill="#ffffff")
    recipe(M + "Liner", shape="rounded", size=[22, 110], fill="#3a2030", outline="#ffffff", outlineWidth=4, radius=8)
    recipe(M + "BrowPencil", shape="rounded", size=[22, 110], fill="#8a6040", outline="#ffffff", outlineWidth=4,
           radius=8)
    recipe(M + "Tip", shape="circle", size=[12, 12], fill="#ffffff80")
    recipe(M + "Brush", shape="circle", size=[13, 13], fill="#ffffff")
    recipe(M + "Circle", shape="circle", size=[90, 90], fill="#ffffff00", outline="#ff7ab0", outlineWidth=6)


# ---------------------------------------------------------------- skeletons
def brush_description(name, head, head_size, head_shape, skins_offset):
    return {
        "name": "Spine/makeup/" + name, "images": "Spine/makeup/%s_images" % name, "labels": False,
        "bones": ["root", "handle root 0 0.3", "head handle 0 -0.75"],
        "slots": [{"name": "handle", "bone": "handle", "size": [0.22, 1.1], "shape": "rounded", "color": "#f4d6e4"},
                  {"name": head, "bone": "head", "size": head_size, "shape": head_shape, "color": "#ffffff"}],
        "skins": {item(i): {head: hue(i, 0.6, 0.9, skins_offset)} for i in range(ITEMS)},
        "animations": {"idle_01": {"duration": 1.0, "motions": [{"kind": "still", "bone": "root"}]},
                       "idle_02": {"duration": 0.4, "motions": [{"kind": "sway", "bone": "handle", "amount": 8}]}},
    }


def skeletons():
    descs = {
        "makeup_shadow_brush": brush_description("makeup_shadow_brush", "tip", [0.36, 0.3], "ellipse", 0.75),
        "makeup_cheek_brush": brush_description("makeup_cheek_brush", "tip", [0.5, 0.42], "circle", 0.0),
        "makeup_lipstick": brush_description("makeup_lipstick", "stick", [0.26, 0.4], "rounded", 0.9),
        "makeup_magic": {
            "name": "Spine/makeup/makeup_magic", "images": "Spine/makeup/makeup_magic_images", "labels": False,
            "bones": ["root", "star root 0 0"],
            "slots": [{"name": "star", "bone": "star", "size": [3.0, 3.0], "shape": "star", "color": "#fff3a0"}],
            # A burst that shrinks away; the object waits hidden until the ending.
            "animations": {"magic": {"duration": 1.2, "motions": [{"kind": "scale", "bone": "star", "from": 1,
                                                                    "to": 0}]}},
        },
    }
    for name, d in descs.items():
        with open(os.path.join(DESC, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(d, f, indent=2)
            f.write("\n")
    return list(descs)


def skeleton(name, path, order, active=True, skin="", pos=(0, 0), scale=1.0, children=None, extra=None):
    fields = {"skeletonDataAsset": "Spine/makeup/%s_SkeletonData" % path, "sortingOrder": order}
    if skin:
        fields["initialSkinName"] = skin
    o = {"name": name, "active": active, "position": [pos[0], pos[1], 0], "scale": scale,
         "components": [comp("SkeletonAnimation", **fields)] + (extra or [])}
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- effects
EFFECT_COLOURS = ["#ffffff", "#ff9ac8", "#c79aff", "#9ad8ff", "#ffe07a", "#a8f0b0", "#ffb07a", "#ff7a9a",
                  "#7ae0e0", "#f0a0ff", "#ffd0e0", "#b0c0ff", "#fff3a0", "#d0b090", "#ffc0e0", "#fff0b0",
                  "#ffd84a", "#ffffff", "#ff4f7a"]


def effect(i, brush):
    """particleList entry i: a brush effect loops under the tip until the drag
    ends; the others are one burst that removes itself."""
    colour = EFFECT_COLOURS[i % len(EFFECT_COLOURS)]
    big = i in (16, 18)
    main = {"duration": 1.0 if brush else 0.6, "loop": brush, "startLifetime": [0.4, 0.8] if brush else [0.6, 1.1],
            "startSpeed": [0.2, 0.6] if brush else ([3, 6] if big else [1.2, 2.4]),
            "startSize": [0.08, 0.18] if brush else ([0.3, 0.6] if big else [0.15, 0.3]),
            "maxParticles": 120, "startColor": colour}
    if not brush:
        main["stopAction"] = "Destroy"
    return {"name": "Effect_%02d" % i, "position": [0, 2.5, 0] if i == 16 else [0, 0, 0], "components": [
        comp("ParticleSystem", main=main,
             emission={"rateOverTime": 18 if brush else 0, "bursts": [] if brush else [{"time": 0, "count": 60 if big else 16}]},
             shape={"shapeType": "Circle", "radius": 0.05 if brush else (1.5 if big else 0.2)}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart" if i in (14, 16, 18) else "Particles/Sprites/star",
             sortingOrder=120)]}


STAGE0_BRUSH_EFFECTS = set(range(1, 13))
STAGE1_BRUSH_EFFECTS = set(range(1, 14)) - {12}


def effects(stage, count, brushes):
    return {"name": "Effects", "active": False,
            "children": [effect(i, i in brushes) for i in range(count)]}


# ---------------------------------------------------------------- the sticker panels
def sticker(path, name, kind, index, picture, stage):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": PRICES[index], "angleUpper": 0, "gameStage": stage}
    return {"name": name, "scale": 0.85,
            "components": [box([1.1, 1.1]),
                           comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
                                touchCollider={"path": me, "type": "BoxCollider2D"}),
                           comp("Hair_Shape_Sticker", **fields)],
            "children": [
                {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
                {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
                picture,
                {"name": "product", "position": [0.34, -0.34, 0], "children": [
                    {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                    {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                    {"name": "Price", "position": [0, 0.01, 0], "components": [
                        comp("WorldText", text="0", fontSize=0.2, color="#ffffff", alignment="MiddleCenter",
                             size=[0.5, 0.3], sortingOrder=45)]}]}]}


def picture_sprite(sprite):
    return {"name": "Sprite", "components": [renderer(sprite, 42)]}


def picture_lipstick(i):
    return skeleton("Sprite", "makeup_lipstick", 42, skin=item(i), pos=(0, 0.1), scale=0.7)


def bar(panel, i, kind, pictures, stage):
    path = panel + "/Bar_%d" % i
    sets = [[sticker(path + "/Set%d" % s, "Sticker_%d" % (k - lo), kind, k, pictures(k), stage) for k in range(lo, hi)]
            for s, (lo, hi) in enumerate([(0, 5), (5, ITEMS)])]
    return sticker_bar("Bar_%d" % i, path, sets)


def panel(stage, bars):
    path = stage + "/StickerBarParent"
    built = [bar(path, i, kind, pictures, stage) for i, (kind, pictures) in enumerate(bars)]
    return sticker_panel(path, built)


# ---------------------------------------------------------------- the stages
def proxy(name, look, collider, tip=None):
    """A drag proxy parked off screen; `look` is its renderer or skeleton."""
    children = []
    if tip is not None:
        children.append({"name": "BrushPosition", "position": [tip[0], tip[1], 0],
                         "components": [renderer(M + "Tip", 61)]})
    o = {"name": name, "position": [-12, 0, 0], "scale": 1.2,
         "components": look + [box(collider),
                               comp("TouchDragObject", useDrag=True, colliderType="Box", boundraryScreen=False,
                                    touchCollider={"path": "%s", "type": "BoxCollider2D"})]}
    if children:
        o["children"] = children
    return o


def placed(stage, o):
    """Fills the proxy's own path into its touch collider."""
    for c in o["components"]:
        tc = c.get("fields", {}).get("touchCollider")
        if tc and tc["path"] == "%s":
            tc["path"] = stage + "/" + o["name"]
    return o


def guide_circles(stage):
    return {"name": "GuideCircleRoot", "active": False, "children": [
        {"name": "GuideCircle_%d" % i, "components": [renderer(M + "Circle", 60)]} for i in range(2)]}


def common_fields(stage, n_effects, atlas=None):
    f = stage_fields(stage, n_effects, atlas)
    f["guideCircleRoot"] = stage + "/GuideCircleRoot"
    return f


def eye_world(side):
    """World position of an eyelid after the close-up's slide to the left."""
    return [-2.13 + 1.5 * (-0.42 if side == "L" else 0.42), ROOT_Y - 8.44 + 1.5 * (1.9 + 0.2), 0]


def stage0(t):
    s = "Stage_0"
    fields = common_fields(s, 16, M + "LensAtlas/makeup_lens")
    fields.update(shadowTextures=t["shadow"], linerTextures=t["liner"])
    lens = lambda i: picture_sprite(M + "LensAtlas/makeup_lens_icon_" + item(i))
    shadow = lambda i: picture_sprite(M + "Stickers/makeup_eyeshadow_icon_" + item(i))
    liner = lambda i: picture_sprite(M + "Stickers/makeup_eyeliner_icon_" + item(i))
    children = [
        placed(s, proxy("SelectLens", [renderer(M + "LensProxy", 60)], [0.6, 0.6])),
        placed(s, proxy("SelectShadow", [comp("SkeletonAnimation", skeletonDataAsset=
                                              "Spine/makeup/makeup_shadow_brush_SkeletonData",
                                              initialSkinName="free_0", sortingOrder=60)], [0.8, 1.6],
                        tip=(0, -0.45))),
        placed(s, proxy("SelectLiner", [renderer(M + "Liner", 60)], [0.6, 1.4], tip=(0, -0.5))),
        {"name": "LensBoxcollider_L", "position": eye_world("L"), "components": [box([0.7, 0.5], trigger=True)]},
        {"name": "LensBoxcollider_R", "position": eye_world("R"), "components": [box([0.7, 0.5], trigger=True)]},
        guide_circles(s),
        panel(s, [("MakeupLens", lens), ("MakeupEyeshadow", shadow), ("MakeupEyeLiner", liner)]),
        check_root(),
        effects(s, 16, STAGE0_BRUSH_EFFECTS),
    ]
    return {"name": s, "active": False, "components": [comp("MakeupScene_Stage_0", **fields)], "children": children}


def stage1(t):
    s = "Stage_1"
    fields = common_fields(s, 19)
    fields.update(browTextures=t["brow"], baseBrowScratchTexture=t["browBase"], cheekTextures=t["cheek"],
                  baseCheekScratchTexture=t["cheekBase"], lipstickBaseTextures=t["lipsBase"],
                  lipstickTextures=t["lips"])
    brow = lambda i: picture_sprite(M + "Stickers/makeup_eyebrow_icon_" + item(i))
    cheek = lambda i: picture_sprite(M + "Stickers/makeup_cheek_icon_" + item(i))
    brush = lambda name, data: [comp("SkeletonAnimation", skeletonDataAsset="Spine/makeup/%s_SkeletonData" % data,
                                     initialSkinName="free_0", sortingOrder=60)]
    children = [
        placed(s, proxy("SelectBrow", [renderer(M + "BrowPencil", 60)], [0.6, 1.4], tip=(0, -0.5))),
        placed(s, proxy("SelectCheek", brush("SelectCheek", "makeup_cheek_brush"), [0.8, 1.6], tip=(0, -0.45))),
        placed(s, proxy("SelectLipstick", brush("SelectLipstick", "makeup_lipstick"), [0.7, 1.6], tip=(0, -0.45))),
        guide_circles(s),
        panel(s, [("MakeupEyebrow", brow), ("MakeupCheek", cheek), ("MakeupLipstick", picture_lipstick)]),
        check_root(),
        skeleton("Magic", "makeup_magic", 100, active=False, pos=(-0.9, 0.5), scale=1.0),
        effects(s, 19, STAGE1_BRUSH_EFFECTS),
    ]
    return {"name": s, "active": False, "components": [comp("MakeupScene_Stage_1", **fields)], "children": children}


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_makeup": ("Bgm", "bgm_makeup", [(392, 0.4), (494, 0.4), (587, 0.4), (494, 0.4), (440, 0.8)]),
    "narr_princess_24": ("Narration", "narr_princess_24", [(330, 0.3), (392, 0.3), (0, 0.2), (440, 0.4), (392, 0.3)]),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
    "princess_wink_01": ("Effect", "demo_princess_wink_01", None),
    "princess_wink_02": ("Effect", "demo_princess_wink_02", None),
    "princess_joy": ("Effect", "demo_princess_joy", None),
    "princess_lovely": ("Effect", "princess_lovely", [(784, 0.1), (988, 0.15)]),
    "princess_close_eye": ("Effect", "princess_close_eye", [(523, 0.08), (440, 0.1)]),
    "makeup_particle_02": ("Effect", "makeup_particle_02", [(1047, 0.08), (1319, 0.1)]),
    "makeup_particle_03": ("Effect", "makeup_particle_03", [(1319, 0.08), (1568, 0.12)]),
    "makeup_eye_lens": ("Effect", "makeup_eye_lens", [(660, 0.06), (880, 0.08)]),
    "makeup_eye_line": ("Effect", "makeup_eye_line", [(1200, 0.25)]),
    "makeup_eye_brush": ("Effect", "makeup_eye_brush", [(900, 0.3)]),
    "makeup_lip": ("Effect", "makeup_lip", [(700, 0.3)]),
    "eff_heart_boom": ("Effect", "eff_heart_boom", [(392, 0.1), (784, 0.2)]),
    **pattern_sounds(),
}


def sounds():
    sound_sheet(SCENE, "makeup", SOUNDS)


# ---------------------------------------------------------------- the scene
def scene(t):
    objects = [
        main_camera("#fbe6f0"),
        {"name": "Background", "scale": 1.0, "components": [renderer(M + "Background", -10)]},
        {"name": "Mirror", "position": [-2.13, 0.5, 0], "components": [renderer(M + "Mirror", -5)]},
        {"name": "Root", "position": [0, ROOT_Y, 0], "children": [
            {"template": "Prefabs/Character", "name": "Character", "position": [0, -8.44, 0], "scale": [1.5, 1.5, 1]}]},
        stage0(t),
        stage1(t),
    ] + ending_objects() + [
        ui_canvas([back_button("#ffe0ec", "#a3163d")]),
        director("MakeupScene", SCENE, ["Stage_0", "Stage_1"]),
        EVENT_SYSTEM,
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    t = textures()
    sprites()
    names = skeletons()
    sounds()
    scene(t)
    if args.skelgen:
        for name in names:
            subprocess.run([args.skelgen, os.path.join(DESC, name + ".json"), RES], check=True)


if __name__ == "__main__":
    main()
