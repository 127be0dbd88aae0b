#!/usr/bin/env python3
"""Writes the shared animation controllers of the humanoid rig (assets/controllers/*.json): the player's
("Player") and the soldiers' ("Soldier", and "SoldierSniper" for soldiers whose shot is the sniper rifle's).

Clips are keyframed bone rotations (local Euler degrees, bone names of humanoid.py) and the hips' height.
Signs, for a limb hanging along -y: pitch (x) below 0 swings it forward, above 0 back; roll (z) above 0 swings a
right limb out to the right (a left limb in across the body). The animators name the files:
{"type": "Animator", "fields": {"controller": "Player"}}.
Run from anywhere: python3 tools/scenegen/animations.py
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "controllers"

HIPS_HEIGHT = 0.96

# ---- poses: bone -> Euler degrees; "hips" -> (x, y, z) position of the Hips bone ----

STAND = {"LeftUpperArm": (0, 0, -6), "RightUpperArm": (0, 0, 6)}

# Kneeling behind cover: left foot planted, right knee down, back bent over the rifle.
KNEEL = {"hips": (0, 0.52, 0), "Hips": (0, 0, 0), "Spine": (12, 0, 0), "Chest": (8, 0, 0), "Head": (-14, 0, 0),
         "LeftUpperLeg": (-92, 0, -6), "LeftLowerLeg": (92, 0, 0), "LeftFoot": (0, 0, 0),
         "RightUpperLeg": (-18, 0, 6), "RightLowerLeg": (108, 0, 0), "RightFoot": (-30, 0, 0),
         "RightUpperArm": (-35, 0, 14), "RightLowerArm": (-70, 0, 0),
         "LeftUpperArm": (-55, 0, 24), "LeftLowerArm": (-55, 0, 0)}

# Standing with the rifle at the shoulder, left foot forward (the hands go to the gun by IK on the player).
AIM = {"hips": (0, 0.93, 0), "Spine": (4, 0, 0), "Chest": (2, 0, 0),
       "LeftUpperLeg": (-18, 0, -6), "LeftLowerLeg": (14, 0, 0),
       "RightUpperLeg": (10, 0, 7), "RightLowerLeg": (8, 0, 0), "RightFoot": (-6, 0, 0),
       "RightUpperArm": (-60, 0, 10), "RightLowerArm": (-30, -8, 0),
       "LeftUpperArm": (-72, 0, 30), "LeftLowerArm": (-28, 0, 0), "Head": (4, 0, 0)}

LYING = {"hips": (0, 0.14, -0.55), "Hips": (-88, 0, 0), "Spine": (-4, 0, 0), "Chest": (-4, 0, 0), "Head": (-12, 18, 0),
         "LeftUpperLeg": (-12, 0, -10), "LeftLowerLeg": (14, 0, 0), "RightUpperLeg": (-4, 0, 14),
         "RightLowerLeg": (6, 0, 0), "LeftFoot": (30, 0, 0), "RightFoot": (30, 0, 0),
         "LeftUpperArm": (-20, 0, -70), "LeftLowerArm": (-30, 0, 0),
         "RightUpperArm": (-10, 0, 80), "RightLowerArm": (-20, 0, 0)}

# The soldier's rifle rides in his right hand, so his arms hold it by pose alone.
LOW_READY = {"RightUpperArm": (-22, 0, 8), "RightLowerArm": (-62, 0, 0),
             "LeftUpperArm": (-46, 0, 24), "LeftLowerArm": (-58, 0, 0)}
SHOULDERED = {"RightUpperArm": (-60, 0, 8), "RightLowerArm": (-30, -6, 0), "Head": (6, 0, 0),
              "LeftUpperArm": (-74, 0, 34), "LeftLowerArm": (-38, 0, 0)}


def merged(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def stride(lift, kick, bob, lean):
    """A run or walk cycle: left leg forward at 0, right leg forward at 0.5."""
    def legs(forward, back):
        return {forward + "UpperLeg": (-lift, 0, 0), forward + "LowerLeg": (kick * 0.3, 0, 0),
                back + "UpperLeg": (lift * 0.7, 0, 0), back + "LowerLeg": (kick, 0, 0), back + "Foot": (10, 0, 0)}
    body = {"Spine": (lean, 0, 0), "Chest": (lean * 0.3, 0, 0)}
    passing = {"LeftUpperLeg": (-lift * 0.2, 0, 0), "LeftLowerLeg": (kick * 1.1, 0, 0),
               "RightUpperLeg": (-lift * 0.2, 0, 0), "RightLowerLeg": (kick * 1.1, 0, 0)}
    return [(0, merged(body, legs("Left", "Right"), {"hips": (0, HIPS_HEIGHT - bob, 0)})),
            (0.25, merged(body, passing, {"hips": (0, HIPS_HEIGHT, 0)})),
            (0.5, merged(body, legs("Right", "Left"), {"hips": (0, HIPS_HEIGHT - bob, 0)})),
            (0.75, merged(body, passing, {"hips": (0, HIPS_HEIGHT, 0)})),
            (1, merged(body, legs("Left", "Right"), {"hips": (0, HIPS_HEIGHT - bob, 0)}))]


def held(keys, pose):
    """The same upper body on every key."""
    return [(t, merged(p, pose)) for t, p in keys]


# ---- controller data ----

def clip(keys):
    """Keys [(time, pose)] -> bone tracks. A bone missing from a key keeps its rest pose there."""
    bones = sorted({b for _, p in keys for b in p if b != "hips"})
    tracks = [{"bone": b, "rotation": [{"time": t, "value": list(p.get(b, (0, 0, 0)))} for t, p in keys]}
              for b in bones]
    if any("hips" in p for _, p in keys):
        hips = next(t for t in tracks if t["bone"] == "Hips") if "Hips" in bones else None
        positions = [{"time": t, "value": list(p.get("hips", (0, HIPS_HEIGHT, 0)))} for t, p in keys]
        if hips:
            hips["position"] = positions
        else:
            tracks.append({"bone": "Hips", "position": positions})
    return tracks


def hold(pose):
    return [(0, pose), (1, pose)]


def state(name, length, keys, loop=False, hooks=(), events=(), curves=(), forward=0):
    out = {"name": name, "length": length, "loop": loop, "bones": clip(keys)}
    if forward:
        out["forwardSpeed"] = forward
    if hooks:
        out["hooks"] = list(hooks)
    if events:
        out["events"] = [dict(time=t, method=m, **({"arg": a} if a is not None else {})) for t, m, a in events]
    if curves:
        out["curves"] = [{"param": p, "keys": [{"time": t, "value": v} for t, v in ks]} for p, ks in curves]
    return out


def go(source, target, conditions=(), exit_time=None, duration=0.15):
    # A condition is (param,) for a trigger, (param, op) or (param, op, value).
    full = [tuple(c) + ("true", 0)[len(c) - 1:] for c in conditions]
    out = {"from": source, "to": target, "conditions": [{"param": p, "op": op, "value": v} for p, op, v in full],
           "duration": duration}
    if exit_time is not None:
        out["exitTime"] = exit_time
    return out


def param(name, kind, default=None):
    out = {"name": name, "type": kind}
    if default is not None:
        out["default"] = default
    return out


ALIVE = ("Fallen", "less", 0.5)  # a dead body does not get up again for a later trigger


# Taking cover may throw a grenade; its marker comes from the level's effect templates.
GRENADE_THROW = {"type": "GrenadeLauncher", "fields": {"ExplosiveGenerator": "template:grenade_indicator"}}


def crouch_hook(standing):
    return {"type": "CrouchColliderAnim", "fields": {"isColliderNormal": standing}}


# ---- the player ----

HANDS_ON_GUN = ("LeftHandIKWeightOverride", [(0, 0), (1, 0)])


def hands_free(start, end):
    """Both hands leave the gun's IK goals between the two normalised times."""
    keys = [(0, 0), (start, 1), (end, 1)] + ([(1, 0)] if end < 1 else [])
    return ("LeftHandIKWeightOverride", keys)


def player_roll():
    tuck = {"Spine": (40, 0, 0), "Chest": (20, 0, 0), "Head": (30, 0, 0),
            "LeftUpperLeg": (-115, 0, 0), "LeftLowerLeg": (135, 0, 0),
            "RightUpperLeg": (-115, 0, 0), "RightLowerLeg": (135, 0, 0),
            "LeftUpperArm": (-60, 0, 20), "RightUpperArm": (-60, 0, 10)}
    return [(0, merged(AIM, {"hips": (0, 0.8, 0), "Spine": (30, 0, 0)})),
            (0.2, merged(tuck, {"hips": (0, 0.55, 0), "Hips": (90, 0, 0)})),
            (0.45, merged(tuck, {"hips": (0, 0.45, 0), "Hips": (200, 0, 0)})),
            (0.7, merged(tuck, {"hips": (0, 0.5, 0), "Hips": (300, 0, 0)})),
            (1, merged(KNEEL, {"Hips": (360, 0, 0)}))]


def player_reload():
    reach = {"LeftUpperArm": (-42, 0, 30), "LeftLowerArm": (-105, 0, 0), "Head": (10, 0, 0)}
    pull = {"LeftUpperArm": (-12, 0, 10), "LeftLowerArm": (-70, 0, 0), "Head": (16, 0, 0)}
    pouch = {"LeftUpperArm": (12, 0, -12), "LeftLowerArm": (-50, 0, 0), "Head": (20, -20, 0)}
    seat = {"LeftUpperArm": (-48, 0, 32), "LeftLowerArm": (-110, 0, 0), "Head": (12, 0, 0)}
    rifle = {"RightUpperArm": (-40, 0, 22), "RightLowerArm": (-75, 0, 0)}
    return [(t, merged(KNEEL, rifle, p)) for t, p in
            [(0, {}), (0.12, reach), (0.3, pull), (0.48, pouch), (0.7, seat), (0.85, merged(seat, {"Head": (4, 0, 0)})),
             (1, {})]]


def player_switch():
    over = {"RightUpperArm": (-165, 0, 20), "RightLowerArm": (-70, 0, 0), "Head": (-6, 25, 0), "Chest": (8, 15, 0)}
    return [(0, KNEEL), (0.25, merged(KNEEL, over)), (0.5, merged(KNEEL, over, {"RightLowerArm": (-110, 0, 0)})),
            (0.75, merged(KNEEL, {"RightUpperArm": (-50, 0, 20), "RightLowerArm": (-80, 0, 0)})), (1, KNEEL)]


def deaths():
    """Three falls ending on the back; each state lasts 3 s, so the failure panel's state follows 3 s after the
    killing trigger and the level fails 2 s after that: 5 s after the shot, when the soldier's own call does."""
    rifle = [(0, AIM), (0.06, merged(AIM, {"Spine": (-18, 0, 0), "Head": (-25, 0, 0), "RightUpperArm": (-20, 0, 40),
                                           "LeftUpperArm": (-30, 0, -40)})),
             (0.18, merged(KNEEL, {"hips": (0, 0.5, -0.1), "Spine": (-20, 0, 0), "Head": (-30, 0, 0)})),
             (0.32, LYING), (1, LYING)]
    sniper = [(0, AIM), (0.05, merged(AIM, {"Head": (-40, 0, 0), "Chest": (-14, 0, 0)})),
              (0.2, merged(AIM, {"hips": (0, 0.55, 0), "LeftUpperLeg": (0, 0, 0), "LeftLowerLeg": (95, 0, 0),
                                 "RightUpperLeg": (0, 0, 0), "RightLowerLeg": (95, 0, 0), "Head": (-20, 0, 0),
                                 "RightUpperArm": (-5, 0, 15), "LeftUpperArm": (-5, 0, -15)})),
              (0.36, LYING), (1, LYING)]
    blast = [(0, AIM), (0.08, merged(LYING, {"hips": (0, 1.3, -0.6), "Hips": (-40, 0, 0),
                                             "LeftUpperArm": (-150, 0, -40), "RightUpperArm": (-150, 0, 40)})),
             (0.2, merged(LYING, {"hips": (0, 0.5, -1.4), "Hips": (-95, 0, 0)})), (0.3, LYING), (1, LYING)]
    fallen = ("Fallen", [(0, 1), (1, 1)])
    return [state("DeathRifle", 3, rifle, curves=[fallen, hands_free(0.02, 1)]),
            state("DeathSniper", 3, sniper, curves=[fallen, hands_free(0.02, 1)]),
            state("DeathBlast", 3, blast, curves=[fallen, hands_free(0.02, 1)])]


def player_controller():
    states = [
        state("Cover", 2.4, [(0, KNEEL), (0.5, merged(KNEEL, {"Chest": (11, 0, 0), "Head": (-10, 0, 0)})), (1, KNEEL)],
              loop=True, curves=[HANDS_ON_GUN]),
        state("Stand", 0.3, [(0, KNEEL), (1, AIM)], hooks=[crouch_hook(True)], curves=[HANDS_ON_GUN]),
        state("Aim", 1.5, [(0, AIM), (0.5, merged(AIM, {"Chest": (3, 0, 0)})), (1, AIM)], loop=True,
              curves=[HANDS_ON_GUN]),
        state("Fire", 0.1, [(0, AIM), (0.3, merged(AIM, {"Chest": (-4, 0, 0), "Head": (1, 0, 0),
                                                          "RightUpperArm": (-56, 0, 10)})), (1, AIM)],
              loop=True, curves=[HANDS_ON_GUN]),
        state("Crouch", 0.3, [(0, AIM), (1, KNEEL)], hooks=[crouch_hook(False)], curves=[HANDS_ON_GUN]),
        state("Reload", 2.0, player_reload(), hooks=["reloadingbehaviorAnim"], curves=[hands_free(0.08, 0.9)]),
        state("Switch", 1.0, player_switch(), hooks=["switchBehaviorAnim"], curves=[hands_free(0.1, 0.85)]),
        # Upright while running, so each roll at the end shrinks a standing capsule.
        state("Run", 0.66, held(stride(48, 95, 0.06, 16), {"Head": (-12, 0, 0)}), loop=True, forward=4.5,
              hooks=[crouch_hook(True)], curves=[HANDS_ON_GUN]),
        state("Roll", 0.9, player_roll(), hooks=[crouch_hook(False)], forward=1.0, curves=[hands_free(0.1, 0.8)]),
        *deaths(),
        # Reached after every death: the failure panel's hook fails the level 2 s later.
        state("Dead", 1, hold(LYING), loop=True, hooks=["Panelsmanager"], curves=[("Fallen", [(0, 1), (1, 1)])]),
    ]
    transitions = [
        go("Any", "DeathRifle", [("DeadR",), ALIVE], duration=0.1),
        go("Any", "DeathSniper", [("DeadS",), ALIVE], duration=0.1),
        go("Any", "DeathBlast", [("DeadP",), ALIVE], duration=0.05),
        go("Any", "Run", [("StartRunning",), ALIVE], duration=0.2),
        go("Any", "Reload", [("Reload",), ALIVE], duration=0.2),
        go("Any", "Switch", [("Switch",), ALIVE], duration=0.2),
        go("Cover", "Stand", [("isHiding", "false")]),
        go("Stand", "Aim", exit_time=1, duration=0.05),
        go("Aim", "Fire", [("isFire", "true")], duration=0.05),
        go("Fire", "Aim", [("isFire", "false")], duration=0.1),
        go("Aim", "Crouch", [("isHiding", "true")]),
        go("Fire", "Crouch", [("isHiding", "true")]),
        go("Crouch", "Cover", exit_time=1, duration=0.05),
        go("Crouch", "Stand", [("isHiding", "false")]),
        go("Reload", "Cover", [("isHiding", "true")], exit_time=1),
        go("Reload", "Stand", [("isHiding", "false")], exit_time=1),
        go("Switch", "Cover", [("isHiding", "true")], exit_time=1),
        go("Switch", "Stand", [("isHiding", "false")], exit_time=1),
        go("Run", "Roll", [("roll",)], duration=0.1),
        # A hide point entered while settled (the one the level starts in) leaves no roll for the next run.
        go("Cover", "Cover", [("roll",)], duration=0.1),
        go("Roll", "Cover", exit_time=1, duration=0.1),
        go("DeathRifle", "Dead", exit_time=1, duration=0),
        go("DeathSniper", "Dead", exit_time=1, duration=0),
        go("DeathBlast", "Dead", exit_time=1, duration=0),
    ]
    parameters = [param("isHiding", "bool", True), param("isFire", "bool"), param("Reload", "trigger"),
                  param("Switch", "trigger"), param("Reloading", "bool"), param("Switching", "bool"),
                  param("StartRunning", "trigger"), param("roll", "trigger"), param("DeadR", "trigger"),
                  param("DeadS", "trigger"), param("DeadP", "trigger"), param("LeftHandIKWeightOverride", "float"),
                  param("Fallen", "float")]
    return {"parameters": parameters, "layers": [{"default": "Cover", "states": states, "transitions": transitions}]}


# ---- the soldier ----

def soldier_throw():
    wind = {"LeftUpperArm": (-150, 0, -25), "LeftLowerArm": (-100, 0, 0), "Chest": (-6, -25, 0), "Head": (-20, 0, 0)}
    release = {"LeftUpperArm": (-110, 0, 5), "LeftLowerArm": (-5, 0, 0), "Chest": (20, 20, 0), "Spine": (18, 0, 0)}
    base = merged(KNEEL, LOW_READY)
    return [(0, base), (0.3, merged(base, wind)), (0.5, merged(base, release)), (1, base)]


def soldier_controller(sniper):
    cover = merged(KNEEL, LOW_READY)
    aim = merged(AIM, SHOULDERED)
    fallen = ("Fallen", [(0, 1), (1, 1)])
    fall = [(0, aim), (0.08, merged(aim, {"Spine": (-20, 0, 0), "Head": (-30, 0, 0)})),
            (0.3, merged(KNEEL, {"hips": (0, 0.5, -0.1), "Spine": (-25, 0, 0), "Head": (-35, 0, 0),
                                 "RightUpperArm": (-10, 0, 50), "LeftUpperArm": (-10, 0, -50)})),
            (0.55, LYING), (1, LYING)]
    states = [
        state("Idle", 3, [(0, merged(STAND, LOW_READY)), (0.5, merged(STAND, LOW_READY, {"Head": (0, 25, 0)})),
                          (1, merged(STAND, LOW_READY))], loop=True),
        state("Walk", 1.1, held(stride(24, 40, 0.03, 4), LOW_READY), loop=True),
        state("Run", 0.66, held(stride(46, 95, 0.06, 16), LOW_READY), loop=True),
        state("Stand", 0.4, [(0, merged(STAND, LOW_READY)), (1, aim)]),
        # A firing window of two fixed ticks per cycle, the sight line on while aiming.
        state("Shoot", 0.8, [(0, aim), (0.4, aim), (0.45, merged(aim, {"Chest": (-5, 0, 0),
                                                                         "RightUpperArm": (-56, 0, 8)})), (1, aim)],
              loop=True, hooks=["Laser"],
              events=[(0.4, "PlayAnim", None), *([(0.4, "Sounds", "sniper")] if sniper else []),
                      (0.45, "StopAnim", None)]),
        state("TakeCover", 0.5, [(0, aim), (1, cover)], hooks=[GRENADE_THROW], events=[(0, "closeLaser", None)]),
        state("Throw", 1.2, soldier_throw()),
        state("InCover", 2, [(0, cover), (0.5, merged(cover, {"Head": (-4, 15, 0)})), (1, cover)], loop=True),
        state("Dead", 1.6, fall, events=[(0, "DieSound", None), (1, "GenerateEnemies", None)], curves=[fallen]),
    ]
    shooting = [("IsShooting", "true")]
    covering = [("Cover", "true")]
    transitions = [
        go("Any", "Dead", [("Dead",), ALIVE], duration=0.05),
        go("Idle", "Walk", [("State", "equals", 1)], duration=0.3),
        go("Idle", "Run", [("State", "equals", 2)], duration=0.2),
        go("Idle", "Stand", [("StartRunning",)]),
        go("Walk", "Stand", [("StartRunning",)]),
        *[go(s, "TakeCover", covering) for s in ("Idle", "Walk", "Run", "Stand", "Shoot")],
        *[go(s, "Shoot", shooting) for s in ("Idle", "Walk", "Stand", "TakeCover", "InCover")],
        go("Shoot", "Stand", [("IsShooting", "false"), ("Cover", "false")]),
        go("TakeCover", "Throw", [("ThrowGrenade",)], exit_time=1),
        go("TakeCover", "InCover", exit_time=1, duration=0.1),
        go("Throw", "InCover", exit_time=1, duration=0.2),
    ]
    parameters = [param("State", "int", 0), param("StartRunning", "trigger"), param("Cover", "bool"),
                  param("IsShooting", "bool"), param("Dead", "trigger"), param("ThrowGrenade", "trigger"),
                  param("Fallen", "float")]
    return {"parameters": parameters, "layers": [{"default": "Idle", "states": states, "transitions": transitions}]}


# Only the sniper's shot has a sound of its own.
CONTROLLERS = {"Player": player_controller, "Soldier": lambda: soldier_controller(False),
               "SoldierSniper": lambda: soldier_controller(True)}

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in CONTROLLERS.items():
        out = OUT / (name + ".json")
        out.write_text(json.dumps(make(), indent=1) + "\n")
        print("wrote", out)
