#!/usr/bin/env python3
"""Writes the ad test screen (assets/scenes/AdTest.json), loaded by the name "AdTest".

Two columns of buttons on the Adtesting handlers: the ad sequences of the
mediation on the left, the Audience Network manager on the right. The scene
carries its own ad managers and SDK outcomes, so it also works loaded on its
own; after the start scene its copies give way to the persistent ones.
Run from anywhere: python3 tools/scenegen/adtest.py
"""
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from ads import ad_objects, ads_section
from menus import GOLD, background, button, canvas, handlers, label, obj, rect, scene, ui_sound, write

BUILD_INDEX = 7  # after the seven scenes of the game; reached by name

MEDIATION = [
    ("Sequence0", "Sequence 0 · level start", "showAdmobInit"),
    ("Sequence1", "Sequence 1 · pause", "showorvaneInit"),
    ("Sequence2", "Sequence 2 · failure", "showorvaneReward"),
    ("Sequence3", "Sequence 3 · completion", "showchartboostInit"),
    ("Sequence4", "Sequence 4 · rewarded video", "showchartboostreward"),
]
AUDIENCE = [
    ("Interstitial", "Interstitial", "showFacebookInterstitial"),
    ("Rewarded", "Rewarded video", "showFacebookRewarded"),
    ("ShowBanner", "Show banner", "showFacebookBanner"),
    ("HideBanner", "Hide banner", "hideFacebookBanner"),
]


def column(name, x, title, rows, on):
    # Five rows end clear of the AdMob banner along the bottom edge.
    buttons = [button(bname, rect((0.5, 1), (0, -70 - 90 * i), (480, 76), pivot=(0.5, 1)), on(method), caption,
                      label_size=30)
               for i, (bname, caption, method) in enumerate(rows)]
    return obj(name, [rect((0.5, 1), (x, -110), (520, 520), pivot=(0.5, 1))], [
        label("Title", rect((0.5, 1), (0, 0), (520, 60), pivot=(0.5, 1)), title, 36, color=GOLD),
        *buttons,
    ])


def ad_test():
    on = handlers("/AdTest", "Adtesting")
    ui = canvas([
        background(),
        label("Title", rect((0.5, 1), (0, -24), (900, 80), pivot=(0.5, 1)), "AD TEST", 56, color=GOLD),
        column("Mediation", -300, "Ad mediation", MEDIATION, on),
        column("Audience", 300, "Audience Network", AUDIENCE, on),
    ])
    out = scene("AdTest", BUILD_INDEX, [*ad_objects(), obj("AdTest", [{"type": "Adtesting"}]), ui_sound(), ui])
    out["sections"] = {"ads": ads_section()}
    return out


if __name__ == "__main__":
    write(ad_test())
