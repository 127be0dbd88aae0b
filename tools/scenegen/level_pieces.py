"""The set pieces a level is built from, called by level_layouts.py and level_player.py.

Every builder is piece(name, x, z, turn, pal, **options) and returns a list of top-level scene objects. An
object that stops bullets carries one box collider on itself (tag "obstacle", or "Container" for metal that
rings), so the generator's sight-line test (level_enemies.blockers) sees the same box the physics does; its
looks hang below it as children without colliders. `turn` is the yaw in degrees, `pal` the level's colours
(level_layouts.PALETTES), already lit by the level's sky.
"""
import math

from level import box_collider, look, node, renderer, solid

DARK = [0.08, 0.08, 0.09]
TYRE = [0.08, 0.08, 0.08]


def mix(rgb, other, t):
    return [round(a + (b - a) * t, 3) for a, b in zip(rgb, other)]


def scaled(rgb, k):
    return [round(min(1, c * k), 3) for c in rgb]


def blocking(name, x, z, turn, size, centre_y, children, tag="obstacle", y=0):
    """A piece whose single box collider (`size`, centred `centre_y` up) stops shots; `children` are its looks."""
    return node(name, (x, y, z), [box_collider(size, (0, centre_y, 0))], children, tag=tag,
                rotation=(0, turn, 0) if turn else None)


# ---- cover ----

def low_wall(name, x, z, turn, pal, length=2.6, height=1.15):
    return [solid(name, "box", (length, height, 0.6), pal["wall"], (x, height / 2, z), "obstacle",
                  rotation=(0, turn, 0) if turn else None)]


def sandbags(name, x, z, turn, pal, length=2.4, height=1.2):
    # Staggered rows of bags, one fewer each row up; the wall they make is one collider.
    bag = [round(c * 0.55 + 0.3, 3) for c in pal["ground"]]
    rows = max(3, round(height / 0.4))
    rise = height / rows
    bags = []
    for row in range(rows):
        count = 4 - row % 2
        step = length / 4
        for i in range(count):
            bx = (i - (count - 1) / 2) * step
            bags.append(node("Bag{}{}".format(row, i), (round(bx, 3), round(rise * (row + 0.55), 3), 0),
                             [renderer("capsule", (rise * 1.05, step * 1.15, 0.5), scaled(bag, 1 - 0.04 * row))],
                             rotation=(0, 0, 90)))
    return [blocking(name, x, z, turn, (length, height, 0.5), height / 2, bags)]


def crates(name, x, z, turn, pal, height=1.2):
    big, small = height, height * 0.85
    return [solid(name + "A", "box", (1.2, big, 1.2), pal["crate"], (x - 0.65, big / 2, z), "Container",
                  rotation=(0, turn, 0) if turn else None),
            solid(name + "B", "box", (1.0, small, 1.0), pal["crate"], (x + 0.5, small / 2, z + 0.1), "Container",
                  rotation=(0, turn + 12, 0))]


def crate_stack(name, x, z, turn, pal):
    # Three crates, two down and one on top: tall enough to stand behind, low enough at the side to shoot past.
    dark = scaled(pal["crate"], 0.85)
    return [blocking(name, x, z, turn, (2.4, 1.2, 1.2), 0.6, [
        look("Crate0", "box", (1.15, 1.15, 1.15), pal["crate"], (-0.6, 0.575, 0)),
        look("Crate1", "box", (1.15, 1.15, 1.15), dark, (0.6, 0.575, 0), rotation=(0, 6, 0)),
        look("Crate2", "box", (1.0, 1.0, 1.0), pal["crate"], (-0.4, 1.65, 0.05), rotation=(0, -10, 0)),
    ], tag="Container")]


def barrels(name, x, z, turn, pal, height=1.15):
    return [solid("{}{}".format(name, i), "cylinder", (0.7, height, 0.7), pal["barrel"], (x + dx, height / 2, z + dz),
                  "obstacle") for i, (dx, dz) in enumerate([(-0.75, 0), (0, 0.1), (0.75, 0)])]


def car(name, x, z, turn, pal, height=1.1):
    # A wrecked car: the body (and, for a taller cover, the cabin over it) stops bullets.
    body = scaled(pal["barrel"], 0.8)
    return [blocking(name, x, z + 0.3, turn, (4.0, height, 1.8), height / 2, [
        look("Body", "box", (4.0, 0.8, 1.8), body, (0, 0.6, 0)),
        look("Cabin", "box", (2.0, 0.55, 1.6), [0.2, 0.25, 0.3], (0.2, 1.25, 0)),
        *[look("Wheel{}".format(i), "cylinder", (0.6, 0.25, 0.6), TYRE, (wx, 0.3, wz), rotation=(90, 0, 0))
          for i, (wx, wz) in enumerate([(-1.3, -0.9), (1.3, -0.9), (-1.3, 0.9), (1.3, 0.9)])]])]


def truck(name, x, z, turn, pal):
    # A burnt-out lorry lying across the road: cab, flat bed and a blackened canvas frame.
    paint = scaled(pal["accent"], 0.7)
    return [blocking(name, x, z, turn, (6.2, 1.5, 2.3), 0.75, [
        look("Chassis", "box", (6.2, 0.4, 2.1), DARK, (0, 0.6, 0)),
        look("Cab", "box", (1.8, 1.7, 2.2), paint, (2.2, 1.5, 0)),
        look("Windscreen", "box", (0.06, 0.6, 1.9), [0.15, 0.18, 0.2], (3.12, 1.9, 0)),
        look("Bed", "box", (4.2, 0.9, 2.3), scaled(paint, 0.8), (-0.9, 1.2, 0)),
        *[look("Hoop{}".format(i), "box", (0.1, 1.2, 2.3), DARK, (-2.6 + 1.2 * i, 2.2, 0)) for i in range(4)],
        *[look("Wheel{}".format(i), "cylinder", (0.95, 0.35, 0.95), TYRE, (wx, 0.45, wz), rotation=(90, 0, 0))
          for i, (wx, wz) in enumerate([(2.2, -1.05), (2.2, 1.05), (-1.6, -1.05), (-1.6, 1.05), (-2.6, -1.05),
                                        (-2.6, 1.05)])]])]


def jersey_barriers(name, x, z, turn, pal, count=3):
    concrete = pal["concrete"]
    parts = []
    for i in range(count):
        bx = (i - (count - 1) / 2) * 2.05
        parts += [look("Base{}".format(i), "box", (2.0, 0.5, 0.7), concrete, (bx, 0.25, 0)),
                  look("Top{}".format(i), "box", (2.0, 0.55, 0.32), scaled(concrete, 0.95), (bx, 0.77, 0))]
    return [blocking(name, x, z, turn, (2.05 * count, 1.05, 0.7), 0.52, parts)]


def bunker(name, x, z, turn, pal):
    # A low concrete box with a firing slit, sandbagged at the foot.
    concrete = pal["concrete"]
    return [blocking(name, x, z, turn, (5, 2.2, 3.2), 1.1, [
        look("Walls", "box", (5, 2.2, 3.2), concrete, (0, 1.1, 0)),
        look("Slit", "box", (3.2, 0.3, 0.06), DARK, (0, 1.55, -1.62)),
        look("Roof", "box", (5.4, 0.3, 3.6), scaled(concrete, 0.85), (0, 2.35, 0)),
        look("Bags", "box", (5.2, 0.6, 0.5), mix(pal["ground"], [0.6, 0.55, 0.4], 0.5), (0, 0.3, -1.85)),
    ])]


def rock(name, x, z, turn, pal, size=1.6):
    stone = pal["rock"]
    return [blocking(name, x, z, turn, (size * 1.2, size * 0.75, size * 0.85), size * 0.37, [
        look("Stone", "sphere", (size * 1.4, size * 0.85, size), stone, (0, size * 0.35, 0)),
        look("Chip", "sphere", (size * 0.7, size * 0.5, size * 0.6), scaled(stone, 0.88),
             (size * 0.55, size * 0.18, size * 0.2), rotation=(0, 30, 0)),
    ])]


def ruin_wall(name, x, z, turn, pal, length=6, height=2.6):
    # A broken wall: its top steps down in chunks; the collider is the full height, as the tallest chunk stands.
    wall = pal["wall"]
    chunks = 5
    width = length / chunks
    parts = []
    for i in range(chunks):
        h = height * (0.45 + 0.55 * abs(math.sin(1.7 * i + len(name))))
        parts.append(look("Chunk{}".format(i), "box", (width, h, 0.55), scaled(wall, 0.92 + 0.04 * (i % 3)),
                          ((i - (chunks - 1) / 2) * width, h / 2, 0)))
    parts.append(look("Rubble", "box", (width * 1.4, 0.35, 1.2), scaled(wall, 0.8), (length / 3, 0.17, -0.6),
                      rotation=(0, 20, 0)))
    return [blocking(name, x, z, turn, (length, height, 0.55), height / 2, parts)]


def container(name, x, z, turn, pal, colour=None, y=0):
    # A shipping container, doors on its end, ribbed sides.
    paint = colour or pal["accent"]
    ribs = [look("Rib{}{}".format(s, i), "box", (0.08, 2.5, 0.06), scaled(paint, 0.8),
                 (-2.8 + 0.7 * i, 1.3, s * 1.23)) for s in (-1, 1) for i in range(9)]
    return [blocking(name, x, z, turn, (6, 2.6, 2.4), 1.3, [
        look("Box", "box", (6, 2.6, 2.4), paint, (0, 1.3, 0)),
        look("Doors", "box", (0.06, 2.4, 2.2), scaled(paint, 0.75), (3.02, 1.3, 0)),
        *ribs,
    ], tag="Container", y=y)]


def bale(name, x, z, turn, pal):
    straw = pal["straw"]
    return [blocking(name, x, z, turn, (2.6, 1.3, 1.3), 0.65, [
        look("Bale0", "cylinder", (1.3, 1.25, 1.3), straw, (-0.65, 0.65, 0), rotation=(0, 0, 90)),
        look("Bale1", "cylinder", (1.3, 1.25, 1.3), scaled(straw, 0.9), (0.65, 0.65, 0), rotation=(0, 0, 90)),
    ])]


def stall(name, x, z, turn, pal):
    # A market stall: a striped awning on poles over a loaded table; the table stops shots.
    cloth = pal["accent"]
    stripes = [look("Awning{}".format(i), "box", (0.6, 0.06, 2.2), cloth if i % 2 else [0.92, 0.9, 0.85],
                    (-1.2 + 0.6 * i, 2.3, 0), rotation=(-12, 0, 0)) for i in range(5)]
    poles = [look("Pole{}".format(i), "cylinder", (0.08, 2.3, 0.08), DARK, (px, 1.15, pz))
             for i, (px, pz) in enumerate([(-1.4, -1), (1.4, -1), (-1.4, 1), (1.4, 1)])]
    goods = [look("Goods{}".format(i), "box", (0.5, 0.3, 0.5), pal["barrel" if i % 2 else "crate"],
                  (-0.9 + 0.6 * i, 1.05, 0.1)) for i in range(4)]
    return [blocking(name, x, z, turn, (3, 0.9, 1.4), 0.45, [
        look("Table", "box", (3, 0.9, 1.4), pal["crate"], (0, 0.45, 0)), *stripes, *poles, *goods])]


# ---- buildings ----

def house(name, x, z, turn, pal, w=7, d=6, h=3.2, roof="pitched", storeys=1):
    """A house facing the player (-z): door and windows on the front, a pitched or flat roof."""
    wall = pal["building"]
    height = h * storeys
    front = -d / 2 - 0.03
    parts = [look("Walls", "box", (w, height, d), wall, (0, height / 2, 0)),
             look("Door", "box", (1.1, 2.1, 0.06), scaled(pal["trim"], 0.6), (-w / 4, 1.05, front))]
    for s in range(storeys):
        for i, wx in enumerate((w / 4, -w / 4) if s else (w / 4,)):
            parts.append(look("Window{}{}".format(s, i), "box", (1.0, 0.9, 0.06), pal["window"],
                              (wx, s * h + 1.9, front)))
            parts.append(look("Sill{}{}".format(s, i), "box", (1.2, 0.1, 0.12), pal["trim"],
                              (wx, s * h + 1.4, front)))
    if roof == "pitched":
        pitch = 32
        slope = (d / 2 + 0.35) / math.cos(math.radians(pitch))
        rise = (d / 4) * math.tan(math.radians(pitch))
        for side in (-1, 1):
            parts.append(look("Roof{}".format(side + 1), "box", (w + 0.5, 0.16, slope), pal["roof"],
                              (0, height + rise, side * d / 4), rotation=(side * pitch, 0, 0)))
        parts.append(look("Gable", "box", (w - 0.1, rise * 1.2, d * 0.5), wall, (0, height + rise * 0.6, 0)))
    else:
        parts += [look("Parapet{}".format(i), "box", size, pal["trim"], at) for i, (size, at) in enumerate([
            ((w, 0.45, 0.25), (0, height + 0.22, -d / 2 + 0.12)), ((w, 0.45, 0.25), (0, height + 0.22, d / 2 - 0.12)),
            ((0.25, 0.45, d), (-w / 2 + 0.12, height + 0.22, 0)), ((0.25, 0.45, d), (w / 2 - 0.12, height + 0.22, 0))])]
    return [blocking(name, x, z, turn, (w, height, d), height / 2, parts)]


def hangar(name, x, z, turn, pal, w=14, d=12):
    shell = pal["metal"]
    return [blocking(name, x, z, turn, (w, 4, d), 2, [
        look("Walls", "box", (w, 4, d), shell, (0, 2, 0)),
        look("Vault", "cylinder", (w * 0.98, d, w * 0.5), scaled(shell, 0.9), (0, 4, 0), rotation=(90, 0, 0)),
        look("Door", "box", (w * 0.6, 3.6, 0.06), DARK, (0, 1.8, -d / 2 - 0.03)),
    ])]


def tent(name, x, z, turn, pal, w=4, d=5, h=2.4):
    # Two canvas sheets leaning on a ridge that runs away from the player.
    canvas = pal["canvas"]
    lean = math.degrees(math.atan2(h, w / 2))
    sheet = math.hypot(w / 2, h)
    parts = [look("Sheet{}".format(side + 1), "box", (sheet, 0.06, d), scaled(canvas, 1 - 0.08 * (side + 1)),
                  (side * w / 4, h / 2, 0), rotation=(0, 0, -side * lean)) for side in (-1, 1)]
    parts += [look("Ridge", "cylinder", (0.08, d + 0.4, 0.08), DARK, (0, h, 0), rotation=(90, 0, 0)),
              look("Flap", "box", (w * 0.35, h * 0.7, 0.04), DARK, (0, h * 0.35, -d / 2 + 0.02))]
    return [blocking(name, x, z, turn, (w * 0.7, h * 0.75, d), h * 0.37, parts)]


def booth(name, x, z, turn, pal):
    # A checkpoint booth with its boom across the road to its right.
    boom = [look("Boom{}".format(i), "box", (0.6, 0.14, 0.14), [0.85, 0.1, 0.1] if i % 2 else [0.95, 0.95, 0.95],
                 (1.6 + 0.6 * i, 1.05, -0.6)) for i in range(8)]
    return [blocking(name, x, z, turn, (2.2, 2.6, 2.2), 1.3, [
        look("Cabin", "box", (2.2, 2.6, 2.2), pal["building"], (0, 1.3, 0)),
        look("Window", "box", (1.6, 0.8, 0.06), pal["window"], (0, 1.7, -1.13)),
        look("Roof", "box", (2.8, 0.2, 2.8), pal["roof"], (0, 2.7, 0)),
        look("Post", "box", (0.3, 1.1, 0.3), pal["concrete"], (1.3, 0.55, -0.6)), *boom])]


def watchtower(name, x, z, turn, pal, h=4.0):
    """Legs, a platform at `h` with a rail and a roof; the platform is the collider, so a soldier stands on it."""
    wood = pal["trunk"]
    legs = [look("Leg{}".format(i), "cylinder", (0.2, h, 0.2), wood, (lx, h / 2, lz))
            for i, (lx, lz) in enumerate([(-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3)])]
    rail = [look("Rail{}".format(i), "box", size, wood, at) for i, (size, at) in enumerate([
        ((3, 0.6, 0.08), (0, h + 0.4, 1.45)), ((0.08, 0.6, 3), (-1.45, h + 0.4, 0)),
        ((0.08, 0.6, 3), (1.45, h + 0.4, 0))])]
    return [blocking(name, x, z, turn, (3.1, 0.25, 3.1), h, legs + rail + [
        look("Deck", "box", (3.1, 0.25, 3.1), scaled(wood, 1.1), (0, h, 0)),
        look("Roof", "box", (3.6, 0.15, 3.6), pal["roof"], (0, h + 2.4, 0)),
        *[look("RoofPost{}".format(i), "box", (0.1, 2.4, 0.1), wood, (px, h + 1.2, pz))
          for i, (px, pz) in enumerate([(-1.4, 1.4), (1.4, 1.4)])]])]


def fuel_tank(name, x, z, turn, pal, radius=2.2, height=5):
    steel = pal["metal"]
    return [blocking(name, x, z, turn, (radius * 1.7, height, radius * 1.7), height / 2, [
        look("Tank", "cylinder", (radius * 2, height, radius * 2), steel, (0, height / 2, 0)),
        look("Band", "cylinder", (radius * 2.04, 0.2, radius * 2.04), scaled(steel, 0.7), (0, height * 0.7, 0)),
        look("Cap", "cylinder", (radius * 1.7, 0.3, radius * 1.7), scaled(steel, 0.9), (0, height + 0.15, 0)),
        look("Ladder", "box", (0.4, height, 0.08), DARK, (0, height / 2, -radius - 0.05)),
    ])]


def pipe_rack(name, x, z, turn, pal, length=10):
    # Pipes on trestles, high enough to stand under; only the trestles' feet stop shots, so no collider.
    steel = pal["metal"]
    parts = [look("Pipe{}".format(i), "cylinder", (0.5, length, 0.5), scaled(steel, 1 - 0.1 * i),
                  (0, 2.4 + 0.55 * i, 0.4 * (i - 1)), rotation=(0, 0, 90)) for i in range(3)]
    parts += [look("Trestle{}".format(i), "box", (0.25, 3.6, 1.6), DARK, ((i - 1) * length * 0.45, 1.8, 0))
              for i in range(3)]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=parts)]


# ---- nature and dressing (no colliders unless they would stop a shot) ----

def tree(name, x, z, turn, pal, h=5.0):
    leaves = pal["foliage"]
    crown = [look("Crown{}".format(i), "sphere", size, scaled(leaves, k), at) for i, (size, at, k) in enumerate([
        ((3.2, 2.6, 3.2), (0, h * 0.72, 0), 1.0), ((2.2, 1.9, 2.2), (0.9, h * 0.62, 0.4), 0.9),
        ((2.0, 1.8, 2.0), (-0.8, h * 0.85, -0.3), 1.08)])]
    return [blocking(name, x, z, turn, (0.45, h * 0.6, 0.45), h * 0.3, [
        look("Trunk", "cylinder", (0.4, h * 0.6, 0.4), pal["trunk"], (0, h * 0.3, 0)), *crown])]


def pine(name, x, z, turn, pal, h=6.0):
    needles = pal["foliage"]
    tiers = [look("Tier{}".format(i), "cylinder", (2.8 - 0.8 * i, h * 0.22, 2.8 - 0.8 * i),
                  scaled(needles, 0.85 + 0.08 * i), (0, h * (0.3 + 0.2 * i), 0)) for i in range(3)]
    if pal.get("snow"):
        tiers += [look("Snow{}".format(i), "cylinder", (2.5 - 0.8 * i, 0.12, 2.5 - 0.8 * i), pal["snow"],
                       (0, h * (0.41 + 0.2 * i), 0)) for i in range(3)]
    tiers.append(look("Tip", "sphere", (0.6, h * 0.2, 0.6), needles, (0, h * 0.92, 0)))
    return [blocking(name, x, z, turn, (0.45, h * 0.5, 0.45), h * 0.25, [
        look("Trunk", "cylinder", (0.35, h * 0.5, 0.35), pal["trunk"], (0, h * 0.25, 0)), *tiers])]


def palm(name, x, z, turn, pal, h=6.0):
    fronds = [node("Frond{}".format(i), (0.5, h, 0), rotation=(0, i * 72 + turn, 0), children=[
        look("Leaf", "box", (0.5, 0.05, 2.6), pal["foliage"], (0, -0.3, 1.2), rotation=(22, 0, 0))])
        for i in range(5)]
    trunk = [look("Trunk{}".format(i), "cylinder", (0.34 - 0.03 * i, h / 3 + 0.1, 0.34 - 0.03 * i), pal["trunk"],
                  (0.12 * i * i / 2, h / 6 + i * h / 3, 0), rotation=(0, 0, -6 * i)) for i in range(3)]
    return [blocking(name, x, z, 0, (0.4, h, 0.4), h / 2, trunk + fronds)]


def bush(name, x, z, turn, pal, size=1.4):
    return [look(name, "sphere", (size * 1.5, size, size * 1.3), scaled(pal["foliage"], 0.9), (x, size * 0.35, z))]


def fence(name, x, z, turn, pal, length=8):
    # Posts and rails that do not stop a bullet.
    wood = pal["trunk"]
    posts = int(length // 2) + 1
    parts = [look("Post{}".format(i), "box", (0.12, 1.3, 0.12), wood, (-length / 2 + i * length / (posts - 1), 0.65, 0))
             for i in range(posts)]
    parts += [look("Rail{}".format(i), "box", (length, 0.1, 0.05), scaled(wood, 1.1), (0, y, 0))
              for i, y in enumerate((0.45, 1.05))]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=parts)]


def lamp(name, x, z, turn, pal):
    return [node(name, (x, 0, z), children=[
        look("Pole", "cylinder", (0.14, 5, 0.14), DARK, (0, 2.5, 0)),
        look("Arm", "box", (1.2, 0.1, 0.1), DARK, (0.5, 4.95, 0)),
        look("Light", "sphere", (0.45, 0.25, 0.45), pal["light"], (1.05, 4.85, 0))])]


def crane(name, x, z, turn, pal, h=16):
    # A harbour crane on the quay, far back: its legs and boom only show.
    paint = pal["accent"]
    legs = [look("Leg{}".format(i), "box", (0.5, h, 0.5), paint, (lx, h / 2, lz))
            for i, (lx, lz) in enumerate([(-3, -3), (3, -3), (-3, 3), (3, 3)])]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=legs + [
        look("Beam", "box", (6.5, 1, 7), scaled(paint, 0.85), (0, h, 0)),
        look("Boom", "box", (1.2, 1, 22), paint, (0, h + 1, -4)),
        look("Cab", "box", (2, 1.8, 2), [0.85, 0.85, 0.8], (0, h - 1.4, -3.5))])]


def water(name, x, z, turn, pal, w=70, d=24):
    # The harbour basin behind a concrete quay edge.
    return [look(name, "box", (w, 0.06, d), pal["water"], (x, 0.03, z)),
            look(name + "Quay", "box", (w, 0.4, 0.8), pal["concrete"], (x, 0.2, z - d / 2 - 0.4))]


def boat(name, x, z, turn, pal):
    hull = pal["accent"]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=[
        look("Hull", "box", (10, 1.6, 3.2), scaled(hull, 0.8), (0, 0.6, 0)),
        look("Deck", "box", (10.2, 0.15, 3.3), [0.6, 0.55, 0.45], (0, 1.45, 0)),
        look("Bridge", "box", (3, 2.2, 2.6), [0.88, 0.88, 0.85], (-2.2, 2.6, 0)),
        look("Mast", "cylinder", (0.15, 4, 0.15), DARK, (1.5, 3.5, 0))])]


def rails(name, x, z, turn, pal, length=70):
    steel = scaled(pal["metal"], 0.7)
    sleepers = [look("Sleeper{}".format(i), "box", (0.25, 0.1, 2.4), pal["trunk"], (-length / 2 + 1.5 * i, 0.05, 0))
                for i in range(int(length / 1.5) + 1)]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=sleepers + [
        look("Rail{}".format(s), "box", (length, 0.12, 0.1), steel, (0, 0.16, s * 0.72)) for s in (-1, 1)])]


def wagon(name, x, z, turn, pal, colour=None):
    paint = colour or pal["accent"]
    wheels = [look("Wheel{}".format(i), "cylinder", (0.8, 0.2, 0.8), TYRE, (wx, 0.45, wz), rotation=(90, 0, 0))
              for i, (wx, wz) in enumerate([(-3.5, -0.72), (-2.6, -0.72), (2.6, -0.72), (3.5, -0.72),
                                            (-3.5, 0.72), (-2.6, 0.72), (2.6, 0.72), (3.5, 0.72)])]
    return [blocking(name, x, z, turn, (9, 3.0, 2.8), 2.0, wheels + [
        look("Frame", "box", (9.2, 0.3, 2.6), DARK, (0, 0.85, 0)),
        look("Body", "box", (9, 2.6, 2.8), paint, (0, 2.3, 0)),
        look("Door", "box", (2, 2.2, 0.06), scaled(paint, 0.75), (0, 2.2, -1.43))], tag="Container")]


def drift(name, x, z, turn, pal, size=3):
    return [look(name, "sphere", (size * 1.6, size * 0.35, size), pal["snow"], (x, 0, z))]


def crater(name, x, z, turn, pal, size=3):
    return [look(name, "cylinder", (size, 0.04, size * 0.8), scaled(pal["ground"], 0.6), (x, 0.02, z)),
            look(name + "Lip", "cylinder", (size * 1.2, 0.12, size * 1.0), scaled(pal["ground"], 0.85), (x, 0.01, z))]


def road(name, x, z, turn, pal, length=70, width=7):
    asphalt = pal["road"]
    marks = [look("Mark{}".format(i), "box", (2, 0.02, 0.18), [0.9, 0.85, 0.5], (-length / 2 + 4 * i, 0.035, 0))
             for i in range(int(length / 4) + 1)]
    return [node(name, (x, 0, z), rotation=(0, turn, 0) if turn else None, children=marks + [
        look("Asphalt", "box", (length, 0.05, width), asphalt, (0, 0.01, 0))])]


PIECES = {f.__name__: f for f in (
    low_wall, sandbags, crates, crate_stack, barrels, car, truck, jersey_barriers, bunker, rock, ruin_wall,
    container, bale, stall, house, hangar, tent, booth, watchtower, fuel_tank, pipe_rack, tree, pine, palm, bush,
    fence, lamp, crane, water, boat, rails, wagon, drift, crater, road)}
