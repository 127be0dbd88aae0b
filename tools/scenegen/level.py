#!/usr/bin/env python3
"""Writes the level scene (assets/scenes/Level.json, build index 4) and the
templates it places (assets/templates/EnemySoldier.json, Drone.json) from the
level table (assets/levels.json).

One scene serves all twenty levels: every per-level group holds one child per
level, in level order, all switched off; GamePlayScript switches on those of
the level being played. The player stands at the origin looking along +z,
behind the middle of three low walls; the enemies come from the far side,
over ground laid out per level by level_layouts.py.
HUD and panels are laid out for a 1280x720 reference canvas: pause top-left,
timer top-centre, fire controls under the right thumb, cover moves under the
left thumb.
Run from anywhere: python3 tools/scenegen/level.py
"""
import functools
import json
import pathlib

import level_enemies
import rig
from level_hud import hud_on_foot
from level_props import props
from menus import (DARK, DIM, WHITE, button, call, canvas, fill, image, label, obj, picture, rect, scene,
                   text, ui_sound, write)

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "levels.json"
TEMPLATES = ROOT / "assets" / "templates"

LEVEL_COUNT = 20
CONTROLLER = "/GamePlay"

HUD_SORTING_ORDER = 5

# Designers' choice for the sensitivity slider; the stored default is 0.5.
SENSITIVITY_RANGE = (0.1, 1.0)

# Sky, top then horizon colour, for currentSkybox 1, 2 and anything else.
SKIES = [("sky_day", [0.25, 0.5, 0.85, 1], [0.78, 0.88, 0.97, 1]),
         ("sky_dusk", [0.28, 0.2, 0.45, 1], [0.98, 0.6, 0.35, 1]),
         ("sky_night", [0.02, 0.03, 0.1, 1], [0.12, 0.16, 0.3, 1])]

# How each sky lights the scenery: every colour is multiplied by its sky's light.
LIGHT = {1: [1.0, 1.0, 1.0], 2: [1.0, 0.78, 0.66]}
NIGHT_LIGHT = [0.62, 0.68, 0.86]  # moonlit: dark, yet a soldier in the open still shows

def load_levels():
    if not LEVELS.exists():
        raise SystemExit("{}: the level table is missing".format(LEVELS))
    levels = json.loads(LEVELS.read_text())["levels"]
    if len(levels) != LEVEL_COUNT:
        raise SystemExit("{}: expected {} levels, found {}".format(LEVELS, LEVEL_COUNT, len(levels)))
    return levels


# ---- 3D building blocks ----

def node(name, position=(0, 0, 0), components=(), children=(), tag=None, active=True, rotation=None):
    out = {"name": name}
    if tag:
        out["tag"] = tag
    out["active"] = active
    transform = {"position": list(position)}
    if rotation:
        transform["rotation"] = list(rotation)
    out["transform"] = transform
    out["components"] = list(components)
    out["children"] = list(children)
    return out


def colour(rgb, alpha=1):
    return list(rgb[:3]) + [alpha]


def renderer(shape, size, rgb, kind="Renderer", materials=None):
    return {"type": kind, "fields": {"shape": shape, "size": list(size),
                                     "materials": materials or [{"name": shape, "color": colour(rgb)}]}}


def box_collider(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def solid(name, shape, size, rgb, position, tag=None, rotation=None):
    """Scenery that is drawn and stops bullets and bodies: its box collider matches the shape's size."""
    return node(name, position, [renderer(shape, size, rgb), box_collider(size)], tag=tag, rotation=rotation)


def look(name, shape, size, rgb, position=(0, 0, 0), active=True, rotation=None):
    return node(name, position, [renderer(shape, size, rgb)], active=active, rotation=rotation)


def path(name, points, rgb):
    waypoints = [node("P{}".format(i), p) for i, p in enumerate(points)]
    return node(name, components=[{"type": "PathManager", "fields": {"color": colour(rgb)}}], children=waypoints)


def per_level_group(name, make_child):
    """One switched-off child per level, child n - 1 for level n."""
    children = []
    for number in range(1, LEVEL_COUNT + 1):
        child = make_child(number)
        child["active"] = False
        children.append(child)
    return node(name, children=children)


# ---- one level ----

def lit(rgb, sky):
    light = LIGHT.get(sky, NIGHT_LIGHT)
    return [round(min(1, max(0, c * l)), 3) for c, l in zip(rgb, light)]


def lit_palette(number, sky):
    import level_layouts
    return {part: lit(rgb, sky) if rgb else None for part, rgb in level_layouts.palette(number).items()}


@functools.lru_cache(maxsize=None)
def scenery(number, mode, sky):
    """Ground, the player's cover on foot, the level's set pieces and dressing and a perimeter, lit by its sky."""
    import level_layouts
    from level_player import player_cover
    pal = lit_palette(number, sky)
    items = [solid("Ground", "box", (70, 0.2, 90), pal["ground"], (0, -0.1, 30))]
    if mode == 1:
        items += player_cover(number, pal)
    items += level_layouts.set_pieces(number, pal) + level_layouts.dressing(number, pal)
    for i, x in enumerate((-35, 35)):
        items.append(solid("SideWall{}".format(i), "box", (1, 3, 90), pal["wall"], (x, 1.5, 30), "obstacle"))
    return tuple(items)


def level_scenery(number, level):
    return list(scenery(number, level["mode"], level["sky"]))


def level_plan(number, level):
    return level_enemies.plan(number, level, level_scenery(number, level))


def enemy_cover(number, level):
    # Where each reinforcement path ends the soldiers find a hide point.
    return [node("EnemyHidePoint{}".format(i), points[-1], [box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True)],
                 tag="HidePoint") for i, points in enumerate(level_plan(number, level).reinforcement_paths)]


def level_geometry(levels):
    from level_vehicle import civilians
    return lambda number: node("Level{}".format(number), children=(
        level_scenery(number, levels[number - 1]) + enemy_cover(number, levels[number - 1]) + civilians(number)
        + props(number, level_scenery(number, levels[number - 1]))))


def level_paths(number, level):
    left, right = level_plan(number, level).reinforcement_paths
    return node("Level{}".format(number), children=[
        path("Level{}PathA".format(number), left, [1, 0.6, 0]),
        path("Level{}PathB".format(number), right, [0, 0.8, 1]),
    ])


def level_spawn(number, level):
    return node("Level{}".format(number), children=[node("SpawnPoint", level_plan(number, level).spawn)])


def with_children(parent, extra):
    parent["children"].extend(extra)
    return parent


# ---- the player rigs ----

def placed(template):
    """A copy of one of the camera templates (aim rigs, crosshairs, intro bars)."""
    return {"template": template}


# ---- HUD and panels ----

def on(method, argument=None):
    return call(CONTROLLER, "GamePlayScript", method, argument)


def control(name, layout, sprite):
    # The gameplay components bind their presses to these controls.
    return obj(name, [layout, image(sprite), {"type": "Button", "fields": {"onClick": []}}])


def health_bar():
    return obj("Health", [rect((0, 1), (112, -30), (320, 30)), image("health_bar_back")], [
        picture("Fill", fill(), "health_bar_fill", fillMethod="horizontal", fillAmount=1)])


def pause_button():
    return button("Pause", rect((0, 1), (20, -16), (76, 76)), on("LevelPause"), sprite="pause_button")




def panel(name, title, body, children, height=480):
    window = obj("Window", [rect((0.5, 0.5), (0, 0), (680, height)), image("panel_offer")], [
        label("Title", rect((0.5, 1), (0, -18), (600, 64), pivot=(0.5, 1)), title, 42, color=DARK),
        *([label("Body", rect((0.5, 1), (0, -100), (600, 50), pivot=(0.5, 1)), body, 28, color=DARK)]
          if body else []),
        *children,
    ])
    return obj(name, [fill(), image("white", DIM)], [window], active=False)


def panel_buttons(names):
    """A row of (name, label, handler) along the window's bottom."""
    width, gap = 190, 20
    left = -(len(names) - 1) * (width + gap) / 2
    return [button(name, rect((0.5, 0), (left + i * (width + gap), 36), (width, 90), pivot=(0.5, 0)), handler,
                   caption, label_size=32) for i, (name, caption, handler) in enumerate(names)]


RESTART = ("Restart", "RETRY", on("Buttons", "restart"))
HOME = ("Home", "HOME", on("Buttons", "home"))


def pause_panel():
    slider = obj("Sensitivity", [rect((0.5, 0.5), (0, 20), (460, 40)), image("slider_track"), {
        "type": "Slider", "fields": {"minValue": SENSITIVITY_RANGE[0], "maxValue": SENSITIVITY_RANGE[1],
                                     "value": 0.5, "onValueChanged": [on("sensitvityHandle")]}}])
    return panel("PausePanel", "PAUSED", None, [
        label("SensitivityLabel", rect((0.5, 0.5), (0, 74), (460, 40)), "AIM SENSITIVITY", 28, color=DARK),
        slider,
        *panel_buttons([("Resume", "RESUME", on("LevelResume")), RESTART, HOME]),
    ], height=400)


def fail_panel():
    return panel("FailPanel", "MISSION FAILED", "You were taken down. Try again!", panel_buttons([RESTART, HOME]),
                 height=300)


def complete_panel():
    # Each full star sits over its empty one and is switched on per star earned.
    stars = obj("Stars", [rect((0.5, 1), (0, -110), (400, 110), pivot=(0.5, 1))], [
        picture("Star{}".format(i + 1), rect((0.5, 0.5), (-130 + 130 * i, 0), (110, 110)), "star_empty",
                preserveAspect=True) for i in range(3)])
    for star in stars["children"]:
        star["children"].append(picture("Full", fill(), "star_full", active=False, preserveAspect=True))
    reward = lambda name, x, icon: obj(name, [rect((0.5, 0.5), (x, -30), (220, 64))], [
        picture("Icon", rect((0, 0.5), (0, 0), (56, 56)), icon, preserveAspect=True),
        label("Text", rect((1, 0.5), (0, 0), (150, 64), pivot=(1, 0.5)), "0", 40, "middleLeft", color=DARK),
    ])
    return panel("CompletePanel", "MISSION COMPLETE", None, [
        stars,
        reward("Cash", -130, "icon_cash"),
        reward("Gold", 130, "icon_gold"),
        *panel_buttons([("Next", "NEXT", on("Buttons", "next")), RESTART, HOME]),
    ])


def level_canvas():
    from level_vehicle import hud_vehicle
    # Children by index: 0 the on-foot HUD, 1 the vehicle HUD (soldiers and drones find them so).
    ui = canvas([
        hud_on_foot(health_bar(), pause_button()),
        hud_vehicle(),
        obj("Timer", [rect((0.5, 1), (0, -16), (220, 64), pivot=(0.5, 1)), image("white", [0, 0, 0, 0.35]),
                      text("00:00", 44, color=WHITE)]),
        pause_panel(),
        fail_panel(),
        complete_panel(),
    ])
    # Over the crosshairs, under the bars of the vehicle's opening camera.
    ui["components"][0]["fields"]["sortingOrder"] = HUD_SORTING_ORDER
    return ui


# ---- the scene ----

WEAPON_HOLDERS = ["/PlayerOnFoot/Hands/Rifle", "/PlayerOnFoot/Hands/Sniper"] + rig.STOWED_HOLDERS
COMPLETE = "/Canvas/CompletePanel/Window"


def controller_fields():
    return {
        "players": ["/PlayerOnFoot", "/PlayerVehicle"],
        "skyboxes": [{"material": name, "top": top, "horizon": horizon} for name, top, horizon in SKIES],
        "LevelsToEnable": "/Levels",
        "EnemiesToEnable": "/Enemies",
        "WayPoints": "/WayPoints",
        "VehicleEnemies": "/VehicleEnemies",
        "Enemies": "template:EnemySoldier",
        "instantiatePoint": "/SpawnPoints",
        "Drone": "template:Drone",
        "playerWeapons": WEAPON_HOLDERS,
        "HUD": ["/Canvas/HUD1", "/Canvas/HUD2"],
        "LevelPausePanel": "/Canvas/PausePanel",
        "LevelFailPanel": "/Canvas/FailPanel",
        "LevelCompletePanel": "/Canvas/CompletePanel",
        "sensitvitySlider": "/Canvas/PausePanel/Window/Sensitivity",
        "sensitvity": ["/PlayerOnFoot/AimCameraRig", "/PlayerVehicle/VehicleAimRig"],
        "GameTimerText": "/Canvas/Timer",
        "stars": [COMPLETE + "/Stars/Star{}/Full".format(i + 1) for i in range(3)],
        "cashText": COMPLETE + "/Cash/Text",
        "GoldText": COMPLETE + "/Gold/Text",
    }


def level_scene():
    from level_player import cover_rig, hide_points, on_foot_rig
    from level_shooting import arm
    from level_vehicle import vehicle_rig
    levels = load_levels()
    return scene("Level", 4, [
        node("GamePlay", tag="scripts", components=[{"type": "GamePlayScript", "fields": controller_fields()}]),
        cover_rig(arm(on_foot_rig())),
        vehicle_rig(),
        per_level_group("Levels", level_geometry(levels)),
        per_level_group("Enemies", lambda n: level_enemies.level_enemies(n, levels[n - 1], level_plan(n, levels[n - 1]))),
        per_level_group("WayPoints", lambda n: with_children(level_paths(n, levels[n - 1]), level_enemies.waypoint_extras(
            n, level_plan(n, levels[n - 1])))),
        per_level_group("VehicleEnemies", lambda n: level_enemies.level_vehicles(n, level_plan(n, levels[n - 1]))),
        per_level_group("SpawnPoints", lambda n: level_spawn(n, levels[n - 1])),
        per_level_group("HidePoints", hide_points),
        ui_sound(),
        level_canvas(),
    ])


def write_template(data):
    out = TEMPLATES / (data["template"] + ".json")
    out.write_text(json.dumps(data, indent=1) + "\n")
    print("wrote", out)


if __name__ == "__main__":
    from level_vehicle import effect_templates
    for template in level_enemies.templates():
        write_template(template)
    from level_shooting import templates
    from level_player import templates as player_templates
    for data in templates() + effect_templates() + player_templates():
        write_template(data)
    write(level_scene())
