#!/usr/bin/env python3
"""Writes the start scene (assets/scenes/Start.json, build index 0).

In order: the ad objects (AdManager and the two Audience Network managers,
with the scene sections their SDKs read, taken from
assets/ads_start_objects.json when the ads engineer has written it), the
spinReward timers, the menu music, then a loading screen whose
LoadLevel moves on to the main menu. The persistent objects come first so
that they exist before anything reads the profile.
Run from anywhere: python3 tools/scenegen/start.py
"""
import json
import pathlib
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from menus import DARK, GOLD, canvas, label, obj, picture, rect, scene, write

ADS_OBJECTS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "ads_start_objects.json"
LOADING_SECONDS = 2


def menu_music():
    # BackGroundMusic first: a later copy removes itself before its music starts.
    return obj("MenuMusic", [{"type": "BackGroundMusic"},
                             {"type": "AudioSource", "fields": {"clip": "menu_music", "loop": True,
                                                                "playOnAwake": True}}])


def ads_part():
    """The ad objects and the scene sections their SDKs read: {"objects": [...], "sections": {...}}."""
    if not ADS_OBJECTS.exists():
        print("note: {} is missing; the start scene has no ad objects yet".format(ADS_OBJECTS))
        return [], {}
    part = json.loads(ADS_OBJECTS.read_text())
    if isinstance(part, list):
        part = {"objects": part}
    if not isinstance(part, dict) or not isinstance(part.get("objects"), list):
        raise SystemExit("{}: expected {{\"objects\": [...], \"sections\": {{...}}}}".format(ADS_OBJECTS))
    return part["objects"], part.get("sections", {})


def loading_screen():
    bar = obj("Progress", [rect((0.5, 0), (0, 120), (640, 36)), {"type": "Image", "fields": {"sprite": "bar_back"}}], [
        picture("Fill", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), "bar_fill", fillMethod="horizontal", fillAmount=0),
    ])
    loader = {"type": "LoadLevel", "fields": {"LoadlevelTimer": LOADING_SECONDS,
                                               "progressBar": "/Canvas/Progress/Fill"}}
    ui = canvas([
        picture("Background", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), "white", color=DARK),
        picture("Logo", rect((0.5, 0.5), (0, 80), (560, 200)), "logo", preserveAspect=True),
        label("Loading", rect((0.5, 0), (0, 170), (640, 60)), "LOADING...", 40, color=GOLD),
        bar,
    ])
    ui["components"].append(loader)
    return ui


def start():
    ads, sections = ads_part()
    persistent = [*ads, obj("spinReward", [{"type": "spinReward"}]), menu_music()]
    out = scene("Start", 0, [*persistent, loading_screen()])
    if sections:
        out["sections"] = sections
    return out


if __name__ == "__main__":
    write(start())
