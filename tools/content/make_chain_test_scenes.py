#!/usr/bin/env python3
"""Writes the test scenes of the princess hand-over (game/event/chain/testdata/
assets/Scenes/): one scene for each game scene the princess passes through on
the lobby's road and the dress-up chain, each a camera, a fixture director
"Scene" (`ChainFixtureScene`, of the tests) and its root "Root" holding the
scene's own princess "Character" and its stages. The dressing room's first
stage carries "Dress_phase" and "DressBoxCollider". The shipped resources serve
through a link. Run from anywhere; the output is checked in."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "game", "event", "chain", "testdata", "assets", "Scenes")

# name, fixture kind, stages (0: no princess of its own)
SCENE_LIST = [
    ("5.QV_Lobby", "lobby", 0),
    ("6.QV_Hair", "hair", 1),
    ("7.QV_Makeup", "makeup", 2),
    ("8.QV_Dress", "dress", 3),
    ("9.QV_Nail", "nail", 0),
    ("11.QV_AfternoonTea_OP", "opening", 0),
    ("12.QV_Party_OP", "opening", 0),
    ("11.QV_AfternoonTea", "tea", 2),
    ("12.QV_Party", "party", 2),
]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def ref(path, kind):
    return {"path": path, "type": kind}


def scene(name, kind, stages):
    children = []
    if kind == "lobby":
        children.append({"name": "CharacterRoot", "position": [0, -1, 0]})
    if stages:
        children.append({"template": "Prefabs/Character", "name": "Character", "position": [0, -1, 0],
                         "scale": 0.5,
                         "components": [{"type": "Character", "fields": {"itemName": "own " + name}}]})
    for i in range(stages):
        stage = {"name": f"Stage_{i}", "active": i == 0,
                 "components": [{"type": "ChainFixtureStage",
                                 "fields": {"character": ref("Root/Character", "Character")}}]}
        if kind == "dress" and i == 0:
            stage["children"] = [{"name": "Dress_phase"}, {"name": "DressBoxCollider"}]
        children.append(stage)
    director = {"kind": kind, "sceneRoot": "Root",
                "stages": [ref(f"Root/Stage_{i}", "ChainFixtureStage") for i in range(stages)]}
    if kind == "lobby":
        director["characterRoot"] = "Root/CharacterRoot"
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6}}]},
        {"name": "Scene", "components": [{"type": "ChainFixtureScene", "fields": director}]},
        {"name": "Root", "children": children},
    ]}


def main():
    for name, kind, stages in SCENE_LIST:
        write(os.path.join(SCENES, name + ".json"), scene(name, kind, stages))


if __name__ == "__main__":
    main()
