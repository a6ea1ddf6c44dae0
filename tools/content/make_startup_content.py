#!/usr/bin/env python3
"""Writes the start-up scenes and their placeholder art: the logo scene "1.Logo"
(the app's first scene), the splash "2.Splash" with its background
"CommonScene/splash", its loading-bar colours "CommonScene/loadingbar_data" and
bar pictures, and the stand-alone consent scene "2.PrivacyPolicy" with its
agreement panel. The road is 1.Logo -> 2.Splash -> 3.Home; the consent scene is
not on it (the splash asks with a popup) and leads to 3.Home when a road is
given it. Run from anywhere; the output is checked in, so rerun it after
changing something here."""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The scene frame's script holds the shared pieces: files, sprite recipes, the
# camera, the 1280 x 720 camera canvas and a scene with its event system.
from make_scene_frame_content import RES, camera, canvas, recipe, scene, write  # noqa: E402

LOGO = "1.Logo"
SPLASH = "2.Splash"
CONSENT = "2.PrivacyPolicy"
HOME = "3.Home"

LOADING_BAR = {"background": {"r": 255, "g": 236, "b": 246, "a": 255},
               "bar": {"r": 236, "g": 84, "b": 150, "a": 255}}


def write_png(path, width, height, pixel):
    """An RGB PNG whose pixel (x, y from the top) is pixel(x, y) -> (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def splash_art():
    """A pink-to-lilac sky with soft light dots and a floor of hills (1280 x 720)."""
    top, bottom = (255, 214, 232), (220, 204, 255)
    hill_far, hill_near = (250, 190, 220), (240, 160, 200)
    dots = [(160, 140, 60), (1080, 110, 80), (320, 330, 40), (980, 300, 50), (640, 90, 36), (90, 420, 30),
            (1200, 440, 34)]

    def pixel(x, y):
        c = mix(top, bottom, y / 719.0)
        for cx, cy, r in dots:
            d = math.hypot(x - cx, y - cy)
            if d < r:
                c = mix(c, (255, 255, 255), 0.45 * (1.0 - d / r))
        if y > 560 + 40 * math.sin(x / 170.0):
            c = hill_far
        if y > 620 + 30 * math.sin(x / 110.0 + 1.3):
            c = hill_near
        return c

    write_png(os.path.join(RES, "CommonScene", "splash.png"), 1280, 720, pixel)


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
                       "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def text(value, size, font=30, color="#4a2a3a", align="MiddleCenter", fit=False, bold=False):
    fields = {"text": value, "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    comps = [{"type": "Text", "fields": fields}]
    if fit:
        comps.append({"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}})
    return comps


def logo():
    recipe("CommonScene/logo", shape="rounded", size=[520, 220], fill="#ffffff", outline="#e0559a",
           outlineWidth=10, radius=60, label="PAVIX")
    scene(LOGO, [camera("#ffffff"),
                 {"name": "Logo", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "CommonScene/logo"}}]},
                 {"name": "LogoScene", "components": [{"type": "DataInitializer"},
                                                      {"type": "LogoScene", "fields": {"nextScene": SPLASH}}]}])


def splash():
    splash_art()
    write(os.path.join(RES, "CommonScene", "loadingbar_data.json"), LOADING_BAR)
    recipe("CommonScene/loadingbar_back", shape="rounded", size=[64, 40], radius=20, fill="#ffffff",
           border=[20, 20, 20, 20])
    recipe("CommonScene/loadingbar_front", shape="rounded", size=[64, 28], radius=14, fill="#ffffff",
           border=[14, 14, 14, 14])
    bar = {"name": "LoadingBar", "layer": 5,
           "components": [rect((0, 90), (760, 40), (0.5, 0)),
                          {"type": "Slider", "fields": {"interactable": False,
                                                        "fillRect": "Canvas/LoadingBar/Fill Area/Fill",
                                                        "minValue": 0, "maxValue": 1}}],
           "children": [
               {"name": "Background", "layer": 5,
                "components": [stretch(), {"type": "Image", "fields": {
                    "sprite": "CommonScene/loadingbar_back", "type": "Sliced", "raycastTarget": False}}]},
               {"name": "Fill Area", "layer": 5,
                "components": [rect((0, 0), (-12, -12), (0, 0), (0.5, 0.5), (1, 1))],
                "children": [{"name": "Fill", "layer": 5,
                              "components": [rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (0, 1)),
                                             {"type": "Image", "fields": {
                                                 "sprite": "CommonScene/loadingbar_front", "type": "Sliced",
                                                 "raycastTarget": False}}]}]}]}
    title = {"name": "Title", "layer": 5,
             "components": [rect((0, 80), (1000, 160))] + text("Quilvara", (1000, 160), 110, "#b0306e", bold=True)}
    subtitle = {"name": "Subtitle", "layer": 5,
                "components": [rect((0, -40), (1000, 60))] + text("Princess Dress-Up", (1000, 60), 40, "#7a3a8a")}
    scene(SPLASH, [camera("#ffd6e8"),
                   {"name": "Background",
                    "components": [{"type": "SpriteRenderer", "fields": {"sprite": "CommonScene/splash",
                                                                         "sortingOrder": -10}}]},
                   {"name": "Splash", "components": [
                       {"type": "SplashScene", "fields": {
                           "bg": {"path": "Background", "type": "SpriteRenderer"},
                           "loadingBar": {"path": "Canvas/LoadingBar", "type": "Slider"},
                           "loadingbarBack": {"path": "Canvas/LoadingBar/Background", "type": "Image"},
                           "loadingbarFront": {"path": "Canvas/LoadingBar/Fill Area/Fill", "type": "Image"},
                           "nextScene": HOME}},
                       {"type": "CheckInternetConnect"}]},
                   canvas([title, subtitle, bar])])


def agreement_row(name, label, y):
    """One row of the panel: a toggle, its caption (sized to its text) and a read button."""
    base = "Canvas/PrivacyPolicyPopup/" + name
    return {"name": name, "layer": 5,
            "components": [rect((0, y), (660, 90)),
                           {"type": "Image", "fields": {"sprite": "CommonScene/privacy_row", "type": "Sliced",
                                                        "raycastTarget": False}}],
            "children": [
                {"name": "Toggle", "layer": 5,
                 "components": [rect((47, 0), (56, 56), (0, 0.5)),
                                {"type": "Image", "fields": {"sprite": "CommonScene/privacy_box"}},
                                {"type": "Toggle", "fields": {"targetGraphic": base + "/Toggle",
                                                              "graphic": base + "/Toggle/Checkmark"}}],
                 "children": [{"name": "Checkmark", "layer": 5,
                               "components": [rect((0, 0), (44, 44)),
                                              {"type": "Image", "fields": {"sprite": "CommonScene/privacy_check",
                                                                           "raycastTarget": False}}]}]},
                {"name": "Text", "layer": 5,
                 "components": [rect((86, 0), (300, 60), (0, 0.5), (0, 0.5))]
                 + text(label, (300, 60), 30, "#4a2a3a", "MiddleLeft", fit=True)},
                {"name": "Read", "layer": 5,
                 "components": [rect((-20, 0), (110, 56), (1, 0.5), (1, 0.5)),
                                {"type": "Image", "fields": {"sprite": "CommonScene/privacy_read", "type": "Sliced"}},
                                {"type": "Button", "fields": {"targetGraphic": base + "/Read"}}],
                 "children": [{"name": "Label", "layer": 5,
                               "components": [rect((0, 0), (110, 56))] + text("Read", (110, 56), 24, "#ffffff")}]}]}


def consent():
    recipe("CommonScene/privacy_panel", shape="rounded", size=[96, 96], radius=40, fill="#ffffff",
           outline="#e0559a", outlineWidth=6, border=[44, 44, 44, 44])
    recipe("CommonScene/privacy_row", shape="rounded", size=[64, 64], radius=24, fill="#fff0f6",
           border=[28, 28, 28, 28])
    recipe("CommonScene/privacy_box", shape="rounded", size=[56, 56], radius=12, fill="#ffffff",
           outline="#b0306e", outlineWidth=4)
    recipe("CommonScene/privacy_check", shape="heart", size=[44, 44], fill="#e0559a")
    recipe("CommonScene/privacy_read", shape="rounded", size=[64, 56], radius=20, fill="#b07ad8",
           border=[24, 24, 24, 24])
    recipe("CommonScene/privacy_ok", shape="rounded", size=[96, 96], radius=36, fill="#ffe08a",
           outline="#c89a2a", outlineWidth=4, border=[40, 40, 40, 40])
    p = "Canvas/PrivacyPolicyPopup"
    panel = {"name": "PrivacyPolicyPopup", "layer": 5, "active": False,
             "components": [rect((0, 0), (754, 520)),
                            {"type": "Image", "fields": {"sprite": "CommonScene/privacy_panel", "type": "Sliced"}},
                            {"type": "CanvasGroup"},
                            {"type": "PrivacyPolicyPopup", "fields": {
                                "service": p + "/ServiceForm/Toggle", "policy": p + "/PrivacyForm/Toggle",
                                "serviceRead": p + "/ServiceForm/Read", "policyRead": p + "/PrivacyForm/Read",
                                "btnOk": p + "/Ok", "okText": p + "/Ok/Text", "canvasGroup": p,
                                "bg": p, "serviceForm": p + "/ServiceForm", "serviceText": p + "/ServiceForm/Text",
                                "privacyForm": p + "/PrivacyForm", "privacyText": p + "/PrivacyForm/Text"}}],
             "children": [
                 {"name": "Title", "layer": 5,
                  "components": [rect((0, 190), (640, 70))] + text("Before we play", (640, 70), 40, "#b0306e")},
                 agreement_row("ServiceForm", "I agree to the Terms of Service", 80),
                 agreement_row("PrivacyForm", "I agree to the Privacy Policy", -30),
                 {"name": "Ok", "layer": 5,
                  "components": [rect((0, -170), (280, 86)),
                                 {"type": "Image", "fields": {"sprite": "CommonScene/privacy_ok", "type": "Sliced"}},
                                 {"type": "Button", "fields": {"targetGraphic": p + "/Ok"}}],
                  "children": [{"name": "Text", "layer": 5,
                                "components": [rect((0, 0), (280, 86))] + text("OK", (280, 86), 36)}]}]}
    scene(CONSENT, [camera("#ffd6e8"),
                    {"name": "Background",
                     "components": [{"type": "SpriteRenderer", "fields": {"sprite": "CommonScene/splash",
                                                                          "sortingOrder": -10}}]},
                    {"name": "PrivacyPolicyScene", "components": [
                        {"type": "PrivacyPolicyScene", "fields": {
                            "popup": {"path": p, "type": "PrivacyPolicyPopup"}, "nextScene": HOME}}]},
                    canvas([panel])])


if __name__ == "__main__":
    logo()
    splash()
    consent()
