"""The enemies of the level scene: the soldier, drone and armed vehicle
templates, the bullets, the player's vehicle body with its shield, and each
level's pre-placed soldiers, drone waypoints, vehicles and their paths.
Called by level.py; run that one.

Soldiers stand on the far side facing the player's hide points at z 0, where
level_sight.py finds them a place that every hide point sees over the scenery.
"""
import level_sight
import rig
from level import box_collider, look, node, path
from menus import call, fill, image, obj, picture, rect, text

SOLDIER_HEIGHT = 1.8
BODY_HEIGHT = SOLDIER_HEIGHT - 0.3
WEAPONS = ("Rifle", "Sniper", "Pistol")
BULLETS = ["Bullet{}".format(i) for i in range(4)]

GUNMETAL = [0.12, 0.12, 0.13]

MUZZLE = rig.soldier_muzzle()


# ---- the floating health display ----

def health_display(height):
    # Child 0 is what the shooting shows and hides; its child 0's child 0 the bar fill, its child 1 the number.
    health = obj("Health", [rect(size=(120, 30))], [
        obj("Bar", [rect((0.5, 1), (0, 0), (120, 14)), image("health_bar_back")], [
            picture("Fill", fill(), "health_bar_fill", fillMethod="horizontal", fillAmount=1),
        ]),
        obj("Value", [rect((0.5, 0), (0, 0), (120, 16)), text("100", 14)]),
    ], active=False)
    display = node("HealthCanvas", (0, height, 0), [
        {"type": "Canvas", "fields": {"renderMode": "worldSpace"}},
        rect(size=(120, 30)),
        {"type": "CameraFacingBillboard"},
    ], [health])
    display["transform"]["scale"] = [0.01, 0.01, 0.01]
    return display


# ---- bullets ----

def bullet(name, size, rgb):
    # Only a visual: the player's trigger removes it, or it goes after a second.
    root = node(name, tag="bullet", components=[
        {"type": "SphereCollider", "fields": {"radius": 0.05, "isTrigger": True}},
        {"type": "Rigidbody", "fields": {"mass": 0.01, "useGravity": False}},
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, -1.2]], "startWidth": 0.04,
                                            "endWidth": 0.0, "color": rgb + [0.8], "useWorldSpace": False}},
        {"type": "SelfDestroy", "fields": {"m_time": 1}},
    ], children=[look("Slug", "capsule", size, rgb, rotation=(90, 0, 0))])
    return {"template": name, "object": root}


def bullet_templates():
    return [bullet("Bullet0", (0.05, 0.3, 0.05), [1, 0.85, 0.3]), bullet("Bullet1", (0.06, 0.4, 0.06), [1, 0.6, 0.2]),
            bullet("Bullet2", (0.04, 0.25, 0.04), [1, 1, 0.6]), bullet("Bullet3", (0.07, 0.5, 0.07), [1, 0.4, 0.15])]


# ---- the soldier ----

def state(name, length, loop=True, events=(), hooks=(), position=None, rotation=None, forward=0):
    out = {"name": name, "length": length, "loop": loop}
    if forward:
        out["forwardSpeed"] = forward
    if events:
        out["events"] = list(events)
    if hooks:
        out["hooks"] = list(hooks)
    tracks = {}
    if position:
        tracks["position"] = position
    if rotation:
        tracks["rotation"] = rotation
    if tracks:
        out["tracks"] = tracks
    return out


def event(time, method, arg=None):
    out = {"time": time, "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def when(param, op, value=0):
    return {"param": param, "op": op, "value": value}


def go(source, target, *conditions, exit_time=None):
    out = {"from": source, "to": target, "conditions": list(conditions), "duration": 0.1}
    if exit_time is not None:
        out["exitTime"] = exit_time
    return out


def muzzle_controller():
    # The flash comes out of the barrel while "isMuzzle" holds and hides in the body otherwise.
    hidden = [{"time": 0, "value": [0, 1.25, 0]}]
    shown = [{"time": 0, "value": list(MUZZLE)}]
    return {"parameters": [{"name": "isMuzzle", "type": "bool", "default": False}],
            "layers": [{"default": "Off", "states": [state("Off", 1.0, position=hidden),
                                                      state("On", 0.1, position=shown)],
                        "transitions": [go("Off", "On", when("isMuzzle", "true")),
                                        go("On", "Off", when("isMuzzle", "false"))]}]}


def soldier(weapon, name, rotation):
    """One soldier; children by index: 0 the health display, 1 muzzle (its child 1 the sight line), 2 bullet spawn
    point, 3 the skinned mesh with the body and weapons."""
    sight_line = node("SightLine", components=[{"type": "LineRenderer", "fields": {
        "positions": [[0, 0, 20], [0, 0, 0]], "startWidth": 0.015, "endWidth": 0.015,
        "color": [1, 0.1, 0.1, 0.85], "useWorldSpace": False}}], active=False)
    follower = {"speed": 3, "loopType": "none", "moveOnStart": False}
    fields = {"EnemyState": 2, "weapons": weapon, "PathName": ["", ""],
              "muzzleFlash": "./Muzzle", "BulletSpawnPoint": "./BulletSpawnPoint",
              "BulletChoice": ["template:" + b for b in BULLETS],
              "legsMaterial": rig.LEGS_TEXTURES, "bodyMaterial": rig.BODY_TEXTURES}
    root = node(name, tag="EnemyBody", rotation=rotation, components=[
        # The body's capsule ends at the neck: the head's sphere above it is what a head shot meets.
        {"type": "CapsuleCollider", "fields": {"center": [0, BODY_HEIGHT / 2, 0], "radius": 0.35,
                                               "height": BODY_HEIGHT}},
        {"type": "Rigidbody", "fields": {"mass": 70, "isKinematic": True, "constraints": "freezeRotation"}},
        rig.soldier_animator(WEAPONS.index(weapon)),
        {"type": "EnemyBehavior", "fields": fields},
        {"type": "PathFollower", "fields": follower},
        {"type": "AudioSource", "fields": {"clip": "hit_body", "playOnAwake": False}},
    ], children=[
        health_display(2.2),
        node("Muzzle", (0, 1.25, 0), [{"type": "Animator", "fields": {"controller": muzzle_controller()}}], children=[
            look("Flash", "sphere", (0.12, 0.12, 0.18), [1, 0.85, 0.3]), sight_line]),
        node("BulletSpawnPoint", MUZZLE),
        rig.soldier_mesh(WEAPONS.index(weapon)),
    ])
    return root


def template_name(weapon):
    return "EnemySoldier" if weapon == "Rifle" else "EnemySoldier" + weapon


def soldier_templates():
    # The rifleman is also the reinforcement, which runs along a path of the level given by the level controller.
    return [{"template": template_name(w), "object": soldier(w, name=template_name(w), rotation=None)} for w in WEAPONS]


def placed_soldier(name, weapon, enemy_state, path_names, follow, position):
    """A copy of the weapon's soldier template with its own state, paths and patrol."""
    follower = {"speed": 2, "loopType": "pingPong", "orientToPath": True, "moveOnStart": follow is not None}
    if follow:
        follower["path"] = follow
    return {"template": template_name(weapon), "name": name,
            "transform": {"position": list(position), "rotation": [0, 180, 0]},
            "overrides": {"EnemyBehavior": {"EnemyState": enemy_state, "PathName": list(path_names)},
                          "PathFollower": follower}}


# ---- drone and armed vehicle ----

def trail_materials():
    return [{"name": "trail_{}".format(n), "color": c} for n, c in
            (("amber", [1, 0.75, 0.2, 1]), ("red", [1, 0.3, 0.2, 1]), ("white", [1, 1, 0.9, 1]),
             ("cyan", [0.4, 0.9, 1, 1]))]


def muzzle_particles(position):
    return node("MuzzleFlash", position, [{"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "looping": False, "startLifetime": 0.05, "startSpeed": 2, "startSize": 0.08,
        "maxParticles": 60, "startColor": [1, 0.8, 0.3, 1]}}])


def gun_fields(bullet_name):
    return {"BulletSpawnPoint": "./BulletSpawnPoint", "bullets": "template:" + bullet_name,
            "bulletsMaterial": trail_materials(), "MuzzleFlash": "./MuzzleFlash", "Explosive": "template:Explosion"}


# The drone patrols low and far: its shots come in nearly level, so the player's cover stops most of them,
# and it flies where the player can shoot it down over that cover.
DRONE_ARRIVAL = (0, 4, 52)  # 22 m short of its beat: ten seconds in sight before it first opens fire
DRONE_PATROL_Z = 30


def drone():
    rotors = []
    for i, (x, z) in enumerate([(-0.55, -0.55), (0.55, -0.55), (-0.55, 0.55), (0.55, 0.55)]):
        spin = {"controller": {"parameters": [], "layers": [{"states": [state("Spin", 0.2, rotation=[
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 180, 0]}, {"time": 1, "value": [0, 359, 0]}])]}]}}
        rotors.append(node("Rotor{}".format(i), (x, 0.12, z), [{"type": "Animator", "fields": spin}], children=[
            look("Blade", "box", (0.7, 0.02, 0.07), [0.08, 0.08, 0.08]),
            look("Hub", "cylinder", (0.08, 0.06, 0.08), [0.3, 0.3, 0.3])]))
    arms = [look("Arm{}".format(i), "box", (1.5, 0.06, 0.08), [0.25, 0.26, 0.28], (0, 0.08, 0), rotation=(0, a, 0))
            for i, a in enumerate((45, -45))]
    fields = dict(gun_fields("Bullet0"))
    root = node("Drone", DRONE_ARRIVAL, tag="drone", components=[
        box_collider((1.4, 0.4, 1.4)),
        {"type": "Rigidbody", "fields": {"mass": 4, "useGravity": False, "isKinematic": True}},
        {"type": "DroneSys", "fields": fields},
        {"type": "AudioSource", "fields": {"clip": "drone", "loop": True, "playOnAwake": True}},
    ], children=[
        look("Body", "box", (0.6, 0.25, 0.8), [0.2, 0.22, 0.25]),
        node("Rotors", children=rotors + arms),
        node("Gun", (0, -0.22, 0.25), children=[
            look("Mount", "box", (0.16, 0.12, 0.2), GUNMETAL),
            look("Barrel", "cylinder", (0.06, 0.45, 0.06), GUNMETAL, (0, 0, 0.25), rotation=(90, 0, 0))]),
        node("BulletSpawnPoint", (0, -0.22, 0.52)),
        muzzle_particles((0, -0.22, 0.52)),
        look("Lens", "sphere", (0.12, 0.12, 0.12), [0.8, 0.1, 0.1], (0, -0.05, 0.4)),
        health_display(0.7),
    ])
    return {"template": "Drone", "object": root}


def wheel(name, position):
    # The pivot turns about its own x axis, the axle.
    return node(name, position, children=[look("Tyre", "cylinder", (0.9, 0.35, 0.9), [0.08, 0.08, 0.08],
                                               rotation=(0, 0, 90)),
                                          look("Hub", "box", (0.37, 0.3, 0.12), [0.45, 0.45, 0.45])])


# An armed vehicle fires only from its firing position, and at every fixed tick of its window there: its slow
# drive in is the player's chance to stop it.
VEHICLE_SPEED = 0.6


def armed_vehicle(name, position, path_ref, rotation=(0, 180, 0)):
    """Children by index: 0 hull, 1 cabin, 2 wheels, 3 the turret (turned to the player), 4 the health display."""
    wheels = [wheel("Wheel{}".format(i), (x, 0.45, z)) for i, (x, z) in
              enumerate([(-1.0, 1.2), (1.0, 1.2), (-1.0, -1.2), (1.0, -1.2)])]
    turret = node("Turret", (0, 1.65, -0.2), children=[
        look("Ring", "cylinder", (0.9, 0.3, 0.9), [0.32, 0.34, 0.24]),
        look("Gun", "cylinder", (0.14, 1.3, 0.14), GUNMETAL, (0, 0.05, 0.7), rotation=(90, 0, 0)),
        node("BulletSpawnPoint", (0, 0.05, 1.4)),
        muzzle_particles((0, 0.05, 1.4)),
    ])
    fields = dict(gun_fields("Bullet3"))
    fields["BulletSpawnPoint"] = "./Turret/BulletSpawnPoint"
    fields["MuzzleFlash"] = "./Turret/MuzzleFlash"
    fields["wheels"] = ["./Wheels/Wheel{}".format(i) for i in range(4)]
    return node(name, position, rotation=rotation, tag="EnemyVehicle", components=[
        box_collider((2.2, 1.6, 4.0), (0, 1.0, 0)),
        {"type": "Rigidbody", "fields": {"mass": 1500, "isKinematic": True, "useGravity": False}},
        {"type": "VehicleAI", "fields": fields},
        {"type": "PathFollower", "fields": {"path": path_ref, "speed": VEHICLE_SPEED, "loopType": "none",
                                            "orientToPath": True,
                                            "moveToPath": False}},
    ], children=[
        look("Hull", "box", (2.2, 0.9, 4.0), [0.36, 0.38, 0.26], (0, 0.95, 0)),
        look("Cabin", "box", (1.9, 0.6, 1.4), [0.3, 0.32, 0.22], (0, 1.6, 1.1)),
        node("Wheels", children=wheels),
        turret,
        health_display(3.0),
    ])


def firing_position(name, position):
    return node(name, position, [box_collider((3, 3, 3), (0, 1.5, 0), trigger=True)], tag="VehicleAI")


def vehicle_group(number, name, lane):
    """An armed vehicle that drives in from the side to its firing position, with its path and the volume."""
    start, stop = lane[0], lane[-1]
    path_name = "Level{}{}Path".format(number, name)
    return [path(path_name, lane, [0.9, 0.3, 0.3]),
            firing_position("{}FiringPosition".format(name), stop),
            armed_vehicle(name, start, "./../{}".format(path_name))]


# ---- the player's vehicle ----

def shield_dome():
    """The shield over the player's vehicle: its animator's bool "isShield" raises it out of the ground."""
    dome = {"controller": {"parameters": [{"name": "isShield", "type": "bool", "default": False}],
                           "layers": [{"default": "Down", "states": [
                               state("Down", 1.0, position=[{"time": 0, "value": [0, -6, 0]}]),
                               state("Up", 1.0, position=[{"time": 0, "value": [0, 0, 0]}])],
                               "transitions": [go("Down", "Up", when("isShield", "true")),
                                               go("Up", "Down", when("isShield", "false"))]}]}}
    # Low round the hull, so the gunner still sees over it.
    glass = {"type": "Renderer", "fields": {"shape": "sphere", "size": [5.6, 1.5, 6.6],
                                            "materials": [{"name": "shield", "color": [0.3, 0.75, 1.0, 0.25]}]}}
    return node("Shield", (0, -6, 0), [{"type": "Animator", "fields": dome}], children=[
        node("Dome", (0, 0.6, 0), [glass])])


def shield_button(control):
    # Pressed: the shield goes up; the image's fill shows the recharge.
    control["components"][1]["fields"].update({"fillMethod": "radial", "fillAmount": 1})
    control["components"][2]["fields"]["onClick"] = [call("/PlayerVehicle", "MiniGun", "Shielded")]
    return control


def player_vehicle_components():
    return [{"type": "VehiclePlayer", "fields": {"health": "/Canvas/HUD2/Controls/Health/Fill"}},
            {"type": "MiniGun", "fields": {"ShiledAnim": "/PlayerVehicle/Shield",
                                           "ShieldButton": "/Canvas/HUD2/Controls/Shield"}}]


# ---- per level ----

_PLANS = {}


def plan(number, level, scenery):
    """The level's soldiers and runs, placed and checked once per level."""
    if number not in _PLANS:
        from level_player import hide_point_positions
        _PLANS[number] = level_sight.plan(number, level, scenery, hide_point_positions(number))
    return _PLANS[number]


def cover_points(soldiers):
    # Where the running soldiers take cover: entering one starts their cover cycle.
    return [node("CoverPoint{}".format(k), s.cover, [box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True)],
                 tag="HidePoint") for k, s in enumerate(soldiers) if s.running]


def path_names(number, k):
    return "Level{}Patrol{}".format(number, k), "Level{}Charge{}".format(number, k)


def waypoint_extras(number, level_plan):
    """The patrol and charge paths of the running soldiers, after the level's two reinforcement paths."""
    out = []
    for k, (patrol, charge) in sorted(level_plan.patrols.items()):
        patrol_name, charge_name = path_names(number, k)
        out += [path(patrol_name, patrol, [0.6, 0.6, 0.2]), path(charge_name, charge, [1, 0.3, 0.3])]
    return out


def level_soldiers(soldiers, number):
    out = []
    for k, s in enumerate(soldiers):
        names = path_names(number, k) if s.running else ("", "")
        follow = "/WayPoints/Level{}/{}".format(number, names[0]) if s.running else None
        out.append(placed_soldier(s.name, s.weapon, s.state, names, follow, s.spot))
    return out


def drone_waypoints(number):
    y = 3.5 + 0.3 * (number % 3)
    return node("DroneWaypoints", children=[
        node("DroneWaypoint{}".format(i), (x, y, DRONE_PATROL_Z), [box_collider((1.5, 1.5, 1.5), trigger=True)],
             tag="DroneWaypoint") for i, x in enumerate((-10, 10))])


def reinforcements(number, level, level_plan):
    """InvokeEnemies: a drone at its template's place and the vehicle group (child 1), 5 to 10 s in."""
    drones, vehicles = level.get("drones", 0), level.get("vehicles", 0)
    group = node("VehicleGroup", active=False, children=vehicle_group(number, "LateVehicle", level_plan.lanes[-1]) if vehicles > 1 else [])
    return node("Reinforcements", components=[{"type": "InvokeEnemies", "fields": {
        "isEnemyDrone": drones > 0, "isEnemyVehicle": vehicles > 1, "DronePrefab": "template:Drone"}}],
        children=[drone_waypoints(number), group])


def level_enemies(number, level, level_plan):
    children = level_soldiers(level_plan.soldiers, number) + cover_points(level_plan.soldiers)
    if level.get("drones", 0) or level.get("vehicles", 0) > 1:
        children.append(reinforcements(number, level, level_plan))
    return node("Level{}".format(number), children=children)


def level_vehicles(number, level_plan):
    return node("Level{}".format(number), children=vehicle_group(number, "Vehicle", level_plan.lanes[1])
                if 1 in level_plan.lanes else [])


def templates():
    return bullet_templates() + soldier_templates() + [drone()]
