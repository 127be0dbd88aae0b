"""The player's on-foot rig in the level scene, called by level.py.

on_foot_rig() returns the rig object: the body, the held and stowed weapons,
the aim camera rig and the crosshairs, with the player's components wired.
"""
from level import (RIFLE_COLOURS, RIFLE_COUNT, SNIPER_COLOURS, SNIPER_COUNT, SOLDIER_HEIGHT, look, node, placed,
                   weapon_holder)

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
    ]


def on_foot_rig():
    return node("PlayerOnFoot", tag="Player", active=False, components=player_components(), children=[
        look("Body", "capsule", (0.7, SOLDIER_HEIGHT, 0.7), [0.2, 0.3, 0.45], (0, SOLDIER_HEIGHT / 2, 0)),
        look("Head", "sphere", (0.36, 0.36, 0.36), [0.85, 0.68, 0.55], (0, 1.62, 0)),
        # The level starts with the rifle in the hands and the sniper rifle on the back.
        node("Hands", (0.25, 1.3, 0.3), children=[
            weapon_holder("Rifle", "Rifle", RIFLE_COUNT, RIFLE_COLOURS, (0, 0, 0), True),
            weapon_holder("Sniper", "Sniper", SNIPER_COUNT, SNIPER_COLOURS, (0, 0, 0.1), False),
        ]),
        node("Back", (0, 1.3, -0.25), rotation=(0, 0, 40), children=[
            weapon_holder("Rifle", "Rifle", RIFLE_COUNT, RIFLE_COLOURS, (0.1, 0, 0), False),
            weapon_holder("Sniper", "Sniper", SNIPER_COUNT, SNIPER_COLOURS, (-0.1, 0, 0), True),
        ]),
        # Inside the rig, so only the mode's camera is the main camera; the crosshair
        # registry wakes with it, before the rig's first tick looks it up.
        placed("AimCameraRig"),
        placed("Crosshairs"),
    ])
