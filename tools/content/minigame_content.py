"""Pieces the mini-game content scripts share: writing a file under assets/, and
a scene's sound sheet with the placeholder tone clips its keys play."""
import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
FOLDER = {"Bgm": "BGM", "Narration": "Narration", "Effect": "Effect"}


def write(path, data, compact=False):
    path = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=None if compact else 1)
        f.write("\n")


def sound_sheet(scene, category, sounds, overlap=None):
    """Writes Sound/Sheets/<scene>.json. sounds: key -> (kind, file name, notes);
    notes, a list of (frequency, seconds), also write the clip as a tone of that
    length (None: the clip is another script's). overlap: key -> how many plays
    of that key may sound at once (no limit for the others)."""
    rows = []
    for key, (kind, file_name, notes) in sounds.items():
        if notes is not None:
            write("Resources/Sound/%s/%s.clip.json" % (FOLDER[kind], file_name),
                  {"kind": "tone", "length": round(sum(n[1] for n in notes), 3), "volume": 0.25,
                   "notes": [{"frequency": f, "length": l} for f, l in notes]}, compact=True)
        rows.append({"category1": category, "category2": "", "type": kind, "localize": False,
                     "file_name": file_name, "ext": "wav", "delay": 0.0, "loop": kind == "Bgm", "interval": 0.0,
                     "volume": 1.0, "overlap": (overlap or {}).get(key, -1), "key": key})
    path = os.path.join(RES, "Sound", "Sheets", scene + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n")


# ---------------------------------------------------------------- scene parts
def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def renderer(sprite, order, **extra):
    return comp("SpriteRenderer", sprite=sprite, sortingOrder=order, **extra)


def box(size, trigger=False, offset=None):
    f = {"size": list(size)}
    if trigger:
        f["isTrigger"] = True
    if offset:
        f["offset"] = list(offset)
    return comp("BoxCollider2D", **f)


def main_camera(background, size=3.6):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [comp("Camera", orthographicSize=size, backgroundColor=background),
                           comp("CameraAutoAspect", isRefreshPerUpdate=True)]}


def back_button(fill, ink):
    """The top-left back button (also the back key), in the scene's colours."""
    return {"name": "Back", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [80, -60], "sizeDelta": [110, 80]}},
        comp("Image", color=fill),
        comp("CustomUIButton", scaleTarget={"path": "Canvas/Back", "type": "Image"}),
        {"type": "BackKey"}],
        "children": [{"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [110, 80]}},
            comp("Text", text="Back", fontSize=26, alignment="MiddleCenter", color=ink, raycastTarget=False)]}]}


def ui_canvas(children):
    """The screen-space canvas on the main camera, scaled from 1280 x 720 by height."""
    return {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=50),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=1)], "children": children}


def check_root(position=(2.2, -4.6)):
    return {"name": "CheckRoot", "position": [position[0], position[1], 0],
            "children": [{"template": "Prefabs/Common/CheckBox", "name": "CheckBox"}]}


def ending_objects():
    """The heart reward, the companion and its thank-you popup every content ending uses."""
    return [
        {"template": "Prefabs/Common/Heart", "name": "HeartPrefab", "active": False, "position": [0, 20, 0]},
        {"template": "Prefabs/Common/HeartEffect", "name": "HeartEffect", "position": [2.0, 0, 0]},
        {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [4.2, -2.2, 0]},
        {"template": "Prefabs/Common/TuffalooPopup", "name": "TuffalooPopup"},
    ]


def stage_fields(stage, n_effects, atlas=None):
    """The fields every sticker stage shares: its bar, effects, princess, check
    box and the ending's companion, popup and hearts."""
    f = {"stickerBar": stage + "/StickerBarParent"}
    if atlas:
        f["atlas"] = atlas
    f.update({"particleList": [stage + "/Effects/Effect_%02d" % i for i in range(n_effects)],
              "character": {"path": "Root/Character", "type": "Character"},
              "checkBox": {"path": stage + "/CheckRoot/CheckBox", "type": "CheckBox"},
              "tuffaloo": {"path": "Tuffaloo", "type": "Tuffaloo"},
              "tuffalooPopup": {"path": "TuffalooPopup", "type": "TuffalooPopup"},
              "heartEffect": {"path": "HeartEffect", "type": "HeartEffect"},
              "heartPrefab": "HeartPrefab",
              "heartText": {"path": "HeartEffect/Counter/Text", "type": "Text"}})
    return f


def director(kind, scene, stages, **extra):
    """The scene's director object; it comes last, so the princess, the stages
    and the companion are awake when it starts the first stage."""
    return {"name": "Scene", "components": [comp(kind, backButton={"path": "Canvas/Back", "type": "CustomUIButton"},
                                                 soundSourceData="Sound/Sheets/" + scene, sceneRoot="Root",
                                                 stages=stages, currentStage=0, **extra)]}


EVENT_SYSTEM = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}


def pattern_sounds(**own):
    """The sound keys the mini-game pattern plays (the ending's companion and
    hearts, the sticker bar and its tools), in sheet order; own replaces an
    entry by key, as (kind, file name, tone notes or None for another script's clip)."""
    keys = {
        "eff_small_heart_get_00": ("Effect", "eff_small_heart_get_01", None),
        "hair_1_tuffaloo_appear": ("Effect", "hair_1_tuffaloo_appear", None),
        "hair_1_tuffaloo_disappear": ("Effect", "hair_1_tuffaloo_disappear", None),
        "hair_1_tuffaloo_thank": ("Effect", "hair_1_tuffaloo_thank", None),
        "hair_1_tuffaloo_joy": ("Effect", "hair_1_tuffaloo_joy", [(587, 0.1), (784, 0.15)]),
        "hair_1_particle_01": ("Effect", "hair_1_particle_01", [(1175, 0.1), (1568, 0.2)]),
        "eff_big_heart_appear": ("Effect", "eff_big_heart_appear", None),
        "eff_small_heart_get_01": ("Effect", "eff_small_heart_get_01", None),
        "eff_small_heart_get_02": ("Effect", "eff_small_heart_get_02", None),
        "eff_object_appear_01": ("Effect", "eff_object_appear_01", None),
        "eff_object_appear_02": ("Effect", "eff_object_appear_02", None),
        "eff_object_disappear_02": ("Effect", "eff_object_disappear_02", None),
        "eff_object_put_01": ("Effect", "eff_object_put_01", None),
        "eff_object_select_01": ("Effect", "eff_object_select_01", None),
        "eff_category_select": ("Effect", "eff_category_select", None),
        "eff_sticker_fail": ("Effect", "eff_sticker_fail", None),
        "eff_sticker_purchase": ("Effect", "eff_sticker_purchase", None),
        "eff_sticker_drag": ("Effect", "eff_sticker_drag", None),
    }
    for key, entry in own.items():
        if key not in keys:
            raise KeyError("not a pattern sound: " + key)
        keys[key] = entry
    return keys


# ---------------------------------------------------------------- the sticker panel
def sticker_bar(name, path, sets):
    """One vertical bar of the panel; sets: two lists of (already built) stickers."""
    built = []
    for s, stickers in enumerate(sets):
        set_path = path + "/Set%d" % s
        built.append({"name": "Set%d" % s,
                      "components": [comp("StickerSet", index=s, gap=1.3,
                                          stickers=[set_path + "/" + c["name"] for c in stickers])],
                      "children": stickers})
    return {"name": name, "active": False,
            "components": [renderer("Demo/Stickers/BarVertical", 30), box([1.2, 7.2]),
                           comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
                                touchCollider={"path": path, "type": "BoxCollider2D"}),
                           comp("StickerBar", sets=[path + "/Set0", path + "/Set1"], isVertical=True, startPos=2.4,
                                dragSound="eff_sticker_drag")],
            "children": built}


def category_button(panel, i):
    name = "Button_%d" % i
    return {"name": name, "position": [0.0, 1.6 - 1.25 * i, 0],
            "components": [renderer("Demo/StickerStage/Category_%d" % i, 52), box([0.95, 0.95]),
                           comp("TouchDragObject", useClick=True, colliderType="Box",
                                touchCollider={"path": panel + "/" + name, "type": "BoxCollider2D"})],
            "children": [{"name": "On", "active": False, "components": [renderer("Demo/StickerStage/On", 51)]},
                         {"name": "RewardMark", "active": False, "position": [0.32, 0.32, 0],
                          "components": [renderer("Demo/StickerStage/RewardMark", 53)]}]}


def sticker_panel(path, bars, extra=()):
    """The panel at the right edge: its back, the bars, then extra objects, then
    one category button a bar."""
    buttons = [category_button(path, i) for i in range(len(bars))]
    return {"name": "StickerBarParent",
            "components": [box([1.2, 7.2]),
                           comp("SpriteAdjustment", collider={"path": path, "type": "BoxCollider2D"},
                                _ePreset="MiddleRight", offset=[2.4, 0], updateAnchor=True),
                           comp("StickerBarParent", items=[path + "/" + b["name"] for b in buttons],
                                stickerBar=[path + "/" + b["name"] for b in bars])],
            "children": [{"name": "Back", "components": [renderer("Demo/StickerStage/PanelBack", 50)]}] + bars +
                        list(extra) + buttons}


def sticker_parts():
    """The children every bar sticker carries after its picture: the shadow, the
    slot and the price tag ("product" with "tagOn", "tagOff" and "Price")."""
    def renderer(sprite, order):
        return {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}}
    return [{"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
            {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
            {"name": "product", "position": [0.34, -0.34, 0], "children": [
                {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                {"name": "Price", "position": [0, 0.01, 0], "components": [
                    {"type": "WorldText", "fields": {"text": "0", "fontSize": 0.2, "color": "#ffffff",
                                                     "alignment": "MiddleCenter", "size": [0.5, 0.3],
                                                     "sortingOrder": 45}}]}]}]


def burst_effect(name, colour, big=False, position=(0, 0, 0)):
    """A particleList entry: one burst of stars that removes itself."""
    return {"name": name, "position": list(position), "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 0.6, "loop": False, "startLifetime": [0.5, 0.9],
                     "startSpeed": [1.0, 3.0 if big else 2.0], "startSize": [0.1, 0.22], "maxParticles": 80,
                     "startColor": colour, "stopAction": "Destroy"},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40 if big else 16}]},
            "shape": {"shapeType": "Circle", "radius": 1.0 if big else 0.2}}},
        {"type": "ParticleSystemRenderer", "fields": {"sprite": "Particles/Sprites/star", "sortingOrder": 120}}]}
