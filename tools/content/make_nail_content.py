#!/usr/bin/env python3
"""Writes the nail salon's content: the scene "9.QV_Nail" (the scene with its
tip, manicure and accessory stages, the princess's hand with five fingers, the
tip bar, the tip drag proxy, the guides "Guide_" + finger index, the check box,
the companion, its popup, the heart reward and the effects by index), the nail
atlas and sprites under Resources/Nail/, the clips and the sound sheet
Sound/Sheets/9.QV_Nail.

    tools/content/make_nail_content.py

The hand is drawn at a fifth of its sprites' size (the tip stage scales it to
0.2): its sprites use 20 pixels per unit, so one of their pixels is one screen
pixel once the hand is grown."""
import os

from minigame_content import sound_sheet, write

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
N = "Nail/"
ATLAS = N + "Atlas/nail"
SCENE = "9.QV_Nail"
RACES = ["white", "asian", "black"]
SKIN = {"white": "#f9dccb", "asian": "#f1cfae", "black": "#a8714c"}
NAIL = {"white": "#f8c8c4", "asian": "#f0c0a8", "black": "#d89a86"}
ITEMS = 9
PRICES = [0, 0, 0, 5, 5, 7, 7, 9, 9]  # scene prices (5, 7, 9 cost 2, 4, 6 hearts)
TIP_COLOURS = ["#ffffff", "#ffb3cf", "#c9a6ff", "#9fd8ff", "#ffe08a", "#a8f0b0", "#ff9a8a", "#f0a0ff", "#ffd0a0"]
HAND_SCALE = 0.2
# Hand layout in screen units around the hand's centre once it is grown.
FINGERS = [  # (x, y, length, width, rotation) of fingers 0..3, then the thumb
    (-0.95, 3.0, 2.8, 0.78, 6), (-0.3, 3.35, 3.3, 0.8, 2), (0.35, 3.2, 3.1, 0.8, -2), (0.98, 2.75, 2.5, 0.72, -7),
    (-2.35, 0.55, 2.3, 0.86, 38)]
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


# ---------------------------------------------------------------- sprites
def sprites():
    for r in RACES:
        hand_recipe("nail_hand_0_" + r, (4.6, 4.4), shape="rounded", fill=SKIN[r], radius=120,
                    outline="#e0a890", outlineWidth=6)
        hand_recipe("nail_hand_1_" + r, (3.9, 1.2), shape="ellipse", fill=SKIN[r])
        hand_recipe("nail_hand_cuff_" + r, (5.4, 1.3), shape="rounded", fill="#ff9ac8", radius=40,
                    outline="#ffffff", outlineWidth=10)
        hand_recipe("nail_hand_finger_" + r, (0.8, 3.3), shape="rounded", fill=SKIN[r], radius=38,
                    outline="#e0a890", outlineWidth=5)
        hand_recipe("nail_hand_finger_thumb_" + r, (0.86, 2.3), shape="rounded", fill=SKIN[r], radius=40,
                    outline="#e0a890", outlineWidth=5)
        hand_recipe("nail_fingernail_" + r, NAIL_SIZE, shape="rounded", fill=NAIL[r], radius=18)
        hand_recipe("nail_fingernail_thumb_" + r, THUMB_NAIL_SIZE, shape="rounded", fill=NAIL[r], radius=22)
    for i in range(ITEMS):
        style = item(i)
        hand_recipe("nail_tip_" + style, TIP_SIZE, shape="rounded", fill=TIP_COLOURS[i], radius=20,
                    outline="#ffffff", outlineWidth=4)
        hand_recipe("nail_tip_thumb_" + style, THUMB_TIP_SIZE, shape="rounded", fill=TIP_COLOURS[i], radius=24,
                    outline="#ffffff", outlineWidth=4)
    hand_recipe("nail_light", (0.16, 0.3), shape="ellipse", fill="#ffffffc0")
    write("Resources/" + ATLAS + ".atlas.json", {"folder": N + "Atlas"})
    recipe(N + "Background", shape="rectangle", size=[1400, 760], fill="#fde8ef")
    recipe(N + "Table", shape="rounded", size=[1400, 300], fill="#f7c6d9", radius=60)
    recipe(N + "Guide", shape="rounded", size=[42, 56], fill="#ffffff00", outline="#ff7ab0", outlineWidth=4,
           radius=16)
    recipe(N + "Sparkle", shape="star", size=[40, 40], fill="#fff3a0")
    recipe(N + "PolishTemplate", shape="rounded", size=[42, 72], fill="#ffffff", radius=16)


# ---------------------------------------------------------------- the hand
def finger(i):
    x, y, length, width, rot = FINGERS[i]
    thumb = i == 4
    nail_size = THUMB_NAIL_SIZE if thumb else NAIL_SIZE
    nail_y = length / 2 - nail_size[1] / 2 - 0.1  # the nail near the tip, in screen units along the finger
    path = "Hand/Finger_%d" % i
    nail = {"name": "Nail", "position": [0, local(nail_y), 0], "components": [renderer(None, 12)], "children": [
        {"name": "Mask", "components": [comp("SpriteMask")]},
        {"name": "Scratch", "components": [comp("Scratch", sketchTexture=N + "PolishTemplate",
                                                brushTexture="Common/Princess/Hair/brush", brushRadius=6,
                                                sketchOrder=13, isScratch=True)],
         "children": [{"name": "Layer", "components": [renderer(None, 13, maskInteraction="VisibleInsideMask")]}]},
        {"name": "Sticker", "components": [renderer(None, 14, maskInteraction="VisibleInsideMask")]},
        {"name": "Parts", "children": []},
        {"name": "Light", "position": [local(-0.08), local(0.1), 0],
         "components": [renderer(ATLAS.rsplit("/", 1)[0] + "/nail_light", 16, color="#ffffff00")]},
        {"name": "Ring", "position": [0, local(-length / 2 + 0.6), 0], "components": [renderer(None, 17)]}]}
    guide = {"name": "Guide_%d" % i, "active": False, "position": [0, local(nail_y), 0],
             "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1],
             "components": [renderer(N + "Guide", 30), box([nail_size[0], nail_size[1] + 0.06])]}
    ring_guide = {"name": "RingGuide_%d" % i, "active": False, "position": [0, local(-length / 2 + 0.6), 0],
                  "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1],
                  "components": [renderer(N + "Guide", 30), box([0.6, 0.3])],
                  "children": [{"name": "Hint", "components": [renderer(N + "Sparkle", 31)]}]}
    sparkle = {"name": "Particle", "active": False, "position": [0, local(nail_y), 0],
               "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1], "components": [
                   comp("ParticleSystem", main={"duration": 1.0, "loop": True, "startLifetime": [0.5, 0.9],
                                                "startSpeed": [0.1, 0.4], "startSize": [0.03, 0.07],
                                                "maxParticles": 40, "startColor": "#fff3a0"},
                        emission={"rateOverTime": 10}, shape={"shapeType": "Circle", "radius": 0.2}),
                   comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=40)]}
    ring_particle = dict(sparkle, name="RingParticle")
    fields = {"atlas": ATLAS, "guide": {"path": path + "/Guide_%d" % i, "type": "SpriteRenderer"},
              "scratchTextures": [N + "PolishTemplate"] * ITEMS,
              "ringGuide": {"path": path + "/RingGuide_%d" % i, "type": "SpriteRenderer"},
              "particle": path + "/Particle", "ringParticle": path + "/RingParticle"}
    return {"name": "Finger_%d" % i, "position": [local(x), local(y), 0], "rotation": [0, 0, rot],
            "components": [renderer(None, 11), comp("NailScene_Finger", **fields)],
            "children": [nail, guide, ring_guide, sparkle, ring_particle]}


def hand():
    # The stage sets the race's sprites and puts the hand below the screen.
    return {"name": "Hand", "position": [-0.08, -10, 1], "scale": [0.22, 0.22, 1],
            "components": [renderer(None, 10)],
            "children": [
                {"name": "Hand_1", "position": [0, local(1.7), 0], "components": [renderer(None, 15)]},
                {"name": "Hand_Cuff", "position": [0, local(-2.4), 0], "components": [renderer(None, 18)]},
                {"name": "Hand_Shadow", "active": False, "components": [renderer(None, 9)]},
                {"name": "BraceletGuide", "active": False, "position": [0, local(-1.6), 0],
                 "scale": [1 / HAND_SCALE, 1 / HAND_SCALE, 1], "components": [box([3.0, 0.8])]},
                {"name": "Bracelet", "active": False, "position": [0, local(-1.6), 0],
                 "components": [renderer(None, 19)]},
                {"name": "BraceletBig", "active": False, "components": [renderer(None, 19)]},
                {"name": "Stickers", "children": [{"name": "StickerMask", "components": [comp("SpriteMask")]}]},
            ] + [finger(i) for i in range(5)]}


# ---------------------------------------------------------------- the tip bar
def sticker(path, name, index, stage):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": "NailTip", "price": PRICES[index], "angleUpper": 0, "gameStage": stage}
    # The picture is the first child: the stage keeps its scale for the way back.
    return {"name": name, "components": [
        box([1.1, 1.1]),
        comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
             touchCollider={"path": me, "type": "BoxCollider2D"}),
        comp("Hair_Shape_Sticker", **fields)],
        "children": [
            {"name": "Sprite", "scale": [0.36, 0.36, 1], "components": [
                renderer(ATLAS.rsplit("/", 1)[0] + "/nail_tip_" + item(index), 42)]},
            {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
            {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
            {"name": "product", "position": [0.34, -0.34, 0], "children": [
                {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                {"name": "Price", "position": [0, 0.01, 0], "components": [
                    comp("WorldText", text="0", fontSize=0.2, color="#ffffff", alignment="MiddleCenter",
                         size=[0.5, 0.3], sortingOrder=45)]}]}]}


def panel(stage):
    path = stage + "/StickerBarParent"
    bar_path = path + "/Bar_0"
    sets = []
    for s, (lo, hi) in enumerate([(0, 5), (5, ITEMS)]):
        set_path = bar_path + "/Set%d" % s
        stickers = [sticker(set_path, "Sticker_%d" % (k - lo), k, stage) for k in range(lo, hi)]
        sets.append({"name": "Set%d" % s,
                     "components": [comp("StickerSet", index=s, gap=1.3,
                                         stickers=[set_path + "/" + c["name"] for c in stickers])],
                     "children": stickers})
    bar = {"name": "Bar_0", "active": False,
           "components": [renderer("Demo/Stickers/BarVertical", 30), box([1.2, 7.2]),
                          comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
                               touchCollider={"path": bar_path, "type": "BoxCollider2D"}),
                          comp("StickerBar", sets=[bar_path + "/Set0", bar_path + "/Set1"], isVertical=True,
                               startPos=2.4, dragSound="eff_sticker_drag")],
           "children": sets}
    return {"name": "StickerBarParent",
            "components": [box([1.2, 7.2]),
                           comp("SpriteAdjustment", collider={"path": path, "type": "BoxCollider2D"},
                                _ePreset="MiddleRight", offset=[1.7, 0], updateAnchor=True),
                           comp("StickerBarParent", items=[], stickerBar=[bar_path])],
            "children": [bar]}


# ---------------------------------------------------------------- the stages
EFFECT_COLOURS = ["#ffffff", "#ffe07a", "#ff9ac8", "#c79aff", "#9ad8ff", "#a8f0b0"]


def effect(i):
    """particleList entry i: one burst that removes itself (1: a tip put on)."""
    return {"name": "Effect_%02d" % i, "components": [
        comp("ParticleSystem", main={"duration": 0.6, "loop": False, "startLifetime": [0.5, 0.9],
                                     "startSpeed": [1.0, 2.0], "startSize": [0.1, 0.22], "maxParticles": 60,
                                     "startColor": EFFECT_COLOURS[i % len(EFFECT_COLOURS)], "stopAction": "Destroy"},
             emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
             shape={"shapeType": "Circle", "radius": 0.2}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/star", sortingOrder=120)]}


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
            "hand": {"path": "Hand", "type": "SpriteRenderer"}}


def stage0():
    s = "Stage_0"
    proxy = {"name": "SelectItem", "position": [-12, 0, 0],
             "components": [renderer(None, 60), box([1.0, 1.0]),
                            comp("TouchDragObject", useDrag=True, colliderType="Box", boundraryScreen=False,
                                 touchCollider={"path": s + "/SelectItem", "type": "BoxCollider2D"})]}
    children = [proxy, panel(s),
                {"name": "CheckRoot", "position": [3.7, -4.6, 0],
                 "children": [{"template": "Prefabs/Common/CheckBox", "name": "CheckBox"}]},
                {"name": "Effects", "active": False, "children": [effect(i) for i in range(2)]}]
    return {"name": s, "active": False, "components": [comp("NailScene_Stage_0", **common_fields(s, 2))],
            "children": children}


def pending_stage(i):
    s = "Stage_%d" % i
    fields = {"hand": {"path": "Hand", "type": "SpriteRenderer"}, "atlas": ATLAS,
              "tuffaloo": {"path": "TuffalooRoot/Tuffaloo", "type": "Tuffaloo"},
              "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
              "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"}}
    return {"name": s, "active": False, "components": [comp("NailScene_Stage_%d" % i, **fields)]}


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
        {"name": "Background", "components": [renderer(N + "Background", -10)]},
        {"name": "Table", "position": [0, -2.6, 0], "components": [renderer(N + "Table", -5)]},
        hand(),
        stage0(),
        pending_stage(1),
        pending_stage(2),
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
    sprites()
    sounds()
    scene()


if __name__ == "__main__":
    main()
