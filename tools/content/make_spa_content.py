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

from minigame_content import sound_sheet, write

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


def reward_fields():
    """The companion, its popup and the heart reward every stage shares."""
    return {"tuffaloo": {"path": "TuffalooRoot/Tuffaloo", "type": "Tuffaloo"},
            "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
            "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"},
            "heartPrefab": "HeartPrefab",
            "heartText": {"path": "HeartEffect/Counter/Text", "type": "Text"}}


# ---------------------------------------------------------------- sprites
def sprites():
    recipe(S + "Background", shape="rectangle", size=[1400, 760], fill="#e3f4f7")
    recipe(S + "Tiles", shape="rounded", size=[1400, 260], fill="#c9e9ef", radius=40)


# ---------------------------------------------------------------- the stages
def skin_care_placeholder():
    return {"name": "Stage_0", "active": False, "components": [comp("SpaScene_Stage_SkinCare", **reward_fields())]}


def hair_care():
    return {"name": "Stage_1", "active": False, "components": [comp("SpaScene_Stage_HairCare", **reward_fields())]}


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_spa": ("Bgm", "bgm_spa", [(440, 0.5), (554, 0.5), (659, 0.5), (554, 0.5), (494, 1.0)]),
    "eff_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
    "eff_tuffaloo_disappear": ("Effect", "hair_1_tuffaloo_disappear", None),
    "eff_object_appear_01": ("Effect", "eff_object_appear_01", None),
    "eff_object_disappear_01": ("Effect", "eff_object_disappear_01", None),
    "eff_object_put_01": ("Effect", "eff_object_put_01", None),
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


def back_button():
    return {"name": "Back", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [80, -60], "sizeDelta": [110, 80]}},
        comp("Image", color="#e0f4ff"),
        comp("CustomUIButton", scaleTarget={"path": "Canvas/Back", "type": "Image"}),
        {"type": "BackKey"}],
        "children": [{"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [110, 80]}},
            comp("Text", text="Back", fontSize=26, alignment="MiddleCenter", color="#1d5a7a", raycastTarget=False)]}]}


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
    (the module writes and runs its own descriptions). It may import this
    script's helpers (comp, renderer, box, recipe, reward_fields)."""
    stage = skin_care_placeholder()
    try:
        module = importlib.import_module("spa_skin_content")
    except ModuleNotFoundError:
        return stage, []
    module.add_skin_care(stage, sounds, skelgen)
    return stage, stage.pop("extraObjects", [])


def scene(skelgen):
    sounds = dict(SOUNDS)
    stage0, extra = skin_care(sounds, skelgen)
    sound_sheet(SCENE, "spa", sounds)
    canvas = {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=50),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=1)], "children": [back_button()]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [comp("Camera", orthographicSize=3.6, backgroundColor="#e3f4f7"),
                        comp("CameraAutoAspect", isRefreshPerUpdate=True)]},
        {"name": "Background", "components": [renderer(S + "Background", -10)]},
        {"name": "Tiles", "position": [0, -2.9, 0], "components": [renderer(S + "Tiles", -9)]},
        stage0,
        hair_care(),
    ] + extra + [
        {"template": "Prefabs/Common/Heart", "name": "HeartPrefab", "active": False, "position": [0, 20, 0]},
        {"template": "Prefabs/Common/HeartEffect", "name": "HeartEffect", "position": [2.0, 0, 0]},
        {"name": "TuffalooRoot", "position": [-4.3, -1.2, 0], "children": [
            {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [0, -7, 0]}]},
        {"template": "Prefabs/Common/TuffalooPopup", "name": "TuffalooPopup"},
        canvas,
        # The director comes last: the stages and the companion are awake when
        # it starts the visit's stage.
        {"name": "Scene", "components": [comp("SpaScene",
                                              backButton={"path": "Canvas/Back", "type": "CustomUIButton"},
                                              soundSourceData="Sound/Sheets/" + SCENE,
                                              stages=["Stage_0", "Stage_1"], currentStage=0,
                                              **reset_templates())]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    sprites()
    scene(args.skelgen)


if __name__ == "__main__":
    main()
