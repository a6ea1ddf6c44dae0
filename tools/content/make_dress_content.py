#!/usr/bin/env python3
"""Writes the dressing room's content: the scene "8.QV_Dress" (the scene with its
clothes, accessory and hand-item/wings/shoes stages, the princess from
"Prefabs/Character", a sticker panel per stage with its three bars and its
attendance reward bars under "Sub", the drag proxies "SelectItem", the drop
colliders "DressBoxCollider" and "AccessoriesBoxCollider", "Dress_phase", the
check boxes, the companion, its popup, the heart reward and the effects by
index), the sticker sprites and atlases under Resources/Dress/, the clips and
the sound sheet Sound/Sheets/8.QV_Dress.

    tools/content/make_dress_content.py

Sticker pictures are named so that the stages' cuts give the princess's
attachment and skin names: clothes, hand items, wings and shoes "icons_" + the
item (6 characters cut; a wing skin is 11 characters in), earrings and
necklaces "accessories_" + the item (12 cut), hair accessories
"accessories_hair_accessories_" + the skin (29 cut)."""
import colorsys
import os

from minigame_content import (EVENT_SYSTEM, back_button, box, check_root, comp, director, ending_objects, main_camera,
                              pattern_sounds, renderer, sound_sheet, stage_fields, sticker_bar, sticker_panel,
                              ui_canvas, write)

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
D = "Dress/"
SCENE = "8.QV_Dress"
ITEMS = 9
PRICES = [0, 0, 0, 5, 5, 7, 7, 9, 9, 0]
# The scene root holds the princess; the stages place her in its space.
ROOT = (0.0, 1.3)


def item(i):
    return "free_%d" % i if i < 3 else "pay_%d" % (i - 3)


def hue(i, s=0.6, v=0.9, offset=0.0):
    r, g, b = colorsys.hsv_to_rgb((offset + i / ITEMS) % 1.0, s, v)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def recipe(path, **fields):
    write("Resources/" + path + ".sprite.json", dict(fields, pixelsPerUnit=100), compact=True)


# ---------------------------------------------------------------- sprites
# Per stage: category -> (kind, picture name of index i, shape, size, hue offset).
KINDS = {
    0: [("DressTop", lambda i: "icons_top_" + item(i), "rounded", [70, 60], 0.3),
        ("DressBottom", lambda i: "icons_bottom_" + item(i), "rounded", [60, 70], 0.55),
        ("DressDress", lambda i: "icons_dress_" + item(i) if i < 9 else "icons_dress_reward", "rounded", [60, 84],
         0.0)],
    1: [("AccessoriesHair", lambda i: "accessories_hair_accessories_" + item(i), "star", [70, 70], 0.1),
        ("AccessoriesEarring", lambda i: "accessories_earring_" + item(i), "circle", [34, 34], 0.12),
        ("AccessoriesNecklace", lambda i: "accessories_necklace_" + item(i), "heart", [70, 60], 0.16)],
    2: [("DressItem", lambda i: "icons_item_" + item(i), "star", [70, 70], 0.45),
        ("DressWing", lambda i: "icons_wing_" + item(i), "heart", [84, 70], 0.55),
        ("DressShose", lambda i: "icons_shose_" + item(i), "rounded", [70, 40], 0.8)],
}
# Attendance reward bars: stage -> [(category, bar name, reward day)].
REWARDS = {
    0: [(2, "StickerBar_Reward_Dress", 6)],
    1: [(0, "StickerBar_Reward_AccessoriesHair", 0), (1, "StickerBar_Reward_AccessoriesEarring", 1),
        (2, "StickerBar_Reward_AccessoriesNecklace", 2)],
    2: [(0, "StickerBar_Reward_Item", 3), (1, "StickerBar_Reward_Wing", 5), (2, "StickerBar_Reward_Shoes", 4)],
}


def atlas(stage):
    return D + "Atlas%d/dress_%d" % (stage, stage)


def sprites():
    for stage, kinds in KINDS.items():
        folder = D + "Atlas%d/" % stage
        for kind, name, shape, size, offset in kinds:
            for i in range(ITEMS + 1):
                fill = "#ffd35a" if i == ITEMS else hue(i, 0.6, 0.92, offset)
                recipe(folder + name(i), shape=shape, size=size, fill=fill, outline="#ffffff", outlineWidth=5)
        write("Resources/" + atlas(stage) + ".atlas.json", {"folder": D + "Atlas%d" % stage})
    recipe(D + "Background", shape="rectangle", size=[1400, 760], fill="#f6e8ff")
    recipe(D + "Closet", shape="rounded", size=[520, 640], fill="#fff4fb", outline="#d7a8e8", outlineWidth=14,
           radius=60)
    recipe(D + "Mirror", shape="rounded", size=[560, 620], fill="#eef8ff", outline="#f0b8d8", outlineWidth=14,
           radius=220)
    recipe(D + "Phase", shape="ellipse", size=[260, 60], fill="#ffffff90")


# ---------------------------------------------------------------- effects
EFFECT_COLOURS = ["#ff9ac8", "#c79aff", "#ffe07a", "#9ad8ff", "#ffd84a", "#ffb07a", "#a8f0b0", "#f0a0ff",
                  "#7ae0e0", "#ff4f7a"]


def effect(i):
    """particleList entry i: one burst that removes itself (9, the ending, is big
    and waits at the world origin)."""
    big = i == 9
    main = {"duration": 0.6, "loop": False, "startLifetime": [0.6, 1.1],
            "startSpeed": [3, 6] if big else [1.2, 2.4], "startSize": [0.3, 0.6] if big else [0.12, 0.26],
            "maxParticles": 120, "startColor": EFFECT_COLOURS[i], "stopAction": "Destroy"}
    return {"name": "Effect_%02d" % i, "position": [0, 0, 0], "components": [
        comp("ParticleSystem", main=main, emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 60 if big else 16}]},
             shape={"shapeType": "Circle", "radius": 1.5 if big else 0.2}),
        comp("ParticleSystemRenderer", sprite="Particles/Sprites/heart" if big else "Particles/Sprites/star",
             sortingOrder=120)]}


def effects():
    return {"name": "Effects", "active": False, "children": [effect(i) for i in range(10)]}


# ---------------------------------------------------------------- the sticker panels
def sticker(path, name, kind, index, picture, stage, reward=False):
    me = path + "/" + name
    fields = {"product": me + "/product", "tagOn": me + "/product/tagOn", "tagOff": me + "/product/tagOff",
              "priceText": {"path": me + "/product/Price", "type": "WorldText"},
              "index": index, "stickerType": kind, "price": PRICES[index], "angleUpper": 0, "gameStage": stage}
    if reward:
        fields["rewardItem"] = True
    return {"name": name, "scale": 0.85,
            "components": [box([1.1, 1.1]),
                           comp("UserInput", useDrag=True, colliderType="Box", boundraryScreen=False,
                                touchCollider={"path": me, "type": "BoxCollider2D"}),
                           comp("Hair_Shape_Sticker", **fields)],
            "children": [
                {"name": "Shadow", "position": [0.05, -0.06, 0], "components": [renderer("Demo/Stickers/Shadow", 40)]},
                {"name": "Slot", "components": [renderer("Demo/Stickers/Slot", 41)]},
                {"name": "Sprite", "components": [renderer(picture, 42)]},
                {"name": "product", "position": [0.34, -0.34, 0], "children": [
                    {"name": "tagOn", "components": [renderer("Demo/Stickers/TagOn", 44)]},
                    {"name": "tagOff", "active": False, "components": [renderer("Demo/Stickers/TagOff", 44)]},
                    {"name": "Price", "position": [0, 0.01, 0], "components": [
                        comp("WorldText", text="0", fontSize=0.2, color="#ffffff", alignment="MiddleCenter",
                             size=[0.5, 0.3], sortingOrder=45)]}]}]}


def bar(path, name, kind, picture, stage, reward_day=None):
    """A bar of the items 0 to 8; a reward bar adds its reward item (index 9)."""
    me = path + "/" + name
    count = ITEMS + (1 if reward_day is not None else 0)
    sets = [[sticker(me + "/Set%d" % s, "Sticker_%d" % (k - lo), kind, k, D + "Atlas%d/" % int(stage[-1]) + picture(k),
                     stage, reward=k == ITEMS) for k in range(lo, hi)]
            for s, (lo, hi) in enumerate([(0, 5), (5, count)])]
    return sticker_bar(name, me, sets)


def panel(stage_index):
    stage = "Stage_%d" % stage_index
    path = stage + "/StickerBarParent"
    kinds = KINDS[stage_index]
    built = [bar(path, "Bar_%d" % c, kind, picture, stage) for c, (kind, picture, *_rest) in enumerate(kinds)]
    rewards = [bar(path + "/Sub", name, kinds[c][0], kinds[c][1], stage, reward_day=day)
               for c, name, day in REWARDS[stage_index]]
    return sticker_panel(path, built, [{"name": "Sub", "children": rewards}])


# ---------------------------------------------------------------- the stages
def proxy(stage, earrings=False):
    """The drag proxy "SelectItem", parked off screen."""
    me = stage + "/SelectItem"
    o = {"name": "SelectItem", "position": [-20 if earrings else -12, 0, 0], "scale": 1.2,
         "components": [renderer(D + "Atlas0/icons_top_free_0", 60), box([0.9, 0.9]),
                        comp("TouchDragObject", useDrag=True, colliderType="Box", boundraryScreen=False,
                             touchCollider={"path": me, "type": "BoxCollider2D"})]}
    if earrings:
        o["children"] = [{"name": n, "position": [x, 0, 0], "components": [
            dict(renderer(D + "Atlas1/accessories_earring_free_0", 61), enabled=False)]}
            for n, x in [("EarringL", -0.34), ("EarringR", 0.34)]]
    return o


def common_fields(stage_index):
    return stage_fields("Stage_%d" % stage_index, 10, atlas(stage_index))


def world(local):
    """A place given in the scene root's space, in world space."""
    return [ROOT[0] + local[0], ROOT[1] + local[1], 0]


def dress_phase(stage, active=True):
    return {"name": "Dress_phase", "active": active, "position": world((0, 0.9 - 0.27 * 3.0)),
            "components": [renderer(D + "Phase", 5)]}


def dress_collider(local):
    return {"name": "DressBoxCollider", "position": world(local), "components": [box([1.1, 1.7], trigger=True)]}


def stage(i, children):
    kind = "DressScene_Stage_%d" % i
    return {"name": "Stage_%d" % i, "active": False, "components": [comp(kind, **common_fields(i))],
            "children": [proxy("Stage_%d" % i, earrings=i == 1)] + children +
                        [panel(i), check_root(), effects()]}


def stages():
    # The clothes stage's collider covers the princess where she starts; it moves
    # with her beside the bar.
    s0 = stage(0, [dress_phase("Stage_0"), dress_collider((0, 0.9 - 0.27 * 0.4))])
    # The accessory stage's target: her head in the close-up, after her slide.
    s1 = stage(1, [dress_phase("Stage_1", active=False),
                   {"name": "AccessoriesBoxCollider", "position": world((-1.35, -5.29 + 1.9)),
                    "components": [box([2.2, 2.4], trigger=True)]}])
    # Used only when the clothes stage did not run before (placed by the stage).
    s2 = stage(2, [dress_phase("Stage_2", active=False), dress_collider((-1.45, -0.84))])
    return [s0, s1, s2]


# ---------------------------------------------------------------- sounds
# key: (type, clip file name, tone notes or None for an existing clip)
SOUNDS = {
    "bgm_dress": ("Bgm", "bgm_dress", [(523, 0.4), (659, 0.4), (784, 0.4), (659, 0.4), (587, 0.8)]),
    "narr_princess_26": ("Narration", "narr_princess_26", [(392, 0.3), (440, 0.3), (523, 0.4), (0, 0.2), (494, 0.4)]),
    "narr_princess_28": ("Narration", "narr_princess_28", [(440, 0.3), (523, 0.3), (0, 0.2), (587, 0.5)]),
    "narr_princess_68": ("Narration", "narr_princess_68", [(523, 0.3), (587, 0.3), (659, 0.3), (0, 0.2), (784, 0.6)]),
    "narr_princess_end": ("Narration", "narr_princess_end", None),
    "princess_idle": ("Effect", "demo_princess_idle", None),
    "princess_wink_01": ("Effect", "demo_princess_wink_01", None),
    "princess_wink_02": ("Effect", "demo_princess_wink_02", None),
    "princess_joy": ("Effect", "demo_princess_joy", None),
    "princess_look": ("Effect", "demo_princess_look", None),
    "princess_lovely": ("Effect", "dress_princess_lovely", [(784, 0.1), (988, 0.15)]),
    "dress_wear_cloth": ("Effect", "dress_wear_cloth", [(660, 0.08), (880, 0.12)]),
    "dress_wear_dress": ("Effect", "dress_wear_dress", [(523, 0.08), (784, 0.16)]),
    "dress_wear_accessories": ("Effect", "dress_wear_accessories", [(1319, 0.06), (1760, 0.1)]),
    "dress_wear_hand": ("Effect", "dress_wear_hand", [(988, 0.08), (1175, 0.1)]),
    "dress_wear_wings": ("Effect", "dress_wear_wings", [(784, 0.1), (1047, 0.1), (1319, 0.12)]),
    "dress_wear_shoes": ("Effect", "dress_wear_shoes", [(440, 0.06), (330, 0.08)]),
    **pattern_sounds(
        hair_1_tuffaloo_joy=("Effect", "dress_tuffaloo_joy", [(587, 0.1), (784, 0.15)]),
        hair_1_particle_01=("Effect", "dress_particle_01", [(1175, 0.1), (1568, 0.2)])),
}


def sounds():
    sound_sheet(SCENE, "dress", SOUNDS)


# ---------------------------------------------------------------- the scene
def scene():
    objects = [
        main_camera("#f6e8ff"),
        {"name": "Background", "components": [renderer(D + "Background", -10)]},
        {"name": "Closet", "position": [-1.45, 0.2, 0], "components": [renderer(D + "Closet", -5)]},
        {"name": "Root", "position": [ROOT[0], ROOT[1], 0], "children": [
            {"template": "Prefabs/Character", "name": "Character", "position": [0, 0.9, 0],
             "scale": [0.27, 0.27, 1]}]},
    ] + stages() + ending_objects() + [
        ui_canvas([back_button("#efe0ff", "#6a2aa0")]),
        director("DressScene", SCENE, ["Stage_0", "Stage_1", "Stage_2"]),
        EVENT_SYSTEM,
    ]
    write("Scenes/" + SCENE + ".json", {"objects": objects})


def main():
    sprites()
    sounds()
    scene()


if __name__ == "__main__":
    main()
