#!/usr/bin/env python3
"""Writes the start scene (assets/scenes/Start.json, build index 0).

In order: the ad objects (AdManager and the two Audience Network managers,
from ads.py, with the scene section their SDKs read), the
spinReward timers, the menu music, then a loading screen whose
LoadLevel moves on to the main menu. The persistent objects come first so
that they exist before anything reads the profile.
Run from anywhere: python3 tools/scenegen/start.py
"""
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from ads import ad_objects, ads_section
from menus import DARK, GOLD, canvas, label, obj, picture, rect, scene, write

LOADING_SECONDS = 2


def menu_music():
    # BackGroundMusic first: a later copy removes itself before its music starts.
    return obj("MenuMusic", [{"type": "BackGroundMusic"},
                             {"type": "AudioSource", "fields": {"clip": "menu_music", "loop": True,
                                                                "playOnAwake": True}}])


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
    persistent = [*ad_objects(), obj("spinReward", [{"type": "spinReward"}]), menu_music()]
    out = scene("Start", 0, [*persistent, loading_screen()])
    out["sections"] = {"ads": ads_section()}
    return out


if __name__ == "__main__":
    write(start())
