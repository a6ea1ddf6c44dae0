#!/usr/bin/env python3
"""Writes the module sample scenes (assets/Scenes/Sample*.json) and their small
resources under assets/Resources/Samples/. Run from the repository root; the
output is checked in, so rerun it after changing a layout here."""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "Scenes")
RES = os.path.join(ROOT, "assets", "Resources")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
                       "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(name, value, pos, size, font=30, color="#2a2340", anchor=(0.5, 0.5), align="MiddleCenter"):
    return {"name": name, "layer": 5,
            "components": [rect(pos, size, anchor),
                           {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align,
                                                       "color": color, "raycastTarget": False}}]}


def label_child(label, size, font):
    return text("Label", label, (0, 0), size, font)


def button(name, label, pos, size=(300, 64), on_click=None, color="#ffffff", font=24):
    fields = {"onClick": on_click} if on_click else {}
    return {"name": name, "layer": 5,
            "components": [rect(pos, size), {"type": "Image", "fields": {"color": color}},
                           {"type": "Button", "fields": fields}],
            "children": [label_child(label, size, font)]}


def call(target, type_, method, arg=None):
    c = {"target": target, "type": type_, "method": method}
    if arg is not None:
        c["arg"] = str(arg)
    return [c]


def camera(color):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": color}}]}


def canvas(children, name="Canvas"):
    return {"name": name, "layer": 5,
            "components": [{"type": "RectTransform"},
                           {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera",
                                                         "planeDistance": 50}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 1}}],
            "children": children}


def director(type_, fields=None):
    return {"name": "Director", "components": [{"type": type_, "fields": fields or {}}]}


def scene(name, bg, director_obj, ui, world=()):
    objects = [camera(bg), director_obj] + list(world) + [canvas(ui), {"name": "EventSystem",
                                                                       "components": [{"type": "EventSystem"}]}]
    write(os.path.join(SCENES, name + ".json"), {"objects": objects})


def title(value, hint=""):
    out = [text("Title", value, (0, -40), (1200, 60), 44, anchor=(0.5, 1))]
    if hint:
        out.append(text("Hint", hint, (0, 36), (1240, 50), 24, "#4a4060", anchor=(0.5, 0)))
    return out


def grid(items, cols, top=190, dx=310, dy=78, size=(296, 64), font=22):
    """Buttons laid out in rows of `cols`, centred, from `top` px above the middle down."""
    out = []
    for i, (name, label, on_click) in enumerate(items):
        r, c = divmod(i, cols)
        x = (c - (cols - 1) / 2) * dx
        out.append(button(name, label, (x, top - r * dy), size, on_click, font=font))
    return out


def sprite(path, recipe):
    write(os.path.join(RES, path + ".sprite.json"), recipe)


# --- resources ---------------------------------------------------------------

sprite("Samples/Picture", {"shape": "rounded", "size": [520, 320], "fill": "#ffd9e8", "outline": "#b04a7a",
                           "outlineWidth": 8, "radius": 48, "label": "SAMPLE"})
sprite("Samples/Target", {"shape": "rounded", "size": [240, 160], "fill": "#ffffff", "outline": "#404040",
                          "outlineWidth": 6, "radius": 20, "label": "BOX"})
sprite("Samples/Star", {"shape": "star", "size": [220, 220], "fill": "#ffffff", "outline": "#404040",
                        "outlineWidth": 6})
sprite("Samples/Boundary", {"shape": "rectangle", "size": [900, 520], "fill": "#00000000", "outline": "#6a6a9a",
                            "outlineWidth": 6})
sprite("Samples/AdsTest", {"shape": "rounded", "size": [480, 300], "fill": "#ffe7a0", "outline": "#c08a20",
                           "outlineWidth": 8, "radius": 30, "label": "AD TEST"})
sprite("Samples/Popup", {"shape": "rounded", "size": [560, 340], "fill": "#ffffff", "outline": "#5a4a8a",
                         "outlineWidth": 8, "radius": 36})

# The sound sample's sheet: five keys over the demo clips; the interval row loops
# with 0.8 s between plays.
def row(type_, file_name, key, loop=False, interval=0.0, delay=0.0):
    return {"category1": "sample", "category2": "", "type": type_, "localize": False, "file_name": file_name,
            "ext": "wav", "delay": delay, "loop": loop, "interval": interval, "volume": 1.0, "overlap": -1,
            "key": key}


write(os.path.join(RES, "Sound", "Sheets", "Sample_Sound.json"), {"datas": [
    row("Bgm", "bgm_demo", "sample_bgm", loop=True),
    row("Narration", "narr_demo_hello", "sample_narr"),
    row("Effect", "eff_demo_pop1", "sample_eff"),
    row("UI", "ui_demo_click", "sample_ui"),
    row("Effect", "eff_demo_pop2", "sample_eff_interval", loop=True, interval=0.8),
]})

def png(path, w, h, fill, border, width=6):
    import struct
    import zlib
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            edge = x < width or y < width or x >= w - width or y >= h - width
            row += bytes(border if edge else fill)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


# One picture in each language pack, for the localisation sample's sprite lookup
# (which reads the pack's texture of that name); its colour differs per pack.
PACKS = os.path.join(ROOT, "assets", "StreamingAssets")
for pack in sorted(os.listdir(PACKS)):
    manifest_path = os.path.join(PACKS, pack, "manifest.json")
    if not os.path.isfile(manifest_path):
        continue
    hue = sum(map(ord, pack)) % 6
    fill = [(200, 240, 208), (255, 220, 200), (210, 220, 255), (255, 240, 180), (240, 210, 250), (200, 240, 240)][hue]
    png(os.path.join(PACKS, pack, "img_sample.png"), 300, 160, fill, (42, 90, 74))
    stale = os.path.join(PACKS, pack, "img_sample.sprite.json")
    if os.path.exists(stale):
        os.remove(stale)
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    manifest["assets"] = [a for a in manifest["assets"] if a.get("name") != "img_sample"]
    manifest["assets"].append({"name": "img_sample", "kind": "texture", "file": "img_sample.png"})
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")

# --- the screen-effect switcher: SampleScene1..3 --------------------------------

EFFECTS = ["Fade", "LoadingSpine", "LoadingProgress", "LoadingAnimation"]


def dropdown(name, pos, options):
    path = "Canvas/" + name
    return {"name": name, "layer": 5,
            "components": [rect(pos, (360, 56)), {"type": "Image", "fields": {"color": "#ffffff"}},
                           {"type": "Dropdown", "fields": {
                               "captionText": {"path": path + "/Label", "type": "Text"},
                               "template": {"path": path + "/Template", "type": "RectTransform"},
                               "itemText": {"path": path + "/Template/Item/Item Label", "type": "Text"},
                               "options": [{"text": o} for o in options]}}],
            "children": [text("Label", "", (0, 0), (336, 56), 24),
                         {"name": "Template", "layer": 5, "active": False,
                          "components": [{"type": "RectTransform", "fields": {
                              "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                              "anchoredPosition": [0, 2], "sizeDelta": [0, 200]}},
                              {"type": "Image", "fields": {"color": "#f4f0ff"}}],
                          "children": [{"name": "Item", "layer": 5,
                                        "components": [{"type": "RectTransform", "fields": {
                                            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                            "anchoredPosition": [0, 0], "sizeDelta": [0, 48]}},
                                            {"type": "Image", "fields": {"color": "#ffffff"}}, {"type": "Toggle"}],
                                        "children": [text("Item Label", "", (0, 0), (336, 48), 22)]}]}]}


for n, bg in ((1, "#ffe9f0"), (2, "#e6f6ff"), (3, "#eaffea")):
    name = "SampleScene%d" % n
    ui = title(name, "Choose a transition, then move to the previous or next sample scene.") + [
        text("Choice", "Transition", (-320, 150), (260, 56), 26, align="MiddleRight"),
        dropdown("Effect", (0, 150), EFFECTS),
        button("Prev", "< Previous", (-420, -200), (280, 80)),
        button("Next", "Next >", (420, -200), (280, 80)),
    ]
    world = [{"name": "Picture", "position": [0, -0.6, 0], "scale": 0.6,
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Samples/Picture", "sortingOrder": -10}}]}]
    scene(name, bg, director("SampleTest", {"dropdown": {"path": "Canvas/Effect", "type": "Dropdown"},
                                            "prevButton": {"path": "Canvas/Prev", "type": "Button"},
                                            "nextButton": {"path": "Canvas/Next", "type": "Button"}}), ui, world)

# --- focus samples ------------------------------------------------------------

EASE_IN = {"keys": [[0, 0, 0, 0], [1, 1, 2, 0]]}
EASE_OUT = {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]}
picture = [{"name": "Picture",
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Samples/Picture", "sortingOrder": -10}}]}]
scene("Sample_Focus1", "#fff4dc",
      director("FocusTest1", {"focusTexture": "Prefabs/Focus/Circle", "focusInAnimationCurve": EASE_IN,
                              "focusOutAnimationCurve": EASE_OUT}),
      title("Sample_Focus1", "Hold the left mouse button to focus in there; then the right button to focus out."),
      picture)
scene("Sample_Focus2", "#e8f0ff", director("FocusTest2", {"wheelSpeed": 10, "texture2D": "Prefabs/Focus/Circle"}),
      title("Sample_Focus2", "The mask follows the mouse; the wheel opens and closes it."), picture)

# --- native bridge -------------------------------------------------------------

NATIVE = [("WebView", "Open web view", "btnWebView"), ("SetPush", "Set local push", "btnSetPush"),
          ("Interstitial", "Interstitial ad", "btnInterstitial"), ("Popup", "Show app page", "btnPopup"),
          ("Youtube", "Show video channel", "btnYoutube"), ("WebAppView", "Open web app view", "btnWebAppView")]
scene("Sample_Native", "#f0ecff",
      director("SampleScene", {f: {"path": "Canvas/" + n, "type": "Button"} for n, _, f in NATIVE}),
      title("Sample_Native", "Each button makes one call on the native bridge (see the log).")
      + grid([(n, l, None) for n, l, _ in NATIVE], 2, top=150, dx=420, dy=100, size=(380, 80), font=26))

# --- sound ---------------------------------------------------------------------

S = "Pavix.Module.Sound.SampleScene"
SOUND = [("OnStartBGM", "Play BGM"), ("OnStartNarr", "Play narration"), ("OnStarEffect", "Play effect"),
         ("OnStartUI", "Play UI"), ("OnPlayEffectLoopWithInterval", "Play interval loop"),
         ("OnStopEffectLoopWithInterval", "Stop interval loop"),
         ("OnMuteBgm", "Mute BGM"), ("OffMuteBgm", "Unmute BGM"), ("OnMuteNarr", "Mute narration"),
         ("OffMuteNarr", "Unmute narration"), ("OnMuteEffect", "Mute effects"), ("OffMuteEffect", "Unmute effects"),
         ("OnMuteUI", "Mute UI"), ("OffMuteUI", "Unmute UI"),
         ("OnStopBgm", "Stop BGM"), ("OnStopNarr", "Stop narration"), ("OnStopEffect", "Stop effects"),
         ("OnStopUI", "Stop UI")]
scene("Sample_Sound", "#e4fbf4",
      director(S, {"soundData": "Sound/Sheets/Sample_Sound", "testBgmKey": "sample_bgm", "testNarrKey": "sample_narr",
                   "testEffKey": "sample_eff", "testUiKey": "sample_ui", "testIntervalKey": "sample_eff_interval"}),
      title("Sample_Sound", "The interval loop keeps on after Stop effects; only Stop interval loop ends it.")
      + grid([(m, l, call("Director", S, m)) for m, l in SOUND], 4, top=200, dx=300, dy=80, size=(284, 64)))

# --- server, localisation --------------------------------------------------------

scene("Sample_Server", "#eef3f8", director("Pavix.Module.Server.SampleScene"),
      title("Sample_Server", "At start the init request goes to the game server; its answer is in the log."))

L = "Pavix.Module.Localize.SampleScene"


def input_field(name, pos, placeholder):
    path = "Canvas/" + name
    return {"name": name, "layer": 5,
            "components": [rect(pos, (420, 64)), {"type": "Image", "fields": {"color": "#ffffff"}},
                           {"type": "InputField", "fields": {
                               "textComponent": {"path": path + "/Text", "type": "Text"},
                               "placeholder": {"path": path + "/Placeholder", "type": "Text"},
                               "targetGraphic": {"path": path, "type": "Image"}}}],
            "children": [text("Text", "", (0, 0), (396, 56), 26, align="MiddleLeft"),
                         text("Placeholder", placeholder, (0, 0), (396, 56), 26, "#a0a0b0", align="MiddleLeft")]}


scene("Sample_Localize", "#fdf3e4",
      director(L, {"resultText": {"path": "Canvas/Result", "type": "Text"},
                   "inputFieldForString": {"path": "Canvas/StringKey", "type": "InputField"},
                   "resultImage": {"path": "Canvas/ResultImage", "type": "Image"},
                   "inputFieldForTexture": {"path": "Canvas/SpriteName", "type": "InputField"},
                   "tempNextScene": "Canvas/Loaded"}),
      title("Sample_Localize", "Type a text key (hello) or a sprite name (img_sample) and load it.") + [
          input_field("StringKey", (-300, 160), "text key"),
          button("LoadString", "Load text", (120, 160), (240, 64), call("Director", L, "LoadStringFromInputField")),
          text("Result", "", (300, 60), (560, 60), 34, "#1f5f3a"),
          input_field("SpriteName", (-300, -40), "sprite name"),
          button("LoadSprite", "Load sprite", (120, -40), (240, 64), call("Director", L, "LoadTextureFromInputField")),
          {"name": "ResultImage", "layer": 5,
           "components": [rect((300, -160), (100, 100)), {"type": "Image", "fields": {"color": "#ffffff"}}]},
          text("Loaded", "Language pack loaded", (-300, -220), (520, 50), 28, "#2a7a4a"),
      ])

# --- input -------------------------------------------------------------------------

def star_points(outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        pts.append([round(r * math.cos(a), 3), round(r * math.sin(a), 3)])
    return pts


world = [
    {"name": "Boundary", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Samples/Boundary"}},
                                        {"type": "BoxCollider2D", "fields": {"size": [9, 5.2], "isTrigger": True}}]},
    {"name": "RectTarget", "position": [-2, 0, 0],
     "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Samples/Target", "sortingOrder": 5}},
                    {"type": "BoxCollider2D", "fields": {"size": [2.4, 1.6]}},
                    {"type": "UserInput", "fields": {"useDrag": True, "colliderType": "Box",
                                                     "touchCollider": {"path": "RectTarget",
                                                                       "type": "BoxCollider2D"}}}]},
    {"name": "PolygonTarget", "position": [2, 0, 0],
     "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Samples/Star", "sortingOrder": 5}},
                    {"type": "PolygonCollider2D", "fields": {"points": star_points(1.1, 0.45)}},
                    {"type": "UserInput", "fields": {"useDrag": True, "colliderType": "Polygon",
                                                     "touchCollider": {"path": "PolygonTarget",
                                                                       "type": "PolygonCollider2D"}}}]},
]
scene("Sample_Input", "#f6f6f6",
      director("Pavix.Module.Input.SampleScene", {"rectInput": {"path": "RectTarget", "type": "UserInput"},
                                                  "polygonInput": {"path": "PolygonTarget", "type": "UserInput"},
                                                  "movableInput": {"path": "Boundary", "type": "BoxCollider2D"}}),
      title("Sample_Input", "Press turns a target green, release blue; drag them inside the frame."), world)

# --- back key ------------------------------------------------------------------------

B = "BackKeySampleScene"

def test_popup(i, pos):
    path = "Canvas/TestPopup%d" % i
    close = {"name": "Close", "layer": 5,
             "components": [rect((0, -100), (220, 70)), {"type": "Image", "fields": {"color": "#ffd0d0"}},
                            # The back key completes the button; the completion closes the
                            # popup as the release does.
                            {"type": "CustomUIButton", "fields": {"scaleTarget": {"path": path + "/Close",
                                                                                  "type": "Image"},
                                                                  "onComplete": call("Director", B, "CloseTestPopup", i)}},
                            {"type": "BackKey"}],
             "children": [label_child("Close", (220, 70), 26)]}
    return {"name": "TestPopup%d" % i, "layer": 5,
            "components": [rect(pos, (560, 340)), {"type": "Image", "fields": {"sprite": "Samples/Popup"}}],
            "children": [text("Text", "Test popup %d" % (i + 1), (0, 60), (500, 80), 40), close]}


scene("Sample_BackKey", "#eef7e8",
      director(B, {"testPopups": ["Canvas/TestPopup0", "Canvas/TestPopup1"],
                   "popupCloseBtns": [{"path": "Canvas/TestPopup0/Close", "type": "CustomUIButton"},
                                      {"path": "Canvas/TestPopup1/Close", "type": "CustomUIButton"}],
                   "popupOpenBtns": [{"path": "Canvas/Open0", "type": "Button"},
                                     {"path": "Canvas/Open1", "type": "Button"}]}),
      title("Sample_BackKey", "Open the test popups; the back key (Escape) closes the one shown last.") + [
          button("Open0", "Open popup 1", (-200, 230), (300, 70)),
          button("Open1", "Open popup 2", (200, 230), (300, 70)),
          test_popup(0, (-120, -40)), test_popup(1, (120, -90))])

# --- popups --------------------------------------------------------------------------

P = "Pavix.Module.Popup.SampleScene"
SIMPLE = ["SimpleOneButton", "Exception", "Advertisement", "ReviewStar", "ReviewInput", "Kidslock", "Setting", "Home",
          "Image4Button", "Destroy popup"]
EXTENSION = ["Internet exception", "RPC exception", "Service exception", "Notification", "Advertisement",
             "Review star", "Review input", "Kids lock", "Setting", "App exit", "Home"]
ui = title("Sample_Popup", "Left: popup types. Middle: ready-made popups. Right: the track 0 chain and a toast.")
ui += [text("SimpleHead", "Popup types", (-420, 250), (300, 40), 26),
       text("ExtensionHead", "Ready-made", (0, 250), (300, 40), 26),
       text("TrackHead", "Track and toast", (420, 250), (300, 40), 26)]
simple_paths, extension_paths = [], []
for i, label in enumerate(SIMPLE):
    ui.append(button("Simple%d" % i, label, (-420, 200 - i * 46), (300, 40), font=20))
    simple_paths.append({"path": "Canvas/Simple%d" % i, "type": "Button"})
for i, label in enumerate(EXTENSION):
    ui.append(button("Extension%d" % i, label, (0, 200 - i * 46), (300, 40), font=20))
    extension_paths.append({"path": "Canvas/Extension%d" % i, "type": "Button"})
ui.append(button("Track0", "Setting on track 0", (420, 200), (300, 44), font=20))
ui.append(button("Toast", "Toast", (420, 150), (300, 44), call("Director", P, "OnClickToast"), font=20))
scene("Sample_Popup", "#fff0f6",
      director(P, {"isAutoHideTestButton": True, "testUICanvas": {"path": "Canvas", "type": "Canvas"},
                   "adsTestSpr": "Samples/AdsTest", "simpleTestButtons": simple_paths,
                   "extensionTestButtons": extension_paths,
                   "trackTestButtons": [{"path": "Canvas/Track0", "type": "Button"}]}), ui)
