"""The on-foot player's weapons in the level scene, called by level.py.

arm(rig) gives the on-foot rig its input, state, shooting and animation
components, the muzzle (with its flash) and the case ejection point in the
hands, a trigger volume that catches enemy bullets, and the "reload" and
"headShot" sounds. templates() returns the effects the shots create: the
visual bullet, the ejected case, the impact puffs per surface kind and the
bullet hole. Effects sit on layer 2, which the shot and look rays skip.
"""
import rig
import weapon_models as wm
from level_hud import BULLETS_TEXT, KILL_BANNER, ZOOM_SLIDER

PLAYER = "/PlayerOnFoot"
PLAYER_LAYER = 8
IGNORE_RAYCAST = 2
# At the rifle's muzzle and beside its breech, in the weapon holder.
MUZZLE = (rig.GRIP[0], rig.GRIP[1] + 0.02, rig.GRIP[2] + wm.muzzle_z(0))
CASE_SPAWN = (rig.GRIP[0] + 0.06, rig.GRIP[1] + 0.05, rig.GRIP[2] + 0.1)

FIRE_RATE = 0.1
MUZZLE_VELOCITY = 90


def _node(name, position=(0, 0, 0), components=(), children=(), layer=None, tag=None):
    out = {"name": name, "active": True, "transform": {"position": list(position)},
           "components": list(components), "children": list(children)}
    if tag:
        out["tag"] = tag
    if layer is not None:
        out["layer"] = layer
    return out


def _shape(shape, size, rgb, alpha=1):
    return {"type": "Renderer", "fields": {"shape": shape, "size": list(size),
                                           "materials": [{"name": shape, "color": list(rgb) + [alpha]}]}}


def _lifetime(seconds):
    return {"type": "SelfDestroy", "fields": {"m_time": seconds}}


def _burst(count, lifetime, speed, size, rgba, spread, gravity=0.0):
    return {"type": "ParticleSystem", "fields": {
        "looping": False, "playOnAwake": True, "duration": 0.05, "rateOverTime": 0, "burstCount": count,
        "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": list(rgba),
        "spreadAngle": spread, "gravityModifier": gravity}}


def _template(name, root):
    root["name"] = name
    return {"template": name, "object": root}


# ---- effect templates ----

def bullet():
    # Only seen, never felt: a trigger, so it pushes nothing on its way.
    return _template("PlayerBullet", _node("PlayerBullet", layer=IGNORE_RAYCAST, components=[
        {"type": "Rigidbody", "fields": {"mass": 0.01, "useGravity": False, "drag": 0}},
        {"type": "SphereCollider", "fields": {"radius": 0.02, "isTrigger": True}},
        _shape("box", (0.035, 0.035, 0.45), (1, 0.9, 0.55)),
        _lifetime(0.7),
    ]))


def case():
    return _template("BulletCase", _node("BulletCase", layer=IGNORE_RAYCAST, components=[
        {"type": "Rigidbody", "fields": {"mass": 1, "drag": 0.2, "angularDrag": 0.2}},
        {"type": "BoxCollider", "fields": {"size": [0.025, 0.025, 0.06]}},
        _shape("cylinder", (0.025, 0.06, 0.025), (0.85, 0.66, 0.25)),
        _lifetime(1.5),
    ]))


def impact(name, rgba, debris_rgba, count):
    """A puff where a shot lands, with a few heavier bits falling out of it."""
    return _template(name, _node(name, layer=IGNORE_RAYCAST, components=[
        _burst(count, 0.9, 1.2, 0.28, rgba, 75, gravity=-0.05), _lifetime(1.5)], children=[
        _node("Debris", layer=IGNORE_RAYCAST, components=[_burst(count // 2, 0.6, 3, 0.07, debris_rgba, 60,
                                                                 gravity=1)])]))


def bullet_hole():
    # A dark disc whose face is its up axis, turned by the shot onto the hit normal.
    return _template("BulletHole", _node("BulletHole", layer=IGNORE_RAYCAST, components=[
        _shape("cylinder", (0.09, 0.004, 0.09), (0.05, 0.05, 0.05)), _lifetime(30)], children=[
        _node("Rim", components=[_shape("cylinder", (0.14, 0.002, 0.14), (0.25, 0.23, 0.2))])]))


def templates():
    return [bullet(), case(), bullet_hole(),
            impact("ImpactScenery", (0.62, 0.6, 0.55, 0.8), (0.35, 0.3, 0.25, 1), 14),
            impact("ImpactSoldier", (0.7, 0.05, 0.05, 0.9), (0.45, 0.02, 0.02, 1), 16),
            impact("ImpactContainer", (0.8, 0.62, 0.35, 0.85), (1, 0.8, 0.3, 1), 18)]


# ---- the rig's components ----

def input_manager():
    return {"type": "InputManager", "fields": {
        "slider": ZOOM_SLIDER,
        "weapons": [PLAYER + "/Hands/Rifle", PLAYER + "/Hands/Sniper"],
        "weaponsToCarry": rig.STOWED_HOLDERS,
        "sniperClip": "shot_sniper_0"}}


def handle_shooting():
    return {"type": "HandleShooting", "fields": {
        "fireRate": FIRE_RATE,
        "muzzleVelocity": MUZZLE_VELOCITY,
        "bulletSpawnPoint": PLAYER + "/Hands/Muzzle",
        "bullet": "template:PlayerBullet",
        "smokePArticle": ["template:ImpactScenery", "template:ImpactSoldier", "template:ImpactContainer"],
        "muzzle": [PLAYER + "/Hands/Muzzle"],
        "casingPrefab": "template:BulletCase",
        "caseSpawn": PLAYER + "/Hands/CaseSpawn",
        "bulletHole": "template:BulletHole",
        "CrossHair": PLAYER + "/Crosshairs",
        "SpriteShot": KILL_BANNER,
        "BulletsText": BULLETS_TEXT}}


def muzzle():
    flash = {"type": "ParticleSystem", "fields": {
        "looping": False, "playOnAwake": False, "rateOverTime": 0, "startLifetime": 0.06, "startSpeed": 0.6,
        "startSize": 0.32, "startColor": [1, 0.82, 0.35, 1], "spreadAngle": 15}}
    return _node("Muzzle", MUZZLE, [flash], layer=IGNORE_RAYCAST)


def sound(name, clip):
    return _node(name, components=[{"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False}}])


def arm(rig):
    """The on-foot rig with its weapons working; `rig` is the scene node of the player."""
    rig["layer"] = PLAYER_LAYER
    components = rig["components"]
    at = next(i for i, c in enumerate(components) if c["type"] == "InputManager")
    components[at] = input_manager()
    at = next(i for i, c in enumerate(components) if c["type"] == "StatesManager")
    components[at + 1:at + 1] = [
        handle_shooting(),
        {"type": "HandleAnimation"},
        # Enemy bullets that reach the player are removed on entry.
        {"type": "BoxCollider", "fields": {"size": [1.2, 2.0, 1.2], "center": [0, 1, 0], "isTrigger": True}},
    ]
    hands = next(c for c in rig["children"] if c["name"] == "Hands")
    hands["children"] += [muzzle(), _node("CaseSpawn", CASE_SPAWN)]
    rig["children"] += [sound("reload", "reload"), sound("headShot", "hit_head")]
    return rig
