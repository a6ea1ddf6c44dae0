#!/usr/bin/env python3
"""Writes the nail salon's content: the scene "9.QV_Nail" (the scene with its
tip, manicure and accessory stages, the princess's hand with five fingers under
the zoom root the ending pans, the tip, polish/sticker/part and ring/bracelet/
hand-sticker bars, the drag proxies, the guides "Guide_" and "RingGuide_" +
finger index, the bracelet guide and the hand's sticker area, the arrows and
the focus mark, the check boxes, the companion, its popup, the heart reward and
the effects by index), the nail atlas, polish templates and sprites under
Resources/Nail/, the polish tool's skeleton description
(tools/skelgen/descriptions/nail_polish.json), the clips and the sound sheet
Sound/Sheets/9.QV_Nail.

    tools/content/make_nail_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

With --skelgen the skeleton data is written too.

The hand is drawn at a fifth of its sprites' size (the tip stage scales it to
0.2): its sprites use 20 pixels per unit, so one of their pixels is one screen
pixel once the hand is grown. The fingers stand where the manicure's focus
table puts each nail under the focus mark when the hand is at 0.8."""
import argparse
import json
import math
import os
import subprocess

from minigame_content import sound_sheet, sticker_bar, sticker_panel, write

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
DESC = os.path.join(REPO, "tools", "skelgen", "descriptions")
N = "Nail/"
ATLAS = N + "Atlas/nail"
HAND = "ZoomRoot/Hand"
SCENE = "9.QV_Nail"
RACES = ["white", "asian", "black"]
SKIN = {"white": "#f9dccb", "asian": "#f1cfae", "black": "#a8714c"}
NAIL = {"white": "#f8c8c4", "asian": "#f0c0a8", "black": "#d89a86"}
ITEMS = 9
PRICES = [0, 0, 0, 5, 5, 7, 7, 9, 9]  # scene prices (5, 7, 9 cost 2, 4, 6 hearts)
TIP_COLOURS = ["#ffffff", "#ffb3cf", "#c9a6ff", "#9fd8ff", "#ffe08a", "#a8f0b0", "#ff9a8a", "#f0a0ff", "#ffd0a0"]
HAND_SCALE = 0.2
# The manicure's focus table: the hand's local place and turn (at scale 0.8)
# that put finger i's nail under the focus mark FOCUS (world units).
FOCUS_TABLE = [(-1.23, -19.07, -20), (-1.27, -21.43, -10), (-1.384, -22.24, 0), (-1.56, -21.32, 10),
               (-1.38, -15.56, 30)]
FOCUS = (-1.35, 0.55)
ZOOM = 0.8
LENGTHS = [3.2, 3.2, 3.2, 3.2, 2.3]  # finger lengths in screen units at 0.2; 4 is the thumb
# The accessory stage shows the hand at 0.16: worn bracelets and hand stickers
# keep the size their proxies had.
ACCESSORY_SCALE = 0.16
POLISH_COLOURS = ["#ff4f8b", "#ff8a3d", "#b04fff", "#3d9bff", "#2ecf8f", "#ffd23d", "#ff3d3d", "#7a4fff", "#ff9ad5"]
STICKER_SHAPES = ["star", "heart", "circle"]
NAIL_SIZE = (0.42, 0.56)
THUMB_NAIL_SIZE = (0.5, 0.62)
TIP_SIZE = (0.42, 0.72)
THUMB_TIP_SIZE = (0.5, 0.78)


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def recipe(path, ppu=100, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=ppu), compact=True)


def hand_recipe(name, size, **fields):
    """An atlas sprite of the hand: `size` in screen units once the hand is grown."""
    recipe(N + "Atlas/" + name, ppu=100 * HAND_SCALE, size=[round(size[0] * 100), round(size[1] * 100)], **fields)


def comp(kind, **fields):
    return {"type": kind, "fields": fields}


def renderer(sprite, order, **extra):
    f = {"sortingOrder": order}
    if sprite:
        f["sprite"] = sprite
    f.update(extra)
    return comp("SpriteRenderer", **f)


def box(size, trigger=False, offset=None):
    f = {"size": size}
    if trigger:
        f["isTrigger"] = True
    if offset:
        f["offset"] = offset
    return comp("BoxCollider2D", **f)


def local(v):
    """Screen units around the hand's centre to the hand's local units."""
    return v / HAND_SCALE


def rotate(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def nail_centre(i):
    """Where finger i's nail sits on the hand (screen units at 0.2) so that the
    focus pose i puts it at FOCUS."""
    x, y, z = FOCUS_TABLE[i]
    v = rotate(((FOCUS[0] - x) / ZOOM, (FOCUS[1] - y) / ZOOM), -z)
    return (v[0] * HAND_SCALE, v[1] * HAND_SCALE)


def nail_offset(i):
    """The nail's place along its finger (screen units at 0.2)."""
    size = THUMB_NAIL_SIZE if i == 4 else NAIL_SIZE
    return LENGTHS[i] / 2 - size[1] / 2 - 0.1


def finger_place(i):
    """(x, y, rotation) of finger i: upright on screen in its focus pose."""
    rot = -FOCUS_TABLE[i][2]
    n = nail_centre(i)
    d = rotate((0, nail_offset(i)), rot)
    return (n[0] - d[0], n[1] - d[1], rot)


# ---------------------------------------------------------------- sprites
def icon(name, size, **fields):
    """A bar picture or proxy look in the nail atlas, at 100 pixels per unit."""
    recipe(N + "Atlas/" + name, size=list(size), **fields)


def polish_template(i, thumb):
    """Polish i in the shape of a tipped nail: the same size as the nail's polish layer."""
    size = THUMB_TIP_SIZE if thumb else TIP_SIZE
    name = N + "Polish/polish_%s%s" % ("thumb_" if thumb else "", item(i))
    recipe(name, ppu=100 * HAND_SCALE, shape="rounded", size=[round(size[0] * 100), round(size[1] * 100)],
           fill=POLISH_COLOURS[i], radius=20)
    return name


def sprites():
    for r in RACES:
        hand_recipe("nail_hand_0_" + r, (4.2, 3.8), shape="rounded", fill=SKIN[r], radius=120,
                    outline="#e0a890", outlineWidth=6, pivot=[0.5, 0.08])
        hand_recipe("nail_hand_1_" + r, (3.4, 1.0), shape="ellipse", fill=SKIN[r])
        hand_recipe("nail_hand_cuff_" + r, (5.0, 1.2), shape="rounded", fill="#ff9ac8", radius=40,
                    outline="#ffffff", outlineWidth=10)
        hand_recipe("nail_hand_finger_" + r, (0.8, LENGTHS[0]), shape="rounded", fill=SKIN[r], radius=38,
                    outline="#e0a890", outlineWidth=5)
        hand_recipe("nail_hand_finger_thumb_" + r, (0.86, LENGTHS[4]), shape="rounded", fill=SKIN[r], radius=40,
                    outline="#e0a890", outlineWidth=5)
        hand_recipe("nail_fingernail_" + r, NAIL_SIZE, shape="rounded", fill=NAIL[r], radius=18)
        hand_recipe("nail_fingernail_thumb_" + r, THUMB_NAIL_SIZE, shape="rounded", fill=NAIL[r], radius=22)
    for i in range(ITEMS):
        style = item(i)
        hand_recipe("nail_tip_" + style, TIP_SIZE, shape="rounded", fill=TIP_COLOURS[i], radius=20,
                    outline="#ffffff", outlineWidth=4)
        hand_recipe("nail_tip_thumb_" + style, THUMB_TIP_SIZE, shape="rounded", fill=TIP_COLOURS[i], radius=24,
                    outline="#ffffff", outlineWidth=4)
        shape = STICKER_SHAPES[i % len(STICKER_SHAPES)]
        colour = POLISH_COLOURS[(i + 3) % ITEMS]
        # Manicure: polish bottles (skin after 17 characters), nail stickers
        # (style after 22 characters) and parts (the part shows the icon).
        icon("nail_polish_icon_" + style, (44, 70), shape="rounded", fill=POLISH_COLOURS[i], radius=14,
             outline="#ffffff", outlineWidth=5)
        icon("nail_nailsticker_icon_" + style, (60, 60), shape=shape, fill=colour, outline="#ffffff", outlineWidth=4)
        hand_recipe("nail_nailsticker_" + style, (0.3, 0.3), shape=shape, fill=colour, outline="#ffffff",
                    outlineWidth=3)
        icon("nail_parts_" + style, (50, 50), shape=["circle", "star", "heart"][i % 3], fill=TIP_COLOURS[(i + 4) % ITEMS],
             outline="#ffffff", outlineWidth=4)
        # Accessories: rings (the icon is the proxy, "nail_ring_" + suffix the
        # worn ring), bracelets ("nail_bracelet_" + suffix; items above 6 are
        # the big ones) and hand stickers (the icon is the sticker).
        icon("nail_ring_icon_" + style, (70, 70), shape="circle", fill="#ffffff00", outline=colour, outlineWidth=12)
        hand_recipe("nail_ring_" + style, (0.9, 0.36), shape="rounded", fill=colour, radius=14, outline="#ffffff",
                    outlineWidth=4)
        icon("nail_bracelet_icon_" + style, (84, 44), shape="ellipse", fill="#ffffff00", outline=colour,
             outlineWidth=10)
        big = i > 6
        icon("nail_bracelet_" + style, (330, 95) if big else (290, 70), shape="rounded", fill=colour, radius=30,
             outline="#ffffff", outlineWidth=8)
        icon("nail_handsticker_" + style, (64, 64), shape=shape, fill=TIP_COLOURS[(i + 2) % ITEMS], outline="#ffffff",
             outlineWidth=5)
    hand_recipe("nail_light", (0.16, 0.3), shape="ellipse", fill="#ffffffc0")
    write("Resources/" + ATLAS + ".atlas.json", {"folder": N + "Atlas"})
    recipe(N + "Background", shape="rectangle", size=[2600, 1600], fill="#fde8ef")
    recipe(N + "Table", shape="rounded", size=[2600, 400], fill="#f7c6d9", radius=60)
    recipe(N + "Guide", shape="rounded", size=[42, 56], fill="#ffffff00", outline="#ff7ab0", outlineWidth=4,
           radius=16)
    recipe(N + "RingGuide", shape="rounded", size=[70, 36], fill="#ffffff00", outline="#ff7ab0", outlineWidth=4,
           radius=14)
    recipe(N + "BraceletGuide", shape="rounded", size=[360, 90], fill="#ffffff00", outline="#ff7ab0", outlineWidth=5,
           radius=30)
    recipe(N + "Shadow", ppu=100 * HAND_SCALE, shape="rounded", size=[440, 420], fill="#c0708030", radius=120)
    recipe(N + "Sparkle", shape="star", size=[40, 40], fill="#fff3a0")
    recipe(N + "FocusRing", shape="circle", size=[270, 270], fill="#ffffff00", outline="#ff5c9d", outlineWidth=8)
    recipe(N + "FocusMask", shape="circle", size=[34, 34], fill="#ffffff00", outline="#7a284880", outlineWidth=3)
    recipe(N + "ArrowLeft", shape="circle", size=[90, 90], fill="#ff7ab0", outline="#ffffff", outlineWidth=6,
           label="<")
    recipe(N + "ArrowRight", shape="circle", size=[90, 90], fill="#ff7ab0", outline="#ffffff", outlineWidth=6,
           label=">")
    recipe(N + "Tip", shape="circle", size=[12, 12], fill="#ffffff80")


# ---------------------------------------------------------------- the polish tool
def polish_description():
    """The polish tool: a bottle cap with the brush below; a skin per polish
    (named after the icon after its 17 characters), idle_01 still, idle_02 the
    painting sway."""
    return {
        "name": "Spine/nail/nail_polish", "images": "Spine/nail/nail_polish_images", "labels": False,
        "bones": ["root", "cap root 0 0.35", "brush cap 0 -0.7"],
        "slots": [{"name": "cap", "bone": "cap", "size": [0.3, 0.7], "shape": "rounded", "color": "#f4d6e4"},
                  {"name": "brush", "bone": "brush", "size": [0.16, 0.34], "shape": "rounded", "color": "#ffffff"}],
        "skins": {item(i): {"brush": POLISH_COLOURS[i], "cap": POLISH_COLOURS[i]} for i in range(ITEMS)},
        "animations": {"idle_01": {"duration": 1.0, "motions": [{"kind": "still", "bone": "root"}]},
                       "idle_02": {"duration": 0.4, "motions": [{"kind": "sway", "bone": "cap", "amount": 8}]}},
    }


def skeletons():
    with open(os.path.join(DESC, "nail_polish.json"), "w", encoding="utf-8") as f:
        json.dump(polish_description(), f, indent=2)
        f.write("\n")
    return ["nail_polish"]


# ---------------------------------------------------------------- the hand
def finger(i):
    thumb = i == 4
    length = LENGTHS[i]
    x, y, rot = finger_place(i)
    nail_size = THUMB_NAIL_SIZE if thumb else NAIL_SIZE
    nail_y = nail_offset(i)
    ring_y = -length / 2 + 0.9  # where a worn ring rests, along the finger
    path = HAND + "/Finger_%d" % i
    polish = [polish_template(k, thumb) for k in range(ITEMS)]
    nail = {"name": "Nail", "position": [0, local(nail_y), 0], "components": [renderer(None, 12)], "children": [
        {"name": "Mask", "components": [comp("SpriteMask")]},
        # The polish layer follows the polish tool's brush tip.
        {"name": "Scratch", "components": [comp("Scratch", sketchTexture=polish[0], pixelsPerUnit=20,
                                                brushTexture="Common/Princess/Hair/brush", brushRadius=6,
                                                brushPosition="Stage_1/SelectItem_0/BrushPosition",
                                                sketchOrder=13, isScratch=True, clearWhenSusscess=False)],
         "children": [{"name": "Layer", "components": [renderer(None, 13, maskInteraction="VisibleInsideMask")]}]},
        {"name": "Sticker", "components": [renderer(None, 14, maskInteraction="VisibleInsideMask")]},
        # Parts draw above the nail in the order they were placed.
        {"name": "Parts", "components": [comp("SortingGroup", sortingOrder=15)], "children": []},
        {"name": "Light", "position": [local(-0.08), local(0.1), 0],
         "components": [renderer(ATLAS.rsplit("/", 1)[0] + "/nail_light", 16, color="#ffffff00")]},
        {"name": "Ring", "position": [0, local(ring_y - nail_y), 0], "components": [renderer(None, 17)]}]}
    guide = {"name": "Guide_%d" % i, "active": False, "position": [0, local(nail_y), 0],
             "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1],
             "components": [renderer(N + "Guide", 30), box([nail_size[0], nail_size[1] + 0.06])]}
    ring_guide = {"name": "RingGuide_%d" % i, "active": False, "position": [0, local(ring_y), 0],
                  "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1],
                  "components": [renderer(N + "RingGuide", 30), box([0.8, 0.5])],
                  "children": [{"name": "Hint", "position": [0.3, 0.2, 0], "scale": 0.5,
                                "components": [renderer(N + "Sparkle", 31)]}]}
    sparkle = {"name": "Particle", "active": False, "position": [0, local(nail_y), 0],
               "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1], "components": [
                   comp("ParticleSystem", main={"duration": 1.0, "loop": True, "startLifetime": [0.5, 0.9],
                                                "startSpeed": [0.1, 0.4], "startSize": [0.03, 0.07],
                                                "maxParticles": 40, "startColor": "#fff3a0"},
                        emission={"rateOverTime": 10}, shape={"shapeType": "Circle", "radius": 0.2}),
                   comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=40)]}
    ring_particle = dict(sparkle, name="RingParticle", position=[0, local(ring_y), 0])
    fields = {"atlas": ATLAS, "guide": {"path": path + "/Guide_%d" % i, "type": "SpriteRenderer"},
              "scratchTextures": polish,
              "ringGuide": {"path": path + "/RingGuide_%d" % i, "type": "SpriteRenderer"},
              "particle": path + "/Particle", "ringParticle": path + "/RingParticle"}
    return {"name": "Finger_%d" % i, "position": [local(x), local(y), 0], "rotation": [0, 0, rot],
            "components": [renderer(None, 11), comp("NailScene_Finger", **fields)],
            "children": [nail, guide, ring_guide, sparkle, ring_particle]}


def hand():
    # The stage sets the race's sprites and puts the hand below the screen.
    worn = 1 / ACCESSORY_SCALE  # worn bracelets and hand stickers keep their proxies' size
    return {"name": "Hand", "position": [-0.08, -10, 1], "scale": [0.22, 0.22, 1],
            "components": [renderer(None, 10)],
            "children": [
                {"name": "Hand_1", "position": [local(-0.2), local(2.55), 0], "components": [renderer(None, 15)]},
                {"name": "Hand_Cuff", "position": [0, local(-0.55), 0], "components": [renderer(None, 18)]},
                {"name": "Hand_Shadow", "active": False, "position": [local(0.15), local(1.3), 0],
                 "components": [renderer(N + "Shadow", 9)]},
                {"name": "BraceletGuide", "active": False, "position": [0, local(0.45), 0], "scale": [worn, worn, 1],
                 "components": [renderer(N + "BraceletGuide", 30), box([3.6, 0.9])]},
                {"name": "Bracelet", "active": False, "position": [0, local(0.45), 0], "scale": [worn, worn, 1],
                 "components": [renderer(None, 19)]},
                {"name": "BraceletBig", "active": False, "position": [0, local(0.5), 0], "scale": [worn, worn, 1],
                 "components": [renderer(None, 19)]},
                {"name": "Stickers", "components": [comp("SortingGroup", sortingOrder=16)], "children": [
                    {"name": "StickerMask", "position": [local(-0.1), local(1.5), 0], "scale": [worn, worn, 1],
                     "components": [box([3.0, 1.5])]}]},
            ] + [finger(i) for i in range(5)]}


# ---------------------------------------------------------------- the bars
ATLAS_DIR = ATLAS.rsplit("/", 1)[0]


def tip_picture(i):
    return {"name": "Sprite", "scale": [0.36, 0.36, 1], "components": [
        renderer(ATLAS_DIR + "/nail_tip_" + item(i), 42)]}


def icon_picture(prefix):
    return lambda i: {"name": "Sprite", "components": [renderer(ATLAS_DIR + "/" + prefix + item(i), 42)]}


def sticker(path, name, index, stage, kind, picture):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": PRICES[index], "angleUpper": 0, "gameStage": stage}
    # The picture is the first child: the stage keeps its scale for the way back.
    return {"name": name, "components": [
        box([1.1, 1.1]),
        comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
             touchCollider={"path": me, "type": "BoxCollider2D"}),
        comp("Hair_Shape_Sticker", **fields)],
        "children": [
            picture(index),
            {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
            {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
            {"name": "product", "position": [0.34, -0.34, 0], "children": [
                {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                {"name": "Price", "position": [0, 0.01, 0], "components": [
                    comp("WorldText", text="0", fontSize=0.2, color="#ffffff", alignment="MiddleCenter",
                         size=[0.5, 0.3], sortingOrder=45)]}]}]}


def bar(panel_path, i, kind, picture, stage):
    bar_path = panel_path + "/Bar_%d" % i
    sets = [[sticker(bar_path + "/Set%d" % s, "Sticker_%d" % (k - lo), k, stage, kind, picture) for k in range(lo, hi)]
            for s, (lo, hi) in enumerate([(0, 5), (5, ITEMS)])]
    return sticker_bar("Bar_%d" % i, bar_path, sets)


def panel(stage, bars):
    """The item panel: one bar per (kind, picture); more than one bar come with
    the category buttons and the panel's back."""
    path = stage + "/StickerBarParent"
    built = [bar(path, i, kind, picture, stage) for i, (kind, picture) in enumerate(bars)]
    if len(built) > 1:
        return sticker_panel(path, built)
    return {"name": "StickerBarParent",
            "components": [box([1.2, 7.2]),
                           comp("SpriteAdjustment", collider={"path": path, "type": "BoxCollider2D"},
                                _ePreset="MiddleRight", offset=[1.7, 0], updateAnchor=True),
                           comp("StickerBarParent", items=[], stickerBar=[path + "/" + b["name"] for b in built])],
            "children": built}


# ---------------------------------------------------------------- the stages
EFFECT_COLOURS = ["#ffffff", "#ffe07a", "#ff9ac8", "#c79aff", "#9ad8ff", "#a8f0b0"]


def effect(i, loop=False, position=(0, 0), big=False):
    """particleList entry i: one burst that removes itself, or (`loop`) an
    effect that runs until it is destroyed (the polish brush's)."""
    colour = POLISH_COLOURS[i - 2] if loop else EFFECT_COLOURS[i % len(EFFECT_COLOURS)]
    main = {"duration": 1.0 if loop else 0.6, "loop": loop, "startLifetime": [0.4, 0.8] if loop else [0.5, 0.9],
            "startSpeed": [0.2, 0.5] if loop else ([2.5, 4.5] if big else [1.0, 2.0]),
            "startSize": [0.06, 0.14] if loop else ([0.2, 0.4] if big else [0.1, 0.22]), "maxParticles": 80,
            "startColor": colour}
    if not loop:
        main["stopAction"] = "Destroy"
    return {"name": "Effect_%02d" % i, "position": [position[0], position[1], 0], "components": [
        comp("ParticleSystem", main=main,
             emission={"rateOverTime": 16 if loop else 0, "bursts": [] if loop else [{"time": 0, "count": 50 if big else 16}]},
             shape={"shapeType": "Circle", "radius": 0.05 if loop else (1.2 if big else 0.2)}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart" if big else "Particles/Sprites/star",
             sortingOrder=120)]}


def common_fields(stage, n_effects):
    return {"stickerBar": stage + "/StickerBarParent",
            "particleList": [stage + "/Effects/Effect_%02d" % i for i in range(n_effects)],
            "atlas": ATLAS,
            "checkBox": {"path": stage + "/CheckRoot/CheckBox", "type": "CheckBox"},
            "tuffaloo": {"path": "TuffalooRoot/Tuffaloo", "type": "Tuffaloo"},
            "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
            "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"},
            "heartPrefab": "HeartPrefab",
            "heartText": {"path": "HeartEffect/Counter/Text", "type": "Text"},
            "hand": {"path": HAND, "type": "SpriteRenderer"}}


def proxy(stage, name, look, collider=(1.0, 1.0), children=None):
    """A drag proxy parked off screen; `look` is its renderer or skeleton."""
    o = {"name": name, "position": [-12, 0, 0],
         "components": look + [box(list(collider)),
                               comp("TouchDragObject", useDrag=True, colliderType="Box", boundraryScreen=False,
                                    touchCollider={"path": stage + "/" + name, "type": "BoxCollider2D"})]}
    if children:
        o["children"] = children
    return o


def check_root(stage, x=3.7):
    """The check box left of the bar (further left beside a panel with category buttons)."""
    return {"name": "CheckRoot", "position": [x, -4.6, 0],
            "children": [{"template": "Prefabs/Common/CheckBox", "name": "CheckBox"}]}


def stage0():
    s = "Stage_0"
    children = [proxy(s, "SelectItem", [renderer(None, 60)]), panel(s, [("NailTip", tip_picture)]), check_root(s),
                {"name": "Effects", "active": False, "children": [effect(i) for i in range(2)]}]
    return {"name": s, "active": False, "components": [comp("NailScene_Stage_0", **common_fields(s, 2))],
            "children": children}


def arrow(stage, name, x):
    me = stage + "/Arrow/" + name
    call = lambda method: [{"target": stage, "type": "NailScene_Stage_1", "method": method}]
    return {"name": name, "active": False, "position": [x, FOCUS[1], 0], "components": [
        renderer(N + "Arrow" + name, 70), box([0.9, 0.9]),
        comp("UserInput", useClick=True, useDrag=False, colliderType="Box", boundraryScreen=False,
             touchCollider={"path": me, "type": "BoxCollider2D"},
             onPress=call("OnArrowPress"), onRelease=call("OnArrowRelease"))]}


def stage1():
    s = "Stage_1"
    fields = common_fields(s, 14)
    fields["partPrefab"] = s + "/Templates/Part"
    tool = proxy(s, "SelectItem_0", [comp("SkeletonAnimation", skeletonDataAsset="Spine/nail/nail_polish_SkeletonData",
                                          initialSkinName="free_0", sortingOrder=60)], (0.6, 1.4),
                 children=[{"name": "BrushPosition", "position": [0, -0.5, 0],
                            "components": [renderer(N + "Tip", 61)]}])
    focus = {"name": "Focus", "active": False, "position": [FOCUS[0], FOCUS[1], 0], "children": [
        {"name": "Ring", "components": [renderer(N + "FocusRing", 68)]},
        {"name": "Mask", "scale": 20, "components": [renderer(N + "FocusMask", 67)]}]}
    effects = [effect(i, loop=2 <= i <= 10) for i in range(13)] + [effect(13, big=True)]
    children = [
        {"name": "Arrow", "children": [arrow(s, "Left", FOCUS[0] - 2.1), arrow(s, "Right", FOCUS[0] + 2.1), focus]},
        tool,
        proxy(s, "SelectItem_1", [renderer(None, 60)]),
        panel(s, [("NailPolish", icon_picture("nail_polish_icon_")),
                  ("NailSticker", icon_picture("nail_nailsticker_icon_")),
                  ("NailParts", icon_picture("nail_parts_"))]),
        check_root(s, 2.3),
        {"name": "Templates", "active": False, "children": [{"name": "Part", "components": [renderer(None, 0)]}]},
        {"name": "Effects", "active": False, "children": effects},
    ]
    return {"name": s, "active": False, "components": [comp("NailScene_Stage_1", **fields)], "children": children}


def stage2():
    s = "Stage_2"
    fields = common_fields(s, 16)
    fields.update(zoomRoot="ZoomRoot", stickerPrefab=s + "/Templates/Sticker")
    effects = [effect(i, big=i in (14, 15), position=(-1.2, 0.6) if i == 15 else (0, 0)) for i in range(16)]
    children = [
        proxy(s, "SelectItem", [renderer(None, 60)]),
        panel(s, [("NailRing", icon_picture("nail_ring_icon_")),
                  ("NailBracelet", icon_picture("nail_bracelet_icon_")),
                  ("NailHandSticker", icon_picture("nail_handsticker_"))]),
        check_root(s, 2.3),
        {"name": "Templates", "active": False, "children": [{"name": "Sticker", "components": [renderer(None, 0)]}]},
        {"name": "Effects", "active": False, "children": effects},
    ]
    return {"name": s, "active": False, "components": [comp("NailScene_Stage_2", **fields)], "children": children}


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_nail": ("Bgm", "bgm_nail", [(523, 0.4), (659, 0.4), (784, 0.4), (659, 0.4), (587, 0.8)]),
    "narr_princess_30": ("Narration", "narr_princess_30",
                         [(392, 0.3), (440, 0.3), (0, 0.2), (523, 0.4), (494, 0.3), (440, 0.5)]),
    "eff_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "eff_tuffaloo_disappear": ("Effect", "hair_1_tuffaloo_disappear", None),
    "nail_1_hand_appear": ("Effect", "nail_1_hand_appear", [(392, 0.1), (523, 0.1), (659, 0.2)]),
    "nail_1_stick": ("Effect", "nail_1_stick", [(880, 0.05), (1175, 0.1)]),
    # The manicure.
    "eff_nail_zoom": ("Effect", "eff_nail_zoom", [(440, 0.1), (587, 0.1), (784, 0.2)]),
    "eff_nail_zoom_out": ("Effect", "eff_nail_zoom_out", [(784, 0.1), (587, 0.1), (440, 0.2)]),
    "eff_object_select_03": ("Effect", "eff_object_select_03", [(988, 0.06)]),
    "nail_2_manicure": ("Effect", "nail_2_manicure", [(660, 0.15), (700, 0.15)]),
    "nail_2_sticker": ("Effect", "nail_2_sticker", [(1047, 0.06), (1397, 0.1)]),
    "nail_2_parts": ("Effect", "nail_2_parts", [(1568, 0.05), (2093, 0.08)]),
    "nail_2_hand_stick": ("Effect", "nail_2_hand_stick", [(523, 0.08), (392, 0.12)]),
    # The accessories and the ending.
    "nail_2_hand_move": ("Effect", "nail_2_hand_move", [(494, 0.1), (392, 0.2)]),
    "narr_princess_31": ("Narration", "narr_princess_31",
                         [(440, 0.3), (494, 0.3), (0, 0.2), (587, 0.4), (523, 0.3), (494, 0.6)]),
    "nail_3_ring": ("Effect", "nail_3_ring", [(1319, 0.06), (1760, 0.12)]),
    "nail_3_bracelet": ("Effect", "nail_3_bracelet", [(880, 0.08), (1175, 0.12)]),
    "nail_3_sticker": ("Effect", "nail_3_sticker", [(1175, 0.06), (1568, 0.1)]),
    "nail_3_particle": ("Effect", "nail_3_particle", [(1568, 0.1), (2093, 0.2)]),
    "nail_3_tuffaloo_end": ("Effect", "nail_3_tuffaloo_end", [(523, 0.2), (659, 0.2), (784, 0.4)]),
    # The reward and the thank-you popup.
    "eff_small_heart_get_00": ("Effect", "eff_small_heart_get_01", None),
    "eff_small_heart_get_01": ("Effect", "eff_small_heart_get_01", None),
    "eff_small_heart_get_02": ("Effect", "eff_small_heart_get_02", None),
    "eff_big_heart_appear": ("Effect", "eff_big_heart_appear", None),
    "hair_1_tuffaloo_thank": ("Effect", "hair_1_tuffaloo_thank", None),
    "eff_object_appear_01": ("Effect", "eff_object_appear_01", None),
    "eff_object_disappear_02": ("Effect", "eff_object_disappear_02", None),
    "eff_object_put_01": ("Effect", "eff_object_put_01", None),
    "eff_object_select_01": ("Effect", "eff_object_select_01", None),
    "eff_category_select": ("Effect", "eff_category_select", None),
    "eff_sticker_fail": ("Effect", "eff_sticker_fail", None),
    "eff_sticker_purchase": ("Effect", "eff_sticker_purchase", None),
    "eff_sticker_drag": ("Effect", "eff_sticker_drag", None),
}


def sounds():
    sound_sheet(SCENE, "nail", SOUNDS)


# ---------------------------------------------------------------- the scene
def back_button():
    return {"name": "Back", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [80, -60], "sizeDelta": [110, 80]}},
        comp("Image", color="#ffe0ec"),
        comp("CustomUIButton", scaleTarget={"path": "Canvas/Back", "type": "Image"}),
        {"type": "BackKey"}],
        "children": [{"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [110, 80]}},
            comp("Text", text="Back", fontSize=26, alignment="MiddleCenter", color="#a3163d", raycastTarget=False)]}]}


def scene():
    canvas = {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=50),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=1)], "children": [back_button()]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [comp("Camera", orthographicSize=3.6, backgroundColor="#fde8ef"),
                        comp("CameraAutoAspect", isRefreshPerUpdate=True)]},
        # The hand scene the accessory stage's ending pans over.
        {"name": "ZoomRoot", "children": [
            {"name": "Background", "components": [renderer(N + "Background", -10)]},
            {"name": "Table", "position": [0, -3.0, 0], "components": [renderer(N + "Table", -5)]},
            hand()]},
        stage0(),
        stage1(),
        stage2(),
        {"template": "Prefabs/Common/Heart", "name": "HeartPrefab", "active": False, "position": [0, 20, 0]},
        {"template": "Prefabs/Common/HeartEffect", "name": "HeartEffect", "position": [2.0, 0, 0]},
        {"name": "TuffalooRoot", "position": [-4.3, -1.2, 0], "children": [
            {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [0, -7, 0]}]},
        {"template": "Prefabs/Common/TuffalooPopup", "name": "TuffalooPopup"},
        canvas,
        # The director comes last: the hand, the stages and the companion are
        # awake when it starts the first stage.
        {"name": "Scene", "components": [comp("NailScene",
                                              backButton={"path": "Canvas/Back", "type": "CustomUIButton"},
                                              soundSourceData="Sound/Sheets/" + SCENE,
                                              stages=["Stage_0", "Stage_1", "Stage_2"], currentStage=0)]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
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
