#!/usr/bin/env python3
"""Writes the home screen "3.Home": its art under CommonScene/ (the background
"home_back", the play button "button_start", the title and the cross-promotion
pictures), the background skeleton's description
(tools/skelgen/descriptions/home_spine.json, written out as
"CommonScene/home_spine/home_SkeletonData" with --skelgen), the sound sheet
Sound/Sheets/Home with its clips, and the scene itself: the title screen, the
cross-promotion column on the left, the more-apps page (banner carousel, dots,
list, footer) and the touch block of the start popups.

    tools/content/make_home_content.py [--skelgen out/build-release/tools/skelgen/skelgen]

Run from anywhere; the output is checked in, so rerun it after changing
something here."""
import argparse
import json
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "Scenes")
RES = os.path.join(ROOT, "assets", "Resources")
DESC = os.path.join(ROOT, "tools", "skelgen", "descriptions", "home_spine.json")
C = "CommonScene/"
M = "CommonScene/MoreApp/"
PAGE = "Canvas/MoreAppPage/"
LIST_CONTENT = PAGE + "RootScroll/Viewport/Content/"


def write(path, data, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def recipe(path, **fields):
    write(os.path.join(RES, path + ".sprite.json"), fields, None)


def sprites():
    recipe(C + "home_back", shape="rectangle", size=[1560, 960], fill="#ffd6ea")
    recipe(C + "button_start", shape="rounded", size=[360, 150], fill="#ff6fa5", outline="#ffffff", outlineWidth=8,
           radius=70, label="PLAY")
    recipe(C + "home_title", shape="rounded", size=[620, 210], fill="#fff6c8", outline="#d9609a", outlineWidth=8,
           radius=90, label="Quilvara")
    recipe(C + "button_setting", shape="circle", size=[96, 96], fill="#ffffff", outline="#d9609a", outlineWidth=6,
           label="Set")
    recipe(C + "block", shape="rectangle", size=[8, 8], fill="#ffffff")
    recipe(M + "more_button", shape="circle", size=[112, 112], fill="#8fd3ff", outline="#ffffff", outlineWidth=6,
           label="More")
    recipe(M + "youtube_default", shape="circle", size=[112, 112], fill="#ff6b6b", outline="#ffffff", outlineWidth=6,
           label="TV")
    recipe(M + "app_default", shape="rounded", size=[100, 100], fill="#e8e0ff", outline="#ffffff", outlineWidth=5,
           radius=24, label="App")
    recipe(M + "page_back", shape="rectangle", size=[8, 8], fill="#fff4f8")
    recipe(M + "header", shape="rectangle", size=[8, 8], fill="#ffc2dc")
    recipe(M + "close", shape="circle", size=[84, 84], fill="#ffffff", outline="#d9609a", outlineWidth=6, label="X")
    recipe(M + "logo", shape="rounded", size=[220, 72], fill="#ffffff", outline="#8f6fd9", outlineWidth=5, radius=30,
           label="Pavix")
    recipe(M + "banner_default", shape="rounded", size=[744, 360], fill="#c9ecff", outline="#5aa9d9", outlineWidth=8,
           radius=40, label="Banner")
    recipe(M + "row_back", shape="rounded", size=[1100, 160], fill="#ffffff", outline="#f3b3cf", outlineWidth=4,
           radius=36)
    recipe(M + "icon_default", shape="rounded", size=[132, 132], fill="#e8e0ff", radius=28, label="App")
    recipe(M + "dot_off", shape="circle", size=[24, 24], fill="#f0c8da")
    recipe(M + "dot_on", shape="circle", size=[24, 24], fill="#e0457e")


def skeleton():
    stars = [("star_a", -5.6, 2.8, "star", "#fff3a0"), ("star_b", 5.4, 3.0, "star", "#ffffff"),
             ("heart_a", -4.6, -2.6, "heart", "#ff8fb8"), ("heart_b", 5.8, -2.2, "heart", "#ffb0cf"),
             ("star_c", 2.4, 3.2, "star", "#fff3a0")]
    bones = ["root"] + [f"{n} root {x} {y}" for n, x, y, _, _ in stars]
    slots = [{"name": n, "bone": n, "size": [0.7, 0.7], "shape": shape, "color": color}
             for n, _, _, shape, color in stars]
    motions = []
    for i, (n, _, _, _, _) in enumerate(stars):
        motions.append({"kind": "pulse", "bone": n, "amount": 0.25})
        motions.append({"kind": "sway", "bone": n, "amount": 10 + 4 * i})
    desc = {"name": C + "home_spine/home", "images": C + "home_spine/images", "labels": False,
            "bones": bones, "slots": slots,
            "animations": {"idle": {"duration": 2.4, "motions": motions}}}
    write(DESC, desc, 2)


def sound():
    clips = {  # key: (type, folder, loop, length, notes)
        "bgm_home": ("Bgm", "BGM", True, 8.0, [(523, 0.5), (659, 0.5), (784, 0.5), (1047, 0.5), (784, 0.5),
                                              (659, 0.5), (587, 0.5), (0, 0.5)]),
        "narr_title": ("Narration", "Narration", False, 1.6, [(659, 0.3), (784, 0.3), (880, 0.4), (0, 0.1),
                                                               (1047, 0.5)]),
        "home_embience": ("Effect", "Effect", True, 4.0, [(1568, 0.1), (0, 0.9), (1760, 0.1), (0, 1.9)]),
        "eff_button_17": ("Effect", "Effect", False, 0.3, [(880, 0.1), (1319, 0.2)]),
    }
    rows = []
    for key, (kind, folder, loop, length, notes) in clips.items():
        write(os.path.join(RES, "Sound", folder, key + ".clip.json"),
              {"kind": "tone", "length": length, "volume": 0.15 if kind == "Bgm" else 0.25,
               "notes": [{"frequency": f, "length": l} for f, l in notes]}, None)
        rows.append({"category1": "home", "category2": "", "type": kind, "localize": False, "file_name": key,
                     "ext": "wav", "delay": 0.0, "loop": loop, "interval": 0.0, "volume": 1.0, "overlap": -1,
                     "key": key})
    path = os.path.join(RES, "Sound", "Sheets", "Home.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]}\n")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
                       "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(sprite=None, color=None, raycast=True, **extra):
    fields = dict(extra)
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, font=30, color="#4a2a40", pos=(0, 0), name="Label", anchor=(0.5, 0.5), align="MiddleCenter"):
    return {"name": name, "layer": 5,
            "components": [rect(pos, size, anchor),
                           {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align,
                                                       "color": color, "raycastTarget": False}}]}


def ui(name, comps, children=None, active=True):
    o = {"name": name, "layer": 5, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, pos, size, sprite, anchor=(0.5, 0.5), extra=None, children=None, active=True, on_click=None):
    b = {"type": "Button", "fields": {"onClick": on_click}} if on_click else {"type": "Button"}
    return ui(name, [rect(pos, size, anchor), image(sprite), b] + (extra or []), children, active)


def side_ads():
    slots = [button(f"App{i}", (0, 30 - 112 * i), (100, 100), M + "app_default",
                    extra=[{"type": "ImageUrlButton", "fields": {"image": {"path": f"Canvas/SideAds/App{i}",
                                                                            "type": "Image"}}}])
             for i in range(4)]
    return ui("SideAds", [rect((90, 0), (140, 720), (0, 0.5)),
                          {"type": "SideAds", "fields": {
                              "moreAppPage": {"path": "Canvas/MoreAppPage", "type": "MoreAppPage"},
                              "moreApp": {"path": "Canvas/SideAds/MoreApp", "type": "Button"},
                              "youtube": {"path": "Canvas/SideAds/Youtube", "type": "ImageUrlButton"},
                              "apps": [{"path": f"Canvas/SideAds/App{i}", "type": "ImageUrlButton"}
                                       for i in range(4)]}}],
              [button("MoreApp", (0, 270), (112, 112), M + "more_button"),
               button("Youtube", (0, 150), (112, 112), M + "youtube_default",
                      extra=[{"type": "ImageUrlButton", "fields": {"image": {"path": "Canvas/SideAds/Youtube",
                                                                              "type": "Image"}}}])] + slots)


def banner_area():
    template = ui("BannerTemplate", [rect((0, 0), (744, 360)), image(M + "banner_default"), {"type": "Button"}],
                  [text("", (700, 60), 30, "#ffffff", (0, -140), "Title")], active=False)
    content = ui("BannerContent", [rect((0, 0), (744, 360))], [template])
    viewport = ui("BannerViewport", [rect((0, 0), (1280, 360)), image(C + "block", "#ffffff00"),
                                     {"type": "ScrollEvent", "fields": {
                                         "scrollBannerHorizontal": {"path": LIST_CONTENT + "BannerArea/LoopBanner",
                                                                    "type": "ScrollRect"}}}], [content])
    loop = ui("LoopBanner", [rect((0, 30), (744, 360)),
                             {"type": "ScrollRect", "fields": {
                                 "content": LIST_CONTENT + "BannerArea/LoopBanner/BannerViewport/BannerContent",
                                 "horizontal": True, "vertical": False, "movementType": "Unrestricted",
                                 "inertia": False}},
                             {"type": "LoopBanner", "fields": {
                                 "targetScroll": {"path": LIST_CONTENT + "BannerArea/LoopBanner", "type": "ScrollRect"},
                                 "scrollEvent": {"path": LIST_CONTENT + "BannerArea/LoopBanner/BannerViewport",
                                                 "type": "ScrollEvent"},
                                 "bannerTemplate": LIST_CONTENT + "BannerArea/LoopBanner/BannerViewport/BannerContent/"
                                                                  "BannerTemplate"}}], [viewport])
    dot = ui("DotTemplate", [rect((0, 0), (24, 24)), image(M + "dot_off"),
                             {"type": "Toggle", "fields": {
                                 "graphic": {"path": LIST_CONTENT + "BannerArea/Dots/DotTemplate/On", "type": "Image"},
                                 "interactable": False}}],
             [ui("On", [rect((0, 0), (24, 24)), image(M + "dot_on", raycast=False)])], active=False)
    dots = ui("Dots", [rect((0, -190), (600, 30)),
                       {"type": "HorizontalLayoutGroup", "fields": {
                           "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": False,
                           "childControlHeight": False, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}},
                       {"type": "DotNavigation", "fields": {
                           "dotTemplate": {"path": LIST_CONTENT + "BannerArea/Dots/DotTemplate", "type": "Toggle"}}}],
              [dot])
    return ui("BannerArea", [rect((0, 0), (1280, 440))], [loop, dots])


def app_list():
    row = ui("AppTemplate", [rect((0, 0), (1100, 160)), image(M + "row_back"), {"type": "Button"}],
             [ui("Icon", [rect((90, 0), (132, 132), (0, 0.5)), image(M + "icon_default", raycast=False)]),
              text("", (800, 80), 36, "#4a2a40", (70, 0), "Name", align="MiddleLeft")], active=False)
    return ui("AppList", [rect((0, 0), (1100, 0)),
                          {"type": "VerticalLayoutGroup", "fields": {
                              "spacing": 16, "childAlignment": "UpperCenter", "childControlWidth": False,
                              "childControlHeight": False, "childForceExpandWidth": False,
                              "childForceExpandHeight": False}},
                          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
                          {"type": "MoreAppList", "fields": {"appTemplate": LIST_CONTENT + "AppList/AppTemplate"}}],
              [row])


def more_app_page():
    footer = ui("Footer", [rect((0, 0), (1100, 120))],
                [text("That's all the apps for now!", (1100, 120), 32, "#b0507a")], active=False)
    content = ui("Content", [rect((0, 0), (1280, 0), (0.5, 1), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "fields": {
                                 "padding": {"left": 0, "right": 0, "top": 20, "bottom": 40}, "spacing": 24,
                                 "childAlignment": "UpperCenter", "childControlWidth": False,
                                 "childControlHeight": False, "childForceExpandWidth": False,
                                 "childForceExpandHeight": False}},
                             {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
                             {"type": "FollowRectTransformSize", "fields": {
                                 "target": PAGE + "RootScroll/Viewport", "followHeight": False}}],
                 [banner_area(), app_list(), footer])
    viewport = ui("Viewport", [stretch(), image(C + "block", "#ffffff00"), {"type": "RectMask2D"}], [content])
    root = ui("RootScroll", [rect((0, -50), (1280, 620)),
                             {"type": "ScrollRect", "fields": {
                                 "content": LIST_CONTENT[:-1], "viewport": PAGE + "RootScroll/Viewport",
                                 "horizontal": False, "vertical": True, "movementType": "Clamped"}}], [viewport])
    header = ui("Header", [rect((0, 310), (1280, 100)), image(M + "header")],
                [text("More Apps", (600, 80), 44, "#ffffff")])
    close = ui("CloseButton", [rect((580, 310), (84, 84)), image(M + "close"),
                               {"type": "CustomUIButton", "fields": {
                                   "scaleTarget": {"path": PAGE + "CloseButton", "type": "Image"}}},
                               {"type": "BackKey"}])
    logo = button("PavixLogo", (-510, 310), (220, 72), M + "logo")
    page = {"type": "MoreAppPage", "fields": {
        "loopBanner": {"path": LIST_CONTENT + "BannerArea/LoopBanner", "type": "LoopBanner"},
        "dotNavigation": {"path": LIST_CONTENT + "BannerArea/Dots", "type": "DotNavigation"},
        "appList": {"path": LIST_CONTENT + "AppList", "type": "MoreAppList"},
        "footer": LIST_CONTENT + "Footer",
        "closeButton": {"path": PAGE + "CloseButton", "type": "CustomUIButton"},
        "pavixLogo": {"path": PAGE + "PavixLogo", "type": "Button"},
        "rootScroll": {"path": PAGE + "RootScroll", "type": "ScrollRect"}}}
    return ui("MoreAppPage", [stretch(), image(M + "page_back"), page], [root, header, close, logo], active=False)


def home_scene():
    director = {"name": "HomeScene", "components": [
        {"type": "HomeScene", "fields": {
            "bg": {"path": "Background", "type": "SpriteRenderer"},
            "bgSpine": {"path": "BackgroundSpine", "type": "SkeletonAnimation"},
            "playImage": {"path": "Canvas/PlayButton", "type": "Image"},
            "playButton": {"path": "Canvas/PlayButton", "type": "Button"},
            "settingButton": {"path": "Canvas/SettingButton", "type": "Button"},
            "backButton": {"path": "Canvas/BackButton", "type": "CustomUIButton"},
            "sideAds": {"path": "Canvas/SideAds", "type": "SideAds"},
            "hiddenBlock": "Canvas/HiddenBlock",
            "nextSceneName": "4.QV_Intro"}},
        {"type": "Tavoli.Quilvara.Scripts.Home.Home", "fields": {
            "title": {"path": "Canvas/Title", "type": "Image"},
            "soundSourceData": "Sound/Sheets/Home"}}]}
    canvas = {"name": "Canvas", "layer": 5,
              "components": [{"type": "RectTransform"},
                             {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera",
                                                           "worldCamera": "Main Camera", "planeDistance": 50,
                                                           "sortingOrder": 10}},
                             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                                 "referenceResolution": [1280, 720],
                                                                 "matchWidthOrHeight": 1}}],
              "children": [
                  ui("Title", [rect((150, 150), (620, 210)), image(C + "home_title", raycast=False)]),
                  button("PlayButton", (150, -170), (360, 150), None, on_click=[
                      {"target": "HomeScene", "type": "Tavoli.Quilvara.Scripts.Home.Home",
                       "method": "PlayButtonSound"}]),
                  button("SettingButton", (-70, -70), (96, 96), C + "button_setting", anchor=(1, 1)),
                  ui("BackButton", [rect((0, 0), (10, 10), (0, 0)), image(C + "block", "#ffffff00", raycast=False),
                                    {"type": "CustomUIButton", "fields": {
                                        "scaleTarget": {"path": "Canvas/BackButton", "type": "Image"}}},
                                    {"type": "BackKey"}]),
                  side_ads(),
                  ui("HiddenBlock", [stretch(), image(C + "block", "#ffffff00")], active=False),
                  more_app_page()]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6, "backgroundColor": "#ffd6ea"}}]},
        director,
        {"name": "Background", "components": [{"type": "SpriteRenderer", "fields": {
            "drawMode": "Sliced", "sortingOrder": 0}}]},
        {"name": "BackgroundSpine", "components": [{"type": "SkeletonAnimation", "fields": {
            "AnimationName": "idle", "loop": True, "sortingOrder": 1}}]},
        canvas,
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    write(os.path.join(SCENES, "3.Home.json"), {"objects": objects})


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--skelgen", help="the skelgen binary; writes the skeleton data too")
    args = ap.parse_args()
    sprites()
    skeleton()
    sound()
    home_scene()
    if args.skelgen:
        subprocess.run([args.skelgen, DESC, RES], check=True)
