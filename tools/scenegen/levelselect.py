#!/usr/bin/env python3
"""Writes the level select scene (assets/scenes/LevelSelect.json) from the
level table (assets/levels.json).

Each level button sets its level's parameters through the Level_Selection
setters, then calls LevelSelection with its number. Two pages of ten, five
to a row; paging buttons along the bottom, back top-left.
Run from anywhere: python3 tools/scenegen/levelselect.py
"""
import json
import pathlib
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from menus import GOLD, background, button, call, canvas, label, obj, picture, rect, scene, text, ui_sound, write
from start import menu_music

LEVELS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "levels.json"
PER_PAGE = 10
PER_ROW = 5
SCREEN = "/LevelSelect"


def on(method, argument=None):
    return call(SCREEN, "Level_Selection", method, argument)


def load_levels():
    levels = json.loads(LEVELS.read_text())["levels"]
    if len(levels) != 2 * PER_PAGE:
        raise SystemExit("{}: expected {} levels, found {}".format(LEVELS, 2 * PER_PAGE, len(levels)))
    return levels


def parameter_calls(number, level):
    # The order the screen expects: every parameter first, then the level number, which loads the briefing.
    return [
        on("ModeSelection", int(level["mode"])),
        on("CurrentDifficlulty", float(level["difficulty"])),
        on("SkyboxSelection", int(level["sky"])),
        on("totalNumberOfEnemies", int(level["enemies"])),
        on("SetLeveltime", float(level["time"])),
        on("EnemyVehicle", bool(level.get("vehicles", 0))),
        on("DroneVehicle", bool(level.get("drones", 0))),
        on("LevelSelection", number),
    ]


def also_calls(node, calls):
    """Appends calls to the onClick list of a button made by menus.button."""
    for component in node["components"]:
        if component["type"] == "Button":
            component["fields"]["onClick"] += calls
    return node


def level_button(number, level, slot):
    x = -440 + 220 * (slot % PER_ROW)
    y = 95 if slot < PER_ROW else -125
    stars = [picture("Star{}".format(s + 1), rect((0.5, 0), (-50 + 50 * s, 14), (44, 44)), "star_empty",
                     preserveAspect=True) for s in range(3)]
    first_call, *more_calls = parameter_calls(number, level)
    # Children by index: 0 label, 1-3 stars, 4 lock. Locked until the screen opens it.
    node = button("Level{}".format(number), rect((0.5, 0.5), (x, y), (180, 180)), first_call,
                  sprite="panel", interactable=False, children=[
                      obj("Label", [rect((0.5, 1), (0, -16), (170, 96)), text(str(number), 64)]),
                      *stars,
                      picture("Lock", rect((0.5, 0.5), (0, 0), (96, 96)), "lock", active=False, preserveAspect=True),
                  ])
    return also_calls(node, more_calls)


def page(index, levels):
    first = index * PER_PAGE
    buttons = [level_button(first + slot + 1, level, slot) for slot, level in enumerate(levels[first:first + PER_PAGE])]
    return obj("Page{}".format(index + 1), [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], buttons, active=index == 0)


def level_select():
    levels = load_levels()
    ui = canvas([
        background(),
        button("Back", rect((0, 1), (20, -12), (72, 72)), on("Buttons", "back"), sprite="button_back"),
        label("Title", rect((0.5, 1), (0, -16), (640, 72), pivot=(0.5, 1)), "SELECT MISSION", 48, color=GOLD),
        page(0, levels),
        page(1, levels),
        # Page 1 shows first, so its own paging button starts pressed (see SelectedButton).
        button("Previous", rect((0, 0), (60, 24), (240, 96)), on("Buttons", "LevelPrevious"), "\u25c0 1-10",
               label_size=38, interactable=False),
        button("Next", rect((1, 0), (-60, 24), (240, 96)), on("Buttons", "LevelNext"), "11-20 \u25b6", label_size=38),
    ])
    fields = {
        "LevelsPanels": ["/Canvas/Page1", "/Canvas/Page2"],
        "LevelStarSprite": ["star_empty", "star_full"],
        "SelectedButton": "/Canvas/Previous",
    }
    return scene("LevelSelect", 2, [obj("LevelSelect", [{"type": "Level_Selection", "fields": fields}]),
                                   menu_music(), ui_sound(), ui])


if __name__ == "__main__":
    write(level_select())
