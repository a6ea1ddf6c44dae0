#!/usr/bin/env python3
"""Writes the particle kit's content: the effect templates under
assets/Resources/Particles/ (Mini, Full, Water, ETC), the ParticleController
template, and the viewer scene assets/Scenes/ParticleViewer.json.

Every effect template has a ParticleScaler on its root and exactly one renderer
per particle system, in hierarchy order."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SPR = "Particles/Sprites/"


def fade(*colors):
    """A colour-over-lifetime gradient through `colors`, alpha 1 to 0."""
    n = len(colors)
    keys = [{"color": c, "time": (i / (n - 1) if n > 1 else 0)} for i, c in enumerate(colors)]
    return {"enabled": True, "color": {"mode": "Gradient", "gradient": {
        "colorKeys": keys, "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6}, {"alpha": 0, "time": 1}]}}}


def shrink():
    return {"enabled": True, "size": {"mode": "Curve", "curveMultiplier": 1, "curve": [[0, 1, 0, -1], [1, 0, -1, 0]]}}


def system(name, sprite="dot", order=990, pos=(0, 0, 0), main=None, emission=None, shape=None, velocity=None,
           color=None, size=None, extra=None, children=None):
    ps = {"main": dict({"duration": 2.0, "loop": True, "startLifetime": 1.5, "startSpeed": 1.0, "startSize": 0.2,
                        "maxParticles": 200}, **(main or {}))}
    if emission is not None:
        ps["emission"] = emission
    if shape is not None:
        ps["shape"] = shape
    if velocity is not None:
        ps["velocityOverLifetime"] = dict({"enabled": True}, **velocity)
    if color is not None:
        ps["colorOverLifetime"] = color
    if size is not None:
        ps["sizeOverLifetime"] = size
    o = {"name": name, "position": list(pos), "components": [
        {"type": "ParticleSystem", "fields": ps},
        {"type": "ParticleSystemRenderer", "fields": {"sprite": SPR + sprite, "sortingOrder": order}}] + (extra or [])}
    if children:
        o["children"] = children
    return o


def effect(name, systems, extra=None, children=None, scaler=True):
    comps = ([{"type": "ParticleScaler"}] if scaler else []) + (extra or [])
    return {"name": name, "components": comps, "children": systems + (children or [])}


def rate(r, bursts=None):
    e = {"rateOverTime": r}
    if bursts:
        e["bursts"] = bursts
    return e


def burst(count, time=0):
    return {"time": time, "count": count}


# ---- Mini: in the order of the info texts ----
MINI = [
    effect("mini_fly_down", [system("FlyDown", "star", main={"startSpeed": [0.6, 1.2], "startLifetime": 3, "startSize": [0.12, 0.3],
                                                             "startColor": "#fff3a0"},
                                    pos=(0, 3.4, 0), emission=rate(14),
                                    shape={"shapeType": "Box", "scale": [10, 0.1, 1], "rotation": [0, 0, 180]},
                                    color=fade("#fff3a0", "#ffb0e0"))]),
    effect("mini_fly_up", [system("FlyUp", "dot", main={"startSpeed": [0.6, 1.2], "startLifetime": 3, "startSize": [0.1, 0.25],
                                                        "startColor": "#a0f0ff"},
                                  pos=(0, -3.4, 0), emission=rate(16), shape={"shapeType": "Box", "scale": [10, 0.1, 1]},
                                  color=fade("#a0f0ff", "#ffffff"))]),
    effect("mini_follow", [system("Main", "heart", main={"startSpeed": 0.3, "startLifetime": 1.0, "startSize": [0.15, 0.3],
                                                         "startColor": "#ff7aa8", "simulationSpace": "World"},
                                  pos=(0, 3, 0), emission=rate(30), shape={"shapeType": "Circle", "radius": 0.2, "arc": 360},
                                  color=fade("#ff7aa8", "#ffd0e0"),
                                  extra=[{"type": "Rigidbody2D", "fields": {"gravityScale": 0.5, "isKinematic": True}},
                                         {"type": "CircleCollider2D", "fields": {"radius": 0.25}}])],
           children=[{"name": "Floor", "position": [0, -3, 0], "components": [
               {"type": "BoxCollider2D", "fields": {"size": [12, 0.3]}},
               {"type": "FollowEffect", "fields": {"objMain": "mini_follow/Main"}}]}]),
    effect("mini_pattern", [system("Pattern", "star", main={"startSpeed": 1.6, "startLifetime": 1.4, "startSize": 0.22,
                                                            "startColor": "#ffe27a"},
                                   emission=rate(0, [burst(12, 0), burst(12, 1.0)]),
                                   shape={"shapeType": "Circle", "radius": 0.3, "radiusThickness": 0},
                                   color=fade("#ffe27a", "#ff9ad0"))]),
    effect("mini_sparkle", [system("Sparkle", "star", main={"startSpeed": 0.1, "startLifetime": [0.5, 1.2], "startSize": [0.1, 0.35],
                                                            "startColor": "#ffffff"},
                                   emission=rate(18), shape={"shapeType": "Box", "scale": [4, 2.4, 1]},
                                   color=fade("#ffffff", "#fff6a0"), size=shrink())]),
    effect("mini_splash", [system("Splash", "drop", main={"startSpeed": [3, 4.5], "startLifetime": 1.2, "startSize": [0.12, 0.22],
                                                          "gravityModifier": 0.6, "startColor": "#7fd6ff"},
                                  pos=(0, -1.5, 0), emission=rate(30), shape={"shapeType": "Cone", "angle": 30, "radius": 0.3},
                                  color=fade("#7fd6ff", "#ffffff"))]),
    effect("mini_spread_burst", [system("SpreadBurst", "dot", main={"loop": False, "duration": 1.0, "startSpeed": [2, 3.5],
                                                                     "startLifetime": 1.0, "startSize": [0.12, 0.25],
                                                                     "startColor": "#ffd36a"},
                                        emission=rate(0, [burst(40)]), shape={"shapeType": "Circle", "radius": 0.2, "arc": 360},
                                        velocity={"speedModifier": 0.8}, color=fade("#ffd36a", "#ff6a6a"))]),
    effect("mini_spread_spin", [system("SpreadSpin", "star", main={"startSpeed": -1.2, "startLifetime": 1.5, "startSize": 0.18,
                                                                   "simulationSpeed": 1.2, "startColor": "#d0a0ff"},
                                       emission=rate(24), shape={"shapeType": "Circle", "radius": 2.0, "radiusThickness": 0},
                                       color=fade("#d0a0ff", "#ffffff"))]),
    effect("mini_spread_light", [system("Stars", "star", main={"startSpeed": [1, 2], "startLifetime": 1.2, "startSize": [0.15, 0.3],
                                                              "startColor": "#fff7b0"},
                                        emission=rate(14), shape={"shapeType": "Circle", "radius": 0.2},
                                        color=fade("#fff7b0", "#ffd0f0")),
                                 system("Round", "bubble", order=989, main={"startSpeed": 0, "startLifetime": 0.8, "startSize": 1.4,
                                                                            "startColor": "#fff7b080"},
                                        emission=rate(2), shape={"enabled": False}, size=shrink())]),
    effect("mini_round", [system("Round", "bubble", main={"loop": False, "duration": 0.5, "startSpeed": 0, "startLifetime": 0.8,
                                                          "startSize": 2.0, "startColor": "#ffffffc0"},
                                 emission=rate(0, [burst(1)]), shape={"enabled": False},
                                 size={"enabled": True, "size": {"mode": "Curve", "curve": [[0, 0.2, 0, 2], [1, 1, 0, 0]]}},
                                 color=fade("#ffffff", "#a0e0ff"))]),
    effect("mini_steam", [system("Steam", "dot", main={"startSpeed": [0.6, 1.0], "startLifetime": 2.0, "startSize": [0.3, 0.6],
                                                       "startColor": "#e8e8f0c0"},
                                 pos=(0, -1.5, 0), emission=rate(10), shape={"shapeType": "Cone", "angle": 12, "radius": 0.4},
                                 size={"enabled": True, "size": {"mode": "Curve", "curve": [[0, 0.5, 0, 1], [1, 1.5, 1, 0]]}},
                                 color=fade("#ffffff", "#c8c8d8"))]),
    effect("mini_tail", [system("Particle", "star", main={"startSpeed": 0.2, "startLifetime": 0.6, "startSize": [0.15, 0.3],
                                                          "simulationSpace": "World", "startColor": "#ffe27a"},
                                emission=rate(60), shape={"shapeType": "Circle", "radius": 0.1}, color=fade("#ffe27a", "#ff8ad0"))],
           extra=[{"type": "TailEffect", "fields": {"objStart": "mini_tail/Start", "objEnd": "mini_tail/End",
                                                    "objParticle": {"path": "mini_tail/Particle", "type": "ParticleSystem"},
                                                    "isRepeat": True}}],
           children=[{"name": "Start", "position": [-3.5, -1.5, 0]}, {"name": "End", "position": [3.5, -1.5, 0]}]),
]

FULL = [
    effect("full_center", [system("Center", "star", main={"startSpeed": 0.2, "startLifetime": 2.5, "startSize": [0.15, 0.35],
                                                          "startColor": "#ffe9a0"},
                                  emission=rate(30), shape={"shapeType": "Circle", "radius": 1.0},
                                  velocity={"y": {"mode": "Curve", "curveMultiplier": 2,
                                                  "curve": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}},
                                  color=fade("#ffe9a0", "#ffa0d0"))]),
    effect("full_fanfare", [system("Left", "paper", main={"startSpeed": [5, 7], "startLifetime": 2.5, "startSize": [0.15, 0.25],
                                                         "gravityModifier": 0.4, "startRotation": [0, 360],
                                                         "startColor": {"mode": "TwoColors", "colorMin": "#ff7a9a",
                                                                        "colorMax": "#7ad0ff"}},
                                   pos=(-6, -3.6, 0), emission=rate(25), shape={"shapeType": "Cone", "angle": 15, "rotation": [0, 0, -35]},
                                   color=fade("#ffffff", "#ffffff")),
                            system("Right", "paper", main={"startSpeed": [5, 7], "startLifetime": 2.5, "startSize": [0.15, 0.25],
                                                          "gravityModifier": 0.4, "startRotation": [0, 360],
                                                          "startColor": {"mode": "TwoColors", "colorMin": "#ffe07a",
                                                                         "colorMax": "#a0ff9a"}},
                                   pos=(6, -3.6, 0), emission=rate(25), shape={"shapeType": "Cone", "angle": 15, "rotation": [0, 0, 35]},
                                   color=fade("#ffffff", "#ffffff"))]),
    effect("full_flutter", [system("Flutter", "heart", main={"startSpeed": [0.3, 0.8], "startLifetime": 4, "startSize": [0.15, 0.3],
                                                            "startRotation": [-30, 30], "gravityModifier": 0.05,
                                                            "startColor": "#ff9ac0"},
                                   pos=(0, 3.8, 0), emission=rate(10), shape={"shapeType": "Box", "scale": [12, 0.1, 1]},
                                   velocity={"x": [-0.5, 0.5]}, color=fade("#ff9ac0", "#ffd0e0"))]),
    effect("full_pop", [system("Pop", "dot", main={"loop": False, "duration": 1.0, "startSpeed": [3, 6], "startLifetime": 1.5,
                                                  "startSize": [0.15, 0.3], "gravityModifier": 0.5,
                                                  "startColor": {"mode": "TwoColors", "colorMin": "#ff8a8a", "colorMax": "#8ad8ff"}},
                               emission=rate(0, [burst(60)]), shape={"shapeType": "Circle", "radius": 0.3},
                               color=fade("#ffffff", "#ffffff"))]),
    effect("full_top_under", [system("Top", "star", main={"startSpeed": [1.5, 2.5], "startLifetime": 2.5, "startSize": [0.15, 0.3],
                                                         "startColor": "#fff0a0"},
                                     pos=(0, 3.8, 0), emission=rate(14), shape={"shapeType": "Cone", "angle": 40, "rotation": [0, 0, 180]},
                                     color=fade("#fff0a0", "#ffffff")),
                              system("Under", "star", main={"startSpeed": [1.5, 2.5], "startLifetime": 2.5, "startSize": [0.15, 0.3],
                                                           "startColor": "#a0f0ff"},
                                     pos=(0, -3.8, 0), emission=rate(14), shape={"shapeType": "Cone", "angle": 40},
                                     color=fade("#a0f0ff", "#ffffff"))]),
]

WATER = [
    effect("water_bubble", [system("Bubble", "bubble", main={"startSpeed": [0.5, 1.0], "startLifetime": 3.5, "startSize": [0.2, 0.5],
                                                            "startColor": "#c0ecff"},
                                   pos=(0, -3.5, 0), emission=rate(8), shape={"shapeType": "Box", "scale": [8, 0.1, 1]},
                                   velocity={"x": [-0.2, 0.2]}, color=fade("#c0ecff", "#ffffff"))]),
    effect("water_drop", [system("Drop", "drop", main={"startSpeed": 0, "startLifetime": 1.6, "startSize": [0.1, 0.2],
                                                      "gravityModifier": 0.4, "startColor": "#5ab8f0"},
                                 pos=(0, 3.5, 0), emission=rate(20), shape={"shapeType": "Box", "scale": [10, 0.1, 1]},
                                 color=fade("#5ab8f0", "#a0d8ff"))]),
]

ETC = [
    effect("etc_heart", [system("Heart", "heart", main={"startSpeed": [0.8, 1.5], "startLifetime": 2.0, "startSize": [0.2, 0.4],
                                                       "startColor": "#ff6a9a"},
                                emission=rate(10), shape={"shapeType": "Cone", "angle": 30, "radius": 0.3},
                                color=fade("#ff6a9a", "#ffb0d0"))]),
    effect("etc_color_star", [system("Star", "star", main={"startSpeed": [1, 2], "startLifetime": 1.5, "startSize": [0.2, 0.35]},
                                     emission=rate(16), shape={"shapeType": "Circle", "radius": 0.3},
                                     extra=[{"type": "ChangeColor", "fields": {"midpoint": 0.5, "StartColor": "#ffe07a",
                                                                               "ChangedColor": "#7ad8ff"}}])]),
]

# The controller's children: small looping effects, in its order.
CONTROLLER = [
    ("Splash", "drop", {"startSpeed": [3, 4], "gravityModifier": 0.6, "startColor": "#7fd6ff"}, {"shapeType": "Cone", "angle": 30}),
    ("Twinkle", "star", {"startSpeed": 0.1, "startColor": "#ffffff"}, {"shapeType": "Box", "scale": [3, 2, 1]}),
    ("Spin", "star", {"startSpeed": -1.2, "startColor": "#d0a0ff"}, {"shapeType": "Circle", "radius": 1.5, "radiusThickness": 0}),
    ("Burst", "dot", {"startSpeed": [2, 3], "startColor": "#ffd36a"}, {"shapeType": "Circle", "radius": 0.2}),
    ("Touch", "bubble", {"startSpeed": 0, "startSize": 1.0, "startColor": "#ffffffc0"}, {"enabled": False}),
    ("Steam", "dot", {"startSpeed": 0.8, "startSize": 0.4, "startColor": "#e8e8f0c0"}, {"shapeType": "Cone", "angle": 12}),
    ("FlyUp", "dot", {"startSpeed": 1.0, "startColor": "#a0f0ff"}, {"shapeType": "Box", "scale": [6, 0.1, 1]}),
    ("FlyDown", "star", {"startSpeed": 1.0, "startColor": "#fff3a0"}, {"shapeType": "Box", "scale": [6, 0.1, 1], "rotation": [0, 0, 180]}),
    ("Trail", "star", {"startSpeed": 0.2, "startColor": "#ffe27a"}, {"shapeType": "Edge", "radius": 2}),
    ("Follow", "heart", {"startSpeed": 0.5, "startColor": "#ff7aa8"}, {"shapeType": "Circle", "radius": 0.3}),
    ("Pattern", "star", {"startSpeed": 1.6, "startColor": "#ffe27a"}, {"shapeType": "Circle", "radius": 0.3, "radiusThickness": 0}),
]


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(t, size, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}}


def label(name, t, size, w, h, align="MiddleCenter"):
    return {"name": name, "layer": 5, "components": [rect((0.5, 0.5), (0, 0), (w, h)), text(t, size, "#2a2340", align)]}


def dropdown(name, pos):
    w, h = 360, 56
    return {"name": name, "layer": 5, "components": [
        rect((0, 1), pos, (w, h), (0, 1)), {"type": "Image", "fields": {"color": "#ffffff"}},
        {"type": "Dropdown", "fields": {"captionText": {"path": "Canvas/Selector/%s/Label" % name, "type": "Text"},
                                        "template": {"path": "Canvas/Selector/%s/Template" % name, "type": "RectTransform"}}}],
        "children": [
            label("Label", "", 24, w - 24, h, "MiddleLeft"),
            {"name": "Template", "layer": 5, "active": False, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                                     "anchoredPosition": [0, 2], "sizeDelta": [0, 400]}},
                {"type": "Image", "fields": {"color": "#f4f0ff"}}],
             "children": [{"name": "Item", "layer": 5, "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                      "anchoredPosition": [0, 0], "sizeDelta": [0, 40]}},
                 {"type": "Image", "fields": {"color": "#ffffff"}}, {"type": "Toggle"}],
                 "children": [label("Item Label", "", 22, w - 24, 40, "MiddleLeft")]}]}]}


def button(name, t, anchor, pos, size, color):
    return {"name": name, "layer": 5, "components": [rect(anchor, pos, size), {"type": "Image", "fields": {"color": color}},
                                                     {"type": "Button"}],
            "children": [label("Text", t, 26, size[0], size[1])]}


def viewer():
    sel = "Canvas/Selector/"
    paths = lambda cat, lst: ["Particles/%s/%s" % (cat, e["name"]) for e in lst]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": "#2a2340"}}]},
        {"name": "Prefabs", "components": [{"type": "ParticlePrefabs", "fields": {
            "objMiniParticles": paths("Mini", MINI), "objFullParticles": paths("Full", FULL),
            "objWaterParticles": paths("Water", WATER), "objEtcParticles": paths("ETC", ETC)}}]},
        {"name": "Canvas", "layer": 5, "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 1}}],
         "children": [
             {"name": "Selector", "layer": 5, "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                 {"type": "UISelectorController", "fields": {
                     "btnLink": {"path": sel + "Link", "type": "Button"}, "txtInfo": {"path": sel + "Info", "type": "Text"},
                     "dropdownParent": {"path": sel + "Category", "type": "Dropdown"},
                     "dropdownChild": {"path": sel + "Entry", "type": "Dropdown"},
                     "objPrefabs": "Prefabs", "objUISelector": "Canvas/Controls"}}],
              "children": [
                  dropdown("Category", (20, -20)), dropdown("Entry", (20, -86)),
                  {"name": "Info", "layer": 5, "components": [
                      rect((0, 1), (20, -156), (360, 540), (0, 1)),
                      {"type": "Text", "fields": {"text": "", "fontSize": 16, "color": "#f0ecff", "alignment": "UpperLeft",
                                                  "raycastTarget": False, "richText": True}}]},
                  button("Link", "Documentation", (1, 1), (-130, -48), (220, 56), "#8a7ad0")]},
             {"name": "Controls", "layer": 5, "components": [
                 rect((0.5, 0), (0, 60), (520, 80)),
                 {"type": "UIParticleController", "fields": {"btnPlay": {"path": "Canvas/Controls/Play", "type": "Button"},
                                                             "toggleLooping": {"path": "Canvas/Controls/Loop", "type": "Toggle"}}}],
              "children": [
                  button("Play", "Play", (0.5, 0.5), (-120, 0), (200, 64), "#ffb347"),
                  {"name": "Loop", "layer": 5, "components": [
                      rect((0.5, 0.5), (120, 0), (200, 64)), {"type": "Image", "fields": {"color": "#ffffff"}},
                      {"type": "Toggle", "fields": {"graphic": {"path": "Canvas/Controls/Loop/Check", "type": "Image"}}}],
                   "children": [
                       {"name": "Check", "layer": 5, "components": [rect((0, 0.5), (32, 0), (36, 36)),
                                                                    {"type": "Image", "fields": {"color": "#4aa860"}}]},
                       {"name": "Text", "layer": 5, "components": [rect((0.5, 0.5), (24, 0), (140, 64)),
                                                                   text("Loop", 26, "#2a2340")]}]}]}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]}


def controller():
    children = []
    for name, sprite, main, shape in CONTROLLER:
        children.append(system(name, sprite, main=dict({"startLifetime": 1.5, "startSize": [0.15, 0.3]}, **main),
                               emission=rate(16), shape=shape, color=fade("#ffffff", "#ffffff")))
    return {"name": "ParticleController", "components": [{"type": "ParticleController", "fields": {
        "objParticles": ["ParticleController/" + c["name"] for c in children]}}], "children": children}


def main():
    for cat, lst in (("Mini", MINI), ("Full", FULL), ("Water", WATER), ("ETC", ETC)):
        for e in lst:
            write("Resources/Particles/%s/%s.prefab.json" % (cat, e["name"]), e)
    write("Resources/Particles/ParticleController.prefab.json", controller())
    write("Scenes/ParticleViewer.json", viewer())


if __name__ == "__main__":
    main()
