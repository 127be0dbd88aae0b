"""The player's on-foot rig, its cover and the bullet camera in the level scene, called by level.py.

on_foot_rig() returns the rig object: the body, the held and stowed weapons, the aim camera rig and the
crosshairs, with the player's components wired; cover_rig(rig) adds the cover and IK components and the bullet
camera's fields once the shooting is on it. player_cover(number, colours) is the cover in front of the three hide
points of a level, hide_points(number) the level's child of the hide-point group. templates() returns the
slow-motion bullet with its camera.

Hide point 1 (the middle one) is at the origin for every level, the other two lie five to seven metres to either
side. The rig starts on hide point 1. Each has cover a metre and a half ahead of it (toward the enemies, +z),
low enough to shoot over when standing to aim, high enough to hide the body in cover, and the run between
neighbours stays clear of it.
"""
import random

import level_pieces
import rig
from level import box_collider, node, placed, renderer

HEALTH_BAR = "/Canvas/HUD1/Controls/Health/Fill"
PLAYER = "/PlayerOnFoot"
HIDE_POINTS = "/HidePoints"
FLASH = PLAYER + "/SlowMotionFlash"
IGNORE_RAYCAST = 2

COVER_AHEAD = 1.5
# As tall as the body in cover (COVER_POSE), low enough that the aimed rifle's muzzle (about 1.43 m up) fires
# over it at a soldier's chest 20 m out.
COVER_HEIGHT = 1.3
# The capsule of the body crouched in cover, which is how every level starts: the crouch hook's height for a
# standing 1.8, with its centre at 0.6 as the hook puts it. Standing to aim (or running) sets it to 1.55.
COVER_POSE = (1.2, 0.6)
START = (0, 0, 0)
# The player's run from one hide point to the next: fast enough that it turns onto the line within the second
# the cover component steers it.
ROTATION_SPEED = 25

# The bullet camera's fly-by, in real seconds: its animator runs on unscaled time. Longer than the 2.5 real
# seconds after which the slow motion hides the HUD, so its end is seen clear of it.
FLY_BY_SECONDS = 4


def player_components():
    return [
        {"type": "CapsuleCollider", "fields": {"center": [0, COVER_POSE[1], 0], "radius": 0.35,
                                               "height": COVER_POSE[0]}},
        {"type": "Rigidbody", "fields": {"mass": 70, "constraints": "freezeRotation"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "InputManager"},
        {"type": "StatesManager"},
        {"type": "PlayerMovement", "fields": {"health": HEALTH_BAR}},
        rig.player_animator(),
    ]


def on_foot_rig():
    return node("PlayerOnFoot", START, tag="Player", active=False, components=player_components(), children=[
        # The body; the sniper rifle starts stowed on its back. Then the held weapons at the right shoulder,
        # with the rifle in the hands at the start.
        rig.player_body(),
        rig.held_weapons("Hands"),
        # Inside the rig, so only the mode's camera is the main camera; the crosshair
        # registry wakes with it, before the rig's first tick looks it up.
        placed("AimCameraRig"),
        placed("Crosshairs"),
    ])


# ---- cover, IK and the bullet camera on the rig ----

def cover_components():
    return [
        {"type": "AnimationHandler", "fields": {"hidePointsParent": HIDE_POINTS, "RotationSpeed": ROTATION_SPEED}},
        {"type": "IkHandler", "fields": {
            "weaponHolder": PLAYER + "/Hands",
            "rightHandIKTarget": PLAYER + "/Hands/RightHandTarget",
            "leftHandIKTarget": PLAYER + "/Hands/LeftHandTarget"}},
    ]


def slow_motion_flash():
    # A white burst around the muzzle as the world slows down.
    return node("SlowMotionFlash", (0.2, 1.4, 0.9), [{"type": "ParticleSystem", "fields": {
        "looping": False, "playOnAwake": True, "duration": 0.05, "rateOverTime": 0, "burstCount": 24,
        "startLifetime": 0.4, "startSpeed": 2.5, "startSize": 0.35, "startColor": [1, 0.97, 0.85, 0.9],
        "spreadAngle": 180}}], active=False)


def cover_rig(player):
    """Adds cover, IK and the bullet camera's fields to the armed rig."""
    components = player["components"]
    components += cover_components()
    shooting = next(c for c in components if c["type"] == "HandleShooting")
    shooting["fields"].update({"bulletS": "template:SlowMotionBullet", "flashSlowMotion": FLASH})
    player["children"].append(slow_motion_flash())
    return player


# ---- hide points and their cover ----

def cover_rng(number):
    return random.Random(7000 + number)


def hide_point_positions(number):
    rng = cover_rng(number)
    left = (-round(rng.uniform(5, 7), 2), 0, round(rng.uniform(-0.5, 1.2), 2))
    right = (round(rng.uniform(5, 7), 2), 0, round(rng.uniform(-0.5, 1.2), 2))
    return [left, (0, 0, 0), right]


def hide_points(number):
    """The level's three hide points, left to right: trigger volumes the running player rolls into."""
    return node("Level{}".format(number), children=[
        node("HidePoint{}".format(i), position, [box_collider((1.0, 2, 1.0), (0, 1, 0), trigger=True)],
             tag="HidePoint") for i, position in enumerate(hide_point_positions(number))])


COVER_KINDS = [level_pieces.low_wall, level_pieces.sandbags, level_pieces.crates, level_pieces.barrels]


def player_cover(number, colours):
    """The cover ahead of each of the level's hide points; the middle one is a car every third level."""
    rng = cover_rng(number + 100)
    items = []
    for i, (x, _, z) in enumerate(hide_point_positions(number)):
        kind = level_pieces.car if i == 1 and number % 3 == 0 else rng.choice(COVER_KINDS)
        items += kind("PlayerCover{}".format(i), x, z + COVER_AHEAD, 0, colours, height=COVER_HEIGHT)
    return items


# ---- the slow-motion bullet ----

def fly_by():
    """The bullet camera's controller: it swings from behind the bullet round to its side, looking at it, then
    calls stop() on the bullet camera."""
    path = [(0, (0.5, 0.25, -1.6), (8, -17, 0)), (0.35, (0.9, 0.15, -0.9), (7, -45, 0)),
            (0.75, (0.7, 0.05, 0.2), (4, -106, 0)), (1, (0.35, 0.1, 0.9), (6, -159, 0))]
    return {"parameters": [], "layers": [{"states": [{
        "name": "FlyBy", "length": FLY_BY_SECONDS, "loop": False,
        "events": [{"time": 0.98, "method": "stop"}],
        "tracks": {"position": [{"time": t, "value": list(p)} for t, p, _ in path],
                   "rotation": [{"time": t, "value": list(r)} for t, _, r in path]}}]}]}


def slow_motion_bullet():
    model = node("Bullet", components=[renderer("capsule", (0.05, 0.16, 0.05), [0.85, 0.62, 0.25])],
                 rotation=(90, 0, 0))
    glow = node("Glow", components=[renderer("sphere", (0.09, 0.09, 0.09), [1, 0.85, 0.5])])
    camera = node("BulletCamera", (0.5, 0.25, -1.6), [
        {"type": "Camera", "fields": {"fieldOfView": 50, "depth": 1}},
        {"type": "Animator", "fields": {"controller": fly_by(), "updateMode": "unscaledTime"}},
        {"type": "camerSlowMo"},
    ], tag="MainCamera", rotation=(8, -17, 0))
    root = node("SlowMotionBullet", components=[
        {"type": "Rigidbody", "fields": {"mass": 0.02, "useGravity": False, "drag": 0, "constraints": "freezeRotation"}},
        {"type": "SphereCollider", "fields": {"radius": 0.05}},
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 0.03,
                                            "endWidth": 0.002, "color": [1, 0.9, 0.7, 0.7],
                                            "useWorldSpace": False}},
        {"type": "bulletRotation", "fields": {"blood": "template:ImpactSoldier"}},
    ], children=[model, glow, camera])
    root["layer"] = IGNORE_RAYCAST
    return {"template": "SlowMotionBullet", "object": root}


def templates():
    return [slow_motion_bullet()]
