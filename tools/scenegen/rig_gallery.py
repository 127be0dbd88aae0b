#!/usr/bin/env python3
"""Writes assets/scenes/RigGallery.json: the player and the soldiers standing in a row, each held in one moment
of one state of its controller, for a person (and the window test) to look at the rig's poses. Not in the build
list; load it by name: {"op": "load", "scene": "RigGallery"}.
Run from anywhere: python3 tools/scenegen/rig_gallery.py
"""
import json
import pathlib

import animations
import rig
from menus import scene, write

# (figure, state, moment in the state's clip); each row is one camera's worth of figures.
ROWS = {
    "player": [("Cover", 0.3), ("Aim", 0.0), ("Reload", 0.3), ("Switch", 0.35), ("Run", 0.0), ("Run", 0.5),
               ("Roll", 0.45), ("DeathRifle", 0.18), ("Dead", 0.0)],
    "soldier": [("Idle", 0.0), ("Walk", 0.0), ("Run", 0.5), ("Shoot", 0.0), ("InCover", 0.0), ("Throw", 0.3),
                ("Dead", 0.3), ("Dead", 1.0)],
}
SPACING = 1.5
CAMERAS = {"player": (0, 1.5, 6.5), "soldier": (0, 1.5, -36.5)}


def sample_track(keys, t):
    if t <= keys[0]["time"]:
        return keys[0]["value"]
    for before, after in zip(keys, keys[1:]):
        if t <= after["time"]:
            f = (t - before["time"]) / (after["time"] - before["time"])
            return [round(a + (b - a) * f, 3) for a, b in zip(before["value"], after["value"])]
    return keys[-1]["value"]


def held_pose(controller, state_name, t):
    """A one-state controller holding `state_name` of `controller` at normalised time t."""
    state = next(s for s in controller["layers"][0]["states"] if s["name"] == state_name)
    bones = []
    for track in state["bones"]:
        held = {"bone": track["bone"]}
        for part in ("rotation", "position"):
            if track.get(part):
                held[part] = [{"time": 0, "value": sample_track(track[part], t)}]
        bones.append(held)
    return {"layers": [{"states": [{"name": state_name, "loop": True, "bones": bones}]}]}


def figure(name, x, body, controller, state, t, facing):
    return {"name": name, "active": True, "transform": {"position": [x, 0, 0], "rotation": [0, facing, 0]},
            "components": [{"type": "Animator", "fields": {"controller": held_pose(controller, state, t)}}],
            "children": body}


def dressed_soldier(variant, weapon):
    mesh = rig.soldier_mesh(weapon)
    materials = mesh["components"][0]["fields"]["materials"]
    materials[0]["mainTexture"] = rig.LEGS_TEXTURES[variant]
    materials[1]["mainTexture"] = rig.BODY_TEXTURES[variant]
    return [mesh]


def row(kind, controller, facing):
    poses = ROWS[kind]
    left = -(len(poses) - 1) * SPACING / 2
    out = []
    for i, (state, t) in enumerate(poses):
        if kind == "player":
            # In the level the IK component keeps the holder at the right shoulder; here the shoulder carries it.
            hands = rig.held_weapons("Hands")
            hands["transform"]["position"] = [0, 0, 0]
            hands["children"][0]["children"][0]["active"] = True  # the level switches on the equipped rifle
            body = [rig.player_body(extras={"RightShoulder": [hands]})]
        else:
            body = dressed_soldier(i % 3, (i // 2) % 3)
        out.append(figure("{}{}{}".format(kind.capitalize(), state, i), left + i * SPACING, body, controller, state,
                          t, facing))
    return out


def camera(name, position, yaw, main):
    """The view of the player row; move it to CAMERAS["soldier"], turned by 180, for the soldiers."""
    tag = {"tag": "MainCamera"} if main else {}
    return {"name": name, **tag, "active": main,
            "transform": {"position": list(position), "rotation": [8, yaw, 0]},
            "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}], "children": []}


def gallery():
    controllers = {name: make() for name, make in animations.CONTROLLERS.items()}
    ground = {"name": "Ground", "active": True, "transform": {"position": [0, -0.05, -15]},
              "components": [{"type": "Renderer", "fields": {"shape": "box", "size": [40, 0.1, 60],
                                                             "materials": [{"name": "ground",
                                                                            "color": [0.72, 0.64, 0.46, 1]}]}}],
              "children": []}
    players = {"name": "Players", "active": True, "transform": {"position": [0, 0, 0]}, "components": [],
               "children": row("player", controllers["Player"], 60)}
    soldiers = {"name": "Soldiers", "active": True, "transform": {"position": [0, 0, -30]}, "components": [],
                "children": row("soldier", controllers["Soldier"], 240)}
    return scene("RigGallery", None, [
        camera("Camera", CAMERAS["player"], 180, True),
        ground, players, soldiers])


if __name__ == "__main__":
    write(gallery())
