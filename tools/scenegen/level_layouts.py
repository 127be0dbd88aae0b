"""Each level's own ground: its theme's colours and the set pieces placed on it, called by level.py.

The player's side is the same in every level (hide points at z 0, the vehicle at z -2, looking along +z); the
fight happens at z 13 to 38 between x -16 and 16, where each level puts its cover; buildings and larger pieces
stand behind it (z 40 to 60) and the flanks (|x| over 19) are dressed by the theme. The lanes the armed
vehicles drive in on (from x +-14, z 44 to x +-8.4, z 26) and the reinforcements' runs are kept clear; the
generator checks both.

A row of LAYOUTS is: title, theme, the pieces as (kind, x, z, turn, options), and the civilians as
(x, z, facing).
"""
import random

from level_pieces import PIECES

# Colours per theme, before the sky's light.
BASE = {"concrete": [0.62, 0.62, 0.6], "metal": [0.5, 0.52, 0.55], "trim": [0.85, 0.82, 0.75],
        "window": [0.16, 0.2, 0.26], "rock": [0.5, 0.48, 0.45], "trunk": [0.38, 0.26, 0.16],
        "canvas": [0.45, 0.47, 0.3], "straw": [0.85, 0.72, 0.38], "light": [1, 0.92, 0.6],
        "water": [0.12, 0.3, 0.42], "road": [0.22, 0.22, 0.24], "snow": [0.93, 0.95, 0.98]}

PALETTES = {
    "desert": dict(BASE, ground=[0.78, 0.67, 0.46], wall=[0.72, 0.6, 0.42], building=[0.84, 0.74, 0.56],
                   roof=[0.7, 0.58, 0.4], crate=[0.55, 0.4, 0.22], barrel=[0.7, 0.25, 0.15],
                   accent=[0.55, 0.35, 0.2], foliage=[0.36, 0.5, 0.2], rock=[0.66, 0.52, 0.38],
                   canvas=[0.72, 0.64, 0.46], snow=None),
    "forest": dict(BASE, ground=[0.3, 0.46, 0.22], wall=[0.45, 0.42, 0.36], building=[0.52, 0.4, 0.28],
                   roof=[0.3, 0.22, 0.16], crate=[0.42, 0.34, 0.2], barrel=[0.22, 0.35, 0.22],
                   accent=[0.3, 0.36, 0.22], foliage=[0.16, 0.38, 0.14], canvas=[0.36, 0.42, 0.26], snow=None),
    "snow": dict(BASE, ground=[0.9, 0.92, 0.95], wall=[0.55, 0.6, 0.66], building=[0.46, 0.5, 0.56],
                 roof=[0.92, 0.94, 0.97], crate=[0.36, 0.3, 0.24], barrel=[0.75, 0.6, 0.1],
                 accent=[0.55, 0.18, 0.15], foliage=[0.12, 0.3, 0.2], canvas=[0.8, 0.82, 0.8],
                 rock=[0.45, 0.47, 0.5]),
    "city": dict(BASE, ground=[0.42, 0.42, 0.44], wall=[0.6, 0.58, 0.55], building=[0.62, 0.5, 0.42],
                 roof=[0.35, 0.3, 0.3], crate=[0.3, 0.42, 0.3], barrel=[0.55, 0.12, 0.12],
                 accent=[0.2, 0.35, 0.6], foliage=[0.22, 0.4, 0.2], snow=None),
    "harbour": dict(BASE, ground=[0.5, 0.5, 0.48], wall=[0.55, 0.55, 0.52], building=[0.66, 0.64, 0.6],
                    roof=[0.45, 0.2, 0.18], crate=[0.5, 0.38, 0.22], barrel=[0.2, 0.4, 0.6],
                    accent=[0.7, 0.3, 0.12], foliage=[0.25, 0.4, 0.22], snow=None),
    "industrial": dict(BASE, ground=[0.45, 0.43, 0.38], wall=[0.5, 0.48, 0.44], building=[0.56, 0.56, 0.58],
                       roof=[0.4, 0.42, 0.45], crate=[0.45, 0.36, 0.22], barrel=[0.8, 0.55, 0.1],
                       accent=[0.75, 0.55, 0.12], foliage=[0.3, 0.38, 0.22], snow=None),
    "ruins": dict(BASE, ground=[0.58, 0.54, 0.46], wall=[0.66, 0.6, 0.52], building=[0.7, 0.64, 0.55],
                  roof=[0.48, 0.36, 0.28], crate=[0.5, 0.38, 0.24], barrel=[0.45, 0.3, 0.2],
                  accent=[0.4, 0.3, 0.25], foliage=[0.35, 0.42, 0.22], snow=None),
    "farm": dict(BASE, ground=[0.5, 0.55, 0.28], wall=[0.6, 0.5, 0.38], building=[0.66, 0.24, 0.18],
                 roof=[0.32, 0.3, 0.3], crate=[0.5, 0.38, 0.22], barrel=[0.3, 0.4, 0.25],
                 accent=[0.35, 0.45, 0.6], foliage=[0.25, 0.45, 0.18], snow=None),
    "jungle": dict(BASE, ground=[0.26, 0.38, 0.18], wall=[0.4, 0.38, 0.3], building=[0.55, 0.42, 0.26],
                   roof=[0.5, 0.42, 0.22], crate=[0.4, 0.32, 0.18], barrel=[0.3, 0.3, 0.2],
                   accent=[0.32, 0.4, 0.25], foliage=[0.12, 0.42, 0.12], canvas=[0.3, 0.38, 0.22], snow=None),
}

# What stands on each theme's flanks and far back, drawn at random per level.
DRESSING = {"desert": ["palm", "rock", "bush"], "forest": ["tree", "pine", "rock", "bush"],
            "snow": ["pine", "rock", "drift"], "city": ["lamp", "tree", "car"], "harbour": ["lamp", "container"],
            "industrial": ["lamp", "barrels", "container"], "ruins": ["rock", "tree", "crater"],
            "farm": ["tree", "bale", "bush"], "jungle": ["palm", "tree", "bush", "rock"]}


def P(kind, x, z, turn=0, **options):
    return (kind, x, z, turn, options)


# Combat cover first, then what stands behind it.
LAYOUTS = {
    1: ("Desert village", "desert", [
        P("sandbags", -9, 18), P("crates", 5, 21), P("barrels", -3, 26), P("low_wall", 11, 30, length=3.5),
        P("car", -12, 31, 15), P("sandbags", 2, 33, length=3),
        P("house", -16, 46, roof="flat"), P("house", -4, 48, w=8, roof="flat", storeys=2), P("house", 20, 47, -10, roof="flat"),
        P("palm", -7, 41), P("palm", 9, 40), P("fence", 4, 42, length=6)], [(-13, 42, 150), (-10, 43, 200)]),
    2: ("Forest camp", "forest", [
        P("tent", -10, 22), P("crate_stack", 4, 19), P("rock", -3, 28, size=1.8), P("sandbags", 10, 25),
        P("tent", 3, 34, 90, w=4.5, d=6), P("barrels", -12, 33), P("tree", 14, 33), P("tree", -6, 37),
        P("watchtower", -18, 38), P("house", -9, 50, w=6, d=5, h=2.8), P("pine", 19, 42), P("pine", -2, 45), P("pine", 8, 47), P("pine", -12, 48),
        P("fence", 0, 41, length=10)], []),
    3: ("Harbour at night", "harbour", [
        P("container", -10, 20, 90), P("crates", 4, 18), P("container", 2, 28), P("barrels", -4, 34),
        P("container", 13, 34, 80, colour=[0.2, 0.35, 0.55]), P("jersey_barriers", -12, 30, count=2),
        P("house", -16, 46, w=10, d=7, h=4, roof="flat"), P("container", 2, 44), P("container", 2, 44, y=2.6,
                                                                                     colour=[0.25, 0.5, 0.3]),
        P("crane", 16, 50), P("water", 0, 66), P("boat", -8, 64), P("lamp", -6, 40), P("lamp", 10, 40)],
        [(-14, 41, 160)]),
    4: ("Snow base", "snow", [
        P("sandbags", -8, 17), P("bunker", 5, 24), P("jersey_barriers", -3, 30, count=2), P("crate_stack", 11, 31),
        P("sandbags", -12, 27, 20), P("barrels", 0, 36),
        P("hangar", -12, 50), P("house", 10, 48, w=8, d=6), P("watchtower", 18, 38), P("pine", -20, 40),
        P("pine", 22, 44), P("drift", -4, 42), P("drift", 6, 40, size=4)], []),
    5: ("City block", "city", [
        P("car", -8, 18, 10), P("jersey_barriers", 5, 20), P("crates", -2, 27), P("car", 10, 30, -15),
        P("low_wall", -11, 32, length=3.4), P("barrels", 2, 35), P("road", 0, 24, length=70, width=8),
        P("house", -16, 48, w=9, d=8, roof="flat", storeys=3), P("house", -4, 49, w=7, d=8, roof="flat", storeys=2),
        P("house", 7, 48, w=8, d=8, roof="flat", storeys=3), P("house", 19, 47, w=7, d=8, roof="flat", storeys=2),
        P("lamp", -6, 38), P("lamp", 6, 38), P("tree", -20, 36), P("tree", 21, 34)],
        [(12, 42, 200), (-9, 42, 170)]),
    6: ("Industrial yard", "industrial", [
        P("container", -9, 19, 0), P("crate_stack", 5, 18), P("barrels", -2, 26), P("container", 10, 27, 90),
        P("jersey_barriers", -12, 31, count=2), P("barrels", 3, 34), P("pipe_rack", 0, 40, length=14),
        P("fuel_tank", -16, 48), P("fuel_tank", -9, 50, radius=1.8, height=4), P("hangar", 9, 51, w=16),
        P("lamp", -5, 36), P("lamp", 13, 38)], []),
    7: ("Ruins", "ruins", [
        P("ruin_wall", -9, 20, length=5, height=1.6), P("rock", 4, 19), P("ruin_wall", 6, 28, 90, length=4,
                                                                            height=1.3),
        P("crater", -2, 24), P("ruin_wall", -12, 33, 20, length=4, height=1.4), P("crates", 1, 32),
        P("ruin_wall", -14, 46, length=8, height=4), P("ruin_wall", -2, 50, length=10, height=5),
        P("ruin_wall", 12, 46, -15, length=7, height=3.5), P("house", 22, 52, -20, w=6), P("tree", -6, 40),
        P("tree", 16, 38), P("crater", 10, 21, size=4)], []),
    8: ("Border checkpoint", "desert", [
        P("road", 0, 30, 90, length=70, width=8), P("booth", -5, 20), P("jersey_barriers", 5, 22, count=2),
        P("truck", -12, 28, 90), P("sandbags", 4, 31), P("car", -2, 35, 80), P("sandbags", 12, 33, 20),
        P("watchtower", -18, 40), P("house", 14, 47, roof="flat"), P("house", -12, 49, w=9, roof="flat"),
        P("fence", 22, 30, 90, length=20), P("fence", -22, 30, 90, length=20), P("lamp", 5, 40)], []),
    9: ("Oasis outpost", "desert", [
        P("sandbags", -7, 17), P("palm", 4, 20), P("tent", -12, 26), P("crates", 7, 24), P("rock", -1, 30),
        P("sandbags", 12, 33, -15), P("barrels", -5, 36), P("water", 0, 45, w=16, d=4), P("palm", -10, 42),
        P("palm", 9, 43), P("house", -16, 52, roof="flat"), P("house", 14, 53, roof="flat", storeys=2),
        P("tent", 0, 52, 90, w=5, d=7)], [(6, 40, 190)]),
    10: ("Quarry road", "ruins", [
        P("rock", -9, 19, size=2), P("truck", 4, 20, 10), P("rock", -2, 27, size=1.5), P("rock", 12, 29, size=2.2),
        P("crate_stack", -12, 32), P("barrels", 3, 35), P("rock", -20, 44, size=5), P("rock", -10, 52, size=7),
        P("rock", 4, 54, size=6), P("rock", 18, 50, size=5), P("house", 22, 42, -30, w=6, d=5, roof="flat"),
        P("bunker", -4, 44)], []),
    11: ("Farm", "farm", [
        P("bale", -8, 18), P("bale", 6, 20, 20), P("fence", -1, 23, length=10), P("car", -12, 28, 30),
        P("crates", 2, 30), P("bale", 11, 33), P("barrels", -5, 35),
        P("house", -14, 48, w=10, d=8, h=4), P("house", 8, 50, w=7, d=6), P("tree", -2, 43), P("tree", 18, 42),
        P("fence", 20, 34, 90, length=14), P("tree", -22, 38)], [(-8, 43, 170), (13, 44, 200)]),
    12: ("Airfield", "industrial", [
        P("jersey_barriers", -8, 18, count=2), P("crate_stack", 5, 21), P("barrels", -2, 27),
        P("sandbags", 11, 29, -10), P("truck", -11, 32, 80), P("container", 3, 35, colour=[0.3, 0.38, 0.3]),
        P("road", 0, 43, length=70, width=10), P("hangar", -12, 55, w=16, d=12), P("hangar", 10, 56, w=14, d=12),
        P("watchtower", 19, 40), P("lamp", -4, 40), P("lamp", 8, 40), P("fuel_tank", -22, 44, radius=1.6,
                                                                         height=3.5)], []),
    13: ("Desert highway", "desert", [
        P("road", 0, 30, 90, length=70, width=9), P("car", -6, 19, 80), P("truck", 6, 24, 100),
        P("jersey_barriers", -10, 28, 90, count=2), P("car", 3, 34, 70), P("rock", 12, 36), P("crates", -5, 38),
        P("house", -15, 48, roof="flat"), P("booth", 12, 44), P("rock", 20, 50, size=4), P("palm", -20, 40),
        P("palm", -8, 50)], []),
    14: ("Jungle river camp", "jungle", [
        P("tent", -10, 20, 10), P("crates", 5, 19), P("rock", -2, 26), P("sandbags", 10, 28, -20),
        P("tent", -4, 34, 90), P("barrels", 12, 36), P("water", 0, 46, w=70, d=5), P("palm", -14, 40),
        P("palm", 14, 41), P("tree", 3, 42), P("house", -10, 54, w=6, d=5, h=3), P("house", 12, 55, w=6, d=5),
        P("tree", -20, 30), P("tree", 22, 28)], [(8, 52, 180)]),
    15: ("Rail yard", "industrial", [
        P("rails", 0, 24, length=70), P("wagon", -8, 24, colour=[0.45, 0.25, 0.2]), P("crates", 6, 18),
        P("barrels", 10, 30), P("rails", 0, 40, length=70), P("wagon", 4, 40, colour=[0.3, 0.3, 0.45]),
        P("wagon", -21, 40, colour=[0.4, 0.35, 0.2]), P("jersey_barriers", -3, 32, count=2),
        P("house", -14, 52, w=12, d=7, h=4, roof="flat"), P("fuel_tank", 14, 52), P("lamp", 0, 36),
        P("sandbags", -13, 17)], []),
    16: ("Snow village", "snow", [
        P("sandbags", -9, 18), P("crates", 4, 20), P("car", -2, 28, 20), P("low_wall", 10, 27, length=3),
        P("sandbags", -12, 34), P("barrels", 6, 36), P("house", -16, 46), P("house", -5, 49, w=6, d=6),
        P("house", 8, 47, w=7), P("house", 19, 46, -20, w=6), P("pine", 0, 42), P("pine", 14, 40),
        P("drift", -8, 40), P("watchtower", -22, 38)], [(-10, 42, 170), (3, 43, 200)]),
    17: ("Refinery", "industrial", [
        P("jersey_barriers", -8, 17, count=2), P("barrels", 5, 20), P("container", -10, 27, 90),
        P("crate_stack", 3, 27), P("barrels", 11, 33), P("sandbags", -3, 35), P("pipe_rack", 0, 42, length=20),
        P("fuel_tank", -14, 50, radius=3, height=7), P("fuel_tank", -4, 52, radius=2.5, height=6),
        P("fuel_tank", 8, 51, radius=3, height=7), P("fuel_tank", 18, 48, radius=2, height=5),
        P("house", 20, 58, w=8, d=6, roof="flat"), P("lamp", 12, 38),
        P("lamp", -12, 38)], []),
    18: ("Old town market", "ruins", [
        P("stall", -8, 19), P("stall", 6, 20, -10), P("crates", -2, 27), P("ruin_wall", 11, 29, 90, length=4,
                                                                             height=1.4),
        P("car", -11, 32, 25), P("stall", 2, 35), P("house", -16, 47, w=8, roof="flat", storeys=2),
        P("house", -5, 49, w=7, roof="flat"), P("ruin_wall", 6, 46, length=6, height=3.5),
        P("house", 18, 48, -10, w=8, roof="flat", storeys=2), P("palm", 0, 42), P("lamp", -5, 38)],
        [(-6, 41, 160), (4, 42, 210), (14, 42, 190)]),
    19: ("Container terminal", "harbour", [
        P("container", -9, 19, 90, colour=[0.6, 0.2, 0.15]), P("crates", 4, 18),
        P("container", 6, 27, 0, colour=[0.2, 0.4, 0.6]), P("barrels", -4, 28),
        P("container", -12, 34, 0, colour=[0.3, 0.5, 0.3]), P("jersey_barriers", 3, 36, count=2),
        P("container", -16, 46), P("container", -16, 46, y=2.6, colour=[0.7, 0.6, 0.15]),
        P("container", -4, 46, colour=[0.2, 0.4, 0.6]), P("container", 8, 46, colour=[0.6, 0.2, 0.15]),
        P("container", 8, 46, y=2.6), P("crane", -4, 54), P("crane", 14, 54), P("water", 0, 68),
        P("boat", 10, 66, 5)], []),
    20: ("Fortress", "snow", [
        P("sandbags", -9, 17), P("bunker", 4, 20), P("jersey_barriers", -4, 27, count=2),
        P("sandbags", 10, 28, -15), P("crate_stack", -12, 30), P("sandbags", 2, 34, length=3),
        P("bunker", -6, 40), P("watchtower", -18, 42), P("watchtower", 18, 42),
        P("ruin_wall", -11, 52, length=14, height=5), P("ruin_wall", 11, 52, length=14, height=5),
        P("hangar", 0, 60, w=16), P("pine", -24, 36), P("pine", 24, 34)], []),
}


def layout(number):
    return LAYOUTS[number]


def title(number):
    return LAYOUTS[number][0]


def palette(number):
    return PALETTES[LAYOUTS[number][1]]


def civilian_spots(number):
    return LAYOUTS[number][3]


def set_pieces(number, pal):
    out = []
    for i, (kind, x, z, turn, options) in enumerate(LAYOUTS[number][2]):
        out += PIECES[kind]("{}{}".format(kind.title().replace("_", ""), i), x, z, turn, pal, **options)
    return out


def dressing(number, pal):
    """The flanks and the far back, drawn from the theme's kinds."""
    rng = random.Random(3000 + number)
    kinds = DRESSING[LAYOUTS[number][1]]
    spots = [(side * rng.uniform(21, 32), rng.uniform(8, 62)) for side in (-1, 1) for _ in range(5)]
    spots += [(rng.uniform(-30, 30), rng.uniform(62, 72)) for _ in range(4)]
    out = []
    for i, (x, z) in enumerate(spots):
        kind = kinds[i % len(kinds)]
        out += PIECES[kind]("Dressing{}".format(i), round(x, 2), round(z, 2), rng.choice((0, 30, 60, 90)), pal)
    return out
