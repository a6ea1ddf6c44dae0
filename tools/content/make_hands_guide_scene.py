#!/usr/bin/env python3
"""Writes assets/Scenes/Demo_HandsGuide.json: one hand guide of each kind in a 3 x 2 grid."""
import json
import os

G = "HandsGuide/"
OPEN, PRESS = G + "hand_open", G + "hand_press"
CLIP = G + "Sound/hand_click"
LINEAR = [[0, 0, 1, 1], [1, 1, 1, 1]]


def sprite(name, path, pos=(0, 0, 0), order=5, children=None, extra=None):
    o = {"name": name, "position": list(pos), "components": [{"type": "SpriteRenderer", "fields": {"sprite": path, "sortingOrder": order}}]}
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    return o


def hand(root, trail):
    children = []
    if trail:
        children.append({"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.45, "startWidth": 0.22, "endWidth": 0.0, "startColor": "#fff6a8e0", "endColor": "#fff6a800",
            "minVertexDistance": 0.03, "sortingOrder": 8}}]})
    return sprite("Hand", OPEN, order=10, children=children or None)


def label(text):
    return {"name": "Label", "position": [0, 1.45, 0], "components": [{"type": "WorldText", "fields": {
        "text": text, "fontSize": 0.3, "color": "#2f3f6f", "alignment": "MiddleCenter", "size": [3.8, 0.5], "sortingOrder": 20}}]}


def guide(name, pos, kind, fields, children):
    return {"name": name, "position": list(pos), "components": [{"type": kind, "fields": fields}], "children": [label(name)] + children}


def ring(root):
    return sprite("Ring", G + "circle", order=1, children=[{"name": "Pivot", "position": [0, 1, 0]}])


def main():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": "#9fc4e8"}}]},
        guide("AllSide", (-4.2, 1.5), "HandsGuideAllSide", {
            "radius": 0.9, "circle": "AllSide/Ring", "pivot": "AllSide/Ring/Pivot", "handle": "AllSide/Hand"},
            [ring("AllSide"), hand("AllSide", False)]),
        guide("Circle", (0, 1.5), "HandsGuideCircle", {
            "radius": 0.9, "circle": "Circle/Ring", "pivot": "Circle/Ring/Pivot", "handle": "Circle/Hand",
            "trailRenderer": {"path": "Circle/Hand/Trail", "type": "TrailRenderer"}, "audioClip": CLIP},
            [ring("Circle"), hand("Circle", True)]),
        guide("Drag", (4.2, 1.5), "HandsGuideDrag", {
            "startSpot": "Drag/Start", "endSpot": "Drag/End", "basicSpr": OPEN, "holdSpr": PRESS, "handle": "Drag/Hand",
            "trailRenderer": {"path": "Drag/Hand/Trail", "type": "TrailRenderer"}, "audioClip": CLIP, "animationCurve": LINEAR},
            [sprite("Start", G + "spot", (-1.1, -0.4, 0), 2), sprite("End", G + "spot", (1.1, 0.4, 0), 2), hand("Drag", True)]),
        guide("DragTwoSide", (-4.2, -1.9), "HandsGuideDragTwoSide", {
            "startSpot": "DragTwoSide/Start", "endSpot": "DragTwoSide/End", "basicSpr": OPEN, "holdSpr": PRESS,
            "handle": "DragTwoSide/Hand", "trailRenderer": {"path": "DragTwoSide/Hand/Trail", "type": "TrailRenderer"},
            "audioClip": CLIP},
            [sprite("Start", G + "spot", (-1.1, 0, 0), 2), sprite("End", G + "spot", (1.1, 0, 0), 2), hand("DragTwoSide", True)]),
        guide("Hold", (0, -1.9), "HandsGuideHold", {
            "basicSpr": OPEN, "holdSpr": PRESS, "handle": "Hold/Hand", "audioClip": CLIP, "animationCurve": LINEAR,
            "pointEffectSRrs": [{"path": "Hold/Point%d" % i, "type": "SpriteRenderer"} for i in (1, 2, 3)]},
            [sprite("Point1", G + "point", (-0.42, 0.3, 0), 9), sprite("Point2", G + "point", (0, 0.5, 0), 9),
             sprite("Point3", G + "point", (0.42, 0.3, 0), 9), hand("Hold", False)]),
        guide("Touch", (4.2, -1.9), "HandsGuideTouch", {
            "basicSpr": OPEN, "holdSpr": PRESS, "handle": "Touch/Hand", "audioClip": CLIP, "animationCurve": LINEAR,
            "pointEffectSRr": {"path": "Touch/TapMark", "type": "SpriteRenderer"}},
            [sprite("TapMark", G + "tap_mark", (0, 0, 0), 9), hand("Touch", False)]),
    ]
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Demo_HandsGuide.json")
    with open(root, "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
