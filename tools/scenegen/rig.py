"""The player's and the soldiers' bodies as the level scene places them: the humanoid rig dressed for each, the
weapons held and stowed, and the animators that play the shared controllers (assets/controllers/).

Call from the level generator:

    import rig
    rig.player_body()             # the player's "Hips" tree, the sniper rifle stowed on the back
    rig.held_weapons("Hands")     # the weapon holder: the store's rifles and sniper rifles, hand IK targets
    rig.player_animator()         # the Animator component of the player's object
    rig.soldier_mesh(weapon)      # the soldier's child 3: skinned mesh (legs, body materials) with the body
    rig.soldier_animator(weapon)  # the Animator component of a soldier (weapon as EnemyBehavior.weapons)
    rig.soldier_muzzle()          # where the soldier's rifle muzzle is in the aiming pose
    rig.LEGS_TEXTURES, rig.BODY_TEXTURES   # the three clothing variants, for EnemyBehavior's legsMaterial/bodyMaterial

The player's stowed holders are rig.STOWED_HOLDERS (rifle, sniper rifle); the held ones are HOLDER/Rifle and
HOLDER/Sniper. Inside each holder, child i is store weapon i.
"""
import math

from humanoid import BODY, LEGS, humanoid, outfit, skinned_parts
import weapon_models as wm

PLAYER_CONTROLLER = "Player"
SOLDIER_CONTROLLER = "Soldier"
SNIPER_CONTROLLER = "SoldierSniper"

# The player: dark special-forces kit, so the player never looks like a soldier of the other side.
PLAYER_OUTFIT = outfit([0.2, 0.26, 0.36], [0.2, 0.22, 0.26], helmet=[0.16, 0.18, 0.2], vest=[0.1, 0.11, 0.12],
                       pouch=[0.15, 0.16, 0.17], pad=[0.12, 0.13, 0.14])

# The soldiers' three clothing variants: trousers and shirts by texture name, each with the tint it shows.
LEGS_LOOKS = [("fatigues_woodland", [0.3, 0.34, 0.18]), ("fatigues_desert", [0.62, 0.52, 0.34]),
              ("fatigues_urban", [0.36, 0.37, 0.4])]
BODY_LOOKS = [("shirt_woodland", [0.4, 0.46, 0.24]), ("shirt_desert", [0.76, 0.66, 0.45]),
              ("shirt_urban", [0.55, 0.57, 0.6])]
LEGS_TEXTURES = [name for name, _ in LEGS_LOOKS]
BODY_TEXTURES = [name for name, _ in BODY_LOOKS]
SOLDIER_OUTFIT = outfit(BODY_LOOKS[0][1], LEGS_LOOKS[0][1], helmet=[0.33, 0.36, 0.22], vest=[0.3, 0.28, 0.18])

STOWED_HOLDERS = ["/PlayerOnFoot/Hips/Spine/Chest/Back/Rifle", "/PlayerOnFoot/Hips/Spine/Chest/Back/Sniper"]

# The right shoulder joint of the rest pose, relative to the feet, and the grip ahead of it.
SHOULDER = (0.2, 1.49, 0)
GRIP = (0, -0.08, 0.28)
FORE_GRIP = 0.3  # the left hand on the handguard, ahead of the grip


def _node(name, position=(0, 0, 0), children=(), rotation=None, active=True, components=()):
    out = {"name": name, "active": active, "transform": {"position": list(position)},
           "components": list(components), "children": list(children)}
    if rotation:
        out["transform"]["rotation"] = list(rotation)
    return out


def _store_weapons(position=(0, 0, 0)):
    rifles = [dict(wm.rifle_model(i, "Rifle{}".format(i)), active=False) for i in range(wm.RIFLE_COUNT)]
    snipers = [dict(wm.sniper_model(i, "Sniper{}".format(i)), active=False) for i in range(wm.SNIPER_COUNT)]
    return rifles, snipers


def held_weapons(name):
    """The weapon holder at the right shoulder: it turns to the aim, the hands hold its grips."""
    rifles, snipers = _store_weapons()
    x, y, z = GRIP
    return _node(name, SHOULDER, children=[
        _node("Rifle", GRIP, children=rifles),
        _node("Sniper", GRIP, children=snipers, active=False),
        # The hands' IK goals; the right hand's parent turns to the aim with the holder.
        _node("RightHandTarget", (x, y - 0.02, z), rotation=(0, 0, -90)),
        _node("LeftHandTarget", (x, y, z + FORE_GRIP), rotation=(0, 0, 90)),
    ])


def _back():
    # Slung across the back, muzzle up over the left shoulder, sights facing out.
    rifles, snipers = _store_weapons()
    sling = lambda holder, models, x, active: _node(holder, (x, 0, 0), rotation=(-90, 0, 0), active=active,
                                                    children=models)
    return _node("Back", (0, 0.12, -0.2), rotation=(0, 0, 35), children=[
        sling("Rifle", rifles, 0.03, False),
        sling("Sniper", snipers, -0.03, True),
    ])


def player_body(extras=None):
    return humanoid(PLAYER_OUTFIT, extras={"Chest": [_back()], **(extras or {})})


def soldier_mesh(weapon=0):
    """Child 3 of the soldier: the skinned mesh (material 0 legs, 1 body) and the body that wears it, with the
    model of `weapon` (EnemyBehavior.weapons: 0 rifle, 1 sniper rifle, 2 pistol) shown in the right hand."""
    head = _node("HeadCollider", (0, 0.12, 0), components=[{"type": "SphereCollider", "fields": {"radius": 0.16}}])
    head["tag"] = "EnemyHead"
    models = [dict(wm.soldier_weapon(kind, name), active=kind == weapon)
              for kind, name in enumerate(("Rifle", "Sniper", "Pistol"))]
    weapons = _node("Weapons", (0, -0.07, 0.02), rotation=(90, 0, 0), children=models)
    body = humanoid(SOLDIER_OUTFIT, extras={"Head": [head], "RightHand": [weapons]})
    parts = [{"renderer": part, "material": slot} for part, slot in skinned_parts(SOLDIER_OUTFIT, ".")]
    looks = [{"texture": name, "color": list(rgb) + [1]} for name, rgb in LEGS_LOOKS + BODY_LOOKS]
    mesh = {"type": "SkinnedMeshRenderer", "fields": {
        "shape": "box", "size": [0, 0, 0],
        "materials": [{"name": "legs", "color": list(SOLDIER_OUTFIT["trousers"]) + [1]},
                      {"name": "body", "color": list(SOLDIER_OUTFIT["shirt"]) + [1]}],
        "parts": parts, "textureLooks": looks}}
    return _node("Mesh", components=[mesh], children=[body])


def soldier_muzzle():
    """The rifle's muzzle in the soldier's aiming pose (upper arm 60 degrees forward, forearm level), relative
    to his feet."""
    upper, fore, grip = 0.29, 0.26, 0.07
    elbow_y = SHOULDER[1] - upper * math.cos(math.radians(60))
    hand_z = upper * math.sin(math.radians(60)) + fore
    return (SHOULDER[0], round(elbow_y + 0.02, 3), round(hand_z + grip + wm.muzzle_z(0), 3))


def _animator(controller):
    return {"type": "Animator", "fields": {"controller": controller}}


def player_animator():
    return _animator(PLAYER_CONTROLLER)


def soldier_animator(weapon=0):
    """The sniper's shots play the sniper's sound; the other weapons share the plain controller."""
    return _animator(SNIPER_CONTROLLER if weapon == 1 else SOLDIER_CONTROLLER)


assert LEGS == 0 and BODY == 1, "the soldier's skinned mesh numbers legs 0 and body 1"
