#!/usr/bin/env python3
"""Writes the sticker panel's content: the panel template
Prefabs/Common/StickerPanel (three category buttons with "On" and "RewardMark",
three vertical bars of two rows of six stickers; bar 2 carries attendance day 0's
reward on its last two stickers of each row), the flying heart Prefabs/Common/Heart,
their sprite recipes, the clips and the sound sheet of the keys the panel, the
stage base and the sticker item play, and the scene Demo_StickerStage (a stage
on a base scene with the panel, a heart counter, a drag proxy and a doll that
takes the picked stickers)."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
RES = os.path.join(ROOT, "Resources")
SPR = "Demo/StickerStage/"
KINDS = ["HairShape", "HairColor", "HairTwinkle"]
# Scene prices of the twelve stickers of a bar (5, 7, 9 cost 2, 4, 6 hearts).
PRICES = [0, 0, 0, 5, 7, 9, 0, 5, 7, 9, 7, 9]
LETTERS = "ABCDEFGHIJKL"
REWARD_BAR = 2
REWARD_DAY = 0
PANEL = "StickerBarParent"

SOUNDS = {
    # key: (notes as (frequency, seconds)), volume
    "eff_object_appear_01": ([(523, 0.06), (784, 0.08)], 0.25),
    "eff_object_disappear_02": ([(784, 0.06), (523, 0.08)], 0.25),
    "eff_category_select": ([(988, 0.05)], 0.25),
    "eff_sticker_fail": ([(220, 0.08), (196, 0.12)], 0.3),
    "eff_sticker_purchase": ([(659, 0.06), (880, 0.06), (1319, 0.1)], 0.25),
    "eff_object_put_01": ([(440, 0.06)], 0.25),
}
# Keys whose clips come with the carousel's content.
SHARED_SOUNDS = ["eff_object_select_01", "eff_sticker_drag"]


def write(path, data, compact=False):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False)
        else:
            json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def sprite(name, recipe):
    write("Resources/" + SPR + name + ".sprite.json", dict(recipe, pixelsPerUnit=100), compact=True)


def renderer(spr, order, **extra):
    return {"type": "SpriteRenderer", "fields": dict({"sprite": spr, "sortingOrder": order}, **extra)}


def box(size, offset=None, trigger=False):
    f = {"size": size}
    if offset:
        f["offset"] = offset
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider2D", "fields": f}


def touch(path):
    return {"type": "UserInput", "fields": {"useDrag": True, "colliderType": "Box", "boundraryScreen": False,
                                            "touchCollider": {"path": path, "type": "BoxCollider2D"}}}


def sticker(path, name, kind, index, price, reward, stage):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": price, "angleUpper": 0}
    if stage:
        fields["gameStage"] = stage
    children = [
        {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
        {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
        {"name": "Sprite", "components": [renderer("Demo/Stickers/Letter_" + LETTERS[index], 42)]},
        {"name": "product", "position": [0.34, -0.34, 0], "children": [
            {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
            {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
            {"name": "Price", "position": [0, 0.01, 0], "components": [
                {"type": "WorldText", "fields": {"text": "0", "fontSize": 0.2, "color": "#ffffff",
                                                 "alignment": "MiddleCenter", "size": [0.5, 0.3],
                                                 "sortingOrder": 45}}]}]},
    ]
    if reward:
        fields["rewardItem"] = True
        fields["rewardParticle"] = me + "/RewardParticle"
        children.insert(0, {"name": "RewardParticle", "active": False,
                            "components": [renderer(SPR + "RewardGlow", 39)]})
    return {"name": name, "scale": 0.85,
            "components": [box([1.1, 1.1]), touch(me), {"type": "Hair_Shape_Sticker", "fields": fields}],
            "children": children}


def bar(i, stage):
    name = "Bar_%d" % i
    path = PANEL + "/" + name
    kind = KINDS[i]
    sets = []
    for s in range(2):
        set_path = path + "/Set%d" % s
        stickers = []
        for j in range(6):
            index = s * 6 + j
            reward = i == REWARD_BAR and j >= 4
            stickers.append(sticker(set_path, "Sticker_%d" % j, kind, index, PRICES[index], reward, stage))
        sets.append({"name": "Set%d" % s,
                     "components": [{"type": "StickerSet", "fields": {
                         "index": s, "gap": 1.3, "stickers": [set_path + "/" + c["name"] for c in stickers]}}],
                     "children": stickers})
    fields = {"sets": [path + "/Set0", path + "/Set1"], "isVertical": True, "startPos": 2.4,
              "dragSound": "eff_sticker_drag"}
    if i == REWARD_BAR:
        fields["rewardIdx"] = REWARD_DAY
    return {"name": name, "active": False,
            "components": [renderer("Demo/Stickers/BarVertical", 30), box([1.2, 7.2], [0.1, 0]), touch(path),
                           {"type": "StickerBar", "fields": fields}],
            "children": sets}


def button(i):
    name = "Button_%d" % i
    return {"name": name, "position": [0.0, 1.6 - 1.25 * i, 0],
            "components": [renderer(SPR + "Category_%d" % i, 52), box([0.95, 0.95]),
                           {"type": "TouchDragObject", "fields": {
                               "useClick": True, "colliderType": "Box",
                               "touchCollider": {"path": PANEL + "/" + name, "type": "BoxCollider2D"}}}],
            "children": [
                {"name": "On", "active": False, "components": [renderer(SPR + "On", 51)]},
                {"name": "RewardMark", "active": False, "position": [0.32, 0.32, 0],
                 "components": [renderer(SPR + "RewardMark", 53)]},
            ]}


def panel(stage=None):
    """The panel; in a scene `stage` names the stage its stickers report to."""
    buttons = [button(i) for i in range(3)]
    bars = [bar(i, stage) for i in range(3)]
    return {"name": PANEL,
            "components": [
                box([1.2, 7.2]),
                {"type": "SpriteAdjustment", "fields": {
                    "collider": {"path": PANEL, "type": "BoxCollider2D"}, "_ePreset": "MiddleRight",
                    "offset": [2.4, 0], "updateAnchor": True}},
                {"type": "StickerBarParent", "fields": {
                    "items": [PANEL + "/" + b["name"] for b in buttons],
                    "stickerBar": [PANEL + "/" + b["name"] for b in bars]}}],
            "children": [{"name": "Back", "components": [renderer(SPR + "PanelBack", 50)]}] + bars + buttons}


def sprites():
    sprite("PanelBack", {"shape": "rounded", "size": [120, 720], "fill": "#f6d3e4", "outline": "#c0628f",
                         "outlineWidth": 4, "radius": 24})
    for i, (fill, label) in enumerate([("#ffd1a3", "1"), ("#bfe3ff", "2"), ("#d9f5c5", "3")]):
        sprite("Category_%d" % i, {"shape": "circle", "size": [86, 86], "fill": fill, "outline": "#6d4a8a",
                                   "outlineWidth": 4, "label": label})
    sprite("On", {"shape": "circle", "size": [104, 104], "fill": "#ffffff00", "outline": "#ff4f7a",
                  "outlineWidth": 7})
    sprite("RewardMark", {"shape": "star", "size": [40, 40], "fill": "#ffd84a", "outline": "#c58a00",
                          "outlineWidth": 3})
    sprite("RewardGlow", {"shape": "star", "size": [120, 120], "fill": "#fff2a0", "outline": "#ffd84a",
                          "outlineWidth": 4})
    sprite("Heart", {"shape": "heart", "size": [44, 40], "fill": "#ff4f7a", "outline": "#a3163d",
                     "outlineWidth": 3})
    sprite("Doll", {"shape": "rounded", "size": [300, 420], "fill": "#fff7fb", "outline": "#c0628f",
                    "outlineWidth": 5, "radius": 60})
    sprite("Proxy", {"shape": "circle", "size": [80, 80], "fill": "#ffffff00", "outline": "#ffffff00"})


def heart():
    write("Resources/Prefabs/Common/Heart.prefab.json",
          {"name": "Heart", "components": [renderer(SPR + "Heart", 70)]})


def sounds():
    rows = []
    for key, (notes, volume) in SOUNDS.items():
        write("Resources/Sound/Effect/" + key + ".clip.json",
              {"kind": "tone", "length": round(sum(n[1] for n in notes), 3), "volume": volume,
               "notes": [{"frequency": f, "length": l} for f, l in notes]}, compact=True)
    for key in list(SOUNDS) + SHARED_SOUNDS:
        rows.append({"category1": "sticker_stage", "category2": "", "type": "Effect", "localize": False,
                     "file_name": key, "ext": "wav", "delay": 0.0, "loop": False, "interval": 0.0,
                     "volume": 1.0, "overlap": -1, "key": key})
    path = os.path.join(RES, "Sound", "Sheets", "Demo_StickerStage.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n")


def scene():
    canvas = {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera",
                                      "planeDistance": 5}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 1}}],
        "children": [
            {"name": "HeartIcon", "layer": 5, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                     "anchoredPosition": [70, -50], "sizeDelta": [56, 50]}},
                {"type": "Image", "fields": {"sprite": SPR + "Heart", "raycastTarget": False}}]},
            {"name": "HeartText", "layer": 5, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                     "anchoredPosition": [170, -50], "sizeDelta": [120, 56]}},
                {"type": "Text", "fields": {"text": "0", "fontSize": 40, "alignment": "MiddleLeft",
                                            "color": "#a3163d", "raycastTarget": False}}]},
            {"name": "Hint", "layer": 5, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                     "anchoredPosition": [-120, 30], "sizeDelta": [960, 40]}},
                {"type": "Text", "fields": {
                    "text": "Tap a price tag to buy; drag a sticker onto the doll; the buttons change bars.",
                    "fontSize": 22, "alignment": "MiddleCenter", "color": "#4a4060", "raycastTarget": False}}]},
        ]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": "#f4f0fa"}},
                        {"type": "CameraAutoAspect", "fields": {"isRefreshPerUpdate": True}}]},
        {"name": "Background", "components": [renderer("Demo/Stickers/Background", 0)]},
        {"name": "Scene", "components": [{"type": "BaseScene", "fields": {
            "soundSourceData": "Sound/Sheets/Demo_StickerStage", "stages": ["Stage"]}}]},
        {"name": "Stage", "components": [{"type": "StickerStageDemo", "fields": {
            "stickerBar": PANEL, "heartPrefab": "HeartPrefab",
            "heartText": {"path": "Canvas/HeartText", "type": "Text"},
            "proxy": "Proxy", "target": "Doll", "targetSlot": "Doll/Slot",
            "startHearts": 10, "rewardDay": REWARD_DAY}}]},
        {"name": "Doll", "position": [-1.6, -0.1, 0],
         "components": [renderer(SPR + "Doll", 10), box([3.0, 4.2])],
         "children": [{"name": "Slot", "scale": 2.2, "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 11}}]}]},
        {"template": "Prefabs/Common/Heart", "name": "HeartPrefab", "active": False, "position": [0, 10, 0]},
        {"name": "Proxy", "position": [20, 0, 0],
         "components": [renderer(SPR + "Proxy", 60), box([1.0, 1.0]),
                        {"type": "TouchDragObject", "fields": {
                            "useDrag": True, "colliderType": "Box", "boundraryScreen": False,
                            "touchCollider": {"path": "Proxy", "type": "BoxCollider2D"},
                            "combeckSoundKey": "eff_object_put_01"}}]},
        panel("Stage"),
        canvas,
    ]
    write("Scenes/Demo_StickerStage.json", {"objects": objects})


def main():
    sprites()
    heart()
    write("Resources/Prefabs/Common/StickerPanel.prefab.json", panel())
    sounds()
    scene()


if __name__ == "__main__":
    main()
