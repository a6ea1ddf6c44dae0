#!/usr/bin/env python3
"""Writes the album book "99.QV_BookPageScene": the scene, its sprites
(Resources/Album/) and its sound sheet Sound/Sheets/99.QV_BookPageScene with the
clips.

    tools/content/make_album_content.py

The book stands on the spine at x = 0: six leaves turn about it, each with a
front (seen lying right) and a back (seen lying left, a child turned 180 degrees
so that it reads the right way round once the leaf has turned). The photo slots
are filled at run time from the album folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from minigame_content import back_button, box, comp, sound_sheet, ui_canvas, write  # noqa: E402

SCENE = "99.QV_BookPageScene"
A = "Album/"
BOOK_Y = -0.2
PAGE_W, PAGE_H = 5.3, 6.2          # one page, world units
PAGE_X = 0.1 + PAGE_W / 2          # a page's centre from the spine
SLOT_Y = 1.5                       # the two photos of a page, above and below its middle
SLOT_SCALE = 0.45                  # a 936 x 600 photo at 100 pixels per unit -> 4.2 x 2.7
ARROW_X, ARROW_SHIFT = 5.95, 2.0   # shown position; hidden slides 2 units inwards
LEAF_ORDER = 14                    # a leaf lying right draws at 14 - index
# Photo slots per leaf: (face, count); leaves 1-4 carry two on each face.
SLOTS = {0: [("Back", 2)], 5: [("Front", 2)]}


# ---------------------------------------------------------------- art
def recipe(name, **fields):
    write("Resources/" + A + name + ".sprite.json", dict(pixelsPerUnit=100, **fields), compact=True)


def sprites():
    recipe("background", shape="rectangle", size=[64, 64], fill="#f6d9e6")
    recipe("cover", shape="rounded", size=[1110, 680], fill="#b05a7a", outline="#7a3350", outlineWidth=10,
           radius=40)
    recipe("page_front", shape="rounded", size=[530, 620], fill="#fffaf2", outline="#e8d6c0", outlineWidth=4,
           radius=18)
    recipe("page_back", shape="rounded", size=[530, 620], fill="#fff4fa", outline="#ecc9d9", outlineWidth=4,
           radius=18)
    recipe("edge", shape="rounded", size=[440, 290], fill="#ffffff", outline="#d9a6bd", outlineWidth=6, radius=12)
    recipe("spine", shape="rectangle", size=[14, 640], fill="#7a3350")
    recipe("arrow_left", shape="circle", size=[80, 80], fill="#ffffff", outline="#b05a7a", outlineWidth=6,
           label="<")
    recipe("arrow_right", shape="circle", size=[80, 80], fill="#ffffff", outline="#b05a7a", outlineWidth=6,
           label=">")
    recipe("dim", shape="rectangle", size=[64, 64], fill="#000000")
    recipe("close", shape="circle", size=[90, 90], fill="#ff7aa2", outline="#ffffff", outlineWidth=6, label="X")
    recipe("trash", shape="circle", size=[90, 90], fill="#7a8cff", outline="#ffffff", outlineWidth=6, label="Del")


# ---------------------------------------------------------------- sounds
SOUNDS = {  # key: (channel, file name, notes (Hz, s))
    "bgm_album": ("Bgm", "bgm_album", [(523, 0.5), (659, 0.5), (784, 0.5), (659, 0.5), (587, 0.5), (698, 0.5),
                                       (880, 0.5), (0, 0.5)] * 2),
    "album_arrow_select": ("Effect", "album_arrow_select", [(988, 0.08), (1319, 0.12)]),
    "album_turn_page": ("Effect", "album_turn_page", [(330, 0.1), (392, 0.1), (440, 0.2)]),
    "album_photo_select": ("Effect", "album_photo_select", [(784, 0.1), (1047, 0.2)]),
    "album_photo_zoom": ("Effect", "album_photo_zoom", [(659, 0.1), (523, 0.15)]),
    "album_photo_reset": ("Effect", "album_photo_reset", [(1047, 0.1), (784, 0.2)]),
    "album_photo_delete": ("Effect", "album_photo_delete", [(392, 0.12), (294, 0.12), (196, 0.25)]),
    "album_last_photo": ("Effect", "album_last_photo", [(1047, 0.15), (1319, 0.15), (1568, 0.3)]),
    "album_last_photo_move": ("Effect", "album_last_photo_move", [(1568, 0.1), (1175, 0.1), (784, 0.2)]),
}


# ---------------------------------------------------------------- scene objects
def sprite(name, art, order, pos=(0, 0, 0), scale=None, color=None, active=True, extra=(), children=None,
           rotation=None):
    fields = {"sortingOrder": order}
    if art:
        fields["sprite"] = A + art
    if color:
        fields["color"] = color
    o = {"name": name, "position": list(pos), "components": [comp("SpriteRenderer", **fields)] + list(extra)}
    if scale is not None:
        o["scale"] = scale
    if rotation is not None:
        o["rotation"] = rotation
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def face(leaf, side, slots):
    """A leaf's face: its paper, then for each slot a frame and the photo slot.
    The back is turned 180 degrees, so its content lies on the left (-x)."""
    x = PAGE_X if side == "Front" else -PAGE_X
    children = [sprite("Paper", "page_front" if side == "Front" else "page_back", 0, (x, 0, 0))]
    for i, y in slots:
        children.append(sprite("Edge_%d" % i, "edge", 1, (x, y, 0), active=False))
        children.append(sprite("Image_%d" % i, None, 2, (x, y, 0), scale=SLOT_SCALE))
    o = {"name": side, "position": [0, 0, 0], "children": children}
    if side == "Back":
        o["rotation"] = [0, 180, 0]
    return o


def leaf(index):
    faces = SLOTS.get(index, [("Front", 2), ("Back", 2)])
    path = "Root/Book/Pages/Page_%d/" % index
    objects, images, edges, slot = [], [], [], 0
    for side, count in faces:
        ys = [(slot + k, SLOT_Y if k == 0 else -SLOT_Y) for k in range(count)]
        objects.append(face(index, side, ys))
        for i, _ in ys:
            images.append(path + side + "/Image_%d" % i)
            edges.append(path + side + "/Edge_%d" % i)
        slot += count
    for side in ("Front", "Back"):  # every leaf has both faces; a face without slots is blank paper
        if side not in [f for f, _ in faces]:
            objects.append(face(index, side, []))
    return {"name": "Page_%d" % index, "position": [0, 0, 0],
            "components": [comp("SortingGroup", sortingOrder=LEAF_ORDER - index),
                           comp("PageController", pageIndex=index, _bookManager={"path": "Root/Book",
                                                                                 "type": "BookManager"},
                                objFront=path + "Front", objBack=path + "Back", objImages=images, objEdges=edges)],
            "children": objects}


def drag_area(name, x):
    # Just behind the pages (z 0.05), so a photo in front of it takes the ray first.
    return {"name": name, "position": [x, 0, 0.05],
            "components": [box((PAGE_W, PAGE_H))]}


def arrow(name, art, x):
    hidden = x + ARROW_SHIFT if x < 0 else x - ARROW_SHIFT
    return sprite(name, art, -1, (hidden, 0, -0.1), active=False,
                  extra=[box((0.8, 0.8))])


def zoom_button(name, art, pos):
    return sprite(name, art, 32, pos, scale=0, active=False, extra=[box((0.9, 0.9))])


def new_photo_effect():
    stars = {"name": "Stars", "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 0.6, "loop": False, "startLifetime": [0.8, 1.4], "startSpeed": [2.0, 4.0],
                     "startSize": [0.2, 0.45], "maxParticles": 60, "startColor": "#fff3a0"},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}, {"time": 0.3, "count": 20}]},
            "shape": {"shapeType": "Circle", "radius": 1.5, "arc": 360},
            "colorOverLifetime": {"enabled": True, "color": {"mode": "Gradient", "gradient": {
                "colorKeys": [{"color": "#fff3a0", "time": 0.0}, {"color": "#ffc0e0", "time": 1.0}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6}, {"alpha": 0, "time": 1}]}}}}},
        {"type": "ParticleSystemRenderer", "fields": {"sprite": "Particles/Sprites/star", "sortingOrder": 40}}]}
    return {"name": "NewPhotoEffect", "active": False, "position": [0, 0, -0.4], "children": [stars]}


def book():
    pages = {"name": "Pages", "children": [leaf(i) for i in range(6)]}
    director = comp("BookManager", **{
        "btnBack": {"path": "Canvas/Back", "type": "CustomUIButton"},
        "objPages": ["Root/Book/Pages/Page_%d" % i for i in range(6)],
        "objButtons": ["Root/Book/ButtonLeft", "Root/Book/ButtonRight"],
        "objPopUpBack": "Root/PopUpBack",
        "objPopUpClose": "Root/BtnPopupClose",
        "objPopUpTrash": "Root/BtnPopupTrash",
        "objCopyImage": "Root/CopyImage",
        "particle": "Root/NewPhotoEffect",
        "colliderPageDragAreas": [{"path": "Root/Book/BookLeft", "type": "BoxCollider2D"},
                                  {"path": "Root/Book/BookRight", "type": "BoxCollider2D"}],
    })
    return {"name": "Book", "position": [0, BOOK_Y, 0], "components": [director], "children": [
        sprite("Cover", "cover", 0, (0, 0, 0.1)),
        sprite("Spine", "spine", 1, (0, 0, 0.1)),
        drag_area("BookLeft", -PAGE_X),
        drag_area("BookRight", PAGE_X),
        pages,
        arrow("ButtonLeft", "arrow_left", -ARROW_X),
        arrow("ButtonRight", "arrow_right", ARROW_X),
    ]}


def canvas():
    # In front of the book (the camera looks from z -10) and drawn over it.
    c = ui_canvas([back_button("#ffffff", "#b05a7a")])
    for part in c["components"]:
        if part["type"] == "Canvas":
            part["fields"].update(planeDistance=5, sortingOrder=100)
    return c


def scene():
    root = {"name": "Root", "children": [
        sprite("Background", "background", -20, (0, 0, 1), scale=[30, 16, 1]),
        book(),
        sprite("PopUpBack", "dim", 30, (0, 0, -0.2), scale=[30, 16, 1], color=[0, 0, 0, 0], active=False),
        sprite("CopyImage", None, 31, (0, 0, 0), active=False),
        zoom_button("BtnPopupClose", "close", (4.25, 2.95, -0.3)),
        zoom_button("BtnPopupTrash", "trash", (4.25, -2.25, -0.3)),
        new_photo_effect(),
    ]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [comp("Camera", orthographic=False, orthographicSize=3.6, fieldOfView=39.6,
                             backgroundColor="#f6d9e6"),
                        comp("CameraAutoAspect", isRefreshPerUpdate=True)]},
        root,
        {"name": "Scene", "components": [comp("GalleryScene", **{
            "backButton": {"path": "Canvas/Back", "type": "CustomUIButton"},
            "soundSourceData": "Sound/Sheets/" + SCENE,
            "sceneRoot": "Root"})]},
        canvas(),
        {"name": "EventSystem", "components": [comp("EventSystem")]},
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    sprites()
    sound_sheet(SCENE, "album", SOUNDS)
    scene()


if __name__ == "__main__":
    main()
