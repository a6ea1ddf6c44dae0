"""Pieces the mini-game content scripts share: writing a file under assets/, and
a scene's sound sheet with the placeholder tone clips its keys play."""
import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
RES = os.path.join(ASSETS, "Resources")
FOLDER = {"Bgm": "BGM", "Narration": "Narration", "Effect": "Effect"}


def write(path, data, compact=False):
    path = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=None if compact else 1)
        f.write("\n")


def sound_sheet(scene, category, sounds):
    """Writes Sound/Sheets/<scene>.json. sounds: key -> (kind, file name, notes);
    notes, a list of (frequency, seconds), also write the clip as a tone of that
    length (None: the clip is another script's)."""
    rows = []
    for key, (kind, file_name, notes) in sounds.items():
        if notes is not None:
            write("Resources/Sound/%s/%s.clip.json" % (FOLDER[kind], file_name),
                  {"kind": "tone", "length": round(sum(n[1] for n in notes), 3), "volume": 0.25,
                   "notes": [{"frequency": f, "length": l} for f, l in notes]}, compact=True)
        rows.append({"category1": category, "category2": "", "type": kind, "localize": False,
                     "file_name": file_name, "ext": "wav", "delay": 0.0, "loop": kind == "Bgm", "interval": 0.0,
                     "volume": 1.0, "overlap": -1, "key": key})
    path = os.path.join(RES, "Sound", "Sheets", scene + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas": [\n' + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n")
