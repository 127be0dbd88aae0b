"""Where a level's soldiers stand and run, checked against its scenery; called by level_enemies.py.

plan(number, level, scenery) places the soldiers and the two reinforcement runs of a level and stops the
generator (SystemExit) when the level cannot be fought fairly: a soldier's firing spot that no hide point sees
(mode 1; in mode 2 the vehicle's gun), a run blocked by scenery, an armed vehicle with no clear lane to a
firing position that sees the player.

A sight line is a segment tested against the axis-aligned boxes of the scenery's colliders (the player's own
cover left out, as both sides shoot over it): from the soldier's muzzle to the height he aims at over the
hide point, and from the player's aimed muzzle there to the soldier's chest.
"""
import math
import random
from collections import namedtuple

import rig

MUZZLE = rig.soldier_muzzle()
AIM_HEIGHT = 1.25  # what a soldier aims at over a hide point
MUZZLE_HEIGHT = 1.45  # the aimed rifle's muzzle over the standing player's feet: the player's shots start there
CHEST = 1.35  # of a soldier, over his feet
VEHICLE_BARRELS = [(-0.32, 2.04, 0.5), (0.32, 2.04, 0.5)]  # where the player's shots start in mode 2
VEHICLE_AIM = (0, 2.75, -2)  # the gunner the soldiers aim at in mode 2
# The turret is laid on a soldier's middle, low enough for one crouching: in mode 2 that must show too.
LOW_BODY = 0.65
RUN_HEIGHT = 0.9
BODY_CLEARANCE = 0.55  # a running soldier's half width and a little air
VEHICLE_CLEARANCE = 1.4
TRIGGER_REACH = 1.6  # a hide-point volume's half width, a soldier's and some air
# Where reinforcements appear: far out on foot, where the run in gives the player time; nearer the vehicle,
# where both of the turret's barrel clusters (converging 15 m out) still land.
SPAWN_Z = {1: 38, 2: 20}
SPAWN_X = (0, -3, 3, -6, 6, -9, 9, -12, 12)
ZONE = ((-17, 17), (13, 40))  # where soldiers stand on the ground
PERCH_REACH = 24  # how far to the side a raised post may stand

Soldier = namedtuple("Soldier", "name weapon state running spot cover")
Plan = namedtuple("Plan", "soldiers reinforcement_paths patrols spawn lanes")


# ---- boxes and segments ----

def blockers(scenery):
    """(centre, half size) of every box collider of the scenery that stops shots, around its yaw."""
    out = []
    for item in scenery:
        if item["name"].startswith("PlayerCover") or item["name"] == "Ground":
            continue
        for component in item["components"]:
            if component["type"] != "BoxCollider" or component["fields"].get("isTrigger"):
                continue
            size = component["fields"]["size"]
            offset = component["fields"].get("center", [0, 0, 0])
            yaw = math.radians(item["transform"].get("rotation", [0, 0, 0])[1])
            c, s = math.cos(yaw), math.sin(yaw)
            position = item["transform"]["position"]
            centre = [position[0] + c * offset[0] + s * offset[2], position[1] + offset[1],
                      position[2] - s * offset[0] + c * offset[2]]
            hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
            out.append((centre, [abs(c) * hx + abs(s) * hz, hy, abs(s) * hx + abs(c) * hz]))
    return out


def segment_hits_box(a, b, box, margin=0.05):
    centre, half = box
    t0, t1 = 0.0, 1.0
    for k in range(3):
        d = b[k] - a[k]
        grow = margin if k != 1 else 0.05
        lo, hi = centre[k] - half[k] - grow, centre[k] + half[k] + grow
        if abs(d) < 1e-9:
            if a[k] < lo or a[k] > hi:
                return False
            continue
        u0, u1 = (lo - a[k]) / d, (hi - a[k]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


def clear(a, b, boxes, margin=0.05):
    return not any(segment_hits_box(a, b, box, margin) for box in boxes)


def run_clear(points, boxes, margin=BODY_CLEARANCE):
    raised = [(x, RUN_HEIGHT, z) for x, _, z in points]
    return all(clear(p, q, boxes, margin) for p, q in zip(raised, raised[1:]))


def standing_clear(spot, boxes):
    x, y, z = spot
    return y > 0 or not any(abs(x - c[0]) < h[0] + 0.7 and abs(z - c[2]) < h[2] + 0.7 and c[1] - h[1] < 1.8
                            for c, h in boxes)


# ---- who sees whom ----

def viewpoints(mode, hide_points):
    """(where the player's shots start, the point a soldier aims at, the heights of a soldier the player must
    be able to hit) per place the player fights from."""
    if mode == 1:
        return [((x, MUZZLE_HEIGHT, z), (x, AIM_HEIGHT, z), (CHEST,)) for x, _, z in hide_points]
    return [(barrel, VEHICLE_AIM, (LOW_BODY, CHEST)) for barrel in VEHICLE_BARRELS]


def sees(spot, view, boxes):
    x, y, z = spot
    eyes, aim, heights = view
    # The soldier faces the player (turned 180 degrees), so his muzzle is on the player's side of him.
    muzzle = (x - MUZZLE[0], y + MUZZLE[1], z - MUZZLE[2])
    return clear(muzzle, aim, boxes) and all(clear(eyes, (x, y + h, z), boxes) for h in heights)


def seen_by(spot, views, boxes):
    return sum(1 for view in views if sees(spot, view, boxes))


# ---- posts ----

def posts(boxes):
    """Places a soldier would pick: behind low cover, at the corners of tall cover, on raised platforms."""
    out = []
    for (cx, cy, cz), (hx, hy, hz) in boxes:
        top, bottom = cy + hy, cy - hy
        if bottom > 2 and hy < 0.3 and abs(cx) < PERCH_REACH:
            out.append((round(cx, 2), round(top, 2), round(cz - hz + 0.6, 2)))
        elif top <= 1.3:
            out += [(round(cx + dx, 2), 0, round(cz + hz + 0.75, 2)) for dx in (-hx * 0.5, 0, hx * 0.5)]
        elif top < 6:
            out += [(round(cx + side * (hx + 0.9), 2), 0, round(cz - hz + 0.4, 2)) for side in (-1, 1)]
    return out


def in_zone(spot):
    x, y, z = spot
    (x0, x1), (z0, z1) = ZONE
    reach = PERCH_REACH if y > 0 else x1
    return -reach <= x <= reach and z0 <= z <= z1 + (4 if y > 0 else 0)


def open_ground(rng, count):
    (x0, x1), (z0, z1) = ZONE
    return [(round(rng.uniform(x0, x1), 2), 0, round(rng.uniform(z0, z1 - 4), 2)) for _ in range(count)]


def apart(spot, taken, gap=2.5):
    return all(abs(spot[0] - q[0]) + abs(spot[2] - q[2]) > gap for q in taken)


# ---- runs ----

def route(start, end, boxes):
    """A clear run from start to end: straight, or round one or two turning points."""
    if run_clear([start, end], boxes):
        return [start, end]
    turns = [(x, 0, z) for z in (start[2] - 3, (start[2] + end[2]) / 2, end[2] + 3) for x in range(-16, 17, 2)]
    turns.sort(key=lambda p: math.dist(start, p) + math.dist(p, end))
    for turn in turns:
        if run_clear([start, turn, end], boxes):
            return [start, turn, end]
    for first in turns[:40]:
        for second in turns[:40]:
            if run_clear([start, first, second, end], boxes):
                return [start, first, second, end]
    return None


# ---- the plan ----

def weapon_mix(number, count):
    """Pistols (which never hurt) thin out and snipers (five to ten a hit) come in as the levels go on."""
    snipers = min(count // 3, number // 6)
    pistols = max(0, 2 - number // 4) if count > 2 else 0
    return ["Rifle"] + ["Sniper"] * snipers + ["Pistol"] * pistols + ["Rifle"] * (count - 1 - snipers - pistols)


def placed_count(number, level):
    """Soldiers standing in the level from the start; the rest come one at a time as reinforcements, each
    costing the player ten seconds or so (the last body goes 5.5 s after the kill, then the run in). The
    turret outguns many at once; on foot every one of them fires at the player rising to aim."""
    if level["mode"] == 1:
        return min(level["enemies"] - 1, 3 + number // 4)
    return max(1, level["enemies"] - (2 + number // 5))


def fail(number, what):
    raise SystemExit("level {}: {}".format(number, what))


def reinforcement_runs(number, spawn, spots, boxes):
    """The two runs from the spawn point to a left and a right firing spot, both clear and seen."""
    runs = []
    for side in (-1, 1):
        ends = sorted((p for p in spots if p[1] == 0 and p[0] * side > 3 and p[2] < 30),
                      key=lambda p: abs(p[0] - side * 8) + abs(p[2] - 20))
        run = next((r for r in (route(spawn, end, boxes) for end in ends[:12]) if r), None)
        if not run:
            fail(number, "no clear reinforcement run to the {} side".format("left" if side < 0 else "right"))
        runs.append(run)
        spots.remove(run[-1])
    return runs


def spawn_point(number, mode, views, boxes):
    """The first place on the spawn line that stands clear and that the player sees whole."""
    z = SPAWN_Z.get(mode, SPAWN_Z[2])
    spawn = next(((x, 0, z) for x in SPAWN_X if standing_clear((x, 0, z), boxes)
                  and seen_by((x, 0, z), views, boxes) == len(views)), None)
    if spawn is None:
        fail(number, "no clear reinforcement spawn point at z {}".format(z))
    return spawn


def plan(number, level, scenery, hide_points):
    boxes = blockers(scenery)
    views = viewpoints(level["mode"], hide_points)
    rng = random.Random(9000 + number)
    candidates = [p for p in posts(boxes) if in_zone(p)]
    rng.shuffle(candidates)
    candidates += open_ground(rng, 300)
    spawn = spawn_point(number, level["mode"], views, boxes)
    spots = []
    for p in candidates:
        if standing_clear(p, boxes) and apart(p, spots) and seen_by(p, views, boxes) == len(views):
            spots.append(p)
    runs = reinforcement_runs(number, spawn, spots, boxes)

    count = placed_count(number, level)
    soldiers = []
    weapons = weapon_mix(number, count)
    for k in range(count):
        weapon = weapons[k]
        running = k % 2 == 1 and weapon != "Sniper"
        ground = [p for p in spots if p[1] == 0]
        if weapon == "Sniper":  # up high if the level has a platform, else far back
            spot = next(iter([p for p in spots if p[1] > 0] + [p for p in ground if p[2] > 26] + ground), None)
        else:
            spot = next(iter(ground), None)
        if spot is None:
            fail(number, "only {} of {} soldier places are seen from every hide point".format(k, count))
        spots.remove(spot)
        cover = None
        if running:
            cover = next((c for c in spots if c[1] == 0 and run_clear([spot, c], boxes)), None)
            if cover is None:
                running = False
            else:
                spots.remove(cover)
        soldiers.append(Soldier("Soldier{}".format(k), weapon, 2 if running else 1, running, spot, cover))
    soldiers, patrols = quiet_patrols(soldiers, runs, boxes)
    check(number, soldiers, runs, views, boxes)
    return Plan(soldiers, runs, patrols, spawn, vehicle_lanes(number, level, views, boxes))


def near_segment(point, a, b, reach):
    (px, _, pz), (ax, _, az), (bx, _, bz) = point, a, b
    dx, dz = bx - ax, bz - az
    t = 0 if dx == dz == 0 else max(0, min(1, ((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz)))
    return math.hypot(ax + t * dx - px, az + t * dz - pz) < reach


def triggers(soldiers, runs):
    """The soldiers' hide-point volumes: the ends of the reinforcement runs and the running soldiers' covers."""
    return [r[-1] for r in runs] + [s.cover for s in soldiers if s.running]


def patrol_options(spot):
    x, _, z = spot
    return [[spot, (round(x + dx, 2), 0, round(z + dz, 2))] for dx, dz in ((2.5, 0), (-2.5, 0), (0, 2.5), (0, -2.5))]


def quiet_patrols(soldiers, runs, boxes):
    """A running soldier patrols by his spot until the alert, and entering a hide-point volume on the way
    would start his cover cycle (and his grenades) before the first shot: his beat keeps clear of them all,
    or he stands his ground instead of running."""
    while True:
        volumes = triggers(soldiers, runs)
        patrols = {}
        for k, s in enumerate(soldiers):
            if not s.running:
                continue
            beat = next((p for p in patrol_options(s.spot) if run_clear(p, boxes)
                         and not any(near_segment(v, p[0], p[1], TRIGGER_REACH) for v in volumes)), None)
            if beat is None:
                soldiers[k] = s._replace(state=1, running=False, cover=None)
                break
            patrols[k] = (beat, [s.spot, s.cover])
        else:
            return soldiers, patrols


def check(number, soldiers, runs, views, boxes):
    """The generator's own proof of the level's fairness, over the finished plan."""
    firing = [s.spot for s in soldiers] + [s.cover for s in soldiers if s.cover] + [r[-1] for r in runs]
    for spot in firing:
        if not seen_by(spot, views, boxes):
            fail(number, "no hide point sees the firing spot {}".format(spot))
    for run in runs:
        if not run_clear(run, boxes):
            fail(number, "the reinforcement run {} is blocked".format(run))
    for s in soldiers:
        if any(near_segment(v, s.spot, s.spot, TRIGGER_REACH) for v in triggers(soldiers, runs)):
            fail(number, "{} stands in a hide-point volume before the first shot".format(s.name))


TURRET_HEIGHT = 1.7


def lane_candidates(side):
    for start_z in (44, 40):
        for start_x in (14, 17, 11, 20, 8):
            for stop_x, stop_z in ((8.4, 26), (11, 28), (6, 24), (13, 31), (4, 27), (15, 24)):
                start, stop = (side * start_x, 0, start_z), (side * stop_x, 0, stop_z)
                yield [start, (round((start[0] + stop[0]) / 2, 2), 0, (start_z + stop_z) / 2 + 1), stop]


def vehicle_lanes(number, level, views, boxes):
    """Per side, the first lane an armed vehicle can drive clear to a firing position that sees the player."""
    lanes = {}
    for side in (1, -1)[:level.get("vehicles", 0)]:
        x, _, z = next(((lane[-1]) for lane in lane_candidates(side) if run_clear(lane, boxes, VEHICLE_CLEARANCE) and
                        all(clear((lane[-1][0], TURRET_HEIGHT, lane[-1][2]), aim, boxes) for _, aim, _ in views)),
                       (None, 0, 0))
        if x is None:
            fail(number, "no clear lane for the armed vehicle on the {} side".format("right" if side > 0 else "left"))
        lanes[side] = next(lane for lane in lane_candidates(side) if lane[-1] == (x, 0, z))
    return lanes
