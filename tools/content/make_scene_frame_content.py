#!/usr/bin/env python3
"""Writes the scene frame's content: the loading art of the three princesses
(assets/Resources/Loading/) and the touch sparkle (Prefabs/01_mini_spread_light),
and holds the scene helpers the other content scripts share. The game's scenes
are written by their own scripts (make_home_content.py, make_intro_content.py,
make_lobby_content.py, make_hair_content.py, ...). Run from anywhere; the output is
checked in, so rerun it after changing something here."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "Scenes")
RES = os.path.join(ROOT, "assets", "Resources")

RACES = {  # skin tone, background, the companion's skin shape (heart, flower, star)
    "white": ("#ffe3d3", "#fde4ef", "heart"),
    "asian": ("#f1c795", "#fff1d6", "circle"),
    "black": ("#8d5a3b", "#e4dcff", "star"),
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def recipe(path, **fields):
    write(os.path.join(RES, path + ".sprite.json"), fields)


def loading_art():
    for race, (skin, back, shape) in RACES.items():
        recipe(f"Loading/loading_back_0_{race}", shape="rectangle", size=[1280, 720], fill=back)
        for i in range(2):
            recipe(f"Loading/loading_bar_princess_{race}_{i}", shape="circle" if i == 0 else "rounded",
                   size=[200, 200], fill=skin, outline="#7a2a55", outlineWidth=6, radius=60,
                   label=f"princess {i + 1}")
        for i in range(3):
            recipe(f"Loading/loading_bar_tuffaloo_{race}_{i}", shape=shape, size=[180 + 20 * i, 180 + 20 * i],
                   fill="#9fd8ff", outline="#2a5a7a", outlineWidth=6, label=f"{i + 1}")


def sparkle():
    stars = {"name": "Stars", "position": [0, 0, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 0.3, "loop": False, "startLifetime": 0.6, "startSpeed": [1.5, 2.5],
                     "startSize": [0.12, 0.25], "maxParticles": 40, "startColor": "#fff7b0"},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
            "shape": {"shapeType": "Circle", "radius": 0.1, "arc": 360},
            "colorOverLifetime": {"enabled": True, "color": {"mode": "Gradient", "gradient": {
                "colorKeys": [{"color": "#fff7b0", "time": 0.0}, {"color": "#ffd0f0", "time": 1.0}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.5}, {"alpha": 0, "time": 1}]}}}}},
        {"type": "ParticleSystemRenderer", "fields": {"sprite": "Particles/Sprites/star", "sortingOrder": 990}}]}
    write(os.path.join(RES, "Prefabs", "01_mini_spread_light.prefab.json"),
          {"name": "01_mini_spread_light", "components": [{"type": "ParticleScaler"}], "children": [stars]})


def camera(color):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": color}}]}


def canvas(children):
    return {"name": "Canvas", "layer": 5,
            "components": [{"type": "RectTransform"},
                           {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera",
                                                         "planeDistance": 50}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 1}}],
            "children": children}


def scene(name, objects):
    write(os.path.join(SCENES, name + ".json"),
          {"objects": objects + [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})


if __name__ == "__main__":
    loading_art()
    sparkle()
