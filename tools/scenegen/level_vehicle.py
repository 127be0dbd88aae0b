"""Mode 2 in the level scene, and the effects shared by both modes; called by level.py.

vehicle_rig() is the player's vehicle: hull, turret ring, the gunner the soldiers aim at and the aim rig;
hud_vehicle() the mode-2 HUD (fire and shield buttons, the vehicle's health bar). aim_rig() is the
VehicleAimRig template: the turret with its gun rides on the camera holder, below the camera, so the vehicle
shake on that holder is found both from the gun upward and from the main camera upward, and the turret turns
and tilts with the aim. effect_templates() are the tracer, muzzle flash, case, impacts, bullet hole,
explosion and grenade marker (impacts and bullet holes are the on-foot shot's); civilians(number) the bystanders of a level.
"""
import math

import level_enemies
from humanoid import humanoid, outfit
from level import box_collider, health_bar, look, node, pause_button, placed
from level_hud import MOUSE_LEFT, SPACE, blood_overlay, flash_controller, keys, kill_banner
from level_shooting import IGNORE_RAYCAST
from menus import call, fill, image, obj, rect

GUN = "csGun"
BARRELS = "csBarrelFunction"
# The camera looks over the turret from behind and above: the holder is 2.9 up and 5.2 behind the
# vehicle's origin, so the turret over the hull's ring sits 1 below and 5.4 ahead of it, near the pivot.
PIVOT = (0, 2.0, 0)
HOLDER = (0, 0.9, -5.2)
TURRET_OFFSET = (0, -1.0, 5.4)
BARREL_SIDES = (-0.36, 0.36)
CONVERGENCE = 15  # metres ahead where the two clusters' shots meet, under the sight's centre
BARREL_LENGTH = 1.7
TRACER_SPEED = 140
GUN_RANGE = 300
SHOT_PACE = 0.2  # seconds between shots; each shot fires both clusters
HULL = [0.3, 0.36, 0.26]
HULL_DARK = [0.2, 0.24, 0.17]
STEEL = [0.32, 0.33, 0.35]
BRASS = [0.85, 0.65, 0.25]
FLASH = [1, 0.85, 0.35]
WHITE_TINT = [1, 1, 1, 0.6]


# ---- the turret's gun ----

def barrel_cluster(index, x):
    """One spinning six-tube cluster: the barrel spins about and recoils along its own z, so it rests at z 0
    inside its mount; the fire point sits on the axis at the muzzle."""
    tubes = [look("Tube{}".format(t), "cylinder", (0.07, BARREL_LENGTH, 0.07), STEEL,
                        (0.09 * c, 0.09 * s, BARREL_LENGTH / 2), rotation=(90, 0, 0))
             for t, (c, s) in enumerate([(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)])]
    collars = [look("Collar{}".format(k), "cylinder", (0.3, 0.06, 0.3), HULL_DARK, (0, 0, z), rotation=(90, 0, 0))
               for k, z in enumerate((0.25, BARREL_LENGTH - 0.15))]
    barrel = node("Barrel", children=tubes + collars + [node("FirePoint", (0, 0, BARREL_LENGTH + 0.05))])
    toe_in = -math.degrees(math.atan2(x, CONVERGENCE))
    return node("Mount{}".format(index), (x, 0.14, 0.55), rotation=(0, round(toe_in, 3), 0), children=[barrel])


def gun_fields():
    mounts = ["./Mount{}/Barrel".format(i) for i in range(len(BARREL_SIDES))]
    return {
        "AttackType": "BothAttack",
        "BulletType": "Raycast",
        "DimissionType": "_3D",
        "FirePoint": [m + "/FirePoint" for m in mounts],
        "isCatridge": True,
        "CatridgeCasePoint": ["./CaseChute{}".format(i) for i in range(len(BARREL_SIDES))],
        "CatridgeCase": "template:GunCase",
        "isMuzzle": True,
        "Muzzle": "template:GunMuzzleFlash",
        "RaycastFireSound": "template:GunShotSound",
        "RaycastMaxLength": GUN_RANGE,
        "MaxFireDelayTime": SHOT_PACE,
        "Bullet": "template:GunTracer",
        "smokePArticle": ["template:ImpactScenery", "template:ImpactSoldier", "template:ImpactContainer"],
        "bulletHole": "template:BulletHole",
        "CrossHair": "../Camera/TurretSight",
        "SpriteShot": "../Camera/TurretSight/KillBanner",
    }


def barrel_fields():
    return {
        "Barrel": ["./Mount{}/Barrel".format(i) for i in range(len(BARREL_SIDES))],
        "isBarrelRecoil": True, "RecoilForce": 0.12, "PushedSpeed": 25, "RecoilSpeed": 6, "BarrelRecoilAxis": "Z",
        "isBarrelRotate": True, "MaxBarrelRotateSpeed": 30, "BarrelRotateAxis": "Z",
        "FOV": 48,
    }


def turret():
    housing = [
        look("Housing", "box", (1.25, 0.42, 1.1), [0.34, 0.4, 0.29], (0, -0.1, 0)),
        look("Mantlet", "box", (1.1, 0.3, 0.2), HULL_DARK, (0, -0.05, 0.62)),
        look("Hatch", "cylinder", (0.45, 0.08, 0.45), HULL_DARK, (-0.3, 0.14, -0.25)),
        look("AmmoBox", "box", (0.35, 0.35, 0.6), [0.28, 0.32, 0.2], (0.8, -0.05, -0.1)),
    ]
    chutes = [node("CaseChute{}".format(i), (x * 1.9, 0.05, 0.3), rotation=(0, 90 if x > 0 else -90, 0))
              for i, x in enumerate(BARREL_SIDES)]
    return node("Turret", TURRET_OFFSET, components=[
        {"type": GUN, "fields": gun_fields()},
        {"type": BARRELS, "fields": barrel_fields()},
    ], children=housing + [barrel_cluster(i, x) for i, x in enumerate(BARREL_SIDES)] + chutes)


# ---- the sight on the camera: the gun's crosshair and kill banner ----

def bracket(name, position, size):
    return obj(name, [rect((0.5, 0.5), position, size), image("crosshair_stroke", WHITE_TINT, raycastTarget=False)])


CLEAR = [1, 1, 1, 0]


def hit_marker():
    """Child 2 of the sight: a red mark flashed on every hit (trigger isShooting)."""
    return obj("HitMarker", [rect((0.5, 0.5), (0, 0), (56, 56)), image("hit_marker", CLEAR, raycastTarget=False),
                             flash_controller([("isShooting", "")]),
                             {"type": "GraphicFlash", "fields": {"holdTime": 0.08, "fadeTime": 0.15}}])


def turret_sight():
    # Child 0 holds the five images the aim tints; mode2Camera shows it when the opening ends.
    tints = obj("Brackets", [fill()], [
        bracket("Up", (0, 90), (6, 26)), bracket("Down", (0, -90), (6, 26)),
        bracket("Left", (-90, 0), (26, 6)), bracket("Right", (90, 0), (26, 6)),
        obj("Centre", [rect((0.5, 0.5), (0, 0), (10, 10)), image("crosshair_dot", WHITE_TINT, raycastTarget=False)]),
    ], active=False)
    return obj("TurretSight", [{"type": "Canvas", "fields": {
        "renderMode": "screenSpaceOverlay", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
        "sortingOrder": 0}}], [tints, kill_banner(), hit_marker()])


def intro_animator():
    path = [((5, 1.5, 13), (12, 200, 0)), ((-6, 1, 6), (8, 125, 0)), ((-2.5, 0.5, 0.5), (4, 40, 0)),
            ((0, 0, 0), (0, 0, 0))]
    times = (0, 0.45, 0.8, 1)
    tracks = {"position": [{"time": t, "value": list(p)} for t, (p, _) in zip(times, path)],
              "rotation": [{"time": t, "value": list(r)} for t, (_, r) in zip(times, path)]}
    return {"type": "Animator", "enabled": False, "fields": {"updateMode": "unscaledTime", "controller": {
        "parameters": [], "layers": [{"default": "Intro", "states": [{
            "name": "Intro", "length": 4, "loop": False, "events": [{"time": 1, "method": "cameraAnim"}],
            "tracks": tracks}], "transitions": []}]}}}


def aim_rig():
    camera = node("Camera", tag="MainCamera", components=[
        {"type": "Camera", "fields": {"fieldOfView": 60}}, {"type": "AudioListener"}, {"type": "mode2Camera"},
        intro_animator()], children=[turret_sight()])
    holder = node("CameraHolder", HOLDER, components=[
        {"type": "ShakeCameraForVehicle", "enabled": False, "fields": {"positionShakeRange": [1.5, 1.5, 0.8]}},
    ], children=[camera, turret()])
    root = node("VehicleAimRig", components=[{"type": "FreeCameraLook", "fields": {
        "autoTargetPlayer": False, "limitXMin": 70, "limitXMax": 70, "tiltMax": 25, "tiltMin": 20}}],
        children=[node("Pivot", PIVOT, children=[holder])])
    return {"template": "VehicleAimRig", "object": root}


# ---- the vehicle ----

def wheel_row(side):
    return [look("Wheel{}".format(i), "cylinder", (0.8, 0.35, 0.8), [0.08, 0.08, 0.08],
                       (side * 1.25, 0.4, z), rotation=(0, 0, 90)) for i, z in enumerate((-1.4, -0.45, 0.5, 1.45))]


def hull():
    # Child 3 is the damage smoke the vehicle shows once its health bar stops draining.
    smoke = node("DamageSmoke", (0.6, 1.5, -1.2), [{"type": "ParticleSystem", "fields": {
        "rateOverTime": 12, "startLifetime": 2, "startSpeed": 1.2, "startSize": 0.6, "spreadAngle": 20,
        "startColor": [0.2, 0.2, 0.2, 0.8]}}], rotation=(-90, 0, 0), active=False)
    return node("Hull", children=[
        look("Body", "box", (2.6, 1.1, 4.2), HULL, (0, 0.95, 0)),
        node("Tracks", children=wheel_row(-1) + wheel_row(1)),
        node("Deck", children=[
            look("Glacis", "box", (2.4, 0.12, 1.0), HULL_DARK, (0, 1.45, 1.75), rotation=(-20, 0, 0)),
            look("Ring", "cylinder", (1.5, 0.2, 1.5), HULL_DARK, (0, 1.6, 0.2)),
        ]),
        smoke,
    ])


def vehicle_rig():
    return node("PlayerVehicle", (0, 0, -2), tag="VehiclePlayer", active=False, components=[
        box_collider((2.6, 1.8, 4.2), (0, 0.9, 0)),
        *level_enemies.player_vehicle_components(),
        {"type": "AudioSource", "fields": {"clip": "vehicle_engine", "loop": True, "playOnAwake": True}},
    ], children=[
        # Child 0: what the opening camera hides when it hands over to the aim camera.
        placed("Mode2IntroBars"),
        hull(),
        # What the soldiers aim at in the vehicle: their rays meet the hull on the way.
        node("Gunner", (0, 1.5, 0), tag="Player"),
        placed("VehicleAimRig"),
        level_enemies.shield_dome(),
    ])


# ---- the mode-2 HUD ----

KEY_F = ord("f")


def fire_button(layout):
    # Held, not clicked: the gun fires while the finger (or Space, or the left mouse button) stays down.
    turret = "/PlayerVehicle/VehicleAimRig/Pivot/CameraHolder/Turret"
    return obj("Fire", [layout, image("fire_button"), {"type": "EventTrigger", "fields": {
        "pointerDown": [call(turret, BARRELS, "Shoot", True)],
        "pointerUp": [call(turret, BARRELS, "Shoot", False)]}}, keys(SPACE, MOUSE_LEFT)])


def shield_button(layout):
    return level_enemies.shield_button(
        obj("Shield", [layout, image("shield"), {"type": "Button", "fields": {"onClick": []}}, keys(KEY_F)]))


def hud_vehicle():
    controls = obj("Controls", [fill()], [
        fire_button(rect((1, 0), (-50, 50), (200, 200))),
        shield_button(rect((1, 0), (-290, 60), (140, 140))),
        health_bar(),
    ])
    return obj("HUD2", [fill()], [controls, blood_overlay(), pause_button()], active=False)


# ---- effects ----

def burst(count, colour, speed, size, lifetime, spread, gravity=0.0, collision=False):
    return {"type": "ParticleSystem", "fields": {
        "looping": False, "rateOverTime": 0, "burstCount": count, "duration": 0.1, "startLifetime": lifetime,
        "startSpeed": speed, "startSize": size, "startColor": colour, "spreadAngle": spread,
        "gravityModifier": gravity, "collision": collision}}


def tracer():
    return node("GunTracer", components=[{"type": "csGunBullet", "fields": {
        "Speed": TRACER_SPEED, "LifeTime": 0.8}}], children=[
        look("Streak", "box", (0.06, 0.06, 2.2), [1, 0.9, 0.45], (0, 0, -1.1))])


def muzzle_flash():
    petals = [look("Petal{}".format(i), "box", (0.08, 0.55, 0.08), FLASH, (0, 0, 0.12), rotation=(0, 0, a))
              for i, a in enumerate((0, 60, 120))]
    return node("GunMuzzleFlash", children=[
        look("Core", "sphere", (0.34, 0.34, 0.6), [1, 0.95, 0.6], (0, 0, 0.2))] + petals)


def case():
    # A sphere, not a box, that stops rolling soon after it lands and then sleeps; cases pass through each
    # other, so one landing never wakes the ones lying on the deck. All this keeps the physics cheap.
    return node("GunCase", components=[
        {"type": "SphereCollider", "fields": {"radius": 0.035}},
        {"type": "Rigidbody", "fields": {"mass": 0.03, "angularDrag": 20, "sleepDelay": 0.1,
                                         "collisionMask": ~(1 << IGNORE_RAYCAST)}},
    ], children=[look("Brass", "cylinder", (0.05, 0.14, 0.05), BRASS, rotation=(90, 0, 0))])


def shot_sound():
    return node("GunShotSound", components=[
        {"type": "AudioSource", "fields": {"clip": "shot_minigun", "playOnAwake": True}}])


SHRAPNEL = 6


def explosion(name="Explosion", hurts=False):
    """A fireball and smoke thrown down and out from two metres up; with hurts, a few fragments among them
    strike the player (ParticleDetection), each for 10 health: SHRAPNEL of them at most, so a grenade
    the player has not run or shielded from hurts badly without killing from full health."""
    fire = burst(60, [1, 0.55, 0.15, 1], 9, 0.9, 0.7, 70)
    smoke = burst(30, [0.25, 0.24, 0.22, 0.85], 2.5, 1.6, 2.2, 80, gravity=-0.05)
    fragments = [node("Shrapnel", components=[burst(SHRAPNEL, [1, 0.8, 0.4, 1], 9, 0.3, 0.7, 70, collision=True),
                                              {"type": "ParticleDetection"}])] if hurts else []
    return node(name, (0, 2, 0), rotation=(90, 0, 0), components=[fire,
        {"type": "AudioSource", "fields": {"clip": "explosion", "playOnAwake": True}}], children=[
        node("Smoke", components=[smoke]),
        look("Flash", "sphere", (1.8, 1.8, 1.8), [1, 0.7, 0.25], (0, 0, 1.5)),
        *fragments,
    ])


def grenade_indicator():
    """A thrown grenade: a red ring round it on the ground; its explosion (child 1) goes off a second before
    the marker is removed, and the scorch mark (child 2) stays."""
    marker = node("Marker", children=[
        look("Ring", "cylinder", (3.2, 0.02, 3.2), [0.9, 0.1, 0.08], (0, 0.02, 0)),
        look("Inner", "cylinder", (2.6, 0.025, 2.6), [0.35, 0.3, 0.25], (0, 0.025, 0)),
        look("Grenade", "sphere", (0.14, 0.18, 0.14), [0.2, 0.26, 0.14], (0, 0.09, 0)),
    ])
    blast = explosion(hurts=True)
    blast["active"] = False
    scorch = node("Scorch", children=[look("Burn", "cylinder", (1.6, 0.01, 1.6), [0.08, 0.07, 0.06],
                                                 (0, 0.012, 0))])
    return node("grenade_indicator", components=[{"type": "SelfDestruction", "fields": {"DestroyAfter": 3}}],
                children=[marker, blast, scorch])


def effect_templates():
    explosion_template = explosion()
    explosion_template["transform"]["position"] = [0, 0, 0]
    explosion_template["transform"]["rotation"] = [-90, 0, 0]
    objects = [tracer(), muzzle_flash(), case(), shot_sound(), explosion_template, grenade_indicator()]
    for effect in objects:
        effect["layer"] = IGNORE_RAYCAST  # never in the way of the gun's own rays
    return [aim_rig()] + [{"template": o["name"], "object": o} for o in objects]


# ---- civilians ----

CIVILIAN_LOOKS = [([0.75, 0.3, 0.25], [0.25, 0.28, 0.45]), ([0.9, 0.85, 0.6], [0.35, 0.3, 0.25]),
                  ([0.3, 0.55, 0.7], [0.2, 0.2, 0.22])]


def civilian_controller():
    lie_down = {"rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-88, 0, 0]}]}
    return {"parameters": [{"name": "shock", "type": "trigger"}, {"name": "die", "type": "trigger"}],
            "layers": [{"default": "Idle", "states": [
                {"name": "Idle", "length": 2, "loop": True, "hooks": ["Humanscare"]},
                {"name": "Flee", "length": 1, "loop": True, "forwardSpeed": 2.6},
                {"name": "Dead", "length": 0.8, "tracks": lie_down}],
                "transitions": [
                    {"from": "Any", "to": "Dead", "conditions": [{"param": "die", "op": "true"}]},
                    {"from": "Idle", "to": "Flee", "conditions": [{"param": "shock", "op": "true"}]}]}]}


def civilian(index, position, facing):
    shirt, trousers = CIVILIAN_LOOKS[index % len(CIVILIAN_LOOKS)]
    colours = outfit(shirt, trousers, helmet=[0.25, 0.17, 0.1], vest=shirt, pouch=shirt, glove=[0.86, 0.66, 0.5],
                     goggles=[0.86, 0.66, 0.5], pad=trousers, belt=trousers)
    return node("Civilian{}".format(index), position, tag="Humans", rotation=(0, facing, 0), components=[
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
        {"type": "Animator", "fields": {"controller": civilian_controller()}},
    ], children=[humanoid(colours)])


def civilians(number):
    """The level's bystanders, where its layout has them; they run off at the first shot."""
    import level_layouts
    return [civilian(i, (x, 0, z), facing) for i, (x, z, facing) in enumerate(level_layouts.civilian_spots(number))]
