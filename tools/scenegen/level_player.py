"""The player's on-foot rig in the level scene, called by level.py.

on_foot_rig() returns the rig object: the body, the held and stowed weapons,
the aim camera rig and the crosshairs, with the player's components wired.
"""
import rig
from level import SOLDIER_HEIGHT, node, placed

HEALTH_BAR = "/Canvas/HUD1/Controls/Health/Fill"


def player_components():
    return [
        {"type": "CapsuleCollider", "fields": {"center": [0, SOLDIER_HEIGHT / 2, 0], "radius": 0.35,
                                               "height": SOLDIER_HEIGHT}},
        {"type": "Rigidbody", "fields": {"mass": 70, "constraints": "freezeRotation"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "InputManager"},
        {"type": "StatesManager"},
        {"type": "PlayerMovement", "fields": {"health": HEALTH_BAR}},
        rig.player_animator(),
    ]


def on_foot_rig():
    return node("PlayerOnFoot", tag="Player", active=False, components=player_components(), children=[
        # The body; the sniper rifle starts stowed on its back. Then the held weapons at the right shoulder,
        # with the rifle in the hands at the start.
        rig.player_body(),
        rig.held_weapons("Hands"),
        # Inside the rig, so only the mode's camera is the main camera; the crosshair
        # registry wakes with it, before the rig's first tick looks it up.
        placed("AimCameraRig"),
        placed("Crosshairs"),
    ])
