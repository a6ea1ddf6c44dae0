#!/usr/bin/env python3
"""Writes the princess selection "4.QV_Intro": the scene, its sprites
(Resources/Intro/), its sound sheet Sound/Sheets/Intro with the clips, and the
descriptions of the two door skeletons (tools/skelgen/descriptions/intro_door_*.json).

    tools/content/make_intro_content.py [--skelgen out/build-release/skelgen_from_skeleton/skelgen]

With --skelgen the door skeletons' data is written too. The princesses'
"03_intro/" animations come with the princess rig (make_princess_content.py)."""
import argparse
import json
import os
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")
DESC = os.path.join(ROOT, "tools", "skelgen", "descriptions")
I = "Intro/"
SCENE = "4.QV_Intro"
SHEET = "Sound/Sheets/Intro"

# Carousel slots (world units; z orders the princesses: the farther draws first).
SLOTS = [(0.0, -0.75, -1.0), (-4.1, 0.15, 1.0), (4.1, 0.15, 1.0)]
RACES = ["white", "asian", "black"]
RIG_SCALE = 2.9  # the rig under a princess; the carousel scales her object to 0.25 / 0.2
FRONT, BACK = 0.25, 0.2


def write(path, data, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def recipe(name, **fields):
    write(os.path.join(RES, I + name + ".sprite.json"), dict(pixelsPerUnit=100, **fields), None)


def sprites():
    recipe("stage_back", shape="rectangle", size=[1600, 900], fill="#3a2a5c")
    recipe("stage_floor", shape="ellipse", size=[1500, 380], fill="#c98bb9", outline="#f7d7ee", outlineWidth=10)
    recipe("curtain_l", shape="rounded", size=[260, 900], fill="#b0264e", radius=80)
    recipe("curtain_r", shape="rounded", size=[260, 900], fill="#b0264e", radius=80)
    recipe("valance", shape="rounded", size=[1700, 150], fill="#8e1c3e", outline="#f4c04e", outlineWidth=8,
           radius=60)
    recipe("veil", shape="rectangle", size=[64, 64], fill="#ffffff")
    recipe("beam", shape="ellipse", size=[300, 760], fill="#ffe9804c", pivot=[0.5, 1.0])
    recipe("glow", shape="ellipse", size=[330, 90], fill="#fff6b0c0")
    recipe("arch", shape="rounded", size=[1800, 1000], fill="#00000000", outline="#f4c04e", outlineWidth=40,
           radius=260)
    recipe("title", shape="rounded", size=[640, 90], fill="#ffffffd0", outline="#b0264e", outlineWidth=5,
           radius=40, label="Choose your princess!")


# ---------------------------------------------------------------- door skeletons
def door_description(side):
    # The hinge stands at the outer edge; "open" folds the leaf into it.
    sign = -1 if side == "l" else 1
    return {
        "name": "Spine/Intro/door_" + side,
        "images": "Spine/Intro/door_%s_images" % side,
        "labels": False,
        "bones": ["root", "hinge root %g 0" % (sign * 8.0)],
        "slots": [
            {"name": "leaf", "bone": "hinge", "size": [8.0, 9.0], "at": [-sign * 4.0, 0], "shape": "rectangle",
             "color": "#f2a7c8"},
            {"name": "panel_top", "bone": "hinge", "size": [5.4, 3.2], "at": [-sign * 4.2, 2.1],
             "shape": "rounded", "color": "#e58ab3"},
            {"name": "panel_bottom", "bone": "hinge", "size": [5.4, 3.2], "at": [-sign * 4.2, -2.1],
             "shape": "rounded", "color": "#e58ab3"},
            {"name": "knob", "bone": "hinge", "size": [0.5, 0.5], "at": [-sign * 7.3, 0], "shape": "circle",
             "color": "#f4c04e"},
        ],
        "animations": {
            "open": {"duration": 1.0, "motions": [{"kind": "scale", "bone": "hinge", "from": 1, "to": 0}]},
            "idle": {"duration": 1.0, "motions": [{"kind": "still", "bone": "hinge"}]},
        },
    }


# ---------------------------------------------------------------- sounds
CLIPS = {  # key: (kind, length s, notes (Hz, s))
    "bgm_intro": ("Bgm", 8.0, [(523, 0.5), (659, 0.5), (784, 0.5), (1047, 0.5), (880, 0.5), (784, 0.5),
                               (659, 0.5), (0, 0.5)] * 2),
    "intro_1_particle": ("Effect", 1.0, [(1568, 0.15), (2093, 0.15), (2637, 0.2), (0, 0.1), (3136, 0.4)]),
    "intro_1_door_open": ("Effect", 1.2, [(196, 0.3), (247, 0.3), (294, 0.3), (392, 0.3)]),
    "narr_princess_02": ("Narration", 2.6, [(392, 0.3), (494, 0.3), (587, 0.4), (0, 0.2), (523, 0.4),
                                            (659, 0.5), (587, 0.5)]),
    "intro_1_princess_choice": ("Effect", 0.25, [(988, 0.1), (1319, 0.15)]),
    "intro_1_spotlight": ("Effect", 0.6, [(659, 0.1), (988, 0.2), (1319, 0.3)]),
    "intro_1_princess_pose_01": ("Effect", 1.0, [(523, 0.25), (659, 0.25), (784, 0.5)]),
    "intro_1_princess_pose_02": ("Effect", 1.0, [(587, 0.25), (740, 0.25), (880, 0.5)]),
    "intro_1_princess_pose_03": ("Effect", 1.0, [(494, 0.25), (622, 0.25), (740, 0.5)]),
    "intro_1_princess_select": ("Effect", 0.6, [(784, 0.15), (1047, 0.15), (1568, 0.3)]),
    "intro_1_princess_joy": ("Effect", 1.5, [(523, 0.2), (659, 0.2), (784, 0.2), (1047, 0.3), (0, 0.1),
                                             (1047, 0.5)]),
}
FOLDER = {"Bgm": "BGM", "Narration": "Narration", "Effect": "Effect", "UI": "UI"}


def sound():
    rows = []
    for key, (kind, length, notes) in CLIPS.items():
        write(os.path.join(RES, "Sound", FOLDER[kind], key + ".clip.json"),
              {"kind": "tone", "length": length, "volume": 0.12 if kind == "Bgm" else 0.25,
               "notes": [{"frequency": f, "length": l} for f, l in notes]}, None)
        rows.append({"category1": "intro", "category2": "", "type": kind, "localize": False, "file_name": key,
                     "ext": "wav", "delay": 0.0, "loop": kind == "Bgm", "interval": 0.0, "volume": 1.0,
                     "overlap": -1, "key": key})
    with open(os.path.join(RES, SHEET + ".json"), "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]}\n")


# ---------------------------------------------------------------- scene objects
def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def sprite(name, path, order, pos=(0, 0, 0), scale=None, color=None, active=True, extra=None, children=None):
    fields = {"sprite": I + path if "/" not in path else path, "sortingOrder": order}
    if color:
        fields["color"] = color
    o = {"name": name, "position": list(pos), "components": [comp("SpriteRenderer", **fields)] + (extra or [])}
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def particle(name, sprite_path, order, main, emission, shape, active=True, pos=(0, 0, 0), fade=True):
    fields = {"main": main, "emission": emission, "shape": shape}
    if fade:
        fields["colorOverLifetime"] = {"enabled": True, "color": {"mode": "Gradient", "gradient": {
            "colorKeys": [{"color": "#ffffff", "time": 0.0}, {"color": "#ffffff", "time": 1.0}],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.5}, {"alpha": 0, "time": 1}]}}}
    o = {"name": name, "position": list(pos),
         "components": [comp("ParticleSystem", **fields),
                        comp("ParticleSystemRenderer", sprite=sprite_path, sortingOrder=order)]}
    if not active:
        o["active"] = False
    return o


def door():
    leaves = []
    for side, key in (("l", "L"), ("r", "R")):
        leaves.append({"name": key, "components": [comp("SkeletonAnimation",
                                                        skeletonDataAsset="Spine/Intro/door_%s_SkeletonData" % side,
                                                        sortingOrder=112)]})
    sparkle = particle("Sparkle", "Particles/Sprites/star", 115,
                       {"duration": 2.0, "loop": True, "startLifetime": [0.8, 1.4], "startSpeed": [0.6, 1.4],
                        "startSize": [0.15, 0.35], "maxParticles": 60, "startColor": "#fff3a0"},
                       {"rateOverTime": 14}, {"shapeType": "Circle", "radius": 3.0}, pos=(0, 0.4, 0))
    return {"name": "Enter", "children": [
        {"name": "Door", "children": leaves},
        sprite("Arch", "arch", 114),
        sparkle,
    ]}


def bezier(name, a, b, bend):
    # Anchors at the slots; both handles pulled towards `bend`.
    def handle(p, q):
        return [round(p[0] + (q[0] - p[0]) * 0.5, 3), round(p[1] + (q[1] - p[1]) * 0.5, 3),
                round(p[2] + (q[2] - p[2]) * 0.5, 3)]
    return {"name": name, "components": [comp("BezierPath")], "children": [
        {"name": "Point 0", "position": list(a), "children": [{"name": "Out", "position": [
            round(h - c, 3) for h, c in zip(handle(a, bend), a)]}]},
        {"name": "Point 1", "position": list(b), "children": [{"name": "In", "position": [
            round(h - c, 3) for h, c in zip(handle(b, bend), b)]}]},
    ]}


def paths():
    # 0: front to back left (swinging forward), 1: left to right behind, 2: right to front.
    bends = [(-3.0, -1.3, 0.0), (0.0, 1.0, 2.0), (3.0, -1.3, 0.0)]
    return [bezier("Path_%d" % k, SLOTS[k], SLOTS[(k + 1) % 3], bends[k]) for k in range(3)]


def lights():
    out = []
    for k, (x, y, _) in enumerate(SLOTS):
        feet = y - 2.95 * RIG_SCALE * (FRONT if k == 0 else BACK)
        out.append({"name": "Light_%d" % k, "position": [x, feet, 0], "children": [
            # From above the screen's top edge down to her feet.
            sprite("Beam", "beam", 4, pos=(0, 3.8 - feet, 0), color="#ffffff00",
                   scale=[1.0 if k == 0 else 0.85, round((3.8 - feet) / 7.6, 3), 1]),
            sprite("Glow", "glow", 3, color="#ffffff00", scale=1.0 if k == 0 else 0.8),
        ]})
    return out


def princesses():
    out = []
    for i, race in enumerate(RACES):
        x, y, z = SLOTS[i]
        name = "Princess_%d" % i
        out.append({
            "name": name, "position": [x, y, z], "scale": FRONT if i == 0 else BACK,
            "components": [
                comp("BoxCollider2D", size=[2.6 * RIG_SCALE, 6.2 * RIG_SCALE], offset=[0, 0.1 * RIG_SCALE]),
                # The drag surface takes every press; this target only holds the touch area.
                comp("UserInput", useClick=False, useDrag=False, colliderType="Box",
                     touchCollider={"path": "Root/Select/Characters/" + name, "type": "BoxCollider2D"},
                     onRelease=[{"target": "Root/Select/Characters/" + name, "type": "IntroScene_Character",
                                 "method": "OnRelease"}]),
                comp("IntroScene_Character", raceType=race, idx=i,
                     idxText={"path": "Root/Select/Characters/%s/IdxText" % name, "type": "WorldText"}),
            ],
            "children": [
                {"template": "Prefabs/Character", "name": "Character", "scale": RIG_SCALE},
                {"name": "IdxText", "active": False, "position": [0, -3.4 * RIG_SCALE, 0], "components": [
                    comp("WorldText", text=str(i), fontSize=0.5 * RIG_SCALE, color="#ffffff",
                         alignment="MiddleCenter", size=[2.0 * RIG_SCALE, 0.8 * RIG_SCALE], sortingOrder=60)]},
            ]})
    return out


def effects():
    spot = particle("SpotlightEffect", "Particles/Sprites/star", 40,
                    {"duration": 0.6, "loop": False, "startLifetime": [0.6, 1.0], "startSpeed": [1.0, 2.2],
                     "startSize": [0.12, 0.28], "maxParticles": 30, "startColor": "#fff6b0", "stopAction": "Destroy"},
                    {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]},
                    {"shapeType": "Circle", "radius": 0.6}, active=False)
    chosen = particle("SelectEffect", "Particles/Sprites/heart", 45,
                      {"duration": 1.0, "loop": False, "startLifetime": [1.0, 1.6], "startSpeed": [2.0, 4.0],
                       "startSize": [0.2, 0.4], "maxParticles": 60, "gravityModifier": 0.2,
                       "startColor": {"mode": "TwoColors", "colorMin": "#ff6f9a", "colorMax": "#fff3a0"},
                       "stopAction": "Destroy"},
                      {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
                      {"shapeType": "Circle", "radius": 0.8}, active=False, pos=(0, 1.0, 0))
    door_burst = particle("DoorEffect", "Particles/Sprites/star", 116,
                          {"duration": 0.5, "loop": False, "startLifetime": 0.8, "startSpeed": [2, 4],
                           "startSize": [0.2, 0.4], "maxParticles": 30, "startColor": "#fff3a0",
                           "stopAction": "Destroy"},
                          {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]},
                          {"shapeType": "Circle", "radius": 0.4}, active=False)
    return {"name": "Effects", "children": [door_burst, spot, chosen]}


def drag_particle():
    return particle("DragParticle", "Particles/Sprites/star", 70,
                    {"duration": 1.0, "loop": True, "startLifetime": [0.4, 0.7], "startSpeed": [0.3, 0.9],
                     "startSize": [0.12, 0.26], "maxParticles": 60, "startColor": "#fff3a0",
                     "simulationSpace": "World"},
                    {"rateOverTime": 30}, {"shapeType": "Circle", "radius": 0.15})


def rect(pos, size, anchor=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def button(name, text, pos, anchor, active=True, back_key=False):
    comps = [rect(pos, (150, 90), anchor), comp("Image", sprite=I + "button_" + name.lower()),
             comp("CustomUIButton", scaleTarget={"path": "Canvas/" + name, "type": "Image"})]
    if back_key:
        comps.append(comp("BackKey"))
    o = {"name": name, "layer": 5, "components": comps, "children": [
        {"name": "Label", "layer": 5, "components": [
            rect((0, 0), (150, 90)),
            comp("Text", text=text, fontSize=30, alignment="MiddleCenter", color="#8e1c3e", raycastTarget=False)]}]}
    if not active:
        o["active"] = False
    return o


def canvas():
    recipe("button_back", shape="rounded", size=[150, 90], fill="#ffffff", outline="#b0264e", outlineWidth=5,
           radius=40)
    recipe("button_skip", shape="rounded", size=[150, 90], fill="#ffffff", outline="#b0264e", outlineWidth=5,
           radius=40)
    return {"name": "Canvas", "layer": 5, "components": [
        comp("RectTransform"),
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera="Main Camera", planeDistance=50, sortingOrder=300),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=1)],
        "children": [button("Back", "Back", (110, -70), (0, 1), back_key=True),
                     # A developer's shortcut to the choice; hidden in the game.
                     button("Skip", "Skip", (-110, -70), (1, 1), active=False)]}


def scene():
    chars = ["Root/Select/Characters/Princess_%d" % i for i in range(3)]
    director = comp("IntroScene",
                    backButton={"path": "Canvas/Back", "type": "CustomUIButton"},
                    skipButton={"path": "Canvas/Skip", "type": "CustomUIButton"},
                    soundSourceData=SHEET,
                    sceneRoot="Root",
                    enter="Root/Enter",
                    whiteBack={"path": "Root/WhiteBack", "type": "SpriteRenderer"},
                    select="Root/Select",
                    particleList=["Root/Effects/DoorEffect", "Root/Effects/SpotlightEffect",
                                  "Root/Effects/SelectEffect"],
                    dragParticle="Root/DragParticle",
                    positions=[{"path": "Root/Select/Positions/Position_%d" % i, "type": "Transform"}
                               for i in range(3)],
                    characterRoot=[{"path": c, "type": "IntroScene_Character"} for c in chars],
                    path=[{"path": "Root/Select/Paths/Path_%d" % k, "type": "BezierPath"} for k in range(3)],
                    lights=["Root/Select/Lights/Light_%d" % k for k in range(3)])
    bg_input = {"type": "UserInput", "enabled": False, "fields": {
        "useClick": True, "useDrag": False, "colliderType": "Box",
        "touchCollider": {"path": "Root/Select/Bg", "type": "BoxCollider2D"},
        "onPress": [{"target": "Scene", "type": "IntroScene", "method": "OnPressGameRoot"}],
        "onRelease": [{"target": "Scene", "type": "IntroScene", "method": "OnReleaseGameRoot"}]}}
    select = {"name": "Select", "children": [
        sprite("Bg", "stage_back", -10, extra=[comp("BoxCollider2D", size=[16.0, 9.0]), bg_input]),
        sprite("Floor", "stage_floor", -8, pos=(0, -2.3, 0)),
        sprite("Valance", "valance", 8, pos=(0, 3.25, 0)),
        sprite("CurtainL", "curtain_l", 7, pos=(-7.0, 0.4, 0)),
        sprite("CurtainR", "curtain_r", 7, pos=(7.0, 0.4, 0)),
        sprite("Title", "title", 9, pos=(0, 2.55, 0)),
        {"name": "Lights", "children": lights()},
        {"name": "Paths", "children": paths()},
        {"name": "Positions", "children": [{"name": "Position_%d" % i, "position": list(SLOTS[i])}
                                           for i in range(3)]},
        {"name": "Characters", "children": princesses()},
    ]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            comp("Camera", orthographicSize=3.6, backgroundColor="#2a1d45"),
            comp("CameraAutoAspect", isRefreshPerUpdate=True)]},
        {"name": "Scene", "components": [director]},
        {"name": "Root", "children": [
            select,
            sprite("WhiteBack", "veil", 100, scale=[40, 22, 1]),
            door(),
            drag_particle(),
            effects(),
        ]},
        canvas(),
        {"name": "EventSystem", "components": [comp("EventSystem")]},
    ]
    write(os.path.join(ROOT, "assets", "Scenes", SCENE + ".json"), {"objects": objects})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skelgen", help="the skelgen binary; writes the door skeletons' data too")
    args = ap.parse_args()
    sprites()
    sound()
    names = []
    for side in ("l", "r"):
        name = "intro_door_" + side
        write(os.path.join(DESC, name + ".json"), door_description(side), 2)
        names.append(name)
    scene()
    if args.skelgen:
        for name in names:
            subprocess.run([args.skelgen, os.path.join(DESC, name + ".json"), RES], check=True)


if __name__ == "__main__":
    main()
