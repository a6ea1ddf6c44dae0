#!/usr/bin/env python3
"""Writes the reward content: the heart effect, companion, thank-you popup and game
popup templates (Prefabs/Common/), their sprites (Common/Reward/), the sound sheet
Sound/Sheets/Demo_Reward with its clips, the companion's skeleton description
(tools/skelgen/descriptions/tuffaloo.json; run skelgen on it) and the scene
Demo_Reward."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RES = os.path.join(ROOT, "assets", "Resources")
R = "Common/Reward/"
SPINE = "Spine/Tuffaloo/tuffaloo"
HEARTS = 20

# Every scene folder whose companion plays appear, talk, out, idle and joy.
FOLDERS = ["03_intro/", "04_contents_select/", "game01_hair/", "game02_makeup/", "game03_dress/", "game04_nail/",
           "game05_spa/", "game06_afternoontea/", "game07_party/", "game07_party/02_cutscene/",
           "game07_party/03_runway/"]


def write(path, data, indent=1):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def recipe(name, **fields):
    write(os.path.join("assets", "Resources", R + name + ".sprite.json"), dict(pixelsPerUnit=100, **fields), None)


def sprites():
    recipe("Background", shape="rectangle", size=[1600, 900], fill="#fdeef4")
    recipe("Floor", shape="rounded", size=[1500, 260], fill="#f6d3e1", radius=60)
    recipe("Heart", shape="heart", size=[56, 56], fill="#ff4f7a", outline="#ffffff", outlineWidth=4)
    recipe("CounterIcon", shape="heart", size=[72, 72], fill="#ff4f7a", outline="#ffffff", outlineWidth=5)
    recipe("CounterBack", shape="rounded", size=[240, 90], fill="#ffffffe0", outline="#ff9ab5", outlineWidth=4,
           radius=40, border=[44, 44, 44, 44])
    recipe("Dim", shape="rectangle", size=[64, 64], fill="#000000")
    recipe("PopupBody", shape="rounded", size=[720, 440], fill="#fff8e8", outline="#e79ab8", outlineWidth=8,
           radius=48, label="Game popup")
    recipe("Button", shape="rounded", size=[220, 90], fill="#ffffff", outline="#e0709c", outlineWidth=5, radius=36)


def row(kind, key):
    return {"category1": "reward", "category2": "", "type": kind, "localize": False, "file_name": key, "ext": "wav",
            "delay": 0.0, "loop": False, "interval": 0.0, "volume": 1.0, "overlap": -1, "key": key}


def sound():
    rows = []
    clips = {
        "Effect": {
            "eff_small_heart_get_01": (0.18, [(1319, 0.06), (1760, 0.12)]),
            "eff_small_heart_get_02": (0.2, [(1760, 0.06), (2349, 0.14)]),
            "hair_1_tuffaloo_appear": (0.6, [(523, 0.15), (659, 0.15), (784, 0.3)]),
            "hair_1_tuffaloo_disappear": (0.6, [(784, 0.15), (659, 0.15), (523, 0.3)]),
            "eff_big_heart_appear": (0.7, [(392, 0.2), (523, 0.2), (784, 0.3)]),
            "hair_1_tuffaloo_thank": (1.2, [(659, 0.2), (784, 0.2), (0, 0.1), (1047, 0.7)]),
            "eff_object_appear_02": (0.35, [(880, 0.1), (1175, 0.25)]),
            "eff_object_disappear_02": (0.35, [(1175, 0.1), (880, 0.25)]),
        },
        "Narration": {
            "narr_princess_end": (2.5, [(392, 0.3), (440, 0.3), (494, 0.3), (0, 0.2), (523, 0.5), (494, 0.4)]),
        },
    }
    # The game popup's two sounds are shared clips the photo tool's content writes.
    shared = {"eff_object_appear_02", "eff_object_disappear_02"}
    for kind, table in clips.items():
        for key, (length, notes) in table.items():
            if key in shared:
                rows.append(row(kind, key))
                continue
            write(os.path.join("assets", "Resources", "Sound", kind, key + ".clip.json"),
                  {"kind": "tone", "length": length, "volume": 0.25,
                   "notes": [{"frequency": f, "length": l} for f, l in notes]}, None)
            rows.append(row(kind, key))
    path = os.path.join(ROOT, "assets", "Resources", "Sound", "Sheets", "Demo_Reward.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]}\n")


# The tea's teapots by name (the preparation's bar sprites without their prefix).
TEAPOTS = ["free_0", "free_1", "free_2", "pay_0", "pay_1", "pay_2"]


def skeleton():
    anims = {}
    for p in FOLDERS:
        anims[p + "appear"] = {"duration": 0.6, "motions": [{"kind": "scale", "bone": "body", "from": 0, "to": 1}]}
        anims[p + "talk"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": "head", "amount": 0.08},
                                                         {"kind": "pulse", "bone": "body", "amount": 0.04}]}
        anims[p + "out"] = {"duration": 0.5, "motions": [{"kind": "scale", "bone": "body", "from": 1, "to": 0}]}
        anims[p + "idle"] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": "body", "amount": 4}]}
        # The cheer at the end of a content (looped by the stages).
        anims[p + "joy"] = {"duration": 0.8, "motions": [{"kind": "bob", "bone": "body", "amount": 0.2},
                                                        {"kind": "sway", "bone": "head", "amount": 6}]}
    # The party invitation's companion: it rises in, talks over the invitation and cheers.
    anims["game07_party/01_invitation/idle"] = {"duration": 0.7, "motions": [{"kind": "sway", "bone": "body",
                                                                              "amount": 3}]}
    anims["game07_party/01_invitation/talk_01"] = {"duration": 0.6,
                                                   "motions": [{"kind": "bob", "bone": "head", "amount": 0.08}]}
    anims["game07_party/01_invitation/joy"] = {"duration": 0.8, "motions": [{"kind": "bob", "bone": "body",
                                                                             "amount": 0.2}]}
    # The lobby's greeting, idle chain and tap reactions.
    lobby = "04_contents_select/"
    anims[lobby + "hi"] = {"duration": 0.8, "motions": [{"kind": "sway", "bone": "head", "amount": 10}]}
    anims[lobby + "give"] = {"duration": 0.9, "motions": [{"kind": "bob", "bone": "body", "amount": 0.15},
                                                        {"kind": "pulse", "bone": "body", "amount": 0.08}]}
    anims[lobby + "idle_01"] = {"duration": 1.0, "motions": [{"kind": "bob", "bone": "body", "amount": 0.05}]}
    anims[lobby + "idle_02"] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": "body", "amount": 4}]}
    for name in ["talk_01", "talk_02"]:
        anims[lobby + name] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": "head", "amount": 0.08},
                                                          {"kind": "pulse", "bone": "body", "amount": 0.04}]}
    anims[lobby + "magicstick"] = {"duration": 1.5, "motions": [{"kind": "sway", "bone": "body", "amount": 12},
                                                              {"kind": "pulse", "bone": "head", "amount": 0.1}]}
    anims[lobby + "fly"] = {"duration": 0.5, "motions": [{"kind": "bob", "bone": "body", "amount": 0.2},
                                                       {"kind": "sway", "bone": "ear_l", "amount": 20},
                                                       {"kind": "sway", "bone": "ear_r", "amount": 20}]}
    anims[lobby + "twinkle"] = {"duration": 1.0, "motions": [{"kind": "pulse", "bone": "body", "amount": 0.12},
                                                           {"kind": "sway", "bone": "head", "amount": 8}]}
    # The lobby's photo poses.
    for i, (kind, bone, amount) in enumerate([("sway", "body", 14), ("bob", "body", 0.25), ("pulse", "head", 0.15)]):
        anims[lobby + "pose_%02d" % (i + 1)] = {"duration": 1.0, "motions": [{"kind": kind, "bone": bone,
                                                                               "amount": amount}]}
    # The nail salon's companion talks with its own loop.
    anims["game04_nail/talk_01"] = anims["game04_nail/talk"]
    anims["popup/tuffaloo"] = {"duration": 2.4, "motions": [{"kind": "bob", "bone": "body", "amount": 0.25},
                                                            {"kind": "sway", "bone": "head", "amount": 8}],
                               "events": [{"time": 1.0, "name": "thank"}]}
    # The tea message's companion: it cheers with the humming princess, waits and answers her.
    tea = "game06_afternoontea/01_cutscene/"
    anims[tea + "joy"] = {"duration": 0.8, "motions": [{"kind": "bob", "bone": "body", "amount": 0.2}]}
    anims[tea + "idle"] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": "body", "amount": 3}]}
    anims[tea + "talk"] = {"duration": 3.0, "motions": [{"kind": "bob", "bone": "head", "amount": 0.08}]}
    # The tea preparation's host and the tea party's waiter: it flies round the
    # table, pours with the teapot it holds (slot "preparation_item_teapot") and poses.
    prep = "game06_afternoontea/02_preparation/"
    anims[prep + "idle"] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": "body", "amount": 3}]}
    anims[prep + "talk_01"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": "head", "amount": 0.08}]}
    anims[prep + "talk_02"] = {"duration": 0.7, "motions": [{"kind": "sway", "bone": "head", "amount": 6}]}
    party = "game06_afternoontea/03_afternoontea/"
    anims[party + "appear"] = {"duration": 0.6, "motions": [{"kind": "scale", "bone": "body", "from": 0, "to": 1}]}
    anims[party + "talk"] = {"duration": 2.4, "motions": [{"kind": "bob", "bone": "head", "amount": 0.08}]}
    anims[party + "idle"] = {"duration": 1.2, "motions": [{"kind": "sway", "bone": "body", "amount": 3}]}
    anims[party + "joy"] = {"duration": 0.8, "motions": [{"kind": "bob", "bone": "body", "amount": 0.2}]}
    anims[party + "magicstick"] = {"duration": 0.8, "motions": [{"kind": "sway", "bone": "body", "amount": 10}]}
    anims[party + "tea_01"] = {"duration": 0.6, "motions": [{"kind": "bob", "bone": "body", "amount": 0.1}]}
    anims[party + "tea_02"] = {"duration": 1.6, "motions": [{"kind": "sway", "bone": "teapot", "amount": 35}]}
    anims[party + "pose_01"] = {"duration": 1.0, "motions": [{"kind": "sway", "bone": "body", "amount": 8}]}
    anims[party + "pose_02"] = {"duration": 1.0, "motions": [{"kind": "pulse", "bone": "body", "amount": 0.1}]}
    skins = {
        "heart": {"body": "#ffb3c7", "head": "#ffc7d6", "ear_l": "#ff9ab5", "ear_r": "#ff9ab5", "mark": "#ff4f7a"},
        "flower": {"body": "#d9c2ff", "head": "#e6d6ff", "ear_l": "#c3a3ff", "ear_r": "#c3a3ff", "mark": "#8f4fff"},
        "star": {"body": "#ffe08a", "head": "#ffeaa8", "ear_l": "#ffd060", "ear_r": "#ffd060", "mark": "#ff9f1a"},
    }
    desc = {
        "name": SPINE,
        "images": "Spine/Tuffaloo/images",
        "labels": False,
        "bones": ["root", "body root 0 0", "head body 0 0.95", "ear_l head -0.42 0.5 25", "ear_r head 0.42 0.5 -25",
                  "teapot body 0.75 0.1"],
        "slots": [
            {"name": "ear_l", "bone": "ear_l", "size": [0.34, 0.62], "shape": "ellipse", "color": "#d8d0d4"},
            {"name": "ear_r", "bone": "ear_r", "size": [0.34, 0.62], "shape": "ellipse", "color": "#d8d0d4"},
            {"name": "body", "bone": "body", "size": [1.3, 1.1], "at": [0, 0.2], "shape": "ellipse",
             "color": "#e8e0e4"},
            {"name": "head", "bone": "head", "size": [1.2, 1.05], "shape": "ellipse", "color": "#f0eaee"},
            {"name": "eye_l", "bone": "head", "size": [0.16, 0.2], "at": [-0.22, 0.05], "shape": "ellipse",
             "color": "#3a2a3a"},
            {"name": "eye_r", "bone": "head", "size": [0.16, 0.2], "at": [0.22, 0.05], "shape": "ellipse",
             "color": "#3a2a3a"},
            {"name": "mark", "bone": "body", "size": [0.42, 0.42], "at": [0, 0.15], "shape": "heart",
             "color": "#b0a0a8"},
            {"name": "preparation_item_teapot", "bone": "teapot", "size": [0.6, 0.5], "shape": "rounded",
             "color": "#ffffff", "show": "",
             "attachments": ["preparation_item_teapot_" + t for t in TEAPOTS]},
        ],
        "skins": skins,
        "animations": anims,
    }
    write(os.path.join("tools", "skelgen", "descriptions", "tuffaloo.json"), desc, 2)


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def sprite_obj(name, path, order, pos=(0, 0, 0), scale=None, color=None, active=True, extra=None):
    fields = {"sprite": path, "sortingOrder": order}
    if color:
        fields["color"] = color
    o = {"name": name, "position": list(pos), "components": [comp("SpriteRenderer", **fields)] + (extra or [])}
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


def spine_obj(name, order, pos=(0, 0, 0), scale=None, active=True):
    o = {"name": name, "position": list(pos),
         "components": [comp("SkeletonAnimation", skeletonDataAsset=SPINE + "_SkeletonData", sortingOrder=order)]}
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


def heart_middles(count, inner_radius=1.0, outer_radius=1.8, lift=0.3, squash=0.8):
    """The hearts' gathering points: two rings of ten around the burst (a reward
    of 10 or fewer fills the inner one), squashed vertically and lifted."""
    middles = []
    for i in range(count):
        inner = i < 10
        k = i if inner else i - 10
        radius = inner_radius if inner else outer_radius
        a = math.pi / 2 - 2 * math.pi * k / 10 + (0 if inner else math.pi / 10)
        middles.append({"name": "Middle_%d" % i, "position": [round(radius * math.cos(a), 3),
                                                               round(lift + squash * radius * math.sin(a), 3), 0]})
    return middles


def heart_effect():
    hearts = [sprite_obj("Heart_%d" % i, R + "Heart", 120 + i, pos=(0, -1.2, 0), scale=0) for i in range(HEARTS)]
    middles = heart_middles(HEARTS)
    counter = {
        "name": "Counter", "layer": 5, "position": [-5.0, 3.0, 0], "scale": 0.01,
        "components": [comp("RectTransform", sizeDelta=[240, 90]),
                       comp("Canvas", renderMode="WorldSpace", sortingOrder=110)],
        "children": [
            {"name": "Back", "layer": 5, "components": [
                comp("RectTransform", sizeDelta=[240, 90]),
                comp("Image", sprite=R + "CounterBack", type="Sliced", raycastTarget=False)]},
            {"name": "Icon", "layer": 5, "components": [
                comp("RectTransform", anchoredPosition=[-68, 0], sizeDelta=[72, 72]),
                comp("Image", sprite=R + "CounterIcon", raycastTarget=False)]},
            {"name": "Text", "layer": 5, "components": [
                comp("RectTransform", anchoredPosition=[34, 0], sizeDelta=[140, 80]),
                comp("Text", text="0", fontSize=50, alignment="MiddleCenter", color="#c2305c",
                     raycastTarget=False)]},
        ],
    }
    e = "HeartEffect/"
    return {
        "name": "HeartEffect",
        "components": [comp("HeartEffect",
                            hearts=[e + "Hearts/Heart_%d" % i for i in range(HEARTS)],
                            middleDests=[{"path": e + "MiddleDests/Middle_%d" % i, "type": "Transform"}
                                         for i in range(HEARTS)],
                            dest=e + "Counter/Icon",
                            heartText={"path": e + "Counter/Text", "type": "Text"})],
        "children": [{"name": "Hearts", "children": hearts}, {"name": "MiddleDests", "children": middles}, counter],
    }


def tuffaloo():
    return {"name": "Tuffaloo",
            "components": [comp("Tuffaloo", spineTuffaloo={"path": "Tuffaloo/Spine", "type": "SkeletonAnimation"})],
            "children": [spine_obj("Spine", 50, active=False)]}


def tuffaloo_popup():
    p = "TuffalooPopup/"
    return {"name": "TuffalooPopup", "active": False,
            "components": [comp("TuffalooPopup",
                                spineTuffaloo={"path": p + "Spine", "type": "SkeletonAnimation"},
                                back={"path": p + "Dim", "type": "SpriteRenderer"},
                                particle=p + "Particle")],
            "children": [sprite_obj("Dim", R + "Dim", 200, scale=[30, 16, 1], color="#00000000"),
                         spine_obj("Spine", 210, pos=(0, -0.9, 0), scale=0),
                         particle()]}


def particle():
    # A burst of hearts that plays each time the object is shown; it stays active
    # after the popup has closed, so it must not loop.
    return {"name": "Particle", "active": False, "position": [0, -0.2, 0], "components": [
        comp("ParticleSystem",
             main={"duration": 1.0, "loop": False, "startLifetime": [1.2, 1.8], "startSpeed": [2.5, 5],
                   "startSize": [0.25, 0.45], "maxParticles": 80, "gravityModifier": 0.35,
                   "startRotation": [-20, 20],
                   "startColor": {"mode": "TwoColors", "colorMin": "#ff4f7a", "colorMax": "#ffb3c7"}},
             emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
             shape={"shapeType": "Circle", "radius": 0.5},
             colorOverLifetime={"enabled": True, "color": {"mode": "Gradient", "gradient": {
                 "colorKeys": [{"color": "#ffffff", "time": 0.0}, {"color": "#ffffff", "time": 1.0}],
                 "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6}, {"alpha": 0, "time": 1}]}}}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart", sortingOrder=220)]}


def game_popup():
    p = "GamePopup/"
    return {"name": "GamePopup", "active": False,
            "components": [comp("GamePopup", back={"path": p + "Dim", "type": "SpriteRenderer"},
                                popupBack=p + "PopupBack")],
            "children": [sprite_obj("Dim", R + "Dim", 300, scale=[30, 16, 1], color="#00000000"),
                         sprite_obj("PopupBack", R + "PopupBody", 310, scale=0)]}


def button(name, pos, text, method):
    return {"name": name, "position": list(pos), "components": [
        comp("SpriteRenderer", sprite=R + "Button", sortingOrder=20),
        comp("BoxCollider2D", size=[2.2, 0.9]),
        comp("UserInput", useClick=True, colliderType="Box",
             touchCollider={"path": name, "type": "BoxCollider2D"},
             onRelease=[{"target": "Director", "type": "RewardDemo", "method": method}])],
        "children": [{"name": "Label", "components": [comp("WorldText", text=text, fontSize=0.34, color="#c2305c",
                                                           alignment="MiddleCenter", size=[2.0, 0.6],
                                                           sortingOrder=21)]}]}


def scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [comp("Camera", orthographicSize=3.6, backgroundColor="#fdeef4")]},
        sprite_obj("Background", R + "Background", 0),
        sprite_obj("Floor", R + "Floor", 1, pos=(0, -2.6, 0)),
        {"name": "Director", "components": [comp("RewardDemo", soundData="Sound/Sheets/Demo_Reward",
                                                 heartEffect="HeartEffect", tuffaloo="Tuffaloo",
                                                 tuffalooPopup="TuffalooPopup", gamePopup="GamePopup",
                                                 race="white", aniPrefix="game01_hair/",
                                                 narration="narr_princess_end", count=10)]},
        {"template": "Prefabs/Common/HeartEffect", "name": "HeartEffect"},
        {"template": "Prefabs/Common/Tuffaloo", "name": "Tuffaloo", "position": [4.2, -2.2, 0]},
        button("RewardButton", (-4.6, -2.9, 0), "Reward", "PlayReward"),
        button("PopupButton", (-2.1, -2.9, 0), "Popup", "TogglePopup"),
        {"template": "Prefabs/Common/TuffalooPopup", "name": "TuffalooPopup"},
        {"template": "Prefabs/Common/GamePopup", "name": "GamePopup"},
    ]
    write(os.path.join("assets", "Scenes", "Demo_Reward.json"), {"objects": objects})


def main():
    sprites()
    sound()
    skeleton()
    prefabs = os.path.join("assets", "Resources", "Prefabs", "Common")
    write(os.path.join(prefabs, "HeartEffect.prefab.json"), heart_effect())
    write(os.path.join(prefabs, "Tuffaloo.prefab.json"), tuffaloo())
    write(os.path.join(prefabs, "TuffalooPopup.prefab.json"), tuffaloo_popup())
    write(os.path.join(prefabs, "GamePopup.prefab.json"), game_popup())
    scene()


if __name__ == "__main__":
    main()
